// An animated model in a scene, loaded from a TVA file (glTF 2.0 binary with node animation):
// animation clocks and ranges, key frames, path following, placement. Owned by its scene.
#pragma once

#include "platform/engine/tv_types.h"

#include <memory>
#include <string_view>

class CTVPath;
class CTVScene;

namespace tv::core {
class SceneObject;
}

// Animations run at 30 key frames per second. A loaded actor has one animation per animation
// of its file (index 0 first), loops by default and stands stopped at key frame 0.
class CTVActor {
public:
    CTVActor(CTVScene& scene, std::unique_ptr<tv::core::SceneObject> object);
    ~CTVActor();
    CTVActor(const CTVActor&) = delete;
    CTVActor& operator=(const CTVActor&) = delete;

    // False (and a line in the engine's log) when the file cannot be loaded; the actor keeps
    // what it had. Textures and materials always come with the model.
    bool LoadTVA(std::string_view path, bool loadTextures = true, bool loadMaterials = true);

    // 0 opaque, 1 source alpha over inverse source alpha.
    void SetBlendingMode(int mode);
    // Discards fragments whose alpha is below reference / 255 while enabled.
    void SetAlphaTest(bool enable, int reference = 128, bool depthWrite = true);
    // Tints the material by the ARGB colour, alpha included; lighting false draws it unlit.
    void SetColor(uint32_t color, bool lighting = true);
    // Makes the actor a child of scene node `index` (type 0); see CTVMesh::AttachTo.
    bool AttachTo(int objectType, int index, int subIndex = -1, bool keepWorld = true,
                  bool removeScale = false);
    // A hidden actor is not drawn; its animation and path motion go on.
    void Enable(bool enable);

    // Position, rotation (radians) and scale, relative to the parent node when attached.
    void SetPosition(float x, float y, float z);
    void SetRotation(float x, float y, float z);
    void SetScale(float x, float y, float z);
    TV_3DVECTOR GetPosition();
    TV_3DVECTOR GetRotation();
    TV_3DVECTOR GetScale();
    // The world-space box of the actor as posed now.
    void GetBoundingBox(TV_3DVECTOR& min, TV_3DVECTOR& max);

    // Runs the current animation at 30 x speed key frames per second from its current frame.
    void PlayAnimation(float speed = 1.0f);
    // Halts and keeps the key frame.
    void PauseAnimation();
    // Halts and returns to key frame 0.
    void StopAnimation();
    // Loop on wraps; off stops at the last frame, which makes the animation finished.
    void SetAnimationLoop(bool loop);
    // Selects an animation at key frame 0, stopped; an index that does not exist changes nothing.
    void SetAnimationID(int index);
    int GetAnimationID();
    int GetAnimationCount();
    // End minus start of animation `index`, in key frames; 0 for an unknown index.
    float GetAnimationLength(int index);
    // Appends an animation playing key frames start to end of animation `source`; its index,
    // or -1 when the source does not exist.
    int AddAnimationRange(int source, float start, float end, const char* name = nullptr);
    // True only once a non-looping animation has played to its last frame.
    bool IsAnimationFinished();
    // Key frames counted from the current animation's start.
    float GetKeyFrame();
    void SetKeyFrame(float frame);
    // Applies the current pose at once (for the bounding box and the next frame).
    void Update();

    // Follows the path at the actor's path parameter: every frame the engine places the actor
    // there (also at speed 0); facing turns its yaw along the direction of travel. A null path
    // leaves the actor where it stands.
    void SetPath(CTVPath* path, bool facing = true);
    // worldUnits: speed world units per second along the curve; else parameter units per second.
    void SetPathSpeed(float speed, bool worldUnits);
    // The parameter counts nodes (node i at i) and keeps growing past the last node; setting it
    // moves the actor with the next frame.
    float GetPathPosition();
    void SetPathPosition(float position);

    // A new actor in the same scene sharing the geometry, with the animation list, current
    // animation, loop flag, colour, blending, alpha test, scale and visibility of this one;
    // not its parent node and not its path.
    CTVActor* Duplicate(const char* name = nullptr);
    // Releases the actor; the pointer is not used again.
    void Destroy();

    tv::core::SceneObject& object() { return *mObject; }

private:
    CTVScene& mScene;
    std::unique_ptr<tv::core::SceneObject> mObject;
};
