// The farm's nine crop slots, indexed by crop type, as the farm, town, storehouse and truck
// hold them; a slot is null until the farm has created its crop.
#pragma once

#include <array>

namespace game {

class Crop;

using CropArray = std::array<Crop*, 9>;

} // namespace game
