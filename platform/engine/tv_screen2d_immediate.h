// Immediate 2D drawing over the 3D scene, in pixels of the frame, origin top left. Between
// Begin and End drawing is queued and drawn at End in call order; outside a batch it is drawn
// at once. Everything 2D of a frame lies over its 3D scenes.
#pragma once

#include "platform/engine/tv_types.h"

class CTVScreen2DImmediate {
public:
    void Begin();
    void End();

    // mode 1: source alpha over inverse source alpha; disabled draws opaque.
    void SetAlphaBlending(bool enable, int mode = TV_BLEND_ALPHA);
    // Discards pixels whose alpha is below reference / 255 while enabled.
    void SetAlphaTest(bool enable, int reference = 128);
    // 0 point, 1 bilinear, 2 trilinear, 3 anisotropic.
    void SetTextureFilter(int filter);

    // A textured quad at (x, y) of size w x h, rotated by angle (radians) about
    // (x + centerX, y + centerY), with a colour per corner (top-left, top-right, bottom-left,
    // bottom-right) and texture coordinates u0, v0 (top left) to u1, v1 (bottom right).
    // An unknown texture draws nothing.
    void DrawTexture(int texture, float x, float y, float width, float height, float angle, float centerX,
                     float centerY, uint32_t color1, uint32_t color2, uint32_t color3, uint32_t color4,
                     float u0 = 0.0f, float v0 = 0.0f, float u1 = 1.0f, float v1 = 1.0f);
    void DrawFilledBox(float x1, float y1, float x2, float y2, uint32_t topLeft, uint32_t topRight,
                       uint32_t bottomLeft, uint32_t bottomRight);
    void DrawLine(float x1, float y1, float x2, float y2, uint32_t color1, uint32_t color2);
    void DrawCircle(float x, float y, float radius, int segments, uint32_t color);
    // The edges of a world box, projected with the main camera; edges behind it are left out.
    void DrawBox3D(const TV_3DVECTOR& min, const TV_3DVECTOR& max, uint32_t color);
};
