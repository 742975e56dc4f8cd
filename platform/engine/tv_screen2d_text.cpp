/*
 * Keeps fonts as atlases in the current engine's list and draws text from them through its
 * overlay. A font's index is its place in that list, so a font made through one object can be used
 * through another.
 */
#include "platform/engine/tv_screen2d_text.h"

#include "platform/engine/core/engine_core.h"

int CTVScreen2DText::CreateFont(const char*, const char* face, int size, bool bold, bool, bool italic)
{
    tv::core::EngineCore* engine = tv::core::EngineCore::current();
    if (!engine)
        return -1;
    std::string family = face ? face : "";
    std::string file = tv::core::findFontFile(family, bold, italic);
    // Stays as the logged reason when no file was found, since the rasteriser, which takes error
    // to fill, is then not called.
    std::string error = "no font file is installed";
    std::unique_ptr<tv::core::FontAtlas> atlas;
    {
        tv::core::TallyClock clock(engine->loads.fonts, engine->loads.fontMs);
        if (!file.empty())
            atlas = tv::core::rasteriseFont(file, size, error);
    }
    if (!atlas) {
        engine->log.write("Font \"" + family + "\" FAILED: " + error);
        return -1;
    }
    engine->log.write("Font \"" + family + "\" " + std::to_string(size) + " from \"" + file + "\"");
    engine->fonts.push_back(std::move(atlas));
    return static_cast<int>(engine->fonts.size()) - 1;
}

void CTVScreen2DText::NormalFont_DrawText(const char* text, float x, float y, uint32_t color, int font)
{
    tv::core::EngineCore* engine = tv::core::EngineCore::current();
    // The range test also catches the -1 of a failed CreateFont, so such text is silently not
    // drawn.
    if (!engine || !text || font < 0 || font >= static_cast<int>(engine->fonts.size()))
        return;
    tv::core::drawText(engine->overlay, *engine->fonts[static_cast<size_t>(font)], text, {x, y}, color);
}
