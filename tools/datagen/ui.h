// The look of the interface: glossy buttons, wooden boards, paper panels and hint bubbles,
// all with their English labels drawn in.
#pragma once

#include "tools/datagen/canvas.h"
#include "tools/datagen/text.h"

#include <string>

namespace datagen {

struct Palette {
    static constexpr Rgba ink = rgb(0x2B2116);
    static constexpr Rgba cream = rgb(0xFFF6DC);
    static constexpr Rgba green = rgb(0x4FA84A);
    static constexpr Rgba blue = rgb(0x3D86C6);
    static constexpr Rgba orange = rgb(0xF08A1C);
    static constexpr Rgba red = rgb(0xD0402E);
    static constexpr Rgba wood = rgb(0xA8743C);
    static constexpr Rgba grey = rgb(0x8A939B);
};

// A rounded glossy button filling the canvas area; label centred unless labelX >= 0.
void drawButton(Canvas& c, TextRenderer& t, float x, float y, float w, float h, const std::string& label,
                Rgba base, int fontSize = 0, float labelCx = -1.0f);
void drawWoodBoard(Canvas& c, float x, float y, float w, float h);
void drawPaper(Canvas& c, float x, float y, float w, float h);
void drawPlate(Canvas& c, float x, float y, float w, float h,
               Rgba base); // a plain inset plate for texts drawn by the game
// tail: 0 none, 1 down, 2 up, 3 right at `tailAt` of the bubble's height, 4 down and right
// from its lower right corner
void drawBubble(Canvas& c, float x, float y, float w, float h, Rgba fill, int tail, float tailAt = 0.5f);
void drawLock(Canvas& c, float cx, float cy, float s);
void drawTick(Canvas& c, float cx, float cy, float s, Rgba col);
void drawCross(Canvas& c, float cx, float cy, float s, Rgba col);

} // namespace datagen
