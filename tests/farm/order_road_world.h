// A headless farm for the order's road: nine real crops not loaded from pens, a recording
// interface, a small road (storehouse 9 between crop 0 east and crop 1 west) and the data files
// of the town, the storehouse and the truck.
#pragma once

#include "framework/cfg_file.h"
#include "game/farm/crops/crop.h"
#include "game/farm/crops/crop_array.h"
#include "game/farm/interface_calls.h"
#include "game/farm/logistics/road.h"
#include "game/farm/products/magazine.h"
#include "tests/farm/crop_world.h"

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace farm_test {

// Fills `boxes` boxes of the product's palettes, box by box, shown or not.
void fillBoxes(game::Magazine& magazine, bool processed, int boxes, bool shown = true);

// The farm's nine real crops as the town, the storehouse and the truck see them, made as the
// farm makes them but not loaded from a pen: each has a one-cell field holding a seedling, and
// the test buys them, fills their boxes and boxes their boars.
class FarmCrops {
public:
    FarmCrops();

    game::Crop& operator[](int crop) { return *crops[static_cast<size_t>(crop)]; }
    game::Magazine& magazine(int crop) { return (*this)[crop].mMagazine; }
    game::CropArray pointers();
    void fill(int crop, bool processed, int boxes, bool shown = true)
    {
        fillBoxes(magazine(crop), processed, boxes, shown);
    }
    // Buys the crop with that many raw palettes (and the processed one with a machine).
    void buy(int crop, int rawPalettes, bool machine = false);
    // Whether the crop's one cell holds a seedling.
    void setSeedlings(int crop, bool seedlings);
    // The crop's boar sits in its box for the truck.
    void boxBoar(int crop);

    std::array<std::unique_ptr<game::Crop>, 9> crops;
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

class OrderRoadWorld : public CropWorld {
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

    FarmCrops mCrops;
    RecordingInterface mInterface;
};

} // namespace farm_test
