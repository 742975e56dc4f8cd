/*
 * Adds logging around the common crop loading and otherwise leaves a plant crop's behaviour to its
 * base class.
 */
#include "game/farm/crops/plant_crop.h"

#include "framework/debug_log.h"

namespace game {

PlantCrop::~PlantCrop() = default;

bool PlantCrop::load(zelc::file::TCfgFile& save, SoundPlayer* soundPlayer)
{
    std::string crop = name();
    zelc::TDebugLog::instance()->write("<PlantCrop: load()> Crop \"%s\" loading start...", crop.c_str());
    // On failure the closing log line is left out.
    if (!Crop::load(save, soundPlayer))
        return false;
    zelc::TDebugLog::instance()->write("<PlantCrop: load()> ... crop \"%s\" loading end", crop.c_str());
    return true;
}

void PlantCrop::reserved(std::int32_t) {}

} // namespace game
