/*
 * Looks for one crop that can still carry the farm, stopping at the first.
 */
#include "game/farm/farm.h"

#include "game/farm/crops/crop.h"

namespace game {

bool Farm::canGoOn(long long cash, long long onItsWay, CropSet alsoOwned) const
{
    const long long funds = cash + onItsWay;
    for (size_t c = 0; c < mCrops.size(); ++c) {
        const Crop* crop = mCrops[c];
        // A price equal to the funds counts as affordable.
        if (crop && (crop->isAvailable() || alsoOwned.test(c)) &&
            (crop->hasSeedlings() || crop->getSeedlingPrice() <= funds))
            return true;
    }
    return false;
}

} // namespace game
