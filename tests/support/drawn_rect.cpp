/*
 * Measures where sprites stand on the screen and which texture they draw. The lookups take the
 * texture name from a script's section by index, and drawnRect finds the bounds of the visible
 * texels and scales them into the sprite's rectangle; overlap and inside compare such rectangles.
 * A failed lookup or load gives an empty value, which callers have to test for.
 */
#include "tests/support/drawn_rect.h"

#include "framework/cfg_file.h"
#include "platform/paths/paths.h"

#include <stb/stb_image.h>

#include <algorithm>

namespace testing_support {

// Strict comparisons keep rectangles that only share an edge apart: right 50 against left 50 is no
// overlap. The empty tests are needed because a zero-width rectangle in the middle of another
// would satisfy the comparisons.
bool overlap(const ScreenRect& a, const ScreenRect& b)
{
    return !a.empty() && !b.empty() && a.left < b.right && b.left < a.right && a.top < b.bottom &&
           b.top < a.bottom;
}

bool inside(const ScreenRect& inner, const ScreenRect& outer)
{
    const float slack = 0.01f;
    return inner.left >= outer.left - slack && inner.right <= outer.right + slack &&
           inner.top >= outer.top - slack && inner.bottom <= outer.bottom + slack;
}

ScreenRect spriteRect(zelc::tv3du::TSprite& sprite)
{
    return {sprite.mX, sprite.mY, sprite.mX + sprite.getWidth(), sprite.mY + sprite.getHeight()};
}

std::string spriteTexture(const std::wstring& script, int index)
{
    zelc::file::TCfgFile file;
    if (!file.load(script, false, ""))
        return {};
    zelc::file::TCfgFile::Section* section = file.getSectionAt(static_cast<size_t>(index));
    zelc::file::TCfgFile::Entry* name = section ? file.getEntry(section->mName, "Texture filename") : nullptr;
    return name ? name->mValue : std::string();
}

std::string spriteTexturePath(const char* script, int index)
{
    const std::string texture = spriteTexture(platform::widen(script), index);
    return texture.empty() ? texture : platform::resolvePath(texture).string();
}

ScreenRect drawnRect(zelc::tv3du::TSprite& sprite, const std::string& texture)
{
    const std::string path = platform::resolvePath(texture).string();
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!pixels)
        return {};
    // Clamped to the picture, so the pixel reads below stay in bounds.
    const int x0 = std::max(0, static_cast<int>(sprite.mTextureX));
    const int y0 = std::max(0, static_cast<int>(sprite.mTextureY));
    const int x1 = std::min(w, static_cast<int>(sprite.mTextureX + sprite.mTextureWidth));
    const int y1 = std::min(h, static_cast<int>(sprite.mTextureY + sprite.mTextureHeight));
    int left = x1, top = y1, right = x0, bottom = y0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (pixels[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4 + 3] > 64) {
                // right and bottom are exclusive: a single visible texel at x 7 gives left 7 and
                // right 8.
                left = std::min(left, x);
                right = std::max(right, x + 1);
                top = std::min(top, y);
                bottom = std::max(bottom, y + 1);
            }
    stbi_image_free(pixels);
    if (right <= left || bottom <= top)
        return {};
    // Screen percent per texel: width 50 over 200 texels is 0.25, so visible texels 20 to 180 span
    // mX + 5 to mX + 45.
    const float sx = sprite.getWidth() / sprite.mTextureWidth;
    const float sy = sprite.getHeight() / sprite.mTextureHeight;
    return {sprite.mX + (left - x0) * sx, sprite.mY + (top - y0) * sy, sprite.mX + (right - x0) * sx,
            sprite.mY + (bottom - y0) * sy};
}

} // namespace testing_support
