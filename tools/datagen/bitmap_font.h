// Bitmap fonts for the game's text: a ".fnt" description in the text form of the format the
// game's font reader takes, and one PNG page holding white glyphs with a dark border baked in.
#pragma once

#include "tools/datagen/output.h"
#include "tools/datagen/text.h"

#include <string>

namespace datagen {

struct FontSpec {
    std::string name; // "Menu font": writes "Fonts/Menu font.fnt" and "Fonts/Menu font_0.png"
    Face face;
    int pixelSize;
    int outline; // dark border width in pixels, 0 for none
    Rgba fill{255, 255, 255, 255};
    Rgba border{30, 22, 10, 255};
};

bool writeBitmapFont(Output& out, TextRenderer& text, const FontSpec& spec);

} // namespace datagen
