// Small value types and constants of the engine's public interface: vectors, display modes,
// texture information, and the named values the game passes to the engine's operations.
#pragma once

#include <cstdint>

// A point or direction in world units (left-handed, y up, z forward), or three angles in
// radians (rotation about x, y and z), or three scale factors.
struct TV_3DVECTOR {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

// A position on the screen in pixels, origin top left.
struct TV_2DVECTOR {
    float x = 0.0f;
    float y = 0.0f;
};

// One display mode the device offers; depth is 16 or 32 bits per pixel.
struct TV_DISPLAYMODE {
    int width = 0;
    int height = 0;
    int depth = 32;
};

// What the texture factory knows of a loaded texture; all 0 for an unknown index.
struct TV_TEXTURE_INFO {
    int index = 0;
    int width = 0;
    int height = 0;
};

// AttachTo's object type: a scene-graph node made with CTVScene::CreateNode.
constexpr int TV_NODETYPE_NODE = 0;
// Blending modes: opaque, and source alpha over inverse source alpha.
constexpr int TV_BLEND_NO = 0;
constexpr int TV_BLEND_ALPHA = 1;
// The colour key that means "none: take the format from the file".
constexpr uint32_t TV_COLORKEY_NONE = 0xFFFAFFACu;
// EngineSetAngleUnit: every angle is in radians.
constexpr int TV_ANGLE_RADIAN = 0;
// Texture filters of the scene and of 2D drawing.
constexpr int TV_FILTER_POINT = 0;
constexpr int TV_FILTER_BILINEAR = 1;
constexpr int TV_FILTER_TRILINEAR = 2;
constexpr int TV_FILTER_ANISOTROPIC = 3;
