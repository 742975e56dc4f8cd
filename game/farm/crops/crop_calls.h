// The few crop operations the town, the storehouse and the truck use, kept behind one seam so
// that they need no more of a crop than this; the farm supplies the implementation.
#pragma once

#include <array>
#include <string>

class CTVScene;

namespace zelc::file {
class TCfgFile;
}

namespace game {

class Crop;
class Magazine;
class SoundPlayer;

using CropArray = std::array<Crop*, 9>;

class CropCalls {
public:
    virtual ~CropCalls() = default;

    virtual bool isAvailable(Crop* crop) = 0;
    virtual bool hasProcessingMachine(Crop* crop) = 0;
    virtual bool hasSeedlings(Crop* crop) = 0;
    virtual Magazine* getMagazine(Crop* crop) = 0;
    // The crop's caught boar sits in its box for the truck.
    virtual bool boarWaitingForTruck(Crop* crop) = 0;
    // Puts a waiting boar back on its path, hidden, with its flags and timers cleared.
    virtual void takeBoar(Crop* crop) = 0;
};

// The rest of a crop's life as the farm drives it: creation as a plant or an animal crop,
// loading, saving, the frame update and the animations.
class FarmCropCalls : public CropCalls {
public:
    // A PlantCrop for kind 0, an AnimalCrop for kind 1; null for any other kind.
    virtual Crop* create(int type, int kind, CTVScene* scene) = 0;
    virtual bool load(Crop* crop, zelc::file::TCfgFile& save, SoundPlayer* soundPlayer) = 0;
    // The crop's section text of the saved game.
    virtual std::string sectionText(Crop* crop) = 0;
    virtual void update(Crop* crop, float dt, int ms) = 0;
    virtual float getThirst(Crop* crop) = 0;
    // The crop's boar is attacking or eating.
    virtual bool boarRaiding(Crop* crop) = 0;
    virtual void pauseAnimations(Crop* crop) = 0;
    virtual void resumeAnimations(Crop* crop) = 0;
    virtual void setSelected(Crop* crop, bool selected) = 0;
    virtual void release(Crop* crop) = 0;
    // Deletes the crop made by create.
    virtual void destroy(Crop* crop) = 0;
};

} // namespace game
