// Decodes PNG, JPEG, TGA and BMP files (stb_image) into RGBA8 images, top row first.
#pragma once

#include "platform/engine/core/render_data.h"

#include <memory>
#include <string>
#include <string_view>

namespace tv::core {

// Null (with the reason in `error`) when the bytes are not an image stb_image can read.
std::shared_ptr<Image> decodeImage(const unsigned char* bytes, size_t size, std::string& error);

// Reads and decodes an image file through the path layer.
std::shared_ptr<Image> loadImageFile(std::string_view path, std::string& error);

// Whether the bytes begin as a PNG file does.
bool isPng(const std::string& bytes);
// A PNG's image of the size its header gives, with no pixels yet, for decoding when first
// drawn: null (with the reason) where decodeImage would fail on the header or the size, or the
// file is cut short of its end. Other formats tell too little before decoding: decode those.
std::shared_ptr<Image> probePng(const std::string& bytes, std::string& error);

} // namespace tv::core
