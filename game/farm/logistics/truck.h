// The truck: fetches the boxes of ready orders from the crops' palettes along the road, brings
// them to the storehouse and unloads them, and takes caught boars away on the way.
#pragma once

#include "game/farm/crops/crop_array.h"
#include "game/farm/logistics/order.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CTVActor;
class CTVPath;
class CTVScene;

namespace zelc::file {
class TCfgFile;
}

namespace game {

class EntryWriter;
class Magazine;
class Road;

// One upgrade level's model.
struct TruckModel {
    CTVActor* mActor = nullptr;
    int mCapacity = 0;
    int mValue = 0;
};

// Saved as "State="; 4 is not used.
enum class TruckState : int32_t {
    Idle = 0,
    RidingToCrop = 1,
    Loading = 2,
    RidingToStorehouse = 3,
    Unloading = 5,
    LoadingBoar = 6,
};

class Truck {
public:
    static constexpr int loadingStepMs = 250;
    static constexpr size_t maxModels = 5;

    Truck();
    ~Truck();
    Truck(const Truck&) = delete;
    Truck& operator=(const Truck&) = delete;

    // Reads "Truck.dat", then the saved game's "Truck" section.
    bool load(CTVScene* scene, Road* road, zelc::file::TCfgFile& save, const CropArray& crops);
    // Appends the "[Truck]" section.
    void save(EntryWriter& out) const;
    void update(int ms);
    void takePathTo(int dir_, int curr_, int where_);
    // Whether the ride has ended; a truck past its last node is put back on it.
    bool clampPathPosition();
    void removeOrder(const Order& order);
    void reset();
    void upgrade();
    void takeBoar(int crop);
    // The boars brought back since the last unloading, once it has ended: they leave the truck
    // (for the town's bounty); 0 while none can be handed over.
    int collectBoars();

    // The shown model's actor, or null before the models are loaded.
    CTVActor* currentActor() const;
    int currentCapacity() const;
    float currentSpeed() const;

    Road* mRoad = nullptr;
    CropArray mCrops{};
    std::vector<TruckModel> mModels;
    std::vector<float> mSpeeds;
    float mAnimationSpeed = 2.0f;
    int mUpgrade = 0;
    OrderList mOrders;
    TruckState mState = TruckState::Idle;
    int mServedOrder = -1;
    bool mAbort = false;
    int mCurrentCrop = -1;
    int mTotalBoxesLoaded = 0;
    int mCurrBoxesLoaded = 0;
    bool mCanTakeBoars = false;
    int mBoarsLoaded = 0;
    std::unique_ptr<CTVPath> mPath;
    int mDirection = StorehouseStop;
    int mCurrentStop = StorehouseStop;
    int mDestinationStop = StorehouseStop;
    int mLoadingTime = 0;
    int mUnloadingTime = 0;
    float mSavedPathPosition = 0.0f;
    int mPrevUpgrade = 0;

private:
    bool loadModels(CTVScene* scene);
    bool loadSavedSection(zelc::file::TCfgFile& save);
    bool rideEnded();
    void stopDriving();
    void updateIdle();
    void updateLoading(int ms);
    bool boarWaitsAt(int crop) const;
    // Sets off for (or starts loading) the first caught boar when there is room; false when
    // none waits or the truck is full.
    bool fetchWaitingBoar();
    void arriveAtStorehouse();
    Order* servedOrder();
    Crop* cropAt(int crop) const;
    Magazine* magazineOf(int crop);
};

} // namespace game
