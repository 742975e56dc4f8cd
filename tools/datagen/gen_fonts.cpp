// The bitmap fonts of the screens, sized for the 1920 x 1200 design screen.
#include "tools/datagen/bitmap_font.h"
#include "tools/datagen/generators.h"

namespace datagen {

void generateFonts(Context& c)
{
    const FontSpec fonts[] = {
        {"Board Font", Face::SansBold, 36, 3}, // "00:59:59" fits the level-complete board's value plate
        // The reward labels are drawn at 0.6 of it over the farm: a thick border keeps "+60$"
        // readable on grass.
        {"Interface large", Face::SansBold, 46, 5}, {"Interface medium", Face::SansBold, 32, 2},
        {"Interface small", Face::SansBold, 26, 2}, {"Menu font", Face::SansBold, 38, 2},
        {"Shop paper", Face::SerifBold, 44, 2},
    };
    for (const FontSpec& f : fonts)
        if (!writeBitmapFont(c.out, c.text, f))
            c.out.fail("font " + f.name + " not written");
}

} // namespace datagen
