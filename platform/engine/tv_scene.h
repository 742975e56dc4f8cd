// A 3D scene: creates and owns its meshes, actors and scene-graph nodes, and draws them with
// the engine's main camera. The engine advances every scene once per frame.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class CTVActor;
class CTVMesh;
class CTVNode;

namespace tv::core {
class SceneState;
}

class CTVScene {
public:
    CTVScene();
    // Releases every object of the scene.
    ~CTVScene();
    CTVScene(const CTVScene&) = delete;
    CTVScene& operator=(const CTVScene&) = delete;

    // New empty objects, owned by the scene. The name is kept for nothing but may be null.
    CTVActor* CreateActor(const char* name = nullptr);
    CTVMesh* CreateMesh(const char* name = nullptr);
    // A node at the origin, no rotation, scale 1; objects attach to it by its index.
    CTVNode* CreateNode(const char* name = nullptr);

    // Bulk release: pointers the game kept are not used again.
    void DestroyAllActors();
    void DestroyAllMeshes();

    // Model textures take the format from their file; any colour key means none.
    void SetTextureColorKey(uint32_t colorKey, bool enable);
    // 0 point, 1 bilinear, 2 trilinear, 3 anisotropic.
    void SetTextureFilter(int filter);
    // Collects the scene's visible objects for this frame: opaque ones, blended ones or both.
    void RenderAll(bool opaque = true, bool blended = true);

    // Engine-internal: the scene's state, and the release of one object (Destroy).
    tv::core::SceneState& state() { return *mState; }
    void destroyActor(CTVActor* actor);
    void destroyMesh(CTVMesh* mesh);
    CTVActor* adoptActor(std::unique_ptr<CTVActor> actor);
    CTVMesh* adoptMesh(std::unique_ptr<CTVMesh> mesh);

private:
    std::unique_ptr<tv::core::SceneState> mState;
    std::vector<std::unique_ptr<CTVActor>> mActors;
    std::vector<std::unique_ptr<CTVMesh>> mMeshes;
    std::vector<std::unique_ptr<CTVNode>> mNodes;
};
