// The nine crops and their products as the pictures, models and sounds show them.
#pragma once

#include <cstdint>
#include <string>

namespace datagen {

constexpr int kCropCount = 9;
constexpr int kProductCount = 18;

struct CropInfo {
    const char* name; // "Carrot": the game's crop name, also the folder names
    bool animal;
    const char* plural;    // "carrots", on buttons
    const char* raw;       // raw product's name
    const char* processed; // processed product's name
    uint32_t colour;       // the crop's own colour
    uint32_t rawColour, processedColour;
};

const CropInfo& crop(int type);
inline const CropInfo& cropOfProduct(int product)
{
    return crop(product / 2);
}
std::string productName(int product);

} // namespace datagen
