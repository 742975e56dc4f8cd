// Loads image files into textures (PNG, JPEG, TGA, BMP) for 2D drawing and tells their sizes.
// Textures belong to the engine: every factory object sees the same ones, and textures of one
// unchanged file share its decoded image.
#pragma once

#include "platform/engine/tv_types.h"

#include <string>
#include <string_view>
#include <vector>

class CTVTextureFactory {
public:
    // The texture's index (1 or more), or 0 when the file cannot be loaded (logged). The size
    // always comes from the file (the game passes -1, -1); the colour key 0xFFFAFFAC is none,
    // and no other key is applied. Filtering is set for 2D drawing as a whole. With a GL renderer
    // the file is read and its header checked now, and decoded on its first draw (a file whose
    // data then fails is logged and draws nothing): a screen's images load in an instant, and
    // those never shown take no memory.
    int LoadTexture(std::string_view path, const char* name = nullptr, int width = -1, int height = -1,
                    uint32_t colorKey = TV_COLORKEY_NONE, bool linearFilter = true);
    // Decodes the files on a few threads ahead of their LoadTexture, which then takes each image
    // as decoded. A file that fails here is left for LoadTexture to report. Nothing where
    // textures are decoded on their first draw (a GL renderer): LoadTexture only reads them.
    void DecodeAhead(const std::vector<std::string>& paths);
    // Width and height in pixels; all 0 for an unknown index.
    TV_TEXTURE_INFO GetTextureInfo(int texture);
    void DeleteTexture(int texture);
    // Releases every texture (the flag is the game's "everything", always true).
    void DeleteAll(bool everything = true);
};
