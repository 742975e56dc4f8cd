/*
 * Keeps two records of each mesh and actor: the wrapper in an owning vector, and a raw pointer to
 * its SceneObject in the SceneState. Creating adds to both through the adopt methods, and
 * destroying takes the raw pointer out first, so the state does not list a freed object. RenderAll
 * hands the whole state to the engine.
 */
#include "platform/engine/tv_scene.h"

#include "platform/engine/core/engine_core.h"
#include "platform/engine/core/scene_state.h"
#include "platform/engine/tv_actor.h"
#include "platform/engine/tv_mesh.h"
#include "platform/engine/tv_node.h"

#include <algorithm>

CTVScene::CTVScene() : mState(std::make_unique<tv::core::SceneState>()) {}

CTVScene::~CTVScene()
{
    // Members are destroyed in reverse order of declaration, so mState goes last, after the
    // objects and nodes released here.
    DestroyAllActors();
    DestroyAllMeshes();
    mNodes.clear();
}

CTVActor* CTVScene::CreateActor(const char*)
{
    return adoptActor(std::make_unique<CTVActor>(*this, std::make_unique<tv::core::SceneObject>(true)));
}

CTVMesh* CTVScene::CreateMesh(const char*)
{
    return adoptMesh(std::make_unique<CTVMesh>(*this, std::make_unique<tv::core::SceneObject>(false)));
}

CTVNode* CTVScene::CreateNode(const char*)
{
    mNodes.push_back(std::make_unique<CTVNode>(*mState->createNode()));
    return mNodes.back().get();
}

CTVActor* CTVScene::adoptActor(std::unique_ptr<CTVActor> actor)
{
    // The address is taken before the move empties `actor`. It stays good afterwards, as only the
    // pointer moves, not the object on the heap.
    mState->actors.push_back(&actor->object());
    mActors.push_back(std::move(actor));
    return mActors.back().get();
}

CTVMesh* CTVScene::adoptMesh(std::unique_ptr<CTVMesh> mesh)
{
    mState->meshes.push_back(&mesh->object());
    mMeshes.push_back(std::move(mesh));
    return mMeshes.back().get();
}

void CTVScene::DestroyAllActors()
{
    mState->actors.clear();
    mActors.clear();
}

void CTVScene::DestroyAllMeshes()
{
    mState->meshes.clear();
    mMeshes.clear();
}

void CTVScene::destroyActor(CTVActor* actor)
{
    // The lookup reads through `actor`, so it must come before the erase that frees it; null is
    // not accepted.
    std::erase(mState->actors, &actor->object());
    std::erase_if(mActors, [actor](const std::unique_ptr<CTVActor>& a) { return a.get() == actor; });
}

void CTVScene::destroyMesh(CTVMesh* mesh)
{
    std::erase(mState->meshes, &mesh->object());
    std::erase_if(mMeshes, [mesh](const std::unique_ptr<CTVMesh>& m) { return m.get() == mesh; });
}

void CTVScene::SetTextureColorKey(uint32_t, bool) {}

void CTVScene::SetTextureFilter(int filter)
{
    mState->textureFilter = std::clamp(filter, 0, 3);
}

void CTVScene::RenderAll(bool opaque, bool blended)
{
    // A scene whose state has no engine draws nothing.
    if (mState->engine)
        mState->engine->renderScene(*mState, opaque, blended);
}
