// The built tree through the farm's own loaders on the headless engine, run from the game's
// folder: the road network with the truck's own route search, every crop's field (its
// prototype seedling, models, grids and parameters) and machines, the world and the camera.
#include "tests/data/data_reader.h"

#include "game/farm/field/field.h"
#include "game/farm/logistics/road.h"
#include "game/farm/machines/processing_machine.h"
#include "game/farm/machines/production_machine.h"
#include "game/farm/machines/resource_machine.h"
#include "game/farm/view/game_camera.h"
#include "game/farm/view/world.h"
#include "platform/paths/paths.h"
#include "tests/framework/headless_screen.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace datatest;

namespace {

const char* const kCrops[9] = {"Apple", "Carrot", "Chicken", "Cow",  "Currant",
                               "Fish",  "Sheep",  "Tomato",  "Wheat"};
// Parallel to kCrops: 1 for Chicken, Cow, Fish and Sheep, 0 for the others. A new crop has to be
// added at the same index in both.
const int kKinds[9] = {0, 0, 1, 1, 0, 1, 1, 0, 0};

// The loaders use paths relative to the game's folder, so the constructor enters it and the
// destructor returns. mSaved is initialised before the constructor body changes the folder.
class DataGame : public testing::Test {
protected:
    DataGame() : mSaved(std::filesystem::current_path()) { std::filesystem::current_path(gameDir()); }
    ~DataGame() override { std::filesystem::current_path(mSaved); }

    std::filesystem::path mSaved;
    testing_support::HeadlessScreen mScreen{1920, 1200};
};

float distance(const TV_3DVECTOR& a, const glm::vec3& b)
{
    return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z);
}

} // namespace

TEST_F(DataGame, TheTrucksRouteSearchReachesEveryCropAndTheStorehouse)
{
    game::Road road;
    ASSERT_TRUE(road.load());
    ASSERT_GE(road.mWaypoints.size(), 10u);
    // For each crop, the side from which the truck arrives when it comes from the storehouse; the
    // crop-to-crop searches below start from it.
    int arrivedFrom[9];
    for (int crop = 0; crop < 9; ++crop) {
        CTVPath out;
        int direction = 9;
        // Stops 0 to 8 are the crops and 9 is the storehouse. The first argument is the side the
        // truck came from, then start and goal; direction is overwritten with the arrival side.
        ASSERT_TRUE(road.findRoute(9, 9, crop, direction, &out)) << "storehouse to crop " << crop;
        ASSERT_GT(out.GetNodeCount(), 0);
        EXPECT_LT(distance(out.GetNode(out.GetNodeCount() - 1), road.mWaypoints[size_t(crop)].mPosition),
                  0.5f)
            << "the ride ends at the stop of crop " << crop;
        arrivedFrom[crop] = direction;
        CTVPath home;
        int back = direction;
        // The way home starts with the side just arrived from, since the route found can depend on
        // it.
        EXPECT_TRUE(road.findRoute(direction, crop, 9, back, &home))
            << "crop " << crop << " to the storehouse";
        EXPECT_GT(home.GetNodeCount(), 0);
    }
    // Covers the 72 ordered pairs of different crops, as a route one way does not prove the way
    // back.
    for (int a = 0; a < 9; ++a)
        for (int b = 0; b < 9; ++b) {
            if (a == b)
                continue;
            CTVPath path;
            // A copy, because the search writes its result here and arrivedFrom is needed again
            // for the next goal.
            int direction = arrivedFrom[a];
            EXPECT_TRUE(road.findRoute(arrivedFrom[a], a, b, direction, &path))
                << "crop " << a << " to crop " << b;
        }
}

TEST_F(DataGame, EveryCropsFieldAndMachinesLoad)
{
    CTVScene scene;
    for (int c = 0; c < 9; ++c) {
        SCOPED_TRACE(kCrops[c]);
        const std::string dir = std::string("Data\\Scripts\\Pens\\") + kCrops[c] + "\\";
        const auto pen = load(dir + "Pen " + kCrops[c] + ".dat");
        ASSERT_TRUE(pen.has_value());
        const auto& e = pen->sections[0].entries;
        CTVNode* node = scene.CreateNode();
        // Entries 3 to 5 of the pen script are its position, and 17 to 21 name the scripts of the
        // field and the three machines.
        node->SetPosition(toFloat(e[3].value), toFloat(e[4].value), toFloat(e[5].value));
        auto field = std::make_unique<game::Field>();
        // Type and kind are set ahead of load, which gets neither as an argument.
        field->mType = c;
        field->mKind = kKinds[c];
        EXPECT_TRUE(field->load(&scene, node, platform::widen(e[17].value), platform::widen(e[18].value)));
        // plantPlants is tried only when plantAnimals returns false, so one call serves both kinds
        // of crop.
        EXPECT_TRUE(field->plantAnimals() || field->plantPlants()) << "a purchase plants seedlings";
        game::ProcessingMachine processing;
        EXPECT_TRUE(processing.load(&scene, node, platform::widen(e[19].value)));
        game::ProductionMachine production;
        EXPECT_TRUE(production.load(&scene, node, platform::widen(e[20].value)));
        game::ResourceMachine resource;
        EXPECT_TRUE(resource.load(&scene, node, platform::widen(e[21].value)));
    }
    // By now each field and machine has gone out of scope, so none of them outlives the scene
    // objects destroyed here.
    scene.DestroyAllActors();
    scene.DestroyAllMeshes();
}

TEST_F(DataGame, WorldAndCameraLoad)
{
    CTVScene scene;
    // Declared after the scene it points to, so it is destroyed before it.
    game::World world(&scene);
    EXPECT_TRUE(world.load());
    game::TCamera camera;
    EXPECT_TRUE(camera.load());
    scene.DestroyAllActors();
    scene.DestroyAllMeshes();
}
