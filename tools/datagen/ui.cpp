/*
 * Builds each piece by stacking filled shapes on the caller's canvas from back to front, so the
 * order of calls decides what stays visible. Borders come from a larger dark shape under a smaller
 * coloured one. The button, board, paper and bubble keep body and shadow together inside the given
 * rectangle. No state is kept between calls.
 */
#include "tools/datagen/ui.h"

#include <algorithm>
#include <cmath>

namespace datagen {

void drawButton(Canvas& c, TextRenderer& t, float x, float y, float w, float h, const std::string& label,
                Rgba base, int fontSize, float labelCx)
{
    const float r = std::min(h * 0.3f, 28.0f);
    c.roundRect(x + 2, y + 6, w - 4, h - 6, r, rgb(0x000000, 90));
    c.roundRect(x, y, w, h - 6, r, Palette::ink);
    c.roundRectGradient(x + 4, y + 4, w - 8, h - 14, r - 3, shade(base, 1.25f), shade(base, 0.8f));
    c.roundRect(x + 10, y + 8, w - 20, (h - 14) * 0.38f, r * 0.6f, rgb(0xFFFFFF, 60));
    if (label.empty())
        return;
    // labelCx is a canvas position, not an offset into the button. The label then gets twice the
    // distance from its centre to the right edge, less a tenth of w: with w = 200 and a centre 120
    // from the left, 160 - 20 = 140.
    const float maxWidth = labelCx >= 0 ? w - (labelCx - x) * 2.0f + w * 0.9f : w - 40;
    int size = fontSize > 0 ? fontSize : int(h * 0.42f);
    // The floor of 40 keeps the width positive on narrow buttons, where w - 40 can reach zero or
    // less.
    size = t.fit(Face::SansBold, size, label, std::max(maxWidth, 40.0f));
    const float cx = labelCx >= 0 ? labelCx : x + w * 0.5f;
    t.drawCentred(c, Face::SansBold, size, label, cx, y + (h - 6) * 0.5f, rgb(0xFFFFFF), 3,
                  shade(base, 0.45f));
}

void drawWoodBoard(Canvas& c, float x, float y, float w, float h)
{
    c.roundRect(x + 6, y + 10, w - 6, h - 10, 26, rgb(0x000000, 80));
    c.roundRect(x, y, w - 6, h - 10, 26, Palette::ink);
    c.roundRectGradient(x + 6, y + 6, w - 18, h - 22, 22, rgb(0xC58C4E), rgb(0x9A6432));
    // One plank for each full 90 pixels of height, but at least three: h = 450 gives 5 planks and
    // 4 seams, h = 200 still gives 3.
    const int planks = std::max(3, int(h / 90));
    for (int i = 1; i < planks; ++i) {
        const float py = y + 6 + (h - 22) * i / planks;
        c.line(x + 14, py, x + w - 20, py, 3, rgb(0x7E4F24, 160));
    }
    for (float nx : {x + 26, x + w - 38})
        for (float ny : {y + 26, y + h - 40})
            c.circle(nx, ny, 7, rgb(0x6B6B6B));
}

void drawPaper(Canvas& c, float x, float y, float w, float h)
{
    c.roundRect(x + 4, y + 8, w - 4, h - 8, 14, rgb(0x000000, 70));
    c.roundRect(x, y, w - 4, h - 8, 14, rgb(0x6B5233));
    c.roundRectGradient(x + 4, y + 4, w - 12, h - 16, 11, rgb(0xFFF8E4), rgb(0xF1E2BC));
}

void drawPlate(Canvas& c, float x, float y, float w, float h, Rgba base)
{
    c.roundRect(x, y, w, h, h * 0.3f, Palette::ink);
    c.roundRectGradient(x + 3, y + 3, w - 6, h - 6, h * 0.28f, shade(base, 0.75f), shade(base, 1.0f));
}

void drawBubble(Canvas& c, float x, float y, float w, float h, Rgba fill, int tail, float tailAt)
{
    // The radius also limits a side tail to 44 pixels from either end: at by = 0, bh = 200 and
    // tailAt = 0.9 it stands at 156, not 180. std::clamp needs ordered limits, so bh must be at
    // least 88 whatever the tail.
    const float r = 26;
    // The tail takes 26 pixels of its side; the bubble keeps the rest, whole.
    const float bh = tail == 1 || tail == 2 || tail == 4 ? h - 26 : h, by = tail == 2 ? y + 26 : y,
                bw = tail == 3 || tail == 4 ? w - 26 : w;
    // A side tail stands where it is asked, clear of the rounded corners.
    const float ty = std::clamp(by + bh * tailAt, by + r + 18, by + bh - r - 18);
    c.roundRect(x + 4, by + 6, bw - 4, bh - 6, r, rgb(0x000000, 70));
    if (tail == 1)
        c.polygon(
            {{x + w * 0.5f - 24, by + bh - 10}, {x + w * 0.5f, y + h}, {x + w * 0.5f + 24, by + bh - 10}},
            Palette::ink);
    if (tail == 2)
        c.polygon({{x + 40, by + 10}, {x + 60, y}, {x + 90, by + 10}}, Palette::ink);
    if (tail == 3)
        c.polygon({{x + bw - 10, ty - 24}, {x + w, ty}, {x + bw - 10, ty + 24}}, Palette::ink);
    if (tail == 4)
        c.polygon({{x + bw - 90, by + bh - 10}, {x + w, y + h}, {x + bw - 10, by + bh - 60}}, Palette::ink);
    c.roundRect(x, by, bw - 4, bh - 6, r, Palette::ink);
    c.roundRect(x + 4, by + 4, bw - 12, bh - 14, r - 3, fill);
    // The filled tail goes last and starts inside the filled body, so it covers the body's border
    // where the two meet.
    if (tail == 1)
        c.polygon(
            {{x + w * 0.5f - 19, by + bh - 14}, {x + w * 0.5f, y + h - 6}, {x + w * 0.5f + 19, by + bh - 14}},
            fill);
    if (tail == 2)
        c.polygon({{x + 45, by + 8}, {x + 60, y + 6}, {x + 85, by + 8}}, fill);
    if (tail == 3)
        c.polygon({{x + bw - 14, ty - 19}, {x + w - 6, ty}, {x + bw - 14, ty + 19}}, fill);
    if (tail == 4)
        c.polygon({{x + bw - 82, by + bh - 14}, {x + w - 8, y + h - 6}, {x + bw - 14, by + bh - 56}}, fill);
}

void drawLock(Canvas& c, float x, float y, float s)
{
    // The ring goes first so that the body hides its lower part.
    c.ring(x, y - s * 0.18f, s * 0.2f, s * 0.08f, rgb(0xD0D4D8));
    c.roundRect(x - s * 0.32f - 3, y - s * 0.1f - 3, s * 0.64f + 6, s * 0.5f + 6, 6, Palette::ink);
    c.roundRect(x - s * 0.32f, y - s * 0.1f, s * 0.64f, s * 0.5f, 6, rgb(0xE3B23C));
    c.circle(x, y + s * 0.1f, s * 0.07f, Palette::ink);
    c.fillRect(x - s * 0.025f, y + s * 0.1f, s * 0.05f, s * 0.16f, Palette::ink);
}

void drawTick(Canvas& c, float x, float y, float s, Rgba col)
{
    c.line(x - s * 0.35f, y, x - s * 0.1f, y + s * 0.25f, s * 0.22f, Palette::ink);
    c.line(x - s * 0.1f, y + s * 0.25f, x + s * 0.38f, y - s * 0.3f, s * 0.22f, Palette::ink);
    // Both dark strokes come before either coloured one; otherwise the second would cut across the
    // first coloured stroke at the corner.
    c.line(x - s * 0.35f, y, x - s * 0.1f, y + s * 0.25f, s * 0.14f, col);
    c.line(x - s * 0.1f, y + s * 0.25f, x + s * 0.38f, y - s * 0.3f, s * 0.14f, col);
}

void drawCross(Canvas& c, float x, float y, float s, Rgba col)
{
    // The wide pass is the border: for s = 50 the widths are 12 and 8, and the test against 10
    // picks ink for the first.
    for (float t : {s * 0.24f, s * 0.16f}) {
        const Rgba k = t > s * 0.2f ? Palette::ink : col;
        c.line(x - s * 0.32f, y - s * 0.32f, x + s * 0.32f, y + s * 0.32f, t, k);
        c.line(x + s * 0.32f, y - s * 0.32f, x - s * 0.32f, y + s * 0.32f, t, k);
    }
}

} // namespace datagen
