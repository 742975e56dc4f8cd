/*
 * Merges a primitive's duplicate vertices by hashing the bits of the attributes that matter and
 * pointing the indices at the first vertex of each group. Whether normals matter is settled first,
 * by testing if they all just repeat the triangles' face normals. That result is also stored on
 * the primitive, since a merged vertex then keeps only one of its group's normals.
 */
#include "platform/engine/core/mesh_weld.h"

#include "platform/engine/core/float_bits_key.h"

#include <unordered_map>

namespace tv::core {

namespace {

// The attributes a vertex is compared by, as bits (with -0 taken as 0); unused ones stay 0.
using VertexKey = std::array<uint32_t, 12>;

VertexKey keyOf(const Vertex& v, bool textured, bool withNormal)
{
    VertexKey key{};
    const float always[7] = {v.position.x, v.position.y, v.position.z, v.color.r,
                             v.color.g,    v.color.b,    v.color.a};
    for (size_t i = 0; i < 7; ++i)
        key[i] = floatBits(always[i]);
    if (textured) {
        key[7] = floatBits(v.uv.x);
        key[8] = floatBits(v.uv.y);
    }
    if (withNormal)
        for (int i = 0; i < 3; ++i)
            key[9 + static_cast<size_t>(i)] = floatBits(v.normal[i]);
    return key;
}

} // namespace

// Stays 0 when no triangle has any area; one or two indices left over at the end are ignored.
int facetedWinding(const Primitive& primitive)
{
    int sign = 0;
    for (size_t i = 0; i + 2 < primitive.indices.size(); i += 3) {
        const Vertex* corner[3];
        for (size_t k = 0; k < 3; ++k) {
            const uint32_t index = primitive.indices[i + k];
            if (index >= primitive.vertices.size())
                return 0;
            corner[k] = &primitive.vertices[index];
        }
        const glm::vec3 face =
            glm::cross(corner[1]->position - corner[0]->position, corner[2]->position - corner[0]->position);
        const float area = glm::length(face);
        // Written as a negation so that a NaN area is skipped too.
        if (!(area > 1e-12f))
            continue; // draws nothing, shades nothing
        for (const Vertex* v : corner) {
            const float length = glm::length(v->normal);
            if (!(length > 1e-6f))
                return 0;
            const float cosine = glm::dot(face, v->normal) / (area * length);
            // A cosine of 0.9995 allows about 1.8 degrees between the vertex normal and the face
            // normal.
            const int side = cosine > 0.9995f ? 1 : cosine < -0.9995f ? -1 : 0;
            if (side == 0 || (sign != 0 && side != sign))
                return 0;
            sign = side;
        }
    }
    return sign;
}

void weldPrimitive(Primitive& primitive, bool textured)
{
    const int winding = facetedWinding(primitive);
    const bool faceted = winding != 0;
    std::unordered_map<VertexKey, uint32_t, FloatBitsHash> first;
    first.reserve(primitive.vertices.size());
    std::vector<uint32_t> remap(primitive.vertices.size());
    std::vector<Vertex> kept;
    kept.reserve(primitive.vertices.size());
    for (size_t i = 0; i < primitive.vertices.size(); ++i) {
        const Vertex& v = primitive.vertices[i];
        // The size of `kept` is the place a new vertex will take; a known key keeps its old place.
        // Vertices A, B, A give `kept` = A, B and `remap` = 0, 1, 0.
        auto [at, added] =
            first.try_emplace(keyOf(v, textured, !faceted), static_cast<uint32_t>(kept.size()));
        if (added)
            kept.push_back(v);
        remap[i] = at->second;
    }
    // An index out of range stays as it is, and is still out of range afterwards because `kept` is
    // never longer than the old list.
    for (uint32_t& index : primitive.indices)
        if (index < remap.size())
            index = remap[index];
    primitive.vertices = std::move(kept);
    primitive.faceted = faceted;
    primitive.faceWinding = winding;
}

} // namespace tv::core
