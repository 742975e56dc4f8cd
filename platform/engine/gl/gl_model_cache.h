// Vertex and index buffers of the engine's models, one buffer pair per model, uploaded on
// first draw and kept until the model is released.
#pragma once

#include "platform/engine/core/render_data.h"

#include <epoxy/gl.h>

#include <unordered_map>
#include <vector>

namespace tv::gl {

// One primitive inside its model's buffers.
struct GlPrimitive {
    GLsizei indexCount = 0;
    size_t indexOffset = 0; // bytes into the index buffer
    GLint baseVertex = 0;
    int material = -1;
    // +1 when the triangles wind counter-clockwise around their normals, -1 clockwise,
    // 0 when the normals do not tell (such primitives are never culled).
    int winding = 0;
    // The same for the outsides of closed solids (core::Primitive::closedWinding), 0 for an open surface.
    int closedWinding = 0;
    bool faceted = false; // welded flat shading: the faces give the normals
    // A plane (such as the ground) whose vertices have one normal, or a faceted plane: its light
    // is the same over the whole primitive.
    bool flat = false;
};

struct GlModel {
    GLuint vao = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    std::vector<std::vector<GlPrimitive>> meshes;
    // The instance buffer the vertex array's per-instance attributes stay pointed at, where
    // draws start from a base instance; 0 until a scene pass points them.
    mutable GLuint instanceBuffer = 0;
};

class GlModelCache {
public:
    GlModelCache() = default;
    ~GlModelCache();
    GlModelCache(const GlModelCache&) = delete;
    GlModelCache& operator=(const GlModelCache&) = delete;

    // The buffers of a model, uploaded now on its first use.
    const GlModel& model(const core::ModelData& data);
    void release(uint64_t modelId);
    size_t size() const { return mModels.size(); }

private:
    std::unordered_map<uint64_t, GlModel> mModels;
};

} // namespace tv::gl
