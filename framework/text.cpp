/*
 * Loads a bitmap font from a text definition file and draws strings with it, one textured
 * rectangle per character. Loading runs through the text once from front to back: page textures,
 * then the glyph count, then the glyph records, each search starting from where an earlier one got
 * to. Glyphs are kept in mGlyphs, and mGlyphIndex maps a character code to a pointer into that
 * vector, so the two must change together. Drawing and measuring look characters up there and work
 * in screen percent, taking the screen size and scale from gScreen2D.
 */
#include "framework/text.h"

#include "framework/debug_log.h"
#include "framework/screen2d.h"
#include "platform/engine/tv_texture_factory.h"
#include "platform/engine/tv_types.h"
#include "platform/paths/paths.h"

#include <cstdio>
#include <cstdlib>

namespace zelc {

namespace {

// A font that names more pages than this is rejected.
const size_t kMaxPages = 12;
// A UTF-16 code unit is the most a glyph id can be drawn as.
const int kHighestCode = 0xFFFF;

// True means only that the file could be opened; loadFont checks for empty text itself.
bool readFontText(const std::string& path, std::string& text, bool& opened, std::string& refusal)
{
    std::FILE* file = platform::openFile(path, "rt", &refusal);
    opened = file != nullptr;
    if (!file)
        return false;
    platform::readStream(file, text);
    std::fclose(file);
    platform::dropCarriageReturns(text);
    return true;
}

// The folder part of the font's path, with the separator the page name is joined with.
std::string pagePath(const std::string& fontPath, const std::string& pageName)
{
    // Either slash counts: "fonts/a.fnt" with page "a_0.tga" gives "fonts/a_0.tga". A path without
    // a folder leaves the page name as it is.
    size_t cut = fontPath.find_last_of("/\\");
    if (cut == std::string::npos)
        return pageName;
    return fontPath.substr(0, cut) + "/" + pageName;
}

// A page named by the file must lie beside it.
bool isPlainFileName(const std::string& name)
{
    return !name.empty() && name.find_first_of("/\\") == std::string::npos && name != "." && name != "..";
}

// atoi of the text right after `key`, searched from `from`; false when the key is not there.
bool readNumber(const std::string& text, const char* key, size_t& from, int& value)
{
    // On success `from` moves to just after the key, so successive calls must ask for keys in the
    // order the file has them. A key with no digits after it gives 0.
    size_t at = text.find(key, from);
    if (at == std::string::npos)
        return false;
    from = at + std::char_traits<char>::length(key);
    value = std::atoi(text.c_str() + from);
    return true;
}

} // namespace

TText::TText()
{
    mGlyphs.reserve(1024);
}

bool TText::loadFont(const std::string& path)
{
    TDebugLog* log = TDebugLog::instance();
    log->fileRead(path);
    std::string text;
    std::string refusal;
    bool opened = false;
    if (!readFontText(path, text, opened, refusal)) {
        log->write("TText: Can't open font file: %s", path.c_str());
        if (!refusal.empty())
            log->write("TText: Font file %s refused: %s", path.c_str(), refusal.c_str());
        return false;
    }
    if (text.empty()) {
        log->write("TText: No data in file: %s", path.c_str());
        return false;
    }

    // Pages, in the order their "file" keys appear.
    std::vector<int> pages;
    // Ends up at the start of the last page name, where the search for the glyph count begins.
    size_t nameStart = 0;
    size_t file = text.find("file");
    for (;;) {
        if (file == std::string::npos) {
            if (pages.empty()) {
                log->write("TText: Error while reading texture filename from font definition file: %s",
                           path.c_str());
                return false;
            }
            break;
        }
        // Skips the four letters of "file" to find the quoted name.
        size_t open = text.find('"', file + 4);
        size_t close = open == std::string::npos ? std::string::npos : text.find('"', open + 1);
        if (open == std::string::npos || (close == std::string::npos && pages.empty())) {
            log->write("TText: Error while reading texture filename from font definition file: %s",
                       path.c_str());
            return false;
        }
        // An unclosed name after at least one good page ends the list instead of failing the load.
        if (close == std::string::npos)
            break;
        if (pages.size() == kMaxPages) {
            log->write("TText: More than %zu texture pages in font definition file: %s", kMaxPages,
                       path.c_str());
            return false;
        }
        std::string name = text.substr(open + 1, close - open - 1);
        std::string texturePath = pagePath(path, name);
        // Tested before the texture factory gets the path, so a name with a folder in it is logged
        // but not loaded.
        if (!isPlainFileName(name)) {
            log->write("TText: Texture filename outside the font's folder: %s, in font definition file: %s",
                       texturePath.c_str(), path.c_str());
            return false;
        }
        int texture =
            gScreen2D->mTextureFactory->LoadTexture(texturePath, nullptr, -1, -1, TV_COLORKEY_NONE, true);
        if (texture == 0) {
            log->write("TText: Can't load texture: %s, in font definition file: %s", texturePath.c_str(),
                       path.c_str());
            return false;
        }
        // The position in this vector is the page number that glyph records refer to; the first
        // "file" entry is page 0.
        pages.push_back(texture);
        nameStart = open + 1;
        file = text.find("file", nameStart);
    }

    size_t count = text.find("chars count", nameStart);
    if (count == std::string::npos) {
        log->write("TText: Error while reading chars count in font definition file: %s", path.c_str());
        return false;
    }
    // "chars count" has 11 characters, and the twelfth skipped is the equals sign: "chars
    // count=95" is read from the 9. The limit keeps the position within the text when the file
    // ends right after the key.
    size_t countValue = std::min(count + 12, text.size());
    // Only room to make: a garbled count must not ask for gigabytes.
    int expected = std::atoi(text.c_str() + countValue);
    // At most 65536, one for each UTF-16 code unit. The number of glyphs really loaded comes from
    // the records below, whatever the count says.
    if (expected > 0 && expected <= kHighestCode + 1)
        mGlyphs.reserve(mGlyphs.size() + static_cast<size_t>(expected));

    size_t from = countValue;
    size_t glyphKey = text.find("char id=", from);
    while (glyphKey != std::string::npos) {
        from = glyphKey;
        int id = 0, x = 0, y = 0, width = 0, height = 0, xOffset = 0, yOffset = 0, xAdvance = 0, page = 0;
        // The order of these calls matters, as each starts where the one before stopped, and the
        // first missing key ends the chain. For "char id=65 x=10 y=20", id becomes 65, x 10 and y
        // 20.
        bool complete =
            readNumber(text, "char id=", from, id) && readNumber(text, "x=", from, x) &&
            readNumber(text, "y=", from, y) && readNumber(text, "width=", from, width) &&
            readNumber(text, "height=", from, height) && readNumber(text, "xoffset=", from, xOffset) &&
            readNumber(text, "yoffset=", from, yOffset) && readNumber(text, "xadvance=", from, xAdvance) &&
            readNumber(text, "page=", from, page);
        if (!complete) {
            log->write("TText: Error while reading char %d in font definition file: %s", id, path.c_str());
            return false;
        }
        // With two pages loaded, only 0 and 1 pass; this guards the lookup in pages below.
        if (page < 0 || static_cast<size_t>(page) >= pages.size()) {
            log->write("TText: Char %d names page %d, not in font definition file: %s", id, page,
                       path.c_str());
            return false;
        }
        Glyph glyph;
        glyph.mId = id;
        glyph.mTexture = pages[static_cast<size_t>(page)];
        glyph.mX = static_cast<float>(x);
        glyph.mY = static_cast<float>(y);
        glyph.mWidth = static_cast<float>(width);
        glyph.mHeight = static_cast<float>(height);
        glyph.mXOffset = static_cast<float>(xOffset);
        glyph.mYOffset = static_cast<float>(yOffset);
        glyph.mXAdvance = static_cast<float>(xAdvance);
        mGlyphs.push_back(glyph);
        glyphKey = text.find("char id=", from);
    }

    // The index is built once every glyph is in place, so its pointers stay valid. Ids that no
    // UTF-16 code unit can reach stay out of it; of two glyphs with one id the first counts.
    int highest = -1;
    // Starting from -1 leaves negative ids out too, and a font with no usable glyph gets an index
    // of size 0.
    for (const Glyph& glyph : mGlyphs)
        if (glyph.mId <= kHighestCode && glyph.mId > highest)
            highest = glyph.mId;
    mGlyphIndex.assign(static_cast<size_t>(highest + 1), nullptr);
    // Runs over all of mGlyphs, so glyphs kept from an earlier load without clear() are indexed as
    // well and win over newer ones with the same id.
    for (Glyph& glyph : mGlyphs)
        if (glyph.mId >= 0 && glyph.mId <= kHighestCode && !mGlyphIndex[static_cast<size_t>(glyph.mId)])
            mGlyphIndex[static_cast<size_t>(glyph.mId)] = &glyph;
    return true;
}

// Null for a code above the highest indexed id or in a gap between ids. The test for negative
// codes matters where wchar_t is signed.
const TText::Glyph* TText::glyphFor(wchar_t code) const
{
    if (code < 0 || static_cast<size_t>(code) >= mGlyphIndex.size())
        return nullptr;
    return mGlyphIndex[static_cast<size_t>(code)];
}

void TText::draw(float x, float y, const std::wstring& text, uint32_t color, float scale)
{
    const TScreen2D& screen = *gScreen2D;
    for (wchar_t code : text) {
        const Glyph* glyph = glyphFor(code);
        if (!glyph)
            continue;
        // A tab draws nothing and moves the pen by up to 40 screen percent: 40 with mTabFactor 0,
        // 10 with 0.75.
        if (code == 9) {
            x += (1.0f - mTabFactor) * 40.0f;
            continue;
        }
        // A line feed neither draws nor moves the pen; y stays the same for the whole string.
        if (code == 10)
            continue;
        // Pixels to screen percent: an offset of 12 on a 1920-pixel screen is 0.625.
        float xOffset = glyph->mXOffset * 100.0f / screen.mActualWidth;
        float yOffset = glyph->mYOffset * 100.0f / screen.mActualHeight;
        if (screen.mScaling) {
            xOffset *= screen.mScaleX;
            yOffset *= screen.mScaleY;
        }
        gScreen2D->drawTexture(glyph->mTexture, color, x + xOffset, y + yOffset, glyph->mX, glyph->mY,
                               glyph->mWidth, glyph->mHeight, scale, scale, 0.0f, 0.0f);
        // The pen moves by the glyph's advance, not its width: 24 pixels at scale 1 on a
        // 1920-pixel screen, with screen scale 1, are 1.25 percent.
        x += glyph->mXAdvance * scale * 100.0f / screen.mActualWidth * screen.mScaleX;
    }
}

// Sums the advances in screen percent. Characters without a glyph add nothing, and an empty string
// gives 0.
float TText::getWidth(const std::wstring& text, float scale)
{
    float width = 0.0f;
    for (wchar_t code : text)
        if (const Glyph* glyph = glyphFor(code))
            width += glyph->mXAdvance * scale * 100.0f / gScreen2D->mActualWidth * gScreen2D->mScaleX;
    return width;
}

void TText::clear()
{
    // The index points into mGlyphs, so it must not outlive the glyphs. The page textures are not
    // released here.
    mGlyphIndex.clear();
    mGlyphs.clear();
    mTabFactor = 0.0f;
}

} // namespace zelc
