/*
 * Holds the fixed table of crops and looks up entries by crop or product number.
 */
#include "tools/datagen/catalogue.h"

namespace datagen {

namespace {

// A row's position is its crop number, and products derive from it, so moving a row renumbers
// both.
const CropInfo kCrops[kCropCount] = {
    {"Apple", false, "apples", "Apples", "Apple juice", 0xD83A2E, 0xE0352B, 0xF2B33D},
    {"Carrot", false, "carrots", "Carrots", "Carrot cake", 0xF08A1C, 0xF28A1E, 0xC98B4E},
    {"Chicken", true, "chickens", "Eggs", "Mayonnaise", 0xF4F1E6, 0xF3E2C0, 0xF7EFA8},
    {"Cow", true, "cows", "Milk", "Cheese", 0x6B4A3A, 0xF7F7F2, 0xF6C945},
    {"Currant", false, "currants", "Currants", "Jam", 0x8E1C3C, 0xB0143C, 0x7A1236},
    {"Fish", true, "fish", "Fish", "Canned fish", 0x3A8FC4, 0x7FB6D6, 0x9AA7B0},
    {"Sheep", true, "sheep", "Wool", "Yarn", 0xEDEAE0, 0xF2EFE6, 0x6C8FD8},
    {"Tomato", false, "tomatoes", "Tomatoes", "Ketchup", 0xE23B2E, 0xE5382C, 0xB3201A},
    {"Wheat", false, "wheat", "Wheat", "Bread", 0xE2BE55, 0xE6C15A, 0xC98A3E},
};

} // namespace

const CropInfo& crop(int type)
{
    // Wraps any number into the table, negatives included: -1 gives 8, Wheat.
    return kCrops[(type % kCropCount + kCropCount) % kCropCount];
}

std::string productName(int product)
{
    const CropInfo& c = cropOfProduct(product);
    // Even products are raw, odd ones processed: 3 is crop 1, odd, so "Carrot cake".
    return product % 2 ? c.processed : c.raw;
}

} // namespace datagen
