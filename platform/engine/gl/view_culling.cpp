#include "platform/engine/gl/view_culling.h"

#include <limits>

namespace tv::gl {

core::Bounds meshBounds(const core::MeshData& mesh)
{
    core::Bounds box;
    box.min = glm::vec3(std::numeric_limits<float>::max());
    box.max = glm::vec3(std::numeric_limits<float>::lowest());
    for (const core::Primitive& primitive : mesh.primitives)
        for (const core::Vertex& vertex : primitive.vertices) {
            box.min = glm::min(box.min, vertex.position);
            box.max = glm::max(box.max, vertex.position);
        }
    return box;
}

bool outsideView(const glm::mat4& viewProjection, const glm::mat4& world, const core::Bounds& box)
{
    if (box.min.x > box.max.x || box.min.y > box.max.y || box.min.z > box.max.z)
        return true; // nothing to draw
    const glm::mat4 toClip = viewProjection * world;
    // Bit i of `beyond` stays set while every corner lies beyond plane i. Each plane is a
    // linear inequality in clip space, so a box with all corners beyond one is beyond it whole,
    // whatever the corners' w.
    unsigned beyond = 0x3F;
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec4 p(corner & 1 ? box.max.x : box.min.x, corner & 2 ? box.max.y : box.min.y,
                          corner & 4 ? box.max.z : box.min.z, 1.0f);
        const glm::vec4 c = toClip * p;
        unsigned planes = 0;
        planes |= c.x < -c.w ? 0x01u : 0u;
        planes |= c.x > c.w ? 0x02u : 0u;
        planes |= c.y < -c.w ? 0x04u : 0u;
        planes |= c.y > c.w ? 0x08u : 0u;
        planes |= c.z < -c.w ? 0x10u : 0u;
        planes |= c.z > c.w ? 0x20u : 0u;
        beyond &= planes;
        if (!beyond)
            return false;
    }
    return true;
}

bool reachesNearPlane(const glm::mat4& viewProjection, const glm::mat4& world, const core::Bounds& box)
{
    const glm::mat4 toClip = viewProjection * world;
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec4 p(corner & 1 ? box.max.x : box.min.x, corner & 2 ? box.max.y : box.min.y,
                          corner & 4 ? box.max.z : box.min.z, 1.0f);
        const glm::vec4 c = toClip * p;
        if (c.z < -c.w)
            return true;
    }
    return false;
}

} // namespace tv::gl
