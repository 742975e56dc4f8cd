/*
 * Resolves a node index within the scene before SceneObject::attach() sees it, and hands a world
 * box out as two interface vectors.
 */
#include "platform/engine/core/object_calls.h"

#include "platform/engine/core/engine_core.h"

namespace tv::core {

bool attachToNode(SceneState& scene, SceneObject& object, int objectType, int index, bool keepWorld)
{
    // Another type and an unknown index both end up as null here, so either failure leaves parent
    // and placement unchanged.
    NodeState* node = objectType == TV_NODETYPE_NODE ? scene.findNode(index) : nullptr;
    if (!node) {
        if (EngineCore* engine = EngineCore::current())
            engine->log.write("AttachTo: no scene node of type " + std::to_string(objectType) +
                              " and index " + std::to_string(index) + "; the object stays where it is");
        return false;
    }
    object.attach(node, keepWorld);
    return true;
}

void worldBox(SceneObject& object, TV_3DVECTOR& min, TV_3DVECTOR& max)
{
    Bounds box = object.worldBounds();
    min = toVector(box.min);
    max = toVector(box.max);
}

} // namespace tv::core
