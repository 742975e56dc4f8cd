/*
 * Paints farm icons (produce, animals, machines, trucks and scenery) from simple shapes on a
 * Canvas. Nothing is kept between calls: later shapes cover earlier ones, so the order of calls
 * within a picture is its depth order. The helpers in the unnamed namespace draw reusable parts,
 * which drawProduct and drawCrop place and scale; both take some colours from the catalogue, and
 * drawCrop falls back on drawProduct for crops without a picture of their own. Positions and sizes
 * are mostly fractions of the size passed in, with y growing downwards, so a picture scales around
 * its anchor point.
 */
#include "tools/datagen/art.h"

#include "tools/datagen/catalogue.h"

#include <cmath>

namespace datagen {

namespace {

// Outlines come from painting a shape in this colour first, often 2 or 3 units larger, and the
// coloured shape over it. Where that margin is a fixed number it does not scale, so the line looks
// heavier on a small picture and needs room beyond the nominal size.
constexpr Rgba kInk = rgb(0x2B2116);
constexpr Rgba kWhite = rgb(0xFFFFFF);

// Builds a kite from base (x, y) to a tip len away, widest halfway along. With len 10 and angle 0
// the corners are (0, 0), (5, 3), (10, 0) and (5, -3) from the base. Since y grows downwards, a
// negative angle such as -0.4 tilts the leaf upwards.
void leaf(Canvas& c, float x, float y, float len, float angle, Rgba col)
{
    const float dx = std::cos(angle) * len, dy = std::sin(angle) * len;
    const float nx = -dy * 0.3f, ny = dx * 0.3f;
    c.polygon({{x, y},
               {x + dx * 0.5f + nx, y + dy * 0.5f + ny},
               {x + dx, y + dy},
               {x + dx * 0.5f - nx, y + dy * 0.5f - ny}},
              col);
}

void apple(Canvas& c, float x, float y, float r, Rgba body)
{
    c.circle(x, y + r * 0.05f, r + 2, kInk);
    c.circle(x - r * 0.35f, y, r * 0.75f, body);
    c.circle(x + r * 0.35f, y, r * 0.75f, body);
    c.circle(x, y + r * 0.2f, r * 0.8f, body);
    c.ellipse(x - r * 0.4f, y - r * 0.3f, r * 0.2f, r * 0.3f, rgb(0xFFFFFF, 120));
    c.line(x, y - r * 0.6f, x + r * 0.1f, y - r * 1.1f, r * 0.15f, rgb(0x6B4423));
    leaf(c, x + r * 0.1f, y - r * 0.95f, r * 0.7f, -0.4f, rgb(0x4CAF3A));
}

// The anchor is the middle of the thick end, not the centre of the carrot, and angle points from
// there to the tip: about 1.57 hangs straight down. The leaves grow the opposite way.
void carrot(Canvas& c, float x, float y, float len, float angle)
{
    const float dx = std::cos(angle), dy = std::sin(angle);
    const float nx = -dy, ny = dx;
    // Half the width of the thick end, so a carrot of length 100 is 44 across there.
    const float w = len * 0.22f;
    const Point tip{x + dx * len, y + dy * len};
    c.polygon({{x + nx * (w + 2), y + ny * (w + 2)},
               {tip.x + dx * 3, tip.y + dy * 3},
               {x - nx * (w + 2), y - ny * (w + 2)}},
              kInk);
    c.polygon({{x + nx * w, y + ny * w}, tip, {x - nx * w, y - ny * w}}, rgb(0xF28A1E));
    for (int i = 1; i < 4; ++i) {
        // The marks sit at 0.22, 0.44 and 0.66 of the length. The factor (1 - t) follows the
        // taper, and each mark runs from 0.6 to 0.12 of the half width at that point, so it stays
        // on one side and inside the triangle. For length 100 the first one starts 10.3 from the
        // axis, where the carrot is 17.2 wide on that side.
        const float t = i * 0.22f;
        const float px = x + dx * len * t, py = y + dy * len * t, half = w * (1 - t) * 0.6f;
        c.line(px + nx * half, py + ny * half, px + nx * half * 0.2f, py + ny * half * 0.2f, 2.0f,
               rgb(0xC0650E));
    }
    // Three leaves fan out around the direction opposite to the tip, 0.45 radians apart. They come
    // last so that their bases cover the flat end.
    for (int i = -1; i <= 1; ++i)
        leaf(c, x, y, len * 0.5f, angle + 3.14159f + i * 0.45f, rgb(0x3FA535));
}

// The anchor lies in the body, at the top edge of the label. With s at 100 the body is 36 wide and
// the bottle runs from about 45 above the anchor (cap) to 43 below it, outline not counted.
void bottle(Canvas& c, float x, float y, float s, Rgba liquid, Rgba cap, Rgba label)
{
    const float w = s * 0.36f, h = s * 0.62f;
    // Both outlines are painted before either fill. The fills of body and neck overlap by 0.04h,
    // so they hide the ink at the joint and the two read as one piece of glass.
    c.roundRect(x - w / 2 - 3, y - h * 0.3f - 3, w + 6, h + 6, w * 0.3f, kInk);
    c.roundRect(x - w * 0.22f - 3, y - h * 0.62f - 3, w * 0.44f + 6, h * 0.4f, 4, kInk);
    c.roundRect(x - w / 2, y - h * 0.3f, w, h, w * 0.3f, liquid);
    c.roundRect(x - w * 0.22f, y - h * 0.62f, w * 0.44f, h * 0.36f, 3, liquid);
    c.roundRect(x - w * 0.26f, y - h * 0.72f, w * 0.52f, h * 0.14f, 3, cap);
    c.roundRect(x - w * 0.42f, y, w * 0.84f, h * 0.32f, 4, label);
    c.roundRect(x - w * 0.35f, y - h * 0.25f, w * 0.14f, h * 0.45f, 3, rgb(0xFFFFFF, 90));
}

// The lid is wider than the glass (1.12w against w) and is painted after it, so the lid's own
// outline crosses the top of the contents. The label is centred at y + 0.07h, which callers rely
// on when they place a motif there.
void jar(Canvas& c, float x, float y, float s, Rgba content, Rgba lid, bool checked)
{
    const float w = s * 0.56f, h = s * 0.5f;
    c.roundRect(x - w / 2 - 3, y - h * 0.4f - 3, w + 6, h + 6, 10, kInk);
    c.roundRect(x - w / 2, y - h * 0.4f, w, h, 9, content);
    c.roundRect(x - w * 0.56f - 2, y - h * 0.62f - 2, w * 1.12f + 4, h * 0.26f + 4, 5, kInk);
    c.roundRect(x - w * 0.56f, y - h * 0.62f, w * 1.12f, h * 0.26f, 5, lid);
    // Six white squares on the upper half of the lid, each followed by a gap of its own width. The
    // last one ends at 5 * 0.19w + 0.095w = 1.045w, inside the 1.12w of the lid; a seventh would
    // stick out.
    if (checked)
        for (int i = 0; i < 6; ++i)
            c.fillRect(x - w * 0.56f + i * w * 0.19f, y - h * 0.62f, w * 0.095f, h * 0.13f, kWhite);
    c.roundRect(x - w * 0.36f, y - h * 0.1f, w * 0.72f, h * 0.34f, 5, rgb(0xFFF6DC));
    c.roundRect(x - w * 0.4f, y - h * 0.32f, w * 0.12f, h * 0.6f, 4, rgb(0xFFFFFF, 80));
}

// The fish faces left, with its tail on the right. The tail is finished before the body, so the
// body's outline cuts cleanly across it. Unlike most outlines here this one scales with s, which
// keeps it in proportion on the small fish of the tin.
void fishShape(Canvas& c, float x, float y, float s, Rgba body)
{
    c.polygon({{x + s * 0.18f, y}, {x + s * 0.48f, y - s * 0.2f}, {x + s * 0.48f, y + s * 0.2f}}, kInk);
    c.polygon({{x + s * 0.2f, y}, {x + s * 0.45f, y - s * 0.17f}, {x + s * 0.45f, y + s * 0.17f}},
              shade(body, 0.8f));
    c.ellipse(x - s * 0.05f, y, s * 0.33f, s * 0.19f, kInk);
    c.ellipse(x - s * 0.05f, y, s * 0.3f, s * 0.16f, body);
    c.ellipse(x - s * 0.05f, y + s * 0.06f, s * 0.24f, s * 0.07f, rgb(0xE8F4FA));
    c.circle(x - s * 0.22f, y - s * 0.04f, s * 0.04f, kWhite);
    c.circle(x - s * 0.22f, y - s * 0.04f, s * 0.02f, kInk);
}

void wool(Canvas& c, float x, float y, float s, Rgba col)
{
    // Each row holds x offset, y offset and radius as fractions of s.
    const float bumps[][3] = {{-0.22f, 0.02f, 0.17f},
                              {0.0f, -0.1f, 0.2f},
                              {0.22f, 0.0f, 0.17f},
                              {-0.1f, 0.12f, 0.17f},
                              {0.12f, 0.12f, 0.17f}};
    // One pass per layer: with all ink laid down first, the fills hide every inner line and only
    // the outer contour of the whole tuft remains. Merging the loops would outline each bump
    // separately.
    for (auto& b : bumps)
        c.circle(x + b[0] * s, y + b[1] * s, b[2] * s + 3, kInk);
    for (auto& b : bumps)
        c.circle(x + b[0] * s, y + b[1] * s, b[2] * s, col);
    // The highlights need their own pass as well, or the fill of a neighbouring bump would cover
    // some of them.
    for (auto& b : bumps)
        c.circle(x + b[0] * s - b[2] * s * 0.3f, y + b[1] * s - b[2] * s * 0.3f, b[2] * s * 0.35f,
                 rgb(0xFFFFFF, 150));
}

// The anchor is the foot of the stalk. Five pairs of grains sit at 0.55 to 0.95 of its length, and
// their sideways offset equals their radius, so the two grains of a pair just touch on the stalk.
void wheatStalk(Canvas& c, float x, float y, float len, float angle)
{
    const float dx = std::cos(angle), dy = std::sin(angle);
    c.line(x, y, x + dx * len, y + dy * len, 3.0f, rgb(0xB58B2A));
    for (int i = 0; i < 5; ++i) {
        const float t = 0.55f + i * 0.1f;
        const float px = x + dx * len * t, py = y + dy * len * t;
        c.ellipse(px - dy * len * 0.05f, py + dx * len * 0.05f, len * 0.05f, len * 0.05f, rgb(0xE6C15A));
        c.ellipse(px + dy * len * 0.05f, py - dx * len * 0.05f, len * 0.05f, len * 0.05f, rgb(0xD9AE40));
    }
}

} // namespace

// The ink reaches 2 units beyond r, so a coin takes up a radius of r + 2.
void drawCoin(Canvas& c, float cx, float cy, float r)
{
    c.circle(cx, cy, r + 2, kInk);
    c.circle(cx, cy, r, rgb(0xF5C431));
    c.ring(cx, cy, r * 0.75f, r * 0.12f, rgb(0xD99A0E));
    c.line(cx - r * 0.15f, cy - r * 0.4f, cx - r * 0.15f, cy + r * 0.4f, r * 0.18f, rgb(0xD99A0E));
}

// A product number is twice the crop's number, plus one for the processed form. Product 7 gives 7
// / 2 = 3 and an odd remainder, so it is the processed picture of crop 3; product 6 is the raw
// one.
void drawProduct(Canvas& c, int product, float x, float y, float s)
{
    const CropInfo& info = cropOfProduct(product);
    const bool processed = product % 2 == 1;
    switch (product / 2) {
    case 0:
        if (!processed) {
            apple(c, x - s * 0.18f, y + s * 0.1f, s * 0.22f, rgb(info.rawColour));
            // Only the left apple follows the catalogue colour; this one is a fixed darker red,
            // which keeps the two apart where they overlap.
            apple(c, x + s * 0.2f, y + s * 0.14f, s * 0.2f, rgb(0xC92A22));
        } else {
            bottle(c, x, y + s * 0.08f, s, rgb(info.processedColour), rgb(0x4CAF3A), rgb(0xE0352B));
        }
        break;
    case 1:
        if (!processed) {
            carrot(c, x - s * 0.25f, y - s * 0.22f, s * 0.55f, 1.0f);
            carrot(c, x + s * 0.05f, y - s * 0.3f, s * 0.6f, 1.35f);
        } else {
            // All colours of this slice are fixed, so changing the crop's processed colour in the
            // catalogue does not alter it. The crumb and the icing share the slanting edge from y
            // + 0.07s to y - 0.06s; move both polygons together or a gap opens.
            c.polygon({{x - s * 0.4f, y + s * 0.28f},
                       {x + s * 0.4f, y + s * 0.28f},
                       {x + s * 0.4f, y - s * 0.1f},
                       {x - s * 0.4f, y + s * 0.05f}},
                      kInk);
            c.polygon({{x - s * 0.37f, y + s * 0.25f},
                       {x + s * 0.37f, y + s * 0.25f},
                       {x + s * 0.37f, y - s * 0.06f},
                       {x - s * 0.37f, y + s * 0.07f}},
                      rgb(0xC98B4E));
            c.polygon({{x - s * 0.37f, y + s * 0.07f},
                       {x + s * 0.37f, y - s * 0.06f},
                       {x + s * 0.37f, y - s * 0.14f},
                       {x - s * 0.37f, y + s * 0.0f}},
                      rgb(0xFFF4E0));
            c.line(x - s * 0.37f, y + s * 0.15f, x + s * 0.37f, y + s * 0.09f, s * 0.05f, rgb(0xFFF4E0));
            carrot(c, x + s * 0.02f, y - s * 0.28f, s * 0.2f, 1.2f);
        }
        break;
    case 2:
        if (!processed) {
            c.ellipse(x, y + s * 0.2f, s * 0.42f, s * 0.14f, rgb(0x9C6B30));
            // The middle egg sits 0.08s higher than its neighbours and is paler. Painting from
            // left to right lets each egg overlap the one before it.
            for (int i = 0; i < 3; ++i) {
                const float ex = x + (i - 1) * s * 0.24f, ey = y + (i == 1 ? -0.02f : 0.06f) * s;
                c.ellipse(ex, ey, s * 0.14f + 2, s * 0.19f + 2, kInk);
                c.ellipse(ex, ey, s * 0.14f, s * 0.19f, i == 1 ? rgb(0xF7EBD0) : rgb(0xE9C99A));
                c.ellipse(ex - s * 0.04f, ey - s * 0.06f, s * 0.04f, s * 0.06f, rgb(0xFFFFFF, 160));
            }
            // The straws come after the eggs to cover their lower ends, so the eggs seem to lie in
            // the nest. Their feet are spaced 0.13s apart and their tops 0.12s, so the lean
            // shrinks from 0.06s on the first straw to nothing on the seventh.
            for (int i = 0; i < 7; ++i)
                c.line(x - s * 0.4f + i * s * 0.13f, y + s * 0.24f, x - s * 0.34f + i * s * 0.12f,
                       y + s * 0.12f, 3, rgb(0x7A5020));
        } else {
            jar(c, x, y + s * 0.05f, s, rgb(info.processedColour), rgb(0x3D78C2), false);
            c.ellipse(x, y + s * 0.07f, s * 0.1f, s * 0.07f, rgb(0xF2C230));
        }
        break;
    case 3:
        if (!processed) {
            bottle(c, x, y + s * 0.08f, s, rgb(info.rawColour), rgb(0x2F7BD6), rgb(0x2F7BD6));
        } else {
            c.polygon({{x - s * 0.42f, y + s * 0.26f},
                       {x + s * 0.42f, y + s * 0.26f},
                       {x + s * 0.42f, y - s * 0.08f},
                       {x - s * 0.42f, y - s * 0.22f}},
                      kInk);
            c.polygon({{x - s * 0.39f, y + s * 0.23f},
                       {x + s * 0.39f, y + s * 0.23f},
                       {x + s * 0.39f, y - s * 0.05f},
                       {x - s * 0.39f, y - s * 0.18f}},
                      rgb(info.processedColour));
            // A lighter strip laid over the upper edge of the wedge, following its slope. It has
            // to come after the main fill, whose top corners it shares.
            c.polygon({{x - s * 0.39f, y - s * 0.18f},
                       {x + s * 0.39f, y - s * 0.05f},
                       {x + s * 0.39f, y - s * 0.0f},
                       {x - s * 0.39f, y - s * 0.11f}},
                      rgb(0xFFE27A));
            c.circle(x - s * 0.15f, y + s * 0.08f, s * 0.06f, rgb(0xD9A526));
            c.circle(x + s * 0.17f, y + s * 0.12f, s * 0.05f, rgb(0xD9A526));
            c.circle(x + s * 0.05f, y - s * 0.01f, s * 0.04f, rgb(0xD9A526));
        }
        break;
    case 4:
        if (!processed) {
            c.line(x, y - s * 0.38f, x, y - s * 0.05f, 4, rgb(0x3F7A2A));
            leaf(c, x, y - s * 0.33f, s * 0.3f, -0.5f, rgb(0x4CAF3A));
            const float berries[][2] = {{-0.16f, -0.02f}, {0.14f, -0.02f}, {0, 0.08f},      {-0.18f, 0.2f},
                                        {0.17f, 0.2f},    {0, 0.28f},      {-0.03f, -0.12f}};
            for (auto& b : berries)
                c.circle(x + b[0] * s, y + b[1] * s, s * 0.12f + 2, kInk);
            // Fill and highlight are painted together here, unlike in wool, so a later berry also
            // covers the shine of the one behind it. The ink of all seven is already down, which
            // leaves an outline around the bunch only.
            for (auto& b : berries) {
                c.circle(x + b[0] * s, y + b[1] * s, s * 0.12f, rgb(info.rawColour));
                c.circle(x + b[0] * s - s * 0.04f, y + b[1] * s - s * 0.04f, s * 0.035f, rgb(0xFFFFFF, 170));
            }
        } else {
            jar(c, x, y + s * 0.05f, s, rgb(info.processedColour), rgb(0xD8262E), true);
        }
        break;
    case 5:
        if (!processed) {
            fishShape(c, x, y, s, rgb(info.rawColour));
        } else {
            // The tin is two ellipses joined by a rectangle, outlined the same way. The band hides
            // the upper half of the bottom ellipse, leaving a curved rim, and the top ellipse then
            // covers the band's straight upper edge.
            c.ellipse(x, y + s * 0.14f, s * 0.42f, s * 0.14f, kInk);
            c.fillRect(x - s * 0.42f, y - s * 0.08f, s * 0.84f, s * 0.22f, kInk);
            c.ellipse(x, y + s * 0.12f, s * 0.39f, s * 0.12f, rgb(0x8C99A3));
            c.fillRect(x - s * 0.39f, y - s * 0.06f, s * 0.78f, s * 0.18f, rgb(0x2F6FB0));
            c.ellipse(x, y - s * 0.07f, s * 0.39f, s * 0.12f, rgb(0xC9D2D8));
            c.ring(x, y - s * 0.07f, s * 0.3f, 3, rgb(0x8C99A3));
            fishShape(c, x, y + s * 0.06f, s * 0.4f, rgb(0xF2F2F2));
        }
        break;
    case 6:
        if (!processed) {
            wool(c, x, y, s, rgb(info.rawColour));
        } else {
            c.circle(x, y, s * 0.33f + 3, kInk);
            c.circle(x, y, s * 0.33f, rgb(info.processedColour));
            // Five strands of yarn: the ring radius grows from 0.12s to 0.3s while the centre
            // drifts from 0.1s left of the ball's middle to 0.02s right of it, so the rings crowd
            // together on one side.
            for (int i = 0; i < 5; ++i)
                c.ring(x - s * 0.1f + i * s * 0.03f, y - s * 0.05f, s * (0.12f + i * 0.045f), 2,
                       shade(rgb(info.processedColour), 0.75f));
            c.line(x + s * 0.28f, y + s * 0.2f, x + s * 0.45f, y + s * 0.38f, 4, rgb(info.processedColour));
        }
        break;
    case 7:
        if (!processed) {
            c.circle(x, y + s * 0.05f, s * 0.32f + 3, kInk);
            c.circle(x, y + s * 0.05f, s * 0.32f, rgb(info.rawColour));
            c.ellipse(x - s * 0.12f, y - s * 0.06f, s * 0.08f, s * 0.11f, rgb(0xFFFFFF, 140));
            // The middle leaf points straight up (-1.57) and the others turn from it in steps of
            // 0.9 radians. The outermost ones, at -3.37 and 0.23, therefore droop slightly below
            // the horizontal.
            for (int i = 0; i < 5; ++i)
                leaf(c, x, y - s * 0.24f, s * 0.18f, -1.57f + (i - 2) * 0.9f, rgb(0x3FA535));
        } else {
            bottle(c, x, y + s * 0.08f, s, rgb(info.processedColour), kWhite, kWhite);
            c.circle(x, y + s * 0.18f, s * 0.07f, rgb(0xE5382C));
        }
        break;
    // Crop 8 lands here, as does any higher number.
    default:
        if (!processed) {
            // The stalks start almost together, 0.03s apart, and spread by 0.22 radians each, with
            // the middle one upright. The band is painted afterwards so that it appears to tie
            // them.
            for (int i = -2; i <= 2; ++i)
                wheatStalk(c, x + i * s * 0.03f, y + s * 0.38f, s * 0.7f, -1.57f + i * 0.22f);
            c.line(x - s * 0.12f, y + s * 0.18f, x + s * 0.12f, y + s * 0.18f, s * 0.06f, rgb(0x8E5E1F));
        } else {
            c.ellipse(x, y + s * 0.05f, s * 0.42f + 3, s * 0.24f + 3, kInk);
            c.ellipse(x, y + s * 0.05f, s * 0.42f, s * 0.24f, rgb(info.processedColour));
            c.ellipse(x, y - s * 0.02f, s * 0.36f, s * 0.14f, rgb(0xE0A55A));
            for (int i = -1; i <= 1; ++i)
                c.line(x + i * s * 0.17f - s * 0.05f, y - s * 0.1f, x + i * s * 0.17f + s * 0.05f,
                       y + s * 0.05f, 4, rgb(0xF4D7A0));
        }
        break;
    }
}

// Crops with a case here have their own picture; the rest show their raw product. Type 4, for
// instance, becomes product 8, which drawProduct resolves to crop 4, unprocessed. Among the
// pictures drawn here only the apples use the catalogue colour.
void drawCrop(Canvas& c, int type, float x, float y, float s)
{
    const CropInfo& info = crop(type);
    switch (type) {
    case 0: // apple tree
        c.fillRect(x - s * 0.06f, y, s * 0.12f, s * 0.38f, rgb(0x7A4F2A));
        c.circle(x, y - s * 0.12f, s * 0.34f + 3, kInk);
        c.circle(x, y - s * 0.12f, s * 0.34f, rgb(0x4CAF3A));
        c.circle(x - s * 0.1f, y - s * 0.2f, s * 0.14f, rgb(0x6CC24A));
        // The first element names std::pair so that the list's element type can be deduced; the
        // bare braces after it convert to that type.
        for (auto& a : {std::pair{-0.15f, -0.05f}, {0.14f, -0.18f}, {0.05f, 0.05f}, {-0.05f, -0.3f}})
            c.circle(x + a.first * s, y + a.second * s, s * 0.06f, rgb(info.rawColour));
        break;
    case 2: // chicken head
        c.circle(x, y, s * 0.32f + 3, kInk);
        c.circle(x, y, s * 0.32f, rgb(0xFAF7EE));
        c.circle(x - s * 0.08f, y - s * 0.36f, s * 0.09f, rgb(0xE0352B));
        c.circle(x + s * 0.06f, y - s * 0.38f, s * 0.1f, rgb(0xE0352B));
        c.polygon(
            {{x + s * 0.24f, y - s * 0.04f}, {x + s * 0.46f, y + s * 0.04f}, {x + s * 0.24f, y + s * 0.12f}},
            rgb(0xF2A81D));
        c.ellipse(x + s * 0.22f, y + s * 0.22f, s * 0.05f, s * 0.09f, rgb(0xE0352B));
        c.circle(x + s * 0.08f, y - s * 0.08f, s * 0.06f, kInk);
        c.circle(x + s * 0.1f, y - s * 0.1f, s * 0.02f, kWhite);
        break;
    case 3: // cow head
        // The ears go first so that the head covers their inner ends. The dark patch must come
        // before the eyes, because the left eye lies on it.
        c.ellipse(x - s * 0.36f, y - s * 0.18f, s * 0.14f, s * 0.07f, rgb(0x4A3326));
        c.ellipse(x + s * 0.36f, y - s * 0.18f, s * 0.14f, s * 0.07f, rgb(0x4A3326));
        c.ellipse(x, y, s * 0.3f + 3, s * 0.36f + 3, kInk);
        c.ellipse(x, y, s * 0.3f, s * 0.36f, rgb(0xF2EEE6));
        c.ellipse(x - s * 0.12f, y - s * 0.15f, s * 0.13f, s * 0.11f, rgb(0x3B2A22));
        c.ellipse(x, y + s * 0.2f, s * 0.24f, s * 0.15f, rgb(0xF0A7A0));
        c.circle(x - s * 0.09f, y + s * 0.2f, s * 0.035f, rgb(0x7A3F3A));
        c.circle(x + s * 0.09f, y + s * 0.2f, s * 0.035f, rgb(0x7A3F3A));
        c.circle(x - s * 0.12f, y - s * 0.08f, s * 0.045f, kInk);
        c.circle(x + s * 0.12f, y - s * 0.08f, s * 0.045f, kInk);
        c.polygon(
            {{x - s * 0.2f, y - s * 0.3f}, {x - s * 0.26f, y - s * 0.46f}, {x - s * 0.12f, y - s * 0.33f}},
            rgb(0xF5E6B8));
        c.polygon(
            {{x + s * 0.2f, y - s * 0.3f}, {x + s * 0.26f, y - s * 0.46f}, {x + s * 0.12f, y - s * 0.33f}},
            rgb(0xF5E6B8));
        break;
    case 5:
        fishShape(c, x, y, s * 1.1f, rgb(0x3A8FC4));
        break;
    case 6: // sheep head
        // The fleece is painted a little larger than s and first, as a backdrop for the face.
        wool(c, x, y - s * 0.05f, s * 1.1f, rgb(0xF2EFE6));
        c.ellipse(x, y + s * 0.1f, s * 0.16f + 2, s * 0.2f + 2, kInk);
        c.ellipse(x, y + s * 0.1f, s * 0.16f, s * 0.2f, rgb(0x3A3330));
        c.circle(x - s * 0.06f, y + s * 0.04f, s * 0.03f, kWhite);
        c.circle(x + s * 0.06f, y + s * 0.04f, s * 0.03f, kWhite);
        c.ellipse(x - s * 0.2f, y + s * 0.05f, s * 0.08f, s * 0.04f, rgb(0x3A3330));
        c.ellipse(x + s * 0.2f, y + s * 0.05f, s * 0.08f, s * 0.04f, rgb(0x3A3330));
        break;
    default:
        drawProduct(c, type * 2, x, y, s);
        break;
    }
}

// The ears are tucked behind the head, and the tusks are last because they start on the snout.
// Left and right parts are mirrored by the sign of the x offset, so a change to one side needs the
// same change on the other.
void drawBoarHead(Canvas& c, float x, float y, float s)
{
    // The colours of the boar model, so the picture names the animal a player meets.
    c.polygon({{x - s * 0.3f, y - s * 0.2f}, {x - s * 0.38f, y - s * 0.42f}, {x - s * 0.12f, y - s * 0.28f}},
              rgb(0x35264F));
    c.polygon({{x + s * 0.3f, y - s * 0.2f}, {x + s * 0.38f, y - s * 0.42f}, {x + s * 0.12f, y - s * 0.28f}},
              rgb(0x35264F));
    c.ellipse(x, y, s * 0.34f + 3, s * 0.3f + 3, kInk);
    c.ellipse(x, y, s * 0.34f, s * 0.3f, rgb(0x8A6CC8));
    c.ellipse(x, y + s * 0.12f, s * 0.17f, s * 0.12f, rgb(0xF29AAE));
    c.circle(x - s * 0.06f, y + s * 0.12f, s * 0.03f, kInk);
    c.circle(x + s * 0.06f, y + s * 0.12f, s * 0.03f, kInk);
    c.circle(x - s * 0.14f, y - s * 0.08f, s * 0.05f, rgb(0xFFE066));
    c.circle(x + s * 0.14f, y - s * 0.08f, s * 0.05f, rgb(0xFFE066));
    c.circle(x - s * 0.14f, y - s * 0.08f, s * 0.025f, kInk);
    c.circle(x + s * 0.14f, y - s * 0.08f, s * 0.025f, kInk);
    c.polygon({{x - s * 0.18f, y + s * 0.16f}, {x - s * 0.26f, y + s * 0.02f}, {x - s * 0.15f, y + s * 0.1f}},
              kWhite);
    c.polygon({{x + s * 0.18f, y + s * 0.16f}, {x + s * 0.26f, y + s * 0.02f}, {x + s * 0.15f, y + s * 0.1f}},
              kWhite);
}

// Kinds 0 and 1 have their own shapes and any other value gives the third. The accent colours just
// one detail of each: a stripe, a cross or a round badge. The pictures are not centred: kind 0
// reaches 0.57s above y with its puff of smoke but only about 0.28s below.
void drawMachine(Canvas& c, int kind, uint32_t accent, float x, float y, float s)
{
    const Rgba a = rgb(accent);
    if (kind == 0) {
        c.roundRect(x - s * 0.36f - 3, y - s * 0.22f - 3, s * 0.72f + 6, s * 0.5f + 6, 8, kInk);
        c.roundRect(x - s * 0.36f, y - s * 0.22f, s * 0.72f, s * 0.5f, 8, rgb(0xB9C3CC));
        c.roundRect(x - s * 0.3f, y - s * 0.1f, s * 0.6f, s * 0.14f, 4, a);
        c.polygon({{x - s * 0.26f, y - s * 0.22f},
                   {x - s * 0.14f, y - s * 0.42f},
                   {x + s * 0.04f, y - s * 0.42f},
                   {x + s * 0.0f, y - s * 0.22f}},
                  rgb(0x7D8891));
        c.fillRect(x + s * 0.14f, y - s * 0.46f, s * 0.1f, s * 0.24f, rgb(0x5D6871));
        c.circle(x - s * 0.18f, y + s * 0.16f, s * 0.06f, rgb(0x2F3A42));
        c.circle(x + s * 0.18f, y + s * 0.16f, s * 0.06f, rgb(0x2F3A42));
        c.circle(x + s * 0.19f, y - s * 0.52f, s * 0.05f, rgb(0xDDDDDD, 180));
    } else if (kind == 1) {
        c.roundRect(x - s * 0.3f - 3, y - s * 0.3f - 3, s * 0.6f + 6, s * 0.56f + 6, 10, kInk);
        c.roundRect(x - s * 0.3f, y - s * 0.3f, s * 0.6f, s * 0.56f, 10, rgb(0x4FA84A));
        c.roundRect(x - s * 0.22f, y - s * 0.2f, s * 0.44f, s * 0.2f, 5, rgb(0xF6E7A8));
        c.line(x - s * 0.12f, y - s * 0.1f, x + s * 0.12f, y - s * 0.1f, 5, a);
        c.line(x, y - s * 0.2f, x, y, 5, a);
        c.circle(x - s * 0.2f, y + s * 0.3f, s * 0.08f, rgb(0x2F3A42));
        c.circle(x + s * 0.2f, y + s * 0.3f, s * 0.08f, rgb(0x2F3A42));
        c.line(x, y - s * 0.3f, x, y - s * 0.45f, 5, rgb(0x5D6871));
        c.circle(x, y - s * 0.46f, s * 0.06f, rgb(0xF2C230));
    } else {
        c.roundRect(x - s * 0.22f - 3, y - s * 0.4f - 3, s * 0.44f + 6, s * 0.56f + 6, 14, kInk);
        c.roundRect(x - s * 0.22f, y - s * 0.4f, s * 0.44f, s * 0.56f, 14, rgb(0x3D86C6));
        c.roundRect(x - s * 0.16f, y - s * 0.3f, s * 0.32f, s * 0.12f, 4, rgb(0xA9D6F5));
        c.fillRect(x - s * 0.3f, y + s * 0.16f, s * 0.6f, s * 0.08f, rgb(0x5D6871));
        c.line(x + s * 0.22f, y - s * 0.05f, x + s * 0.38f, y - s * 0.05f, 6, rgb(0x5D6871));
        c.ellipse(x + s * 0.4f, y + s * 0.08f, s * 0.04f, s * 0.07f, rgb(0x5FB4F0));
        c.circle(x, y - s * 0.05f, s * 0.07f, a);
    }
}

void drawPalette(Canvas& c, uint32_t boxColour, float x, float y, float s)
{
    c.fillRect(x - s * 0.42f, y + s * 0.16f, s * 0.84f, s * 0.06f, rgb(0xA8783F));
    c.fillRect(x - s * 0.42f, y + s * 0.24f, s * 0.84f, s * 0.06f, rgb(0x8E6330));
    // The feet begin at -0.4s, -0.04s and 0.32s and are 0.08s wide, which makes them symmetrical
    // about x. They are painted over the planks and bridge the gap between the two.
    for (int i = 0; i < 3; ++i)
        c.fillRect(x - s * 0.4f + i * s * 0.36f, y + s * 0.22f, s * 0.08f, s * 0.08f, rgb(0x6E4A22));
    // The boxes span -0.38s to -0.02s and 0.02s to 0.38s. Their outlines take 2 units each from
    // the 0.04s gap between them. The box colour appears only on the strip along the top.
    for (int i = 0; i < 2; ++i) {
        const float bx = x - s * 0.38f + i * s * 0.4f;
        c.roundRect(bx - 2, y - s * 0.18f - 2, s * 0.36f + 4, s * 0.34f + 4, 4, kInk);
        c.roundRect(bx, y - s * 0.18f, s * 0.36f, s * 0.34f, 4, rgb(0xC99A5B));
        c.fillRect(bx, y - s * 0.18f, s * 0.36f, s * 0.08f, rgb(boxColour));
        c.line(bx + s * 0.04f, y - s * 0.02f, bx + s * 0.32f, y - s * 0.02f, 3, rgb(0x8E6330));
    }
}

// The model number, which must not be negative because it indexes the colour table, sets colour,
// length and the row of dots. Model 0 is 0.62s long with one dot, model 4 is 0.82s with five.
// Model 5 would repeat the first colour but still be longer and have six dots.
void drawTruck(Canvas& c, int model, float x, float y, float s)
{
    const uint32_t colours[] = {0x3C7DD9, 0xD9453C, 0x3CA65A, 0xE0A22A, 0x7F4FC9};
    const Rgba body = rgb(colours[model % 5]);
    const float len = s * (0.62f + model * 0.05f);
    // Taken from the length, so that longer trucks stay centred on x. The cargo box fills the
    // first 0.66 of it and the cab the rest, so the truck faces right.
    const float left = x - len * 0.5f;
    c.roundRect(left - 3, y - s * 0.28f - 3, len * 0.66f + 6, s * 0.34f + 6, 5, kInk);
    c.roundRect(left, y - s * 0.28f, len * 0.66f, s * 0.34f, 5, rgb(0xC99A5B));
    for (int i = 1; i < 4; ++i)
        c.line(left + len * 0.66f * i / 4, y - s * 0.26f, left + len * 0.66f * i / 4, y + s * 0.04f, 2,
               rgb(0x8E6330));
    c.roundRect(left + len * 0.66f - 3, y - s * 0.2f - 3, len * 0.34f + 6, s * 0.26f + 6, 8, kInk);
    c.roundRect(left + len * 0.66f, y - s * 0.2f, len * 0.34f, s * 0.26f, 8, body);
    c.roundRect(left + len * 0.74f, y - s * 0.16f, len * 0.18f, s * 0.1f, 3, rgb(0xBFE3F7));
    c.fillRect(left, y + s * 0.04f, len, s * 0.05f, rgb(0x4A4F55));
    // The wheels come after the chassis bar and hang below it; their positions are fractions of
    // the length, so they spread out on longer models.
    for (float wx : {left + len * 0.18f, left + len * 0.5f, left + len * 0.85f}) {
        c.circle(wx, y + s * 0.12f, s * 0.09f, kInk);
        c.circle(wx, y + s * 0.12f, s * 0.045f, rgb(0xB9C3CC));
    }
    for (int i = 0; i <= model; ++i)
        c.circle(left + len * 0.1f + i * s * 0.07f, y - s * 0.36f, s * 0.028f, rgb(0xF5C431));
}

void drawBarn(Canvas& c, float x, float y, float s)
{
    c.polygon({{x - s * 0.42f, y - s * 0.05f}, {x, y - s * 0.38f}, {x + s * 0.42f, y - s * 0.05f}}, kInk);
    c.polygon({{x - s * 0.38f, y - s * 0.06f}, {x, y - s * 0.34f}, {x + s * 0.38f, y - s * 0.06f}},
              rgb(0x7A2E24));
    // The walls start 0.01s above the roof's lower edge, so no gap shows between them.
    c.fillRect(x - s * 0.34f, y - s * 0.07f, s * 0.68f, s * 0.4f, rgb(0xB8382B));
    c.fillRect(x - s * 0.12f, y + s * 0.08f, s * 0.24f, s * 0.25f, rgb(0xF2E8D0));
    // The braces run exactly from corner to corner of the door, so they must change with its
    // rectangle.
    c.line(x - s * 0.12f, y + s * 0.08f, x + s * 0.12f, y + s * 0.33f, 3, rgb(0xB8382B));
    c.line(x + s * 0.12f, y + s * 0.08f, x - s * 0.12f, y + s * 0.33f, 3, rgb(0xB8382B));
}

// Twelve rays, 0.5236 radians (30 degrees) apart, run from 1.2r to 1.6r. The gap up to the disc
// stays empty, and the whole sun needs a radius of about 1.6r.
void drawSun(Canvas& c, float x, float y, float r)
{
    for (int i = 0; i < 12; ++i) {
        const float a = i * 0.5236f;
        c.line(x + std::cos(a) * r * 1.2f, y + std::sin(a) * r * 1.2f, x + std::cos(a) * r * 1.6f,
               y + std::sin(a) * r * 1.6f, r * 0.12f, rgb(0xFFD84A));
    }
    c.circle(x, y, r, rgb(0xFFD84A));
    c.circle(x, y, r * 0.8f, rgb(0xFFE680));
}

// The flat ellipse sets the full width w. The two puffs lift the top to 0.32w above y, while the
// base reaches just 0.16w below.
void drawCloud(Canvas& c, float x, float y, float w)
{
    c.ellipse(x, y, w * 0.5f, w * 0.16f, rgb(0xFFFFFF, 230));
    c.circle(x - w * 0.18f, y - w * 0.08f, w * 0.16f, rgb(0xFFFFFF, 230));
    c.circle(x + w * 0.1f, y - w * 0.12f, w * 0.2f, rgb(0xFFFFFF, 230));
}

// Here the anchor is the foot of the trunk, so trees of different heights can share one ground
// line. The crown tops out at 0.92h (0.62h + 0.3h), and its main circle reaches down to 0.32h,
// hiding the trunk's upper end at 0.45h.
void drawTree(Canvas& c, float x, float ground, float h, uint32_t leafColour)
{
    c.fillRect(x - h * 0.05f, ground - h * 0.45f, h * 0.1f, h * 0.45f, rgb(0x6E4526));
    c.circle(x, ground - h * 0.62f, h * 0.3f, rgb(leafColour));
    c.circle(x - h * 0.15f, ground - h * 0.5f, h * 0.2f, shade(rgb(leafColour), 0.9f));
    c.circle(x + h * 0.16f, ground - h * 0.52f, h * 0.2f, shade(rgb(leafColour), 1.1f));
}

} // namespace datagen
