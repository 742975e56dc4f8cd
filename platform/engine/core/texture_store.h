// The engine's textures by index (from 1): loaded images with their names, as the texture
// factory and 2D drawing use them. Indices loaded from one file share its decoded image.
#pragma once

#include "platform/engine/core/render_data.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace tv::core {

class TextureStore {
public:
    // The new texture's index. `source` names the file the image was decoded from (empty: none),
    // so that a later load of the same file can take the image from `shared`.
    int add(std::shared_ptr<Image> image, std::string name, std::string source = {});
    // The image some index holds that was decoded from `source`; null when none does.
    std::shared_ptr<Image> shared(const std::string& source) const;
    std::shared_ptr<const Image> find(int index) const;
    // The image that went when no other index still holds it, for the renderer to forget; null
    // when another index holds it or the index was unknown.
    std::shared_ptr<Image> remove(int index);
    // Every image once, also those put ahead and never loaded (the renderer may hold them).
    std::vector<std::shared_ptr<Image>> removeAll();
    // An image decoded from `source` before it is loaded; `takeAhead` hands it over once.
    void putAhead(std::string source, std::shared_ptr<Image> image);
    std::shared_ptr<Image> takeAhead(const std::string& source);
    bool hasAhead(const std::string& source) const { return mAhead.count(source) > 0; }
    // An image given without its pixels: the file's bytes wait here until `takeDeferred`.
    void defer(const Image& image, std::string path, std::string bytes);
    // The image of `index` that waits for its pixels, with its file's path and bytes, handed
    // over once; null when it has its pixels or the index is unknown.
    std::shared_ptr<Image> takeDeferred(int index, std::string& path, std::string& bytes);
    // Indices held.
    size_t size() const { return mTextures.size(); }

private:
    struct Entry {
        std::shared_ptr<Image> image;
        std::string name;
        std::string source;
    };
    std::map<int, Entry> mTextures;
    std::unordered_map<std::string, std::weak_ptr<Image>> mBySource;
    std::unordered_map<const Image*, int> mHolders;
    std::unordered_map<std::string, std::shared_ptr<Image>> mAhead;
    struct Deferred {
        std::string path;
        std::string bytes;
    };
    std::unordered_map<const Image*, Deferred> mDeferred;
    int mNextIndex = 1;
};

} // namespace tv::core
