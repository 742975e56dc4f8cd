/*
 * Both ways in run the same header check before anything else: one then decodes the pixels at
 * once, the other only reads the size and looks for the file's end, leaving `rgba` empty. Loading
 * from a path just reads the bytes and hands them to the decoder. Every image made here gets a
 * fresh resource id, and failures return null with `error` set.
 */
#include "platform/engine/core/image_decoder.h"

#include "platform/engine/core/resource_id.h"
#include "platform/paths/paths.h"

#include <stb_image.h>

#include <climits>
#include <cstring>
#include <string>

namespace tv::core {

namespace {

// Whether the bytes' header may be decoded: not empty, not huge, and a sane size where stb_image
// can read one. `width` and `height` are the header's (0 when it cannot be read).
bool checkHeader(const unsigned char* bytes, size_t size, int& width, int& height, std::string& error)
{
    if (size == 0) {
        error = "empty image data";
        return false;
    }
    // stb_image takes the length as an int, so this bound keeps the casts here and in decodeImage
    // from changing the value.
    if (size > static_cast<size_t>(INT_MAX)) {
        error = "image data too large";
        return false;
    }
    int channels = 0;
    width = height = 0;
    // A few garbled header bytes can ask for gigabytes; no texture of ours comes near this.
    constexpr int kLargest = 8192;
    // An unreadable header still passes: decodeImage then gets the reason from stb_image's own
    // loader, and probePng turns the zero size away.
    if (stbi_info_from_memory(bytes, static_cast<int>(size), &width, &height, &channels) &&
        (width > kLargest || height > kLargest)) {
        error = "image of " + std::to_string(width) + " x " + std::to_string(height) + " pixels is too large";
        return false;
    }
    return true;
}

} // namespace

std::shared_ptr<Image> decodeImage(const unsigned char* bytes, size_t size, std::string& error)
{
    int width = 0, height = 0, channels = 0;
    if (!checkHeader(bytes, size, width, height, error))
        return nullptr;
    // The final 4 makes stb_image expand every format to RGBA, while `channels` receives the
    // file's own count.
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
    // The buffer belongs to stb_image, so it is copied before being freed; a 2 x 3 image takes 24
    // bytes.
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

bool isPng(const std::string& bytes)
{
    static const char kSignature[] = "\x89PNG\r\n\x1a\n";
    // Input shorter than eight bytes compares unequal, so it needs no length check.
    return bytes.compare(0, 8, kSignature, 8) == 0;
}

std::shared_ptr<Image> probePng(const std::string& bytes, std::string& error)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    int width = 0, height = 0;
    if (!checkHeader(data, bytes.size(), width, height, error))
        return nullptr;
    if (!isPng(bytes) || width <= 0 || height <= 0) {
        error = "not a PNG file";
        return nullptr;
    }
    // The last chunk, IEND, is always these twelve bytes.
    static const char kEnd[] = "\0\0\0\0IEND\xae\x42\x60\x82";
    // The size test must come first, since `size() - 12` would wrap around on shorter input. The
    // explicit count of 12 keeps the zero bytes in `kEnd` from ending the comparison.
    if (bytes.size() < 8 + 12 || bytes.compare(bytes.size() - 12, 12, kEnd, 12) != 0) {
        error = "PNG file cut short";
        return nullptr;
    }
    auto image = std::make_shared<Image>();
    image->id = newResourceId();
    image->width = width;
    image->height = height;
    return image;
}

} // namespace tv::core
