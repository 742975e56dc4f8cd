// The built data tree's road, world and camera files, read by the game's own loaders: the
// truck's rides from the storehouse to every crop and back must exist on the real network.
#include "game/farm/crops/crop_catalogue.h"
#include "game/farm/logistics/road.h"
#include "game/farm/support/engine_values.h"
#include "game/farm/view/game_camera.h"
#include "game/farm/view/world.h"
#include "platform/engine/core/scene_state.h"
#include "tests/farm/farm_world.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

class FarmDataFilesTest : public farm_test::FarmWorld {
protected:
    void SetUp() override
    {
        FarmWorld::SetUp();
        // The game's working directory, where "Data\..." lies.
        ASSERT_TRUE(std::filesystem::exists(std::filesystem::path(SORVANE_DATA_DIR) / "Scripts" / "Road.dat"))
            << "build the data tree first (target data)";
        std::filesystem::current_path(SORVANE_GAME_DIR);
    }
};

float distance(const glm::vec3& a, const glm::vec3& b)
{
    return glm::length(a - b);
}

// The route's segments, one per hop, each starting close to where the one before it ends
// (segments end a few metres short of the waypoint their successor starts at).
void expectJoinedSegments(const game::Road& road)
{
    ASSERT_EQ(road.mRoutePaths.size() + 2, road.mRoute.size());
    for (size_t h = 1; h < road.mRoutePaths.size(); ++h) {
        const game::Path& before = *road.mRoutePaths[h - 1];
        const game::Path& after = *road.mRoutePaths[h];
        EXPECT_EQ(before.mTo, after.mFrom);
        glm::vec3 end = game::toVec3(before.mNodes->GetNode(before.mNodes->GetNodeCount() - 1));
        EXPECT_LT(distance(end, game::toVec3(after.mNodes->GetNode(0))), 5.0f)
            << "segment " << before.mFrom << " -> " << before.mTo << " then " << after.mFrom << " -> "
            << after.mTo;
    }
}

} // namespace

TEST_F(FarmDataFilesTest, TheRoadHoldsTheCropsAndTheStorehouseInStopOrder)
{
    game::Road road;
    ASSERT_TRUE(road.load()) << mLog.text();
    ASSERT_GE(road.mWaypoints.size(), 10u);
    for (int stop = 0; stop < game::cropCount; ++stop)
        EXPECT_EQ(road.mWaypoints[stop].mType, game::WaypointType::Crop) << stop;
    EXPECT_EQ(road.mWaypoints[game::StorehouseStop].mType, game::WaypointType::Storehouse);
    for (size_t id = 10; id < road.mWaypoints.size(); ++id)
        EXPECT_EQ(road.mWaypoints[id].mType, game::WaypointType::Crossroad) << id;
    EXPECT_EQ(mLog.text().find("<Road: load()>"), std::string::npos) << mLog.text();
}

TEST_F(FarmDataFilesTest, TheTruckFindsItsWayFromTheStorehouseToEveryCropAndBack)
{
    game::Road road;
    ASSERT_TRUE(road.load()) << mLog.text();
    const glm::vec3 storehouse = road.mWaypoints[game::StorehouseStop].mPosition;

    // As the truck rides: its path grows ride by ride, and it takes the storehouse as the
    // side it came from once it has unloaded there.
    CTVPath path;
    path.AddNode(game::toTV(storehouse));
    int direction = game::StorehouseStop;
    for (int crop = 0; crop < game::cropCount; ++crop) {
        SCOPED_TRACE(testing::Message() << "crop " << crop);
        int before = path.GetNodeCount();
        ASSERT_TRUE(road.findRoute(direction, game::StorehouseStop, crop, direction, &path));
        expectJoinedSegments(road);
        ASSERT_GT(path.GetNodeCount(), before);
        // The ride ends beside the crop's stop and starts at the storehouse.
        const glm::vec3 stop = road.mWaypoints[crop].mPosition;
        EXPECT_LT(distance(game::toVec3(path.GetNode(path.GetNodeCount() - 1)), stop), 15.0f);
        EXPECT_LT(distance(game::toVec3(path.GetNode(before)), storehouse), 15.0f);

        before = path.GetNodeCount();
        ASSERT_TRUE(road.findRoute(direction, crop, game::StorehouseStop, direction, &path));
        expectJoinedSegments(road);
        ASSERT_GT(path.GetNodeCount(), before);
        EXPECT_LT(distance(game::toVec3(path.GetNode(path.GetNodeCount() - 1)), storehouse), 15.0f);
        direction = game::StorehouseStop;
    }
}

TEST_F(FarmDataFilesTest, EveryCropReachesEveryOtherCrop)
{
    game::Road road;
    ASSERT_TRUE(road.load()) << mLog.text();
    for (int from = 0; from < game::cropCount; ++from) {
        // Arrive at `from` the way the truck does, from the storehouse.
        CTVPath path;
        int direction = game::StorehouseStop;
        ASSERT_TRUE(road.findRoute(direction, game::StorehouseStop, from, direction, &path));
        for (int to = 0; to < game::cropCount; ++to) {
            int arrival = direction;
            EXPECT_TRUE(road.findRoute(direction, from, to, arrival, &path)) << from << " -> " << to;
        }
    }
}

TEST_F(FarmDataFilesTest, TheWorldAndTheCameraLoad)
{
    game::World world(mScene);
    ASSERT_TRUE(world.load()) << mLog.text();
    EXPECT_GT(mScene->state().meshes.size() + mScene->state().actors.size(), 0u);

    game::TCamera camera;
    ASSERT_TRUE(camera.load()) << mLog.text();
    EXPECT_EQ(camera.mPath->GetNodeCount(), 3);
    EXPECT_GT(camera.mFlightSpeed, 0.0f);
    EXPECT_GT(camera.mDistanceLimit, 0.0f);
    EXPECT_GT(camera.mZoomStepCount, 0);
}
