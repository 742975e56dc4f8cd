/*
 * Draws anti-aliased shapes into an array of RGBA pixels with straight, not premultiplied, alpha.
 * Most shapes work out a signed distance from each pixel centre to their edge, turn it into a
 * coverage from 0 to 1 and pass it to blend; polygons go through shape, which counts sample points
 * instead. Bounding boxes are clipped to the picture first, so shapes may hang over its border.
 * Later calls paint over earlier ones, and dropShadow works on what has been drawn by then, so the
 * order of calls matters.
 */
#include "tools/datagen/canvas.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>

namespace datagen {

namespace {

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Signed distance to a rounded rectangle (negative inside).
float roundRectDistance(float px, float py, float x, float y, float w, float h, float r)
{
    // Measures against the rectangle shrunk by r on each side, then takes r off again, which
    // rounds the corners. For a 10 x 10 square at the origin with r = 2, the point (12, 5) gives
    // qx = 4, qy = -3 and a distance of 2.
    const float cx = x + w * 0.5f, cy = y + h * 0.5f;
    const float qx = std::fabs(px - cx) - (w * 0.5f - r);
    const float qy = std::fabs(py - cy) - (h * 0.5f - r);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

float segmentDistance(float px, float py, float x0, float y0, float x1, float y1)
{
    const float dx = x1 - x0, dy = y1 - y0;
    const float len2 = dx * dx + dy * dy;
    // t is the position of the nearest point along the segment, clamped to its ends. A segment of
    // no length uses its start point, which avoids a division by zero.
    float t = len2 > 0 ? ((px - x0) * dx + (py - y0) * dy) / len2 : 0.0f;
    t = clamp01(t);
    const float ex = px - (x0 + t * dx), ey = py - (y0 + t * dy);
    return std::sqrt(ex * ex + ey * ey);
}

// Callback for the PNG writer; context is the vector that png() hands over, and the bytes are
// appended to it.
void writeToVector(void* context, void* data, int size)
{
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

} // namespace

Rgba mix(Rgba a, Rgba b, float t)
{
    t = clamp01(t);
    auto m = [t](uint8_t u, uint8_t v) { return uint8_t(std::lround(u + (v - u) * t)); };
    return Rgba{m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

Rgba shade(Rgba c, float f)
{
    // Clamps before narrowing to a byte, so 200 * 1.5 gives 255 rather than wrapping round.
    auto s = [f](uint8_t u) { return uint8_t(std::clamp(std::lround(u * f), 0L, 255L)); };
    return Rgba{s(c.r), s(c.g), s(c.b), c.a};
}

Canvas::Canvas(int width, int height, Rgba fill) : mWidth(width), mHeight(height), mPixels(size_t(width) * height, fill) {}

Rgba Canvas::at(int x, int y) const
{
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight)
        return Rgba{0, 0, 0, 0};
    return mPixels[size_t(y) * mWidth + x];
}

// Replaces the pixel, alpha included, where blend mixes with it. Positions outside the picture are
// ignored.
void Canvas::set(int x, int y, Rgba c)
{
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight)
        return;
    mPixels[size_t(y) * mWidth + x] = c;
}

void Canvas::blend(int x, int y, Rgba c, float coverage)
{
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight)
        return;
    const float sa = c.a / 255.0f * clamp01(coverage);
    if (sa <= 0.0f)
        return;
    Rgba& d = mPixels[size_t(y) * mWidth + x];
    // With an opaque source or an empty destination the formula below comes down to the source
    // colour, so it is stored directly.
    if (sa >= 1.0f || d.a == 0) {
        d = Rgba{c.r, c.g, c.b, uint8_t(sa * 255.0f + 0.5f)};
        return;
    }
    const float da = d.a / 255.0f;
    // Source-over for straight alpha: colours are weighted by their alphas and divided by the
    // resulting alpha. White at half coverage over opaque black has sa = 0.5, k = 0.5 and oa = 1,
    // giving 128.
    const float oa = sa + da * (1.0f - sa);
    const float k = da * (1.0f - sa);
    auto ch = [&](uint8_t s, uint8_t dd) { return uint8_t((s * sa + dd * k) / oa + 0.5f); };
    d = Rgba{ch(c.r, d.r), ch(c.g, d.g), ch(c.b, d.b), uint8_t(oa * 255.0f + 0.5f)};
}

// The box must enclose the shape, since pixels outside it are not tested. Of 16 sample points per
// pixel, 8 hits give a coverage of 0.5; paint is asked once, at the pixel centre.
void Canvas::shape(float x0, float y0, float x1, float y1, const std::function<bool(float, float)>& inside,
                   const std::function<Rgba(float, float)>& paint)
{
    const int ix0 = std::max(0, int(std::floor(x0))), iy0 = std::max(0, int(std::floor(y0)));
    const int ix1 = std::min(mWidth - 1, int(std::ceil(x1))), iy1 = std::min(mHeight - 1, int(std::ceil(y1)));
    for (int y = iy0; y <= iy1; ++y)
        for (int x = ix0; x <= ix1; ++x) {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    hits += inside(x + (sx + 0.5f) / 4.0f, y + (sy + 0.5f) / 4.0f) ? 1 : 0;
            if (hits)
                blend(x, y, paint(x + 0.5f, y + 0.5f), hits / 16.0f);
        }
}

void Canvas::fillRect(float x, float y, float w, float h, Rgba c)
{
    roundRect(x, y, w, h, 0.0f, c);
}

void Canvas::roundRect(float x, float y, float w, float h, float radius, Rgba c)
{
    roundRectGradient(x, y, w, h, radius, c, c);
}

void Canvas::roundRectGradient(float x, float y, float w, float h, float radius, Rgba top, Rgba bottom)
{
    // A radius above half the shorter side would turn the inner rectangle of the distance formula
    // inside out.
    radius = std::min({radius, w * 0.5f, h * 0.5f});
    const int ix0 = std::max(0, int(std::floor(x))), iy0 = std::max(0, int(std::floor(y)));
    const int ix1 = std::min(mWidth - 1, int(std::ceil(x + w))), iy1 = std::min(mHeight - 1, int(std::ceil(y + h)));
    for (int py = iy0; py <= iy1; ++py) {
        // One colour per row, taken at the row's centre; a height of zero falls back to the top
        // colour.
        const Rgba c = mix(top, bottom, h > 0 ? (py + 0.5f - y) / h : 0.0f);
        for (int px = ix0; px <= ix1; ++px) {
            const float d = roundRectDistance(px + 0.5f, py + 0.5f, x, y, w, h, radius);
            // Makes an edge one pixel wide: a centre on the edge (d = 0) gets 0.5, one half a
            // pixel inside gets 1, and half a pixel outside gets 0.
            const float coverage = clamp01(0.5f - d);
            if (coverage > 0)
                blend(px, py, c, coverage);
        }
    }
}

void Canvas::roundRectOutline(float x, float y, float w, float h, float radius, float t, Rgba c)
{
    radius = std::min({radius, w * 0.5f, h * 0.5f});
    const int ix0 = std::max(0, int(std::floor(x))), iy0 = std::max(0, int(std::floor(y)));
    const int ix1 = std::min(mWidth - 1, int(std::ceil(x + w))), iy1 = std::min(mHeight - 1, int(std::ceil(y + h)));
    for (int py = iy0; py <= iy1; ++py)
        for (int px = ix0; px <= ix1; ++px) {
            const float d = roundRectDistance(px + 0.5f, py + 0.5f, x, y, w, h, radius);
            // The first factor fades at the outer edge, the second at an edge t further in, so the
            // outline lies within the rectangle. With t = 6, d = -3 gives 1 and d = -6 gives 0.5.
            const float coverage = clamp01(0.5f - d) * clamp01(d + t + 0.5f);
            if (coverage > 0)
                blend(px, py, c, coverage);
        }
}

void Canvas::circle(float cx, float cy, float r, Rgba c)
{
    ellipse(cx, cy, r, r, c);
}

void Canvas::ring(float cx, float cy, float r, float t, Rgba c)
{
    // The two extra pixels make up for int() cutting off fractions and leave room for the soft
    // edge.
    const int ix0 = std::max(0, int(cx - r - 2)), iy0 = std::max(0, int(cy - r - 2));
    const int ix1 = std::min(mWidth - 1, int(cx + r + 2)), iy1 = std::min(mHeight - 1, int(cy + r + 2));
    for (int py = iy0; py <= iy1; ++py)
        for (int px = ix0; px <= ix1; ++px) {
            const float d = std::hypot(px + 0.5f - cx, py + 0.5f - cy) - r;
            // As in roundRectOutline, the band grows inwards: it covers radii from r - t to r.
            const float coverage = clamp01(0.5f - d) * clamp01(d + t + 0.5f);
            if (coverage > 0)
                blend(px, py, c, coverage);
        }
}

void Canvas::ellipse(float cx, float cy, float rx, float ry, Rgba c)
{
    const int ix0 = std::max(0, int(cx - rx - 2)), iy0 = std::max(0, int(cy - ry - 2));
    const int ix1 = std::min(mWidth - 1, int(cx + rx + 2)), iy1 = std::min(mHeight - 1, int(cy + ry + 2));
    const float r = std::min(rx, ry);
    for (int py = iy0; py <= iy1; ++py)
        for (int px = ix0; px <= ix1; ++px) {
            // Scales the ellipse to a unit circle, so both radii must be above zero. When they are
            // equal, the distance below is exact.
            const float nx = (px + 0.5f - cx) / rx, ny = (py + 0.5f - cy) / ry;
            const float d = (std::sqrt(nx * nx + ny * ny) - 1.0f) * r; // close enough for anti-aliasing
            const float coverage = clamp01(0.5f - d);
            if (coverage > 0)
                blend(px, py, c, coverage);
        }
}

void Canvas::line(float x0, float y0, float x1, float y1, float t, Rgba c)
{
    const float half = t * 0.5f;
    const int ix0 = std::max(0, int(std::min(x0, x1) - half - 2)), iy0 = std::max(0, int(std::min(y0, y1) - half - 2));
    const int ix1 = std::min(mWidth - 1, int(std::max(x0, x1) + half + 2));
    const int iy1 = std::min(mHeight - 1, int(std::max(y0, y1) + half + 2));
    for (int py = iy0; py <= iy1; ++py)
        for (int px = ix0; px <= ix1; ++px) {
            // Distance to the segment less half the thickness gives round ends; a line of no
            // length becomes a dot.
            const float d = segmentDistance(px + 0.5f, py + 0.5f, x0, y0, x1, y1) - half;
            const float coverage = clamp01(0.5f - d);
            if (coverage > 0)
                blend(px, py, c, coverage);
        }
}

void Canvas::polygon(const std::vector<Point>& pts, Rgba c)
{
    if (pts.size() < 3)
        return;
    float x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y;
    for (const Point& p : pts) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    auto inside = [&pts](float x, float y) {
        bool in = false;
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            const Point& a = pts[i];
            const Point& b = pts[j];
            // Even-odd rule: each edge crossed to the right of the point flips the answer, so
            // doubly covered areas of a self-crossing outline stay empty. The test on y leaves out
            // horizontal edges, which keeps the division from meeting zero, and counts a vertex
            // shared by two edges consistently.
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
                in = !in;
        }
        return in;
    };
    shape(x0, y0, x1, y1, inside, [c](float, float) { return c; });
}

void Canvas::noise(uint32_t seed, int amount)
{
    uint32_t state = seed * 2654435761u + 1u;
    for (Rgba& p : mPixels) {
        // Steps before the transparency test, so a pixel's speckle depends on the seed and its
        // position, not on which other pixels are drawn.
        state = state * 1664525u + 1013904223u;
        if (p.a == 0)
            continue;
        // Uses the upper half because the low bits of such a generator repeat quickly. An amount
        // of 3 gives -3 to 3, the same for all three channels, so only brightness shifts.
        const int delta = int((state >> 16) % uint32_t(2 * amount + 1)) - amount;
        auto ch = [delta](uint8_t v) { return uint8_t(std::clamp(int(v) + delta, 0, 255)); };
        p = Rgba{ch(p.r), ch(p.g), ch(p.b), p.a};
    }
}

void Canvas::blit(const Canvas& source, int x, int y)
{
    for (int sy = 0; sy < source.height(); ++sy)
        for (int sx = 0; sx < source.width(); ++sx) {
            const Rgba c = source.at(sx, sy);
            // Goes through blend, so clear source pixels leave the target alone and parts beyond
            // the border are dropped.
            blend(x + sx, y + sy, c, 1.0f);
        }
}

void Canvas::dropShadow(int dx, int dy, int blur, uint8_t alpha)
{
    // Box-blurred alpha of the picture, offset, drawn beneath it.
    std::vector<float> a(mPixels.size());
    for (size_t i = 0; i < a.size(); ++i)
        a[i] = mPixels[i].a / 255.0f;
    std::vector<float> tmp(a.size());
    // Blurs along rows, then along columns, which equals a square box blur at far less cost. blur
    // must not be negative; 2 averages five pixels each way.
    for (int pass = 0; pass < 2; ++pass) {
        for (int y = 0; y < mHeight; ++y)
            for (int x = 0; x < mWidth; ++x) {
                float sum = 0;
                int n = 0;
                for (int k = -blur; k <= blur; ++k) {
                    const int xx = pass == 0 ? x + k : x, yy = pass == 0 ? y : y + k;
                    if (xx >= 0 && yy >= 0 && xx < mWidth && yy < mHeight) {
                        sum += a[size_t(yy) * mWidth + xx];
                    }
                    // Counts positions outside the picture too, as empty ones, so the shadow fades
                    // towards the border.
                    ++n;
                }
                tmp[size_t(y) * mWidth + x] = sum / n;
            }
        a.swap(tmp);
    }
    // The shadow overwrites mPixels, so the picture is kept here and blended back on top.
    std::vector<Rgba> picture = mPixels;
    for (int y = 0; y < mHeight; ++y)
        for (int x = 0; x < mWidth; ++x) {
            const int sx = x - dx, sy = y - dy;
            const float s = (sx >= 0 && sy >= 0 && sx < mWidth && sy < mHeight) ? a[size_t(sy) * mWidth + sx] : 0.0f;
            mPixels[size_t(y) * mWidth + x] = Rgba{0, 0, 0, uint8_t(std::lround(s * alpha))};
        }
    for (int y = 0; y < mHeight; ++y)
        for (int x = 0; x < mWidth; ++x)
            blend(x, y, picture[size_t(y) * mWidth + x]);
}

std::vector<uint8_t> Canvas::png() const
{
    std::vector<uint8_t> out;
    out.reserve(size_t(mWidth) * mHeight);
    // Hands the pixels over as raw bytes, so Rgba must stay four bytes in the order r, g, b, a.
    stbi_write_png_to_func(writeToVector, &out, mWidth, mHeight, 4, mPixels.data(), mWidth * 4);
    return out;
}

} // namespace datagen
