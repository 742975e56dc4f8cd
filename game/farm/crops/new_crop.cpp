/*
 * Builds a crop on the heap from plain catalogue numbers, casting the type unchecked;
 * Farm::loadCrops() stores the result and then loads it.
 */
#include "game/farm/crops/new_crop.h"

#include "game/farm/crops/animal_crop.h"
#include "game/farm/crops/plant_crop.h"

#include <new>

namespace game {

Crop* newCrop(int type, int kind, CTVScene* scene)
{
    if (kind == +CropKind::Plant)
        return new (std::nothrow) PlantCrop(static_cast<CropType>(type), CropKind::Plant, scene);
    if (kind == +CropKind::Animal)
        return new (std::nothrow) AnimalCrop(static_cast<CropType>(type), CropKind::Animal, scene);
    return nullptr;
}

} // namespace game
