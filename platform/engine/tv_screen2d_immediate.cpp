/*
 * Passes 2D drawing calls on to the overlay of the current engine core. The class keeps no state
 * of its own, so all its objects share that overlay's batch, blending, alpha test and filter. The
 * engine is looked up anew in each call, and without one the call does nothing. Textures are
 * resolved from index to image before they reach the overlay, and a world box is projected to
 * pixels here and queued as plain lines.
 */
#include "platform/engine/tv_screen2d_immediate.h"

#include "platform/engine/core/engine_core.h"

#include <algorithm>

namespace {

tv::core::EngineCore* engine()
{
    return tv::core::EngineCore::current();
}

} // namespace

void CTVScreen2DImmediate::Begin()
{
    if (tv::core::EngineCore* e = engine())
        e->overlay.begin();
}

void CTVScreen2DImmediate::End()
{
    if (tv::core::EngineCore* e = engine())
        e->overlay.end();
}

void CTVScreen2DImmediate::SetAlphaBlending(bool enable, int mode)
{
    // Both the flag and a non-zero mode are needed: (true, 0) draws opaque, just as (false, 1)
    // does.
    if (tv::core::EngineCore* e = engine())
        e->overlay.alphaBlending = enable && mode != 0;
}

void CTVScreen2DImmediate::SetAlphaTest(bool enable, int reference)
{
    if (tv::core::EngineCore* e = engine()) {
        e->overlay.alphaTest = enable;
        // Kept even while the test is off. Values outside a byte are pulled in: 300 becomes 255,
        // -5 becomes 0.
        e->overlay.alphaReference = std::clamp(reference, 0, 255);
    }
}

void CTVScreen2DImmediate::SetTextureFilter(int filter)
{
    if (tv::core::EngineCore* e = engine())
        e->overlay.textureFilter = std::clamp(filter, 0, 3);
}

void CTVScreen2DImmediate::DrawTexture(int texture, float x, float y, float width, float height, float angle,
                                       float centerX, float centerY, uint32_t color1, uint32_t color2,
                                       uint32_t color3, uint32_t color4, float u0, float v0, float u1,
                                       float v1)
{
    tv::core::EngineCore* e = engine();
    if (!e)
        return;
    // This must come before the hasPixels test: an image loaded with only its header read has no
    // pixels until it is decoded here.
    e->decodeDeferred(texture);
    std::shared_ptr<const tv::core::Image> image = e->textures.find(texture);
    if (!image || !e->hasPixels(*image))
        return;
    const uint32_t colors[4] = {color1, color2, color3, color4};
    e->overlay.texture(std::move(image), {x, y}, {width, height}, angle, {centerX, centerY}, colors, {u0, v0},
                       {u1, v1});
}

void CTVScreen2DImmediate::DrawFilledBox(float x1, float y1, float x2, float y2, uint32_t topLeft,
                                         uint32_t topRight, uint32_t bottomLeft, uint32_t bottomRight)
{
    const uint32_t colors[4] = {topLeft, topRight, bottomLeft, bottomRight};
    if (tv::core::EngineCore* e = engine())
        e->overlay.filledBox({x1, y1}, {x2, y2}, colors);
}

void CTVScreen2DImmediate::DrawLine(float x1, float y1, float x2, float y2, uint32_t color1, uint32_t color2)
{
    if (tv::core::EngineCore* e = engine())
        e->overlay.line({x1, y1}, {x2, y2}, color1, color2);
}

void CTVScreen2DImmediate::DrawCircle(float x, float y, float radius, int segments, uint32_t color)
{
    // Fewer than three segments enclose no area, so 0 or 2 is drawn as 3.
    if (tv::core::EngineCore* e = engine())
        e->overlay.circle({x, y}, radius, std::max(segments, 3), color);
}

void CTVScreen2DImmediate::DrawBox3D(const TV_3DVECTOR& min, const TV_3DVECTOR& max, uint32_t color)
{
    tv::core::EngineCore* e = engine();
    if (!e)
        return;
    glm::vec2 pixels[8];
    bool seen[8];
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i choose max over min for x, y and z: i = 5 (binary 101) is (max.x,
        // min.y, max.z).
        glm::vec3 corner(i & 1 ? max.x : min.x, i & 2 ? max.y : min.y, i & 4 ? max.z : min.z);
        seen[i] = e->camera.project(corner, e->width(), e->height(), pixels[i]);
    }
    // The twelve edges join corners that differ in one coordinate.
    for (int a = 0; a < 8; ++a)
        for (int bit = 1; bit < 8; bit <<= 1) {
            // Setting a bit that a already has gives b == a, so an edge is met only from its lower
            // corner: a = 1 with bit 2 draws 1-3, while a = 3 with bit 2 is skipped.
            int b = a | bit;
            // An edge with one unprojected end is left out whole, not clipped.
            if (b != a && seen[a] && seen[b])
                e->overlay.line(pixels[a], pixels[b], color, color);
        }
}
