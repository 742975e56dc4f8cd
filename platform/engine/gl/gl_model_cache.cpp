/*
 * Packs a model's meshes into one vertex buffer and one index buffer on the first request for its
 * id, then answers later requests from the map. For a new model it walks the primitives, drops
 * those that cannot be drawn, records where the rest lie in the shared buffers and which way they
 * wind, and uploads everything in one go. The vertex array remembers the layout, so drawing needs
 * only that and the per-primitive offsets. Uploading, releasing and destroying all issue GL calls,
 * so the context must be current for each.
 */
#include "platform/engine/gl/gl_model_cache.h"

#include <cstddef>
#include <numeric>

namespace tv::gl {
namespace {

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

    // References into an unordered_map survive rehashing, so the returned model stays valid while
    // others are added, until release() erases it.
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
            // Leftover indices that do not complete a triangle are dropped, matching what
            // windingOf() reads.
            const size_t count = source->size() - source->size() % 3;
            bool inRange = count > 0;
            for (size_t i = 0; i < count && inRange; ++i)
                inRange = (*source)[i] < primitive.vertices.size();
            if (!inRange)
                continue; // nothing to draw, or indices that would read past the vertices

            GlPrimitive gp;
            gp.indexCount = static_cast<GLsizei>(count);
            // Both offsets are taken before this primitive is appended below, so they mark its
            // start. Its indices stay relative to its own first vertex, and baseVertex shifts them
            // at draw time.
            gp.indexOffset = indices.size() * sizeof(uint32_t);
            gp.baseVertex = static_cast<GLint>(vertices.size());
            gp.material = primitive.material;
            // A welded flat-shaded primitive's normals belong to no face: its loader knows the winding.
            gp.faceted = primitive.faceted;
            gp.winding = primitive.faceted ? primitive.faceWinding : windingOf(primitive.vertices, *source);
            gp.closedWinding = primitive.closedWinding;
            model.meshes[m].push_back(gp);
            vertices.insert(vertices.end(), primitive.vertices.begin(), primitive.vertices.end());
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
    // The element buffer binding is part of the vertex array's state, so this has to happen while
    // the array is bound.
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
