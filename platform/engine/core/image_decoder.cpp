/*
 * Turns image bytes, from memory or a file, into an Image with a fresh resource id and four bytes
 * per pixel. Sizes are checked before stb_image allocates for the pixels, and each refusal returns
 * null with its reason in `error`. The file path only adds the reading step and hands its bytes to
 * the same decoder.
 */
#include "platform/engine/core/image_decoder.h"

#include "platform/engine/core/resource_id.h"
#include "platform/paths/paths.h"

#include <stb_image.h>

#include <climits>
#include <cstring>
#include <string>

namespace tv::core {

std::shared_ptr<Image> decodeImage(const unsigned char* bytes, size_t size, std::string& error)
{
    if (size == 0) {
        error = "empty image data";
        return nullptr;
    }
    if (size > static_cast<size_t>(INT_MAX)) {
        error = "image data too large";
        return nullptr;
    }
    int width = 0, height = 0, channels = 0;
    // A few garbled header bytes can ask for gigabytes; no texture of ours comes near this.
    constexpr int kLargest = 8192;
    // When the header cannot be read this check is passed over, and the full decode below fails
    // with the reason. At the limit, 8192 x 8192 x 4 bytes is 256 MiB.
    if (stbi_info_from_memory(bytes, static_cast<int>(size), &width, &height, &channels) &&
        (width > kLargest || height > kLargest)) {
        error = "image of " + std::to_string(width) + " x " + std::to_string(height) + " pixels is too large";
        return nullptr;
    }
    unsigned char* pixels =
        stbi_load_from_memory(bytes, static_cast<int>(size), &width, &height, &channels, 4);
    if (!pixels) {
        const char* reason = stbi_failure_reason();
        error = reason ? reason : "not an image";
        return nullptr;
    }
    auto image = std::make_shared<Image>();
    image->id = newResourceId();
    image->width = width;
    image->height = height;
    // The pixels are copied because stb_image owns its buffer, which has to go back through
    // stbi_image_free.
    image->rgba.assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    stbi_image_free(pixels);
    return image;
}

std::shared_ptr<Image> loadImageFile(std::string_view path, std::string& error)
{
    std::string bytes;
    std::string refusal;
    if (!platform::readWholeFile(path, bytes, &refusal)) {
        error = refusal.empty() ? "cannot be read" : "refused: " + refusal;
        return nullptr;
    }
    return decodeImage(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), error);
}

} // namespace tv::core
