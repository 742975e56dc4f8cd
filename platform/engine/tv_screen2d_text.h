// Plain 2D text from a system font rasterised into a texture (DejaVu Sans when the face asked
// for is not installed), drawn like the other 2D drawing.
#pragma once

#include <cstdint>

class CTVScreen2DText {
public:
    // Rasterises the face at `size` pixels; returns the font's index (0 for the first font),
    // or -1 when no font file can be read at all. Underline is not drawn.
    int CreateFont(const char* name, const char* face, int size, bool bold = false, bool underline = false,
                   bool italic = false);
    // Draws UTF-8 text with its top left corner at (x, y) pixels in an ARGB colour.
    void NormalFont_DrawText(const char* text, float x, float y, uint32_t color, int font = 0);
};
