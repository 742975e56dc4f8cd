/*
 * Turns an installed font into a texture of glyphs and lays out text from it. findFontFile picks a
 * file by family and style, rasteriseFont renders its ASCII and Latin-1 characters, packs them in
 * rows and records each one's place and metrics, and drawText walks a string and queues one quad
 * per visible glyph. The first two open their own FreeType library for the length of the call, so
 * nothing of FreeType outlives them; the atlas holds plain copies.
 */
#include "platform/engine/core/font_atlas.h"

#include "platform/engine/core/resource_id.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace tv::core {

namespace {

std::string lowered(std::string text)
{
    // tolower is undefined for most negative values, which a plain char above 127 may be.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::vector<std::filesystem::path> fontFolders()
{
    std::vector<std::filesystem::path> folders = {"/usr/share/fonts", "/usr/local/share/fonts"};
    if (const char* home = std::getenv("HOME")) {
        folders.emplace_back(std::filesystem::path(home) / ".local/share/fonts");
        folders.emplace_back(std::filesystem::path(home) / ".fonts");
    }
    return folders;
}

class FreeType {
public:
    FreeType() { mOk = FT_Init_FreeType(&mLibrary) == 0; }
    ~FreeType()
    {
        if (mOk)
            FT_Done_FreeType(mLibrary);
    }
    FreeType(const FreeType&) = delete;
    FreeType& operator=(const FreeType&) = delete;
    bool ok() const { return mOk; }
    FT_Library library() const { return mLibrary; }

private:
    FT_Library mLibrary{};
    bool mOk = false;
};

// The best file of a family among the installed fonts: the right style, else any style.
std::string searchFamily(const FreeType& freetype, const std::string& family, bool bold, bool italic)
{
    std::string wanted = lowered(family);
    std::string anyStyle;
    for (const std::filesystem::path& folder : fontFolders()) {
        // With the error code, a folder that is absent or unreadable is skipped instead of
        // throwing.
        std::error_code error;
        std::filesystem::recursive_directory_iterator it(folder, error), end;
        for (; !error && it != end; it.increment(error)) {
            std::string extension = lowered(it->path().extension().string());
            if (extension != ".ttf" && extension != ".otf" && extension != ".ttc")
                continue;
            FT_Face face;
            if (FT_New_Face(freetype.library(), it->path().c_str(), 0, &face) != 0)
                continue;
            bool match = face->family_name && lowered(face->family_name) == wanted;
            bool faceBold = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
            bool faceItalic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
            // The names belong to the face, so they are copied or compared before FT_Done_Face.
            std::string style = face->style_name ? lowered(face->style_name) : "";
            // The flags alone cannot tell Light or Condensed from Regular, as those styles need
            // not set the bold or italic bit; the style name does.
            bool plainStyle = style == "regular" || style == "book" || style == "bold" || style == "italic" ||
                              style == "oblique" || style == "bold italic" || style == "bold oblique";
            FT_Done_Face(face);
            if (!match)
                continue;
            if (faceBold == bold && faceItalic == italic && plainStyle)
                return it->path().string();
            // The first match is kept as a stopgap and gives way to a plain upright face: asked
            // for bold, a family with Light and then Regular ends with Regular.
            if (anyStyle.empty() || (plainStyle && !faceBold && !faceItalic))
                anyStyle = it->path().string();
        }
    }
    return anyStyle;
}

} // namespace

std::string findFontFile(const std::string& family, bool bold, bool italic)
{
    FreeType freetype;
    if (!freetype.ok())
        return {};
    if (!family.empty()) {
        std::string file = searchFamily(freetype, family, bold, italic);
        if (!file.empty())
            return file;
    }
    std::string file = searchFamily(freetype, "DejaVu Sans", bold, italic);
    if (!file.empty())
        return file;
    std::error_code error;
    const char* fallback = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    return std::filesystem::exists(fallback, error) ? fallback : "";
}

std::unique_ptr<FontAtlas> rasteriseFont(const std::string& file, int pixelSize, std::string& error)
{
    FreeType freetype;
    FT_Face face;
    if (!freetype.ok() || FT_New_Face(freetype.library(), file.c_str(), 0, &face) != 0) {
        error = "cannot open font file \"" + file + "\"";
        return nullptr;
    }
    pixelSize = std::clamp(pixelSize, 4, 256);
    // Width 0 means the same as the height.
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));

    struct Bitmap {
        uint32_t code;
        int width, height, left, top;
        float advance;
        std::vector<uint8_t> alpha;
    };
    std::vector<Bitmap> bitmaps;
    // Skips the control codes 127 to 159, which have nothing to draw.
    auto wanted = [](uint32_t c) { return (c >= 32 && c <= 126) || (c >= 160 && c <= 255); };
    for (uint32_t code = 32; code <= 255; ++code) {
        if (!wanted(code) || FT_Load_Char(face, code, FT_LOAD_RENDER) != 0)
            continue;
        FT_GlyphSlot slot = face->glyph;
        // The advance comes in 1/64 pixel: 640 is 10 pixels.
        Bitmap b{code,
                 static_cast<int>(slot->bitmap.width),
                 static_cast<int>(slot->bitmap.rows),
                 slot->bitmap_left,
                 slot->bitmap_top,
                 static_cast<float>(slot->advance.x) / 64.0f,
                 {}};
        // The next FT_Load_Char reuses the slot, so its pixels are copied out. Rows in the slot
        // are pitch bytes apart, which can be more than the width.
        b.alpha.resize(static_cast<size_t>(b.width) * static_cast<size_t>(b.height));
        for (int y = 0; y < b.height; ++y)
            for (int x = 0; x < b.width; ++x)
                b.alpha[static_cast<size_t>(y * b.width + x)] =
                    slot->bitmap.buffer[y * slot->bitmap.pitch + x];
        bitmaps.push_back(std::move(b));
    }
    auto atlas = std::make_unique<FontAtlas>();
    atlas->file = file;
    // Read before FT_Done_Face, which frees the size metrics with the face.
    atlas->ascent = static_cast<float>(face->size->metrics.ascender) / 64.0f;
    atlas->lineHeight = static_cast<float>(face->size->metrics.height) / 64.0f;
    FT_Done_Face(face);
    if (bitmaps.empty()) {
        error = "font file \"" + file + "\" has no Latin glyphs";
        return nullptr;
    }

    // Shelf packing into a 512-pixel-wide texture, one pixel apart.
    const int width = 512;
    int x = 1, y = 1, shelf = 0;
    std::vector<glm::ivec2> places;
    for (const Bitmap& b : bitmaps) {
        // With x at 495, a 20-pixel glyph would need 516 columns, so it starts a new row; below a
        // row 30 high at y 1, that row begins at y 32.
        if (x + b.width + 1 > width) {
            x = 1;
            y += shelf + 1;
            shelf = 0;
        }
        places.emplace_back(x, y);
        x += b.width + 1;
        shelf = std::max(shelf, b.height);
    }
    int height = y + shelf + 1;

    auto image = std::make_shared<Image>();
    image->id = newResourceId();
    image->width = width;
    image->height = height;
    image->rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    // White also where nothing is drawn, so filtering across a glyph's edge changes only alpha and
    // mixes in no black.
    for (size_t i = 0; i < image->rgba.size(); i += 4)
        image->rgba[i] = image->rgba[i + 1] = image->rgba[i + 2] = 255;
    for (size_t i = 0; i < bitmaps.size(); ++i) {
        const Bitmap& b = bitmaps[i];
        glm::ivec2 at = places[i];
        for (int row = 0; row < b.height; ++row)
            for (int column = 0; column < b.width; ++column)
                image->rgba[(static_cast<size_t>(at.y + row) * width + static_cast<size_t>(at.x + column)) *
                                4 +
                            3] = b.alpha[static_cast<size_t>(row * b.width + column)];
        Glyph glyph;
        glyph.uv0 = glm::vec2(at) / glm::vec2(width, height);
        glyph.uv1 = glm::vec2(at + glm::ivec2(b.width, b.height)) / glm::vec2(width, height);
        glyph.size = glm::vec2(b.width, b.height);
        // FreeType counts the top upwards from the baseline while y grows downwards here, hence
        // the sign: a top of 12 becomes -12.
        glyph.bearing = glm::vec2(b.left, -b.top);
        glyph.advance = b.advance;
        atlas->glyphs[b.code] = glyph;
    }
    atlas->image = std::move(image);
    return atlas;
}

