/*
 * Keeps a table of textures by index in which several indices may share one image, and tells the
 * caller when an image has lost its last index. A count per image address decides that, while the
 * lookup by source holds only weak pointers and so keeps no image alive. Images put ahead are
 * owned separately, outside the count, until they are taken. File bytes waiting for decoding are
 * keyed by image, so indices that share it share them too.
 */
#include "platform/engine/core/texture_store.h"

namespace tv::core {

int TextureStore::add(std::shared_ptr<Image> image, std::string name, std::string source)
{
    int index = mNextIndex++;
    if (image) {
        // Counted per index, not per shared_ptr: copies held elsewhere don't affect when `remove`
        // hands the image back.
        ++mHolders[image.get()];
        if (!source.empty())
            mBySource[source] = image;
    }
    mTextures[index] = {std::move(image), std::move(name), std::move(source)};
    return index;
}

std::shared_ptr<Image> TextureStore::shared(const std::string& source) const
{
    auto found = mBySource.find(source);
    return found == mBySource.end() ? nullptr : found->second.lock();
}

std::shared_ptr<const Image> TextureStore::find(int index) const
{
    auto found = mTextures.find(index);
    return found == mTextures.end() ? nullptr : found->second.image;
}

std::shared_ptr<Image> TextureStore::remove(int index)
{
    auto found = mTextures.find(index);
    if (found == mTextures.end())
        return nullptr;
    Entry entry = std::move(found->second);
    mTextures.erase(found);
    if (!entry.image)
        return nullptr;
    auto holders = mHolders.find(entry.image.get());
    // With two indices on one image, the first removal takes the count from 2 to 1 and returns
    // null; the second reaches 0 and goes on.
    if (holders != mHolders.end() && --holders->second > 0)
        return nullptr;
    mHolders.erase(entry.image.get());
    // The key is a bare address, which a later image could reuse and so inherit these bytes.
    mDeferred.erase(entry.image.get());
    auto source = mBySource.find(entry.source);
    // A later `add` may have put another image under this source; that entry must stay.
    if (source != mBySource.end() && source->second.lock() == entry.image)
        mBySource.erase(source);
    return entry.image;
}

std::vector<std::shared_ptr<Image>> TextureStore::removeAll()
{
    std::vector<std::shared_ptr<Image>> images;
    // Erasing the count succeeds only at an image's first index, so a shared image is listed once.
    for (auto& [index, entry] : mTextures)
        if (entry.image && mHolders.erase(entry.image.get()) > 0)
            images.push_back(std::move(entry.image));
    mTextures.clear();
    mBySource.clear();
    mHolders.clear();
    for (auto& [source, image] : mAhead)
        images.push_back(std::move(image));
    mAhead.clear();
    mDeferred.clear();
    return images;
}

void TextureStore::putAhead(std::string source, std::shared_ptr<Image> image)
{
    if (!source.empty() && image)
        mAhead[std::move(source)] = std::move(image);
}

std::shared_ptr<Image> TextureStore::takeAhead(const std::string& source)
{
    auto found = mAhead.find(source);
    if (found == mAhead.end())
        return nullptr;
    std::shared_ptr<Image> image = std::move(found->second);
    mAhead.erase(found);
    return image;
}

void TextureStore::defer(const Image& image, std::string path, std::string bytes)
{
    mDeferred[&image] = {std::move(path), std::move(bytes)};
}

std::shared_ptr<Image> TextureStore::takeDeferred(int index, std::string& path, std::string& bytes)
{
    auto found = mTextures.find(index);
    if (found == mTextures.end() || !found->second.image)
        return nullptr;
    auto deferred = mDeferred.find(found->second.image.get());
    if (deferred == mDeferred.end())
        return nullptr;
    path = std::move(deferred->second.path);
    bytes = std::move(deferred->second.bytes);
    mDeferred.erase(deferred);
    return found->second.image;
}

} // namespace tv::core
