#include "platform/engine/gl/gl_model_cache.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numeric>
#include <optional>

namespace tv::gl {
namespace {

// The unit normal of the plane every vertex lies in; none when they do not, or the triangles
// give none. Vertices that name a triangle are those of `indices`.
std::optional<glm::vec3> planeOf(const std::vector<core::Vertex>& vertices,
                                 const std::vector<uint32_t>& indices, size_t count)
{
    glm::vec3 normal(0.0f);
    glm::vec3 origin(0.0f);
    for (size_t i = 0; i + 2 < count && normal == glm::vec3(0.0f); i += 3) {
        const glm::vec3 a = vertices[indices[i]].position;
        const glm::vec3 n =
            glm::cross(vertices[indices[i + 1]].position - a, vertices[indices[i + 2]].position - a);
        if (glm::length(n) > 1e-8f) {
            normal = glm::normalize(n);
            origin = a;
        }
    }
    if (normal == glm::vec3(0.0f))
        return std::nullopt;
    glm::vec3 low(vertices[indices[0]].position), high(low);
    for (size_t i = 0; i < count; ++i) {
        low = glm::min(low, vertices[indices[i]].position);
        high = glm::max(high, vertices[indices[i]].position);
    }
    const float tolerance = 1e-5f * std::max(glm::length(high - low), 1.0f);
    for (size_t i = 0; i < count; ++i)
        if (std::abs(glm::dot(normal, vertices[indices[i]].position - origin)) > tolerance)
            return std::nullopt;
    return normal;
}

// Whether every vertex has the normal of the first (to a few parts in a million).
bool oneNormal(const std::vector<core::Vertex>& vertices)
{
    const glm::vec3 first = vertices.front().normal;
    if (glm::length(first) < 1e-6f)
        return false;
    for (const core::Vertex& vertex : vertices)
        if (glm::any(glm::greaterThan(glm::abs(vertex.normal - first), glm::vec3(1e-5f))))
            return false;
    return true;
}

// Position 3, normal 3, uv 2 and colour 4 make the 12 floats, which leaves no room for padding.
static_assert(sizeof(core::Vertex) == 12 * sizeof(float), "vertices go to the GPU as they are");

void destroy(GlModel& model)
{
    // GL ignores the name 0 in these calls, so a model whose objects were never generated passes
    // through harmlessly.
    glDeleteVertexArrays(1, &model.vao);
    glDeleteBuffers(1, &model.vertexBuffer);
    glDeleteBuffers(1, &model.indexBuffer);
}

// Which way the triangles wind as seen from the side their normals point to. Culling relies
// on it, so an unclear answer (missing or inconsistent normals) turns culling off instead.
int windingOf(const std::vector<core::Vertex>& vertices, const std::vector<uint32_t>& indices)
{
    int counter = 0;
    int clockwise = 0;
    // Reads whole triangles only: with 7 indices it stops after two and never touches the seventh,
    // which the caller has not range-checked.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const core::Vertex& a = vertices[indices[i]];
        const core::Vertex& b = vertices[indices[i + 1]];
        const core::Vertex& c = vertices[indices[i + 2]];
        const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        // The cross product points to the side from which the triangle looks counter-clockwise;
        // its sign against the summed normals gives the vote. Degenerate triangles and missing
        // normals give 0 and do not vote.
        const float side = glm::dot(face, a.normal + b.normal + c.normal);
        if (side > 0.0f)
            ++counter;
        else if (side < 0.0f)
            ++clockwise;
    }
    const int total = counter + clockwise;
    if (total == 0)
        return 0;
    // Nine tenths of the votes must agree. With 10 votes, 9 against 1 decides (90 >= 90), while 8
    // against 2 falls through both tests to 0.
    if (counter * 10 >= total * 9)
        return 1;
    if (clockwise * 10 >= total * 9)
        return -1;
    return 0;
}

} // namespace

GlModelCache::~GlModelCache()
{
    for (auto& [id, model] : mModels)
        destroy(model);
}

const GlModel& GlModelCache::model(const core::ModelData& data)
{
    auto found = mModels.find(data.id);
    if (found != mModels.end())
        return found->second;

    GlModel& model = mModels[data.id];
    std::vector<core::Vertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<uint32_t> sequence;
    model.meshes.resize(data.meshes.size());
    for (size_t m = 0; m < data.meshes.size(); ++m) {
        for (const core::Primitive& primitive : data.meshes[m].primitives) {
            const std::vector<uint32_t>* source = &primitive.indices;
            if (source->empty()) {
                // Unindexed triangles: draw the vertices in order.
                sequence.resize(primitive.vertices.size() - primitive.vertices.size() % 3);
                std::iota(sequence.begin(), sequence.end(), 0u);
                source = &sequence;
            }
            const size_t count = source->size() - source->size() % 3;
            bool inRange = count > 0;
            for (size_t i = 0; i < count && inRange; ++i)
                inRange = (*source)[i] < primitive.vertices.size();
            if (!inRange)
                continue; // nothing to draw, or indices that would read past the vertices

            GlPrimitive gp;
            gp.indexCount = static_cast<GLsizei>(count);
            gp.indexOffset = indices.size() * sizeof(uint32_t);
            gp.baseVertex = static_cast<GLint>(vertices.size());
            gp.material = primitive.material;
            // A welded flat-shaded primitive's normals belong to no face: its loader knows the winding.
            gp.faceted = primitive.faceted;
            gp.winding = primitive.faceted ? primitive.faceWinding : windingOf(primitive.vertices, *source);
            gp.closedWinding = primitive.closedWinding;
            // A plane is lit once a vertex: a faceted one by its plane's normal, which its welded
            // vertices take in their upload (the faceted shader that lights per pixel reads none).
            const std::optional<glm::vec3> plane = planeOf(primitive.vertices, *source, count);
            gp.flat = plane && (primitive.faceted || oneNormal(primitive.vertices));
            model.meshes[m].push_back(gp);
            const size_t first = vertices.size();
            vertices.insert(vertices.end(), primitive.vertices.begin(), primitive.vertices.end());
            if (gp.flat && primitive.faceted)
                for (size_t v = first; v < vertices.size(); ++v)
                    vertices[v].normal = *plane;
            indices.insert(indices.end(), source->begin(),
                           source->begin() + static_cast<std::ptrdiff_t>(count));
        }
    }

    glGenVertexArrays(1, &model.vao);
    glGenBuffers(1, &model.vertexBuffer);
    glGenBuffers(1, &model.indexBuffer);
    glBindVertexArray(model.vao);
    glBindBuffer(GL_ARRAY_BUFFER, model.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(core::Vertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, model.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = sizeof(core::Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(core::Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(core::Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(core::Vertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(core::Vertex, color)));
    glBindVertexArray(0);
    return model;
}

void GlModelCache::release(uint64_t modelId)
{
    auto found = mModels.find(modelId);
    if (found == mModels.end())
        return;
    destroy(found->second);
    mModels.erase(found);
}

} // namespace tv::gl
