// Text drawn into canvases with FreeType from the DejaVu fonts: measuring, plain, outlined and
// shadowed lines, centred or wrapped into a box.
#pragma once

#include "tools/datagen/canvas.h"

#include <memory>
#include <string>
#include <vector>

namespace datagen {

enum class Face { Sans, SansBold, Serif, SerifBold };

struct GlyphImage {
    int width = 0, height = 0;
    int left = 0, top = 0; // bearing: pen x + left, baseline - top
    float advance = 0;
    std::vector<uint8_t> coverage;
};

class TextRenderer {
public:
    TextRenderer();
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    bool ok() const { return mOk; }
    GlyphImage glyph(Face face, int pixelSize, char32_t code);
    float ascender(Face face, int pixelSize);
    float lineHeight(Face face, int pixelSize);
    float width(Face face, int pixelSize, const std::string& text);

    // Draws one line with its baseline at y. outline > 0 draws a border of that many pixels first.
    void draw(Canvas& canvas, Face face, int pixelSize, const std::string& text, float x, float baseline,
              Rgba colour, int outline = 0, Rgba outlineColour = Rgba{0, 0, 0, 255});
    // One line centred on (cx, cy): the cap height is centred, not the whole box.
    void drawCentred(Canvas& canvas, Face face, int pixelSize, const std::string& text, float cx, float cy,
                     Rgba colour, int outline = 0, Rgba outlineColour = Rgba{0, 0, 0, 255});
    // The largest size up to pixelSize at which the text fits maxWidth.
    int fit(Face face, int pixelSize, const std::string& text, float maxWidth);
    // Words wrapped to maxWidth, lines centred horizontally on cx, the block starting at top.
    float drawWrapped(Canvas& canvas, Face face, int pixelSize, const std::string& text, float cx, float top,
                      float maxWidth, Rgba colour, float lineSpacing = 1.2f, int outline = 0,
                      Rgba outlineColour = Rgba{0, 0, 0, 255});
    std::vector<std::string> wrap(Face face, int pixelSize, const std::string& text, float maxWidth);

private:
    struct Impl;
    std::unique_ptr<Impl> mImpl;
    bool mOk = false;
};

} // namespace datagen
