// System fonts rasterised with FreeType into one texture per font, and the layout of a line
// of text as textured quads. A face that is not installed falls back to DejaVu Sans.
#pragma once

#include "platform/engine/core/overlay_2d.h"
#include "platform/engine/core/render_data.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tv::core {

struct Glyph {
    glm::vec2 uv0{0.0f}, uv1{0.0f};
    glm::vec2 size{0.0f};    // pixels
    glm::vec2 bearing{0.0f}; // from the pen position on the baseline to the top left
    float advance = 0.0f;
};

struct FontAtlas {
    std::string file; // the font file it was made from
    std::shared_ptr<Image> image;
    std::map<uint32_t, Glyph> glyphs; // Latin-1 code points
    float ascent = 0.0f;
    float lineHeight = 0.0f;
};

// The font file for a family name and style among the installed fonts; DejaVu Sans (of that
// style where it has one) when the family is not installed; empty when there is none at all.
std::string findFontFile(const std::string& family, bool bold, bool italic);

// Null (with the reason) when the file cannot be rasterised.
std::unique_ptr<FontAtlas> rasteriseFont(const std::string& file, int pixelSize, std::string& error);

// Quads for UTF-8 `text` with its top left at `position`; characters outside the atlas are
// drawn as '?'. New lines start a line below.
void drawText(Overlay2D& overlay, const FontAtlas& font, const std::string& text, glm::vec2 position,
              uint32_t color);

} // namespace tv::core
