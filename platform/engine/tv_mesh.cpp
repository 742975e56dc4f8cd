/*
 * Turns calls on a mesh into writes to the SceneObject it owns, which the scene's state also
 * points to, so a setter needs no notice to the scene. Position, rotation and scale are stored in
 * the object's local transform, and the bounding box is worked out from the object when asked for.
 * Duplicate and Destroy go back through the scene, because it owns the mesh wrappers.
 */
#include "platform/engine/tv_mesh.h"

#include "platform/engine/core/engine_core.h"
#include "platform/engine/core/object_calls.h"
#include "platform/engine/tv_scene.h"

#include <algorithm>

using tv::core::toVector;

CTVMesh::CTVMesh(CTVScene& scene, std::unique_ptr<tv::core::SceneObject> object)
    : mScene(scene), mObject(std::move(object))
{
}

CTVMesh::~CTVMesh() = default;

bool CTVMesh::LoadTVM(std::string_view path, bool, bool)
{
    std::shared_ptr<const tv::core::Model> model = tv::core::EngineCore::loadModelFile(path, false);
    if (!model)
        return false;
    mObject->setModel(std::move(model));
    return true;
}

void CTVMesh::SetBlendingMode(int mode, int)
{
    // Any mode but 1 is stored as 0, opaque; the group is ignored.
    mObject->blendMode = mode == 1 ? 1 : 0;
}

void CTVMesh::SetAlphaTest(bool enable, int reference, bool, int)
{
    mObject->alphaTest = enable;
    // Held to the range of a byte: 300 becomes 255, -5 becomes 0.
    mObject->alphaReference = std::clamp(reference, 0, 255);
}

void CTVMesh::SetColor(uint32_t color, bool lighting)
{
    mObject->color = color;
    mObject->lighting = lighting;
}

bool CTVMesh::AttachTo(int objectType, int index, int, bool keepWorld, bool)
{
    // The sub-index and the removeScale flag are not passed on and change nothing.
    return tv::core::attachToNode(mScene.state(), *mObject, objectType, index, keepWorld);
}

void CTVMesh::Enable(bool enable)
{
    mObject->enabled = enable;
}

void CTVMesh::SetPosition(float x, float y, float z)
{
    mObject->local.position = {x, y, z};
}

void CTVMesh::SetRotation(float x, float y, float z)
{
    mObject->local.rotation = {x, y, z};
}

void CTVMesh::SetScale(float x, float y, float z)
{
    mObject->local.scale = {x, y, z};
}

TV_3DVECTOR CTVMesh::GetPosition()
{
    return toVector(mObject->local.position);
}

TV_3DVECTOR CTVMesh::GetRotation()
{
    return toVector(mObject->local.rotation);
}

TV_3DVECTOR CTVMesh::GetScale()
{
    return toVector(mObject->local.scale);
}

void CTVMesh::GetBoundingBox(TV_3DVECTOR& min, TV_3DVECTOR& max)
{
    tv::core::worldBox(*mObject, min, max);
}

CTVMesh* CTVMesh::Duplicate(const char*)
{
    auto object = std::make_unique<tv::core::SceneObject>(false);
    object->copyFrom(*mObject);
    // The scene takes ownership and lists the copy; the caller gets a borrowed pointer.
    return mScene.adoptMesh(std::make_unique<CTVMesh>(mScene, std::move(object)));
}

void CTVMesh::Destroy()
{
    // The scene frees this very object, so no member may be touched after the call.
    mScene.destroyMesh(this);
}
