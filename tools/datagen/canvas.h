// An RGBA picture drawn in code: anti-aliased shapes blended over what is there, saved as PNG.
// Coordinates are pixels, origin top left, x right, y down.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace datagen {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 255;
};

constexpr Rgba rgb(uint32_t hex, uint8_t alpha = 255)
{
    return Rgba{uint8_t(hex >> 16), uint8_t(hex >> 8), uint8_t(hex), alpha};
}
Rgba mix(Rgba a, Rgba b, float t);
Rgba shade(Rgba c, float factor); // factor < 1 darker, > 1 lighter; alpha kept

struct Point {
    float x, y;
};

class Canvas {
public:
    Canvas(int width, int height, Rgba fill = Rgba{0, 0, 0, 0});

    int width() const { return mWidth; }
    int height() const { return mHeight; }
    Rgba at(int x, int y) const;
    void set(int x, int y, Rgba c);
    void blend(int x, int y, Rgba c, float coverage = 1.0f);

    // Every shape below is filled with anti-aliased edges.
    void fillRect(float x, float y, float w, float h, Rgba c);
    void roundRect(float x, float y, float w, float h, float radius, Rgba c);
    // Vertical gradient from top to bottom colour inside a rounded rectangle.
    void roundRectGradient(float x, float y, float w, float h, float radius, Rgba top, Rgba bottom);
    void roundRectOutline(float x, float y, float w, float h, float radius, float thickness, Rgba c);
    void circle(float cx, float cy, float r, Rgba c);
    void ring(float cx, float cy, float r, float thickness, Rgba c);
    void ellipse(float cx, float cy, float rx, float ry, Rgba c);
    void line(float x0, float y0, float x1, float y1, float thickness, Rgba c);
    void polygon(const std::vector<Point>& points, Rgba c);
    // Fills where coverage(x, y) > 0 (sampled 4x4 per pixel), colour from paint(x, y).
    void shape(float x0, float y0, float x1, float y1, const std::function<bool(float, float)>& inside,
               const std::function<Rgba(float, float)>& paint);
    void noise(uint32_t seed, int amount); // random brightness speckle on opaque pixels
    void blit(const Canvas& source, int x, int y);
    // Soft drop shadow of everything drawn so far, offset and blurred, under the picture.
    void dropShadow(int dx, int dy, int blur, uint8_t alpha);

    std::vector<uint8_t> png() const;

private:
    int mWidth, mHeight;
    std::vector<Rgba> mPixels;
};

} // namespace datagen
