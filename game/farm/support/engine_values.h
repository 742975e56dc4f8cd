// The engine's objects as the farm uses them, and its vectors, positions and bounding boxes
// read as glm values.
#pragma once

#include "platform/engine/engine.h"

#include <glm/vec3.hpp>

namespace game {

struct Box3 {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
};

inline glm::vec3 toVec3(const TV_3DVECTOR& v)
{
    return {v.x, v.y, v.z};
}
inline TV_3DVECTOR toTV(const glm::vec3& v)
{
    return {v.x, v.y, v.z};
}

inline glm::vec3 actorPosition(CTVActor* actor)
{
    return toVec3(actor->GetPosition());
}
inline glm::vec3 actorRotation(CTVActor* actor)
{
    return toVec3(actor->GetRotation());
}
inline glm::vec3 actorScale(CTVActor* actor)
{
    return toVec3(actor->GetScale());
}
inline glm::vec3 nodePositionOf(CTVNode* node)
{
    return toVec3(node->GetPosition());
}

inline Box3 actorBoundingBox(CTVActor* actor)
{
    TV_3DVECTOR min, max;
    actor->GetBoundingBox(min, max);
    return {toVec3(min), toVec3(max)};
}

inline Box3 meshBoundingBox(CTVMesh* mesh)
{
    TV_3DVECTOR min, max;
    mesh->GetBoundingBox(min, max);
    return {toVec3(min), toVec3(max)};
}

// ActorAttachTo (scene-graph node, the node's index, no bone, keepWorld, false).
inline void attachToNode(CTVActor* actor, CTVNode* node, bool keepWorld)
{
    if (node)
        actor->AttachTo(TV_NODETYPE_NODE, node->GetIndex(), -1, keepWorld, false);
}

} // namespace game
