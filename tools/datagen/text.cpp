/*
 * Turns UTF-8 text into pixels through FreeType. Measuring and drawing both decode the string and
 * fetch each code point through glyph, which rasterises it once per face, size and code and then
 * answers from a cache, so widths and pen steps agree. Impl holds the library, the opened faces
 * and that cache. Fitting, centring and wrapping rest on width, and drawing ends in Canvas::blend.
 */
#include "tools/datagen/text.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

namespace datagen {

namespace {

const char* facePath(Face face)
{
    switch (face) {
    case Face::Sans:
        return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    case Face::SansBold:
        return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    case Face::Serif:
        return "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";
    case Face::SerifBold:
        return "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf";
    }
    return "";
}

// UTF-8 to code points; the texts here are our own, so malformed input is not expected.
std::u32string decode(const std::string& s)
{
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            out += char32_t(c);
            i += 1;
        } else if ((c >> 5) == 6 && i + 1 < s.size()) {
            // Two bytes carry 5 + 6 bits: C3 A9 gives (3 << 6) | 0x29 = 0xE9, the letter é.
            out += char32_t(((c & 0x1F) << 6) | (s[i + 1] & 0x3F));
            i += 2;
        } else if ((c >> 4) == 14 && i + 2 < s.size()) {
            out += char32_t(((c & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F));
            i += 3;
        } else {
            // Four-byte sequences, stray continuation bytes and cut-off sequences end up here and
            // are dropped byte by byte, so they take no width and draw nothing.
            i += 1;
        }
    }
    return out;
}

} // namespace

struct TextRenderer::Impl {
    FT_Library library = nullptr;
    std::map<Face, FT_Face> faces;
    std::map<std::tuple<Face, int, char32_t>, GlyphImage> cache;

    FT_Face face(Face f, int size)
    {
        auto it = faces.find(f);
        FT_Face ft = nullptr;
        if (it == faces.end()) {
            // A failed open is not stored in faces, so the next request for that face tries again.
            if (FT_New_Face(library, facePath(f), 0, &ft) != 0) {
                std::fprintf(stderr, "sorvane-datagen: cannot open font %s\n", facePath(f));
                return nullptr;
            }
            faces[f] = ft;
        } else {
            ft = it->second;
        }
        // The size is state of the shared FT_Face, so it is set on each call; otherwise a face
        // last used at 16 pixels would answer a request for 40 with 16-pixel glyphs and metrics.
        FT_Set_Pixel_Sizes(ft, 0, FT_UInt(size));
        return ft;
    }
};

TextRenderer::TextRenderer() : mImpl(std::make_unique<Impl>())
{
    // Opens the four faces up front, so a missing font shows in ok() before anything is drawn.
    mOk = FT_Init_FreeType(&mImpl->library) == 0 && mImpl->face(Face::Sans, 16) != nullptr &&
          mImpl->face(Face::SansBold, 16) != nullptr && mImpl->face(Face::Serif, 16) != nullptr &&
          mImpl->face(Face::SerifBold, 16) != nullptr;
}

TextRenderer::~TextRenderer()
{
    // Faces are released before their library: FT_Done_FreeType destroys the faces still open, and
    // releasing them afterwards would touch freed memory.
    for (auto& [f, face] : mImpl->faces)
        FT_Done_Face(face);
    if (mImpl->library)
        FT_Done_FreeType(mImpl->library);
}

GlyphImage TextRenderer::glyph(Face f, int size, char32_t code)
{
    const auto key = std::make_tuple(f, size, code);
    if (auto it = mImpl->cache.find(key); it != mImpl->cache.end())
        return it->second;
    GlyphImage g;
    FT_Face face = mImpl->face(f, size);
    if (face && FT_Load_Char(face, FT_ULong(code), FT_LOAD_RENDER) == 0) {
        const FT_GlyphSlot slot = face->glyph;
        g.width = int(slot->bitmap.width);
        g.height = int(slot->bitmap.rows);
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        // FreeType gives advances in 1/64 pixel: 640 is 10 pixels.
        g.advance = float(slot->advance.x) / 64.0f;
        g.coverage.resize(size_t(g.width) * g.height);
        // Rows are stepped by pitch, which may differ from the width because of padding; coverage
        // is packed without gaps.
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x)
                g.coverage[size_t(y) * g.width + x] = slot->bitmap.buffer[y * slot->bitmap.pitch + x];
    }
    // A glyph that could not be loaded is cached too, empty and with no advance, so it is not
    // tried again.
    mImpl->cache[key] = g;
    return g;
}

