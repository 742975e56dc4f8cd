// What the mesh and actor objects of the interface have in common: conversions to the
// interface's vectors, attaching to a node by index, and the world box.
#pragma once

#include "platform/engine/core/scene_object.h"
#include "platform/engine/core/scene_state.h"
#include "platform/engine/tv_types.h"

namespace tv::core {

inline TV_3DVECTOR toVector(const glm::vec3& v)
{
    return {v.x, v.y, v.z};
}
inline glm::vec3 fromVector(const TV_3DVECTOR& v)
{
    return {v.x, v.y, v.z};
}

// Attaches to the scene's node `index` (type 0); false (logged) for anything else.
bool attachToNode(SceneState& scene, SceneObject& object, int objectType, int index, bool keepWorld);

void worldBox(SceneObject& object, TV_3DVECTOR& min, TV_3DVECTOR& max);

} // namespace tv::core