namespace {

// The next code point of UTF-8 text; a malformed byte counts as itself (Latin-1).
uint32_t nextCodePoint(const std::string& text, size_t& i)
{
    unsigned char c = static_cast<unsigned char>(text[i++]);
    // Only two-byte sequences are joined, enough for the atlas's codes up to 255: C3 A9 gives 3 *
    // 64 + 41 = 233.
    if (c < 0x80 || (c & 0xE0) != 0xC0 || i >= text.size())
        return c;
    unsigned char d = static_cast<unsigned char>(text[i]);
    // The second byte stays unread and is taken on its own next time.
    if ((d & 0xC0) != 0x80)
        return c;
    ++i;
    return (static_cast<uint32_t>(c & 0x1F) << 6) | (d & 0x3F);
}

} // namespace

void drawText(Overlay2D& overlay, const FontAtlas& font, const std::string& text, glm::vec2 position,
              uint32_t color)
{
    const uint32_t colors[4] = {color, color, color, color};
    // The pen runs on the baseline: at y 100 with an ascent of 15 it starts at 115, and a line
    // height of 20 puts the next line at 135.
    glm::vec2 pen(position.x, position.y + font.ascent);
    for (size_t i = 0; i < text.size();) {
        uint32_t code = nextCodePoint(text, i);
        if (code == '\n') {
            pen = glm::vec2(position.x, pen.y + font.lineHeight);
            continue;
        }
        auto found = font.glyphs.find(code);
        if (found == font.glyphs.end())
            found = font.glyphs.find('?');
        // With no '?' either, the character takes no space.
        if (found == font.glyphs.end())
            continue;
        const Glyph& glyph = found->second;
        // A space has no pixels but still moves the pen.
        if (glyph.size.x > 0.0f && glyph.size.y > 0.0f)
            overlay.texture(font.image, pen + glyph.bearing, glyph.size, 0.0f, glm::vec2(0.0f), colors,
                            glyph.uv0, glyph.uv1);
        pen.x += glyph.advance;
    }
}

} // namespace tv::core
