// A scene-graph node: a transform that meshes and actors attach to (AttachTo with its index),
// so that they move, turn and scale with it. Owned by its scene.
#pragma once

#include "platform/engine/tv_types.h"

namespace tv::core {
struct NodeState;
}

class CTVNode {
public:
    explicit CTVNode(tv::core::NodeState& state) : mState(state) {}

    void SetPosition(float x, float y, float z);
    // Radians about x, y and z: roll z first, then pitch x, then yaw y.
    void SetRotation(float x, float y, float z);
    void SetScale(float x, float y, float z);
    TV_3DVECTOR GetPosition();
    TV_3DVECTOR GetRotation();
    TV_3DVECTOR GetScale();
    // The index AttachTo names this node by (unique within its scene, from 1).
    int GetIndex();

private:
    tv::core::NodeState& mState;
};
