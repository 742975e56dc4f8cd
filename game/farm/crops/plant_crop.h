// The crops whose field grows plants (apples, carrots, currants, tomatoes, wheat).
#pragma once

#include "game/farm/crops/crop.h"

#include <cstdint>

namespace game {

class PlantCrop : public Crop {
public:
    PlantCrop(CropType type, CropKind kind, CTVScene* scene) : Crop(type, kind, scene) {}
    ~PlantCrop() override;

    // The crop's load between two log lines naming the crop.
    bool load(zelc::file::TCfgFile& save, SoundPlayer* soundPlayer) override;
    // Takes a value and does nothing with it; nothing calls it.
    virtual void reserved(std::int32_t value);
};

} // namespace game
