// Counting an ordered product's boxes in a crop's magazine: the processed palette for an odd
// product type, the three raw palettes otherwise.
#pragma once

#include "game/farm/products/magazine.h"

namespace game {

// A box the truck can take: filled and shown.
inline bool boxIsReady(const CargoBox& box)
{
    return !box.mEmpty && box.mAvailable;
}

// Filled boxes of the product's palettes; only shown ones when onlyShown is set.
inline int countProductBoxes(const Magazine& magazine, bool processed, bool onlyShown)
{
    int count = 0;
    auto countPalette = [&](const CargoPalette& palette) {
        for (const CargoBox& box : palette.mBoxes) {
            if (!box.mEmpty && (box.mAvailable || !onlyShown))
                ++count;
        }
    };
    if (processed) {
        countPalette(magazine.mProcessedPalette);
    } else {
        for (const CargoPalette& palette : magazine.mPalettes)
            countPalette(palette);
    }
    return count;
}

} // namespace game
