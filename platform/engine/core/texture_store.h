// The engine's textures by index (from 1): loaded images with their names, as the texture
// factory and 2D drawing use them.
#pragma once

#include "platform/engine/core/render_data.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tv::core {

class TextureStore {
public:
    // The new texture's index.
    int add(std::shared_ptr<Image> image, std::string name);
    std::shared_ptr<const Image> find(int index) const;
    // The image that went, for the renderer to forget; null when the index was unknown.
    std::shared_ptr<Image> remove(int index);
    std::vector<std::shared_ptr<Image>> removeAll();

private:
    struct Entry {
        std::shared_ptr<Image> image;
        std::string name;
    };
    std::map<int, Entry> mTextures;
    int mNextIndex = 1;
};

} // namespace tv::core
