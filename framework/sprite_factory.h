// The sprites of a sprite script, one per section in file order, named by their sections;
// owns them.
#pragma once

#include "framework/sprite.h"

#include <string>
#include <vector>

namespace zelc::tv3du {

class TSpriteFactory {
public:
    TSpriteFactory() = default;
    TSpriteFactory(const TSpriteFactory&) = delete;
    TSpriteFactory& operator=(const TSpriteFactory&) = delete;
    ~TSpriteFactory() { clear(); }

    // Appends the script's sprites; a texture that fails empties the factory, earlier loads too.
    bool loadFromScript(const std::wstring& path);
    void clear();
    // The sprite at that index, or null when the index (taken as unsigned) is past the end.
    TSprite* getSprite(int index);

    std::vector<TSprite*> mSprites;
    std::vector<std::string> mNames;
};

} // namespace zelc::tv3du
