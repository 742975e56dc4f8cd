/*
 * Decides whether a triangle mesh encloses volume and with which winding. Vertices are first
 * merged into corners by exact position, then each triangle's three directed edges are recorded;
 * an edge that lacks its opposite ends the test with 0. Triangles that share an edge are joined
 * into solids, and the signs of the solids' volumes have to agree for a nonzero answer.
 */
#include "platform/engine/core/closed_surface.h"

#include "platform/engine/core/float_bits_key.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>

namespace tv::core {

namespace {

using PositionKey = std::array<uint32_t, 3>;

PositionKey keyOf(const glm::vec3& position)
{
    return {floatBits(position.x), floatBits(position.y), floatBits(position.z)};
}

uint64_t edgeKey(uint32_t from, uint32_t to)
{
    // The direction matters: 2 to 5 and 5 to 2 get different keys.
    return (static_cast<uint64_t>(from) << 32) | to;
}

struct Components {
    std::vector<uint32_t> parent;
    explicit Components(size_t count) : parent(count) { std::iota(parent.begin(), parent.end(), 0u); }
    uint32_t root(uint32_t t)
    {
        // Each step points t at its grandparent, which shortens the chain for later lookups.
        while (parent[t] != t)
            t = parent[t] = parent[parent[t]];
        return t;
    }
    void join(uint32_t a, uint32_t b) { parent[root(a)] = root(b); }
};

} // namespace

int closedWinding(const Primitive& primitive)
{
    const std::vector<Vertex>& vertices = primitive.vertices;
    // Vertices split at colour or texture seams are still one corner of the solid.
    std::unordered_map<PositionKey, uint32_t, FloatBitsHash> cornerIds;
    std::vector<uint32_t> cornerOf(vertices.size());
    std::vector<glm::vec3> corners;
    for (size_t i = 0; i < vertices.size(); ++i) {
        auto [at, added] =
            cornerIds.try_emplace(keyOf(vertices[i].position), static_cast<uint32_t>(corners.size()));
        if (added)
            corners.push_back(vertices[i].position);
        cornerOf[i] = at->second;
    }

    std::vector<std::array<uint32_t, 3>> triangles;
    std::unordered_map<uint64_t, uint32_t> edges; // directed edge -> its triangle
    for (size_t i = 0; i + 2 < primitive.indices.size(); i += 3) {
        std::array<uint32_t, 3> t{};
        for (size_t k = 0; k < 3; ++k) {
            const uint32_t index = primitive.indices[i + k];
            if (index >= vertices.size())
                return 0;
            t[k] = cornerOf[index];
        }
        if (t[0] == t[1] || t[1] == t[2] || t[2] == t[0])
            continue; // a point or a line: draws nothing, bounds nothing
        const auto id = static_cast<uint32_t>(triangles.size());
        for (size_t k = 0; k < 3; ++k)
            if (!edges.try_emplace(edgeKey(t[k], t[(k + 1) % 3]), id).second)
                return 0; // run twice the same way: folded, doubled or not one surface
        triangles.push_back(t);
    }
    if (triangles.empty())
        return 0;

    Components solids(triangles.size());
    for (const auto& [key, triangle] : edges) {
        // The low half of the key is the end corner and the high half the start, so swapping them
        // asks for the same edge run the other way.
        const auto back = edges.find(edgeKey(static_cast<uint32_t>(key), static_cast<uint32_t>(key >> 32)));
        if (back == edges.end())
            return 0; // an open edge
        solids.join(triangle, back->second);
    }

    // Six times each solid's volume, from the tetrahedra its faces span with the origin.
    std::unordered_map<uint32_t, double> volumes;
    glm::dvec3 low(corners[triangles[0][0]]), high = low;
    for (size_t t = 0; t < triangles.size(); ++t) {
        const glm::dvec3 a(corners[triangles[t][0]]), b(corners[triangles[t][1]]),
            c(corners[triangles[t][2]]);
        // Each solid is closed, so the parts outside it cancel and the sum does not depend on
        // where the origin lies.
        volumes[solids.root(static_cast<uint32_t>(t))] += glm::dot(a, glm::cross(b, c));
        for (const glm::dvec3& p : {a, b, c}) {
            low = glm::min(low, p);
            high = glm::max(high, p);
        }
    }
    const glm::dvec3 size = high - low;
    // The threshold follows the largest extent of the whole mesh, so scale does not matter: a
    // longest side of 2 gives 8e-9. Rounding noise on a flat shape then counts as no volume.
    const double flat =
        1e-9 * std::max({size.x * size.x * size.x, size.y * size.y * size.y, size.z * size.z * size.z});
    int sign = 0;
    for (const auto& [root, volume] : volumes) {
        const int side = volume > flat ? 1 : volume < -flat ? -1 : 0;
        if (side == 0 || (sign != 0 && side != sign))
            return 0;
        sign = side;
    }
    return sign;
}

} // namespace tv::core
