// The crops whose field keeps animals (chickens, cows, fish, sheep).
#pragma once

#include "game/farm/crops/crop.h"

#include <cstdint>

namespace game {

class AnimalCrop : public Crop {
public:
    AnimalCrop(CropType type, CropKind kind, CTVScene* scene) : Crop(type, kind, scene) {}
    ~AnimalCrop() override;

    bool load(zelc::file::TCfgFile& save, SoundPlayer* soundPlayer) override;
    // Takes a value and does nothing with it; nothing calls it.
    virtual void reserved(std::int32_t value);
};

} // namespace game
