// Single lines of wide text drawn with a bitmap font: a ".fnt" description in the text form
// and its page textures. Positions and widths in screen percent.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zelc {

class TText {
public:
    struct Glyph {
        int mId = 0;
        int mTexture = 0;
        float mX = 0.0f;
        float mY = 0.0f;
        float mWidth = 0.0f;
        float mHeight = 0.0f;
        float mXOffset = 0.0f;
        float mYOffset = 0.0f;
        float mXAdvance = 0.0f;
    };

    TText();
    ~TText() = default;
    TText(const TText&) = delete;
    TText& operator=(const TText&) = delete;

    // Reads the font description and loads its pages; each failure logs its reason.
    bool loadFont(const std::string& path);
    // Draws one line from (x, y); code units without a glyph are skipped, a tab advances.
    void draw(float x, float y, const std::wstring& text, uint32_t color, float scale);
    // The width in screen percent that draw advances over.
    float getWidth(const std::wstring& text, float scale);
    // Empties the font; the tab factor becomes 0.
    void clear();

    std::vector<Glyph> mGlyphs;
    std::vector<Glyph*> mGlyphIndex;
    float mTabFactor = 0.8f;

private:
    const Glyph* glyphFor(wchar_t code) const;
};

} // namespace zelc
