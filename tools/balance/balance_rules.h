// The numbers of the farm's economy as the game reads them from the built data tree: town,
// truck, road, shop, default game and every pen's field and machine files.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace balance {

inline constexpr int kCrops = 9;
inline constexpr int kStorehouseStop = 9;

struct Offer {
    int price = 0;
    int level = 0;
};

struct CropRules {
    std::string name;
    bool plant = true;
    int animationFrames = 0; // plants: key frames of one growth cycle
    int cells = 0;
    int perPurchase = 0;
    int productionMin = 0, productionMax = 0, speedBase = 1;
    int thirstIntervalMin = 4, thirstIntervalMax = 7;
    float thirstSpeed = 0.0f;
    int dyingInterval = 4;
    int seedlingPrice = 0, feedPrice = 0;
    int processingTime = 6;
    int productionDecrease = 0;
    float thirstDecrease = 0.0f;
    int priceRaw = 0, priceProcessed = 0;
    // The crop's boar: seconds between raids (counted while the crop is out of view and planted)
    // and between two meals of a raid, each a seedling.
    int boarAttackMin = 0, boarAttackMax = 0, boarEatDelayMin = 0, boarEatDelayMax = 0;
    Offer crop, processing, production, resource;
    std::array<Offer, 3> pallets;
    // The default game's state of this crop.
    bool startOwned = false;
    int startPallets = 0;
};

struct TruckModel {
    int capacity = 0;
    float speed = 0.0f;
};

// One drivable segment of the road, listed under the side the truck arrived from.
struct RoadSegment {
    int direction = 0, to = 0;
    std::vector<std::array<float, 3>> nodes;
};

struct Waypoint {
    std::array<float, 3> position{};
    std::vector<RoadSegment> segments;
};

struct Rules {
    std::vector<int> goals;
    int orderInterval = 5, availabilityMin = 5, availabilityMax = 10, productsMin = 1;
    int boarBounty = 0;
    std::array<CropRules, kCrops> crops;
    std::vector<TruckModel> trucks;
    std::vector<Offer> truckOffers; // shop items 0 to 3 of the truck page
    std::vector<Waypoint> road;
    int startCash = 0;
};

// Reads the tree below gameDir ("Data/Scripts/..."); the town, shop and default game with the
// scramble key. With `authoredData` (the source tree's data/ folder) the scripts come from there,
// unscrambled, and only the models from the built tree. Nothing on failure, the file named in `error`.
std::optional<Rules> loadRules(const std::filesystem::path& gameDir, const std::string& key,
                               std::string& error, const std::filesystem::path& authoredData = {});

} // namespace balance
