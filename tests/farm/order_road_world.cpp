/*
 * Builds the small world the order and road tests run in: crops without a scene, a road with a
 * storehouse between two crops, and the data and save texts that storehouse, town and truck load.
 * Crop state is set directly in the fields instead of being played through, so a test can start
 * from any stock or planting. Road waypoints, truck save and crop numbers fit together: waypoints
 * 0 and 1 are crops, 9 is the storehouse, and an idle truck stands at 9.
 */
#include "tests/farm/order_road_world.h"

#include "framework/scramble_key.h"
#include "game/farm/crops/crop_catalogue.h"
#include "game/farm/crops/new_crop.h"
#include "game/farm/support/engine_values.h"

namespace farm_test {

using game::Road;
using game::Waypoint;
using game::WaypointType;

// Each crop gets one grid with a single cell. Its empty count of 0 makes the field count as
// planted although no seedling object exists.
FarmCrops::FarmCrops()
{
    for (int i = 0; i < game::cropCount; ++i) {
        crops[static_cast<size_t>(i)].reset(
            game::newCrop(i, game::cropKinds[static_cast<size_t>(i)], nullptr));
        game::Field& field = crops[static_cast<size_t>(i)]->mField;
        field.addGrid(1, 1, glm::vec3(0.0f), glm::vec3(1.0f), glm::vec3(0.0f), true);
        field.mGrids.back()->mEmptyCount = 0;
    }
}

// The pointers stay owned by this object, which has to outlive whatever receives them.
game::CropArray FarmCrops::pointers()
{
    game::CropArray result{};
    for (size_t i = 0; i < crops.size(); ++i)
        result[i] = crops[i].get();
    return result;
}

// Fills boxes that are still empty, in palette order, whether or not their palette is available.
// With four boxes to a palette, 6 boxes fill the first palette and half of the second. If there is
// too little room the rest is dropped silently, and a negative number never meets the stop at 0,
// so it fills everything.
void fillBoxes(game::Magazine& palettes, bool processed, int boxes, bool shown)
{
    std::vector<game::CargoBox*> order;
    if (processed) {
        for (game::CargoBox& box : palettes.mProcessedPalette.mBoxes)
            order.push_back(&box);
    } else {
        for (game::CargoPalette& palette : palettes.mPalettes)
            for (game::CargoBox& box : palette.mBoxes)
                order.push_back(&box);
    }
    for (game::CargoBox* box : order) {
        if (boxes == 0)
            break;
        if (!box->mEmpty)
            continue;
        box->mEmpty = false;
        box->mAvailable = shown;
        --boxes;
    }
}

// Sets all three raw palettes, not just the new ones: a later call with a smaller number takes
// palettes away again. The processed palette is available exactly when the machine is installed.
void FarmCrops::buy(int crop, int rawPalettes, bool machine)
{
    game::Crop& c = (*this)[crop];
    c.mAvailable = true;
    c.mProcessingMachine.mInstalled = machine;
    for (int p = 0; p < 3; ++p)
        c.mMagazine.mPalettes[static_cast<size_t>(p)].mAvailable = p < rawPalettes;
    c.mMagazine.mProcessedPalette.mAvailable = machine;
}

// Only the count of empty cells changes, between none and all of them; the cells themselves are
// not touched.
void FarmCrops::setSeedlings(int crop, bool seedlings)
{
    game::Field::Grid& grid = *(*this)[crop].mField.mGrids.front();
    grid.mEmptyCount = seedlings ? 0 : grid.cellCount();
}

void FarmCrops::boxBoar(int crop)
{
    (*this)[crop].mBoar.mWaitingForTruck = true;
}

namespace {

// Lays four evenly spaced nodes, both ends included. From the storehouse to the east crop x runs
// 0, 3.33, 6.67, 10. The direction is the waypoint the truck came from before this segment.
game::Path segment(int from, int to, int direction, glm::vec3 a, glm::vec3 b)
{
    game::Path path(from, to, direction);
    path.mNodes = std::make_unique<CTVPath>();
    for (int k = 0; k < 4; ++k)
        path.mNodes->AddNode(game::toTV(a + (b - a) * (static_cast<float>(k) / 3.0f)));
    return path;
}

} // namespace

void OrderRoadWorld::buildRoad(Road& road)
{
    road.mWaypoints.clear();
    // Ids equal the indices in mWaypoints, which the lookups below depend on. Waypoints 2 to 8
    // keep these spread positions and get no paths.
    for (int id = 0; id < 10; ++id) {
        Waypoint waypoint;
        waypoint.mId = id;
        waypoint.mType = id == 9 ? WaypointType::Storehouse : WaypointType::Crop;
        waypoint.mPosition = glm::vec3(0.0f, 0.0f, 50.0f + static_cast<float>(id));
        road.mWaypoints.push_back(std::move(waypoint));
    }
    const glm::vec3 storehouse(0.0f), east(10.0f, 0.0f, 0.0f), west(-10.0f, 0.0f, 0.0f);
    road.mWaypoints[9].mPosition = storehouse;
    road.mWaypoints[0].mPosition = east;
    road.mWaypoints[1].mPosition = west;
    // Whichever side the truck came from, the storehouse leads to both crops.
    for (int from : {9, 0, 1}) {
        int d = road.mWaypoints[9].addDirection(from);
        road.mWaypoints[9].mDirections[static_cast<size_t>(d)].mPaths.push_back(
            segment(9, 0, from, storehouse, east));
        road.mWaypoints[9].mDirections[static_cast<size_t>(d)].mPaths.push_back(
            segment(9, 1, from, storehouse, west));
    }
    // A crop is entered only from the storehouse and leads only back to it, so a trip between the
    // two crops passes through 9.
    for (int crop : {0, 1}) {
        Waypoint& waypoint = road.mWaypoints[static_cast<size_t>(crop)];
        int d = waypoint.addDirection(9);
        waypoint.mDirections[static_cast<size_t>(d)].mPaths.push_back(
            segment(crop, 9, 9, waypoint.mPosition, storehouse));
    }
    // Both search arrays need one element per waypoint, so they are sized after the list is
    // complete.
    road.mPredecessors.assign(road.mWaypoints.size(), -1);
    road.mMarks.assign(road.mWaypoints.size(), Road::markOpen);
}

// Each list repeats a single key, so its values are told apart by order alone. The goals are
// preceded by their number; the prices are not, as there are always 18.
std::string OrderRoadWorld::townDataText(const std::vector<int>& goals, int interval, int availabilityMin,
                                         int availabilityMax, int productsMin,
                                         const std::array<int, 18>& prices, int boarPrice)
{
    std::string text = "[Town]\nGoals=" + std::to_string(goals.size()) + "\n";
    for (int goal : goals)
        text += "Goal=" + std::to_string(goal) + "\n";
    text += "Interval=" + std::to_string(interval) + "\n";
    text += "Min=" + std::to_string(availabilityMin) + "\n";
    text += "Max=" + std::to_string(availabilityMax) + "\n";
    text += "Products min=" + std::to_string(productsMin) + "\n";
    text += "Reserved=4\n";
    for (int price : prices)
        text += "Price=" + std::to_string(price) + "\n";
    text += "Boar=" + std::to_string(boarPrice) + "\n";
    return text;
}

void OrderRoadWorld::writeTownData(const std::vector<int>& goals, int interval, int availabilityMin,
                                   int availabilityMax, int productsMin, const std::array<int, 18>& prices,
                                   int boarPrice)
{
    writeScrambled("Data/Scripts/Town.dat", townDataText(goals, interval, availabilityMin, availabilityMax,
                                                         productsMin, prices, boarPrice));
}

// The scrambled text is as long as the plain one, so the buffer is sized up front.
void OrderRoadWorld::writeScrambled(const std::string& relative, const std::string& text)
{
    std::string bytes(text.size(), '\0');
    zelc::file::TCfgFile::scramble(bytes.data(), text.size(), std::string(zelc::file::kScrambleKey),
                                   text.data());
    writeFile(relative, bytes);
}

void OrderRoadWorld::writeStorehouseData()
{
    std::string model = writeModel("Models/Storehouse.tvm", {2.0f, 2.0f, 2.0f});
    writeFile("Data/Scripts/Storehouse.dat",
              "[Storehouse]\nModel=" + model + "\nPx=1\nPy=0\nPz=2\nRx=0\nRy=1\nRz=0\nSx=1\nSy=1\nSz=1\n");
}

// The model count comes from the capacities, one model file each, and the speeds have a count of
// their own, so the two lists may differ in length.
void OrderRoadWorld::writeTruckData(const std::vector<int>& capacities, const std::vector<float>& speeds)
{
    std::string text = "[Truck]\nModels=" + std::to_string(capacities.size()) + "\n";
    for (size_t i = 0; i < capacities.size(); ++i) {
        std::string model = writeModel("Models/Truck" + std::to_string(i) + ".tva", {1.0f, 1.0f, 2.0f, 1.0f});
        text += "Model=" + model + "\nCapacity=" + std::to_string(capacities[i]) + "\nValue=7\n";
    }
    text += "Speeds=" + std::to_string(speeds.size()) + "\n";
    for (float speed : speeds)
        text += "Speed=" + std::to_string(speed) + "\n";
    text += "Px=0\nPy=0\nPz=0\nRx=0\nRy=0\nRz=0\nSx=1\nSy=1\nSz=1\n";
    writeFile("Data/Scripts/Truck.dat", text);
}

zelc::file::TCfgFile OrderRoadWorld::saveFrom(const std::string& text)
{
    zelc::file::TCfgFile file;
    zelc::file::TCfgFile::parse(text, file.mSections);
    return file;
}

// Describes a truck at rest: no orders, nothing loaded, and stop, direction and destination all 9.
// The blank line at the end lets another section follow directly, as the order test does with the
// town.
std::string OrderRoadWorld::idleTruckSection(int upgrade)
{
    return "[Truck]\nUpgrade=" + std::to_string(upgrade) +
           "\nOrders num=0\nState=0\nRiding for order=-1\nCurrent crop=-1\nCurr boxes loaded=0\n"
           "Total boxes loaded=0\nCan take boars=no\nBoars loaded=0\nRoad path nodes=0\nCurrent path node=0\n"
           "Direction=9\nCurrent stop=9\nDestination stop=9\nLoading time elapsed=0\n"
           "Unloading time elapsed=0\nPrev upgrade=0\n\n";
}

} // namespace farm_test
