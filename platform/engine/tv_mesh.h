// A static model in a scene, loaded from a TVM file (glTF 2.0 binary): placed, coloured,
// blended, attached to a node, shown or hidden. Created and owned by its scene.
#pragma once

#include "platform/engine/tv_types.h"

#include <memory>
#include <string_view>

class CTVScene;

namespace tv::core {
class SceneObject;
}

class CTVMesh {
public:
    CTVMesh(CTVScene& scene, std::unique_ptr<tv::core::SceneObject> object);
    ~CTVMesh();
    CTVMesh(const CTVMesh&) = delete;
    CTVMesh& operator=(const CTVMesh&) = delete;

    // False (and a line in the engine's log) when the file cannot be loaded; the mesh keeps
    // what it had. Textures and materials always come with the model.
    bool LoadTVM(std::string_view path, bool loadTextures = true, bool loadMaterials = true);

    // 0 opaque, 1 source alpha over inverse source alpha. Groups: the whole mesh (-1).
    void SetBlendingMode(int mode, int group = -1);
    // Discards fragments whose alpha is below reference / 255 while enabled.
    void SetAlphaTest(bool enable, int reference = 128, bool depthWrite = true, int group = -1);
    // Tints the material by the ARGB colour, alpha included; lighting false draws it unlit.
    void SetColor(uint32_t color, bool lighting = true);
    // Makes the mesh a child of scene node `index` (type 0). keepWorld keeps its placement in
    // the world; otherwise its position, rotation and scale now count from the node.
    bool AttachTo(int objectType, int index, int subIndex = -1, bool keepWorld = true,
                  bool removeScale = false);
    // A hidden mesh is not drawn.
    void Enable(bool enable);

    // Position, rotation (radians) and scale, relative to the parent node when attached.
    void SetPosition(float x, float y, float z);
    void SetRotation(float x, float y, float z);
    void SetScale(float x, float y, float z);
    TV_3DVECTOR GetPosition();
    TV_3DVECTOR GetRotation();
    TV_3DVECTOR GetScale();
    // The world-space box of the mesh as placed now.
    void GetBoundingBox(TV_3DVECTOR& min, TV_3DVECTOR& max);

    // A new mesh in the same scene sharing the geometry, with the colour, blending, alpha
    // test, scale and visibility of this one; not its parent node.
    CTVMesh* Duplicate(const char* name = nullptr);
    // Releases the mesh; the pointer is not used again.
    void Destroy();

    tv::core::SceneObject& object() { return *mObject; }

private:
    CTVScene& mScene;
    std::unique_ptr<tv::core::SceneObject> mObject;
};