float TextRenderer::ascender(Face f, int size)
{
    FT_Face face = mImpl->face(f, size);
    return face ? float(face->size->metrics.ascender) / 64.0f : float(size);
}

float TextRenderer::lineHeight(Face f, int size)
{
    FT_Face face = mImpl->face(f, size);
    return face ? float(face->size->metrics.height) / 64.0f : float(size) * 1.2f;
}

float TextRenderer::width(Face f, int size, const std::string& text)
{
    float w = 0;
    for (char32_t c : decode(text))
        w += glyph(f, size, c).advance;
    return w;
}

void TextRenderer::draw(Canvas& canvas, Face f, int size, const std::string& text, float x, float baseline,
                        Rgba colour, int outline, Rgba outlineColour)
{
    const std::u32string codes = decode(text);
    // Draws the whole line once, shifted by (ox, oy). The pen keeps its fraction and only the
    // glyph position is rounded, so rounding errors do not add up along the line.
    auto pass = [&](float ox, float oy, Rgba c) {
        float pen = x;
        for (char32_t code : codes) {
            const GlyphImage g = glyph(f, size, code);
            const int gx = int(std::lround(pen + ox)) + g.left, gy = int(std::lround(baseline + oy)) - g.top;
            for (int y = 0; y < g.height; ++y)
                for (int xx = 0; xx < g.width; ++xx) {
                    const uint8_t cov = g.coverage[size_t(y) * g.width + xx];
                    if (cov)
                        canvas.blend(gx + xx, gy + y, c, cov / 255.0f);
                }
            pen += g.advance;
        }
    };
    if (outline > 0) {
        // Stamps the line at each offset within a rounded disc. An outline of 1 allows squared
        // distances up to 2, so all nine offsets count; an outline of 2 allows up to 6, which
        // leaves out the corners at 8.
        for (int dy = -outline; dy <= outline; ++dy)
            for (int dx = -outline; dx <= outline; ++dx)
                if (dx * dx + dy * dy <= outline * outline + outline)
                    pass(float(dx), float(dy), outlineColour);
    }
    // Comes last, because the outline passes also cover the inside of the letters.
    pass(0, 0, colour);
}

void TextRenderer::drawCentred(Canvas& canvas, Face f, int size, const std::string& text, float cx, float cy,
                               Rgba colour, int outline, Rgba outlineColour)
{
    const float w = width(f, size, text);
    const GlyphImage cap = glyph(f, size, U'H');
    // With an H reaching 20 pixels above the baseline, the baseline lands at cy + 10 and capitals
    // span cy - 10 to cy + 10.
    draw(canvas, f, size, text, cx - w * 0.5f, cy + cap.top * 0.5f, colour, outline, outlineColour);
}

int TextRenderer::fit(Face f, int size, const std::string& text, float maxWidth)
{
    // Stops at 8 even if the text is still too wide; a size already at 8 or below comes back
    // unchanged.
    while (size > 8 && width(f, size, text) > maxWidth)
        --size;
    return size;
}

std::vector<std::string> TextRenderer::wrap(Face f, int size, const std::string& text, float maxWidth)
{
    std::vector<std::string> lines;
    std::istringstream paragraphs(text);
    std::string paragraph;
    while (std::getline(paragraphs, paragraph)) {
        std::istringstream words(paragraph);
        std::string word, line;
        while (words >> word) {
            const std::string candidate = line.empty() ? word : line + " " + word;
            // An empty line takes any word, so a word wider than maxWidth gets a line of its own
            // and is not split.
            if (!line.empty() && width(f, size, candidate) > maxWidth) {
                lines.push_back(line);
                line = word;
            } else {
                line = candidate;
            }
        }
        // Pushed even when empty, so a blank line in the text stays as vertical space; an empty
        // text gives no lines at all.
        lines.push_back(line);
    }
    return lines;
}

float TextRenderer::drawWrapped(Canvas& canvas, Face f, int size, const std::string& text, float cx,
                                float top, float maxWidth, Rgba colour, float spacing, int outline,
                                Rgba outlineColour)
{
    const float step = size * spacing;
    float baseline = top + ascender(f, size);
    for (const std::string& line : wrap(f, size, text, maxWidth)) {
        const float w = width(f, size, line);
        draw(canvas, f, size, line, cx - w * 0.5f, baseline, colour, outline, outlineColour);
        baseline += step;
    }
    // Takes back the step added after the last line, then adds 0.3 of the size for descenders: at
    // size 20 the result is 6 pixels below the last baseline.
    return baseline - step + size * 0.3f;
}

} // namespace datagen
