// The crop seam served by the real crops: each call forwards to the crop's own operation, and
// the truck's taking of a boar resets the crop's boar.
#pragma once

#include "game/farm/crops/crop_calls.h"

namespace game {

class GameCropCalls : public FarmCropCalls {
public:
    bool isAvailable(Crop* crop) override;
    bool hasProcessingMachine(Crop* crop) override;
    bool hasSeedlings(Crop* crop) override;
    Magazine* getMagazine(Crop* crop) override;
    bool boarWaitingForTruck(Crop* crop) override;
    void takeBoar(Crop* crop) override;

    Crop* create(int type, int kind, CTVScene* scene) override;
    bool load(Crop* crop, zelc::file::TCfgFile& save, SoundPlayer* soundPlayer) override;
    std::string sectionText(Crop* crop) override;
    void update(Crop* crop, float dt, int ms) override;
    float getThirst(Crop* crop) override;
    bool boarRaiding(Crop* crop) override;
    void pauseAnimations(Crop* crop) override;
    void resumeAnimations(Crop* crop) override;
    void setSelected(Crop* crop, bool selected) override;
    void release(Crop* crop) override;
    void destroy(Crop* crop) override;
};

} // namespace game
