// Where a sprite's picture really shows on the screen: the rectangle of its texture's visible
// pixels, placed where the sprite stands. The layouts put sprites partly beyond an edge or
// over one another and the art leaves those parts transparent, so this is what must fit.
#pragma once

#include "framework/sprite.h"

#include <string>

namespace testing_support {

struct ScreenRect {
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    bool empty() const { return right <= left || bottom <= top; }
};

bool overlap(const ScreenRect& a, const ScreenRect& b);
// Inside, with a hair of slack for float rounding.
bool inside(const ScreenRect& inner, const ScreenRect& outer);
// The sprite's whole rectangle in screen percent.
ScreenRect spriteRect(zelc::tv3du::TSprite& sprite);

// The texture file ("Data\..." as the script names it) of the sprite at that place of a sprite
// script, empty when there is none.
std::string spriteTexture(const std::wstring& script, int index);
// The same texture file as a path from here; empty when there is none.
std::string spriteTexturePath(const char* script, int index);

// The visible part (alpha above a quarter) of the sprite's texture rectangle, in screen percent
// at the sprite's place and size; empty when the texture cannot be read or shows nothing.
ScreenRect drawnRect(zelc::tv3du::TSprite& sprite, const std::string& texture);

} // namespace testing_support
