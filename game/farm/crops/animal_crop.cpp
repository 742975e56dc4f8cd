/*
 * Passes loading straight on to Crop, with no steps of its own for animals.
 */
#include "game/farm/crops/animal_crop.h"

namespace game {

AnimalCrop::~AnimalCrop() = default;

bool AnimalCrop::load(zelc::file::TCfgFile& save, SoundPlayer* soundPlayer)
{
    return Crop::load(save, soundPlayer);
}

void AnimalCrop::reserved(std::int32_t) {}

} // namespace game
