// The CPU state of a scene: its objects and nodes, its texture settings, and what it adds to
// a frame. The engine advances every scene it knows once per frame.
#pragma once

#include "platform/engine/core/render_data.h"
#include "platform/engine/core/scene_object.h"

#include <memory>
#include <vector>

namespace tv::core {

class EngineCore;

class SceneState {
public:
    SceneState();
    ~SceneState();
    SceneState(const SceneState&) = delete;
    SceneState& operator=(const SceneState&) = delete;

    std::vector<SceneObject*> actors;
    std::vector<SceneObject*> meshes;
    int textureFilter = 1;

    NodeState* createNode();
    NodeState* findNode(int index);

    void advance(float milliseconds);
    // The scene's visible objects seen from `eye`, opaque ones, blended ones or both.
    void collect(std::vector<DrawItem>& items, const glm::vec3& eye, bool opaque, bool blended);

    // Set by the engine that advances the scene; null once that engine is gone.
    EngineCore* engine = nullptr;

private:
    std::vector<std::unique_ptr<NodeState>> mNodes;
    int mNextNodeIndex = 1;
};

} // namespace tv::core
