#include "platform/engine/core/texture_store.h"

namespace tv::core {

int TextureStore::add(std::shared_ptr<Image> image, std::string name)
{
    int index = mNextIndex++;
    mTextures[index] = {std::move(image), std::move(name)};
    return index;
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
    std::shared_ptr<Image> image = std::move(found->second.image);
    mTextures.erase(found);
    return image;
}

std::vector<std::shared_ptr<Image>> TextureStore::removeAll()
{
    std::vector<std::shared_ptr<Image>> images;
    for (auto& [index, entry] : mTextures)
        images.push_back(std::move(entry.image));
    mTextures.clear();
    return images;
}

} // namespace tv::core
