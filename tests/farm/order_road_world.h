// A headless farm for the order's road: nine stand-in crops with real magazines, a recording
// interface, a small road (storehouse 9 between crop 0 east and crop 1 west) and the data files
// of the town, the storehouse and the truck.
#pragma once

#include "framework/cfg_file.h"
#include "game/farm/crops/crop_calls.h"
#include "game/farm/interface_calls.h"
#include "game/farm/logistics/road.h"
#include "game/farm/products/magazine.h"
#include "tests/farm/farm_world.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace farm_test {

struct StandInCrop {
    bool available = false;
    bool processing = false;
    bool seedlings = true;
    bool boarWaiting = false;
    bool boarRaiding = false;
    int boarsTaken = 0;
    float thirst = 0.0f;
    bool loads = true;
    bool selected = false;
    bool paused = false;
    int updates = 0;
    int created = 0;
    int destroyed = 0;
    game::Magazine magazine;
};

class StandInCrops : public game::FarmCropCalls {
public:
    bool isAvailable(game::Crop* crop) override { return of(crop).available; }
    bool hasProcessingMachine(game::Crop* crop) override { return of(crop).processing; }
    bool hasSeedlings(game::Crop* crop) override { return of(crop).seedlings; }
    game::Magazine* getMagazine(game::Crop* crop) override { return &of(crop).magazine; }
    bool boarWaitingForTruck(game::Crop* crop) override { return of(crop).boarWaiting; }
    void takeBoar(game::Crop* crop) override
    {
        of(crop).boarWaiting = false;
        ++of(crop).boarsTaken;
    }
    game::Crop* create(int type, int kind, CTVScene*) override
    {
        if (type < 0 || type >= 9 || kind == failingKind)
            return nullptr;
        ++crops[static_cast<size_t>(type)].created;
        return reinterpret_cast<game::Crop*>(&crops[static_cast<size_t>(type)]);
    }
    bool load(game::Crop* crop, zelc::file::TCfgFile&, game::SoundPlayer*) override { return of(crop).loads; }
    std::string sectionText(game::Crop* crop) override
    {
        return "[Crop " + std::to_string(&of(crop) - crops.data()) + "]\nA=1\n";
    }
    void update(game::Crop* crop, float, int) override { ++of(crop).updates; }
    float getThirst(game::Crop* crop) override { return of(crop).thirst; }
    bool boarRaiding(game::Crop* crop) override { return of(crop).boarRaiding; }
    void pauseAnimations(game::Crop* crop) override { of(crop).paused = true; }
    void resumeAnimations(game::Crop* crop) override { of(crop).paused = false; }
    void setSelected(game::Crop* crop, bool selected) override { of(crop).selected = selected; }
    void release(game::Crop*) override {}
    void destroy(game::Crop* crop) override { ++of(crop).destroyed; }

    int failingKind = -1;

    game::CropArray pointers();
    // Fills `boxes` boxes of the product's palettes, box by box, shown or not.
    void fill(int crop, bool processed, int boxes, bool shown = true);
    // Buys the crop with that many raw palettes (and the processed one with a machine).
    void buy(int crop, int rawPalettes, bool machine = false);

    std::array<StandInCrop, 9> crops;

private:
    static StandInCrop& of(game::Crop* crop) { return *reinterpret_cast<StandInCrop*>(crop); }
};

class RecordingInterface : public game::InterfaceCalls {
public:
    void addOrder(const game::Order& order) override { added.push_back(order); }
    void finishOrder(int uid, int reward) override { finished.emplace_back(uid, reward); }
    int visibleCardCount() const override { return cards; }
    void advanceFoundCard(int uid, float progress, int ms) override { found.push_back({uid, progress, ms}); }
    void advanceVisibleCard(int uid, float progress, int ms) override
    {
        visible.push_back({uid, progress, ms});
    }
    void setVisibleCardAvailable(int uid, int count) override { available.emplace_back(uid, count); }
    void setCropIndicator(int crop, float thirst) override { indicators.emplace_back(crop, thirst); }
    void setBoarRaid(int crop, bool raid) override { raids.emplace_back(crop, raid); }

    struct Progress {
        int uid;
        float progress;
        int ms;
    };
    int cards = 0;
    std::vector<game::Order> added;
    std::vector<std::pair<int, int>> finished;
    std::vector<Progress> found;
    std::vector<Progress> visible;
    std::vector<std::pair<int, int>> available;
    std::vector<std::pair<int, float>> indicators;
    std::vector<std::pair<int, bool>> raids;
};

class OrderRoadWorld : public FarmWorld {
protected:
    // Ten waypoints; 9 at the origin, crop 0 at (10, 0, 0), crop 1 at (-10, 0, 0), each joined
    // to the storehouse both ways by four-node segments; the other crops have no road.
    void buildRoad(game::Road& road);
    // "Town.dat" scrambled, from its entries in order.
    void writeTownData(const std::vector<int>& goals, int interval, int availabilityMin, int availabilityMax,
                       int productsMin, const std::array<int, 18>& prices, int boarPrice);
    std::string townDataText(const std::vector<int>& goals, int interval, int availabilityMin,
                             int availabilityMax, int productsMin, const std::array<int, 18>& prices,
                             int boarPrice);
    void writeScrambled(const std::string& relative, const std::string& text);
    // "Storehouse.dat" and "Truck.dat" with box models; capacities and speeds per model.
    void writeStorehouseData();
    void writeTruckData(const std::vector<int>& capacities, const std::vector<float>& speeds);
    // A saved game parsed from its text.
    static zelc::file::TCfgFile saveFrom(const std::string& text);
    // A fresh truck's saved section: upgrade 0, no orders, at the storehouse.
    static std::string idleTruckSection(int upgrade = 0);

    StandInCrops mCrops;
    RecordingInterface mInterface;
};

} // namespace farm_test
