// The player's farm while a level is played: the nine crops, the road, the storehouse with its
// truck, and the cash. It forwards thirst, boar raids and order readiness to the interface.
#pragma once

#include "game/farm/crops/crop_array.h"

#include <bitset>
#include <string>
#include <tuple>

class CTVScene;

namespace zelc::file {
class TCfgFile;
}

namespace game {

class EntryWriter;
class InterfaceCalls;
class Road;
class SoundPlayer;
class Storehouse;

class Farm {
public:
    Farm() = default;
    // Frees the object only: unload releases the parts first.
    virtual ~Farm() = default;
    Farm(const Farm&) = delete;
    Farm& operator=(const Farm&) = delete;

    bool load(zelc::file::TCfgFile& save, SoundPlayer* soundPlayer);
    // Appends the farm's sections, then the storehouse's and the truck's.
    void save(EntryWriter& out) const;
    void unload();
    void update(float dt, int ms);
    void pause();
    void resume();
    void selectCrop(int index);
    void resetOrders();
    // The one rule of the cash's bounds: never below 0, never above the largest int. A sum
    // above the top becomes the largest int, or 0 where a rule says so (the test build's key).
    enum class Overflow { Clamp, ToZero };
    static int boundedCash(long long cash, Overflow overflow = Overflow::Clamp);
    void addCash(long long amount, Overflow overflow = Overflow::Clamp);
    // The one rule of whether the farm can go on: some crop it owns, or takes on now
    // (`alsoOwned`, by crop index), holds seedlings or can buy them with `cash` and the money
    // already `onItsWay`. The play screen loses a level that cannot; the shop sells nothing
    // that would leave the farm so.
    using CropSet = std::bitset<std::tuple_size<CropArray>::value>;
    bool canGoOn(long long cash, long long onItsWay = 0, CropSet alsoOwned = {}) const;

    CTVScene* mScene = nullptr;
    InterfaceCalls* mPlayerInterface = nullptr;
    CropArray mCrops{};
    Storehouse* mStorehouse = nullptr;
    Road* mRoad = nullptr;
    int mSelectedCrop = -1;
    int mCash = 0;
    bool mPaused = false;

private:
    bool loadCrops(zelc::file::TCfgFile& save, SoundPlayer* soundPlayer);
    void showReadyBoxes();
};

} // namespace game
