/*
 * Owns a scene's nodes, lists its objects through plain pointers, and passes time and draw
 * requests on to them. The constructor registers the scene with the current engine, if there is
 * one, and the destructor signs it off while that engine still exists.
 */
#include "platform/engine/core/scene_state.h"

#include "platform/engine/core/engine_core.h"

namespace tv::core {

SceneState::SceneState()
{
    engine = EngineCore::current();
    if (engine)
        engine->addScene(this);
}

SceneState::~SceneState()
{
    if (engine)
        engine->removeScene(this);
}

NodeState* SceneState::createNode()
{
    auto node = std::make_unique<NodeState>();
    node->index = mNextNodeIndex++;
    // Each node has its own allocation, so the pointers objects hold as parent stay valid when the
    // list grows.
    mNodes.push_back(std::move(node));
    return mNodes.back().get();
}

NodeState* SceneState::findNode(int index)
{
    // Indices grow from 1 in creation order and nodes are never released singly.
    if (index < 1 || index > static_cast<int>(mNodes.size()))
        return nullptr;
    return mNodes[static_cast<size_t>(index - 1)].get();
}

void SceneState::advance(float milliseconds)
{
    for (SceneObject* actor : actors)
        actor->advance(milliseconds);
}

void SceneState::collect(std::vector<DrawItem>& items, const glm::vec3& eye, bool opaque, bool blended)
{
    auto take = [&](SceneObject* object) {
        bool isBlended = object->blendMode != 0;
        // The object's blend mode picks which flag counts: blend mode 1 is collected only with
        // `blended` set, blend mode 0 only with `opaque`.
        if (isBlended ? blended : opaque)
            object->collect(items, eye);
    };
    for (SceneObject* mesh : meshes)
        take(mesh);
    for (SceneObject* actor : actors)
        take(actor);
}

} // namespace tv::core
