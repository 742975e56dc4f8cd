#include "game/farm/farm.h"
#include "game/farm/logistics/road.h"
#include "game/farm/logistics/storehouse.h"
#include "game/farm/logistics/truck.h"
#include "tests/farm/order_road_world.h"
#include "tests/farm/road_network_file.h"

#include <gtest/gtest.h>

using game::Farm;
using game::Order;
using game::OrderState;
using game::TruckState;

namespace {

const std::string savedStorehouse = "[Storehouse]\nOrders num=0\n\n";

class FarmTest : public farm_test::OrderRoadWorld {
protected:
    void SetUp() override
    {
        OrderRoadWorld::SetUp();
        // Crops 0 and 1 are joined to the storehouse; the rest have no road.
        std::vector<farm_test::WaypointPlan> waypoints(10);
        for (int i = 0; i < 9; ++i) {
            waypoints[static_cast<size_t>(i)].type = "Crop";
            waypoints[static_cast<size_t>(i)].position = glm::vec3(0.0f, 0.0f, 50.0f + static_cast<float>(i));
        }
        waypoints[9].type = "Storehouse";
        waypoints[0].position = glm::vec3(10.0f, 0.0f, 0.0f);
        auto line = [](glm::vec3 a, glm::vec3 b) {
            std::vector<glm::vec3> nodes;
            for (int k = 0; k < 4; ++k)
                nodes.push_back(a + (b - a) * (static_cast<float>(k) / 3.0f));
            return nodes;
        };
        waypoints[9].segments = {{9, 9, 0, line(glm::vec3(0.0f), waypoints[0].position)}};
        waypoints[0].segments = {{9, 0, 9, line(waypoints[0].position, glm::vec3(0.0f))}};
        farm_test::writeRoadFile(mDir.path(), farm_test::roadText(farm_test::roadEntries(waypoints)));
        writeStorehouseData();
        writeTruckData({6}, {10.0f});
        mFarm.mScene = mScene;
        mFarm.mPlayerInterface = &mInterface;
        mFarm.mCropCalls = &mCrops;
    }

    void TearDown() override
    {
        mFarm.unload();
        OrderRoadWorld::TearDown();
    }

    bool load(const std::string& text)
    {
        zelc::file::TCfgFile save = saveFrom(text);
        return mFarm.load(save, nullptr);
    }

    Farm mFarm;
};

TEST_F(FarmTest, WithoutAFarmSectionNoCropIsCreated)
{
    EXPECT_FALSE(load(savedStorehouse + idleTruckSection()));
    EXPECT_NE(mLog.text().find("<Farm: load()> Unable to find \"Farm\" section"), std::string::npos);
    EXPECT_EQ(mCrops.crops[0].created, 0);
}

TEST_F(FarmTest, LoadsCropsRoadStorehouseAndTruck)
{
    ASSERT_TRUE(load("[Farm]\nCash=1234\n\n" + savedStorehouse + idleTruckSection()));
    EXPECT_EQ(mFarm.mCash, 1234);
    for (const farm_test::StandInCrop& crop : mCrops.crops)
        EXPECT_EQ(crop.created, 1);
    EXPECT_NE(mLog.text().find("<Farm: load()> Loading player's crop \"Wheat\" SUCCESSFUL"),
              std::string::npos);
    EXPECT_NE(mLog.text().find("<CFarm: load()> Loading storehouse data SUCCESSFUL"), std::string::npos);
    ASSERT_NE(mFarm.mStorehouse, nullptr);
    ASSERT_NE(mFarm.mStorehouse->mTruck, nullptr);
    ASSERT_NE(mFarm.mRoad, nullptr);
    EXPECT_EQ(mFarm.mRoad->mWaypoints.size(), 10u);

    std::string text = "old";
    mFarm.save(text);
    std::string expected = "[Farm]\nCash=1234\n\n";
    for (int i = 0; i < 9; ++i)
        expected += "[Crop " + std::to_string(i) + "]\nA=1\n\n";
    EXPECT_EQ(text.rfind(expected + savedStorehouse + "[Truck]\nUpgrade=0\n", 0), 0u) << text;

    mFarm.unload();
    EXPECT_EQ(mFarm.mStorehouse, nullptr);
    EXPECT_EQ(mFarm.mRoad, nullptr);
    EXPECT_EQ(mFarm.mCrops[8], nullptr);
    EXPECT_EQ(mCrops.crops[8].destroyed, 1);
}

TEST_F(FarmTest, FailuresNameTheCropOrThePart)
{
    const std::string save = "[Farm]\nCash=5\n\n" + savedStorehouse + idleTruckSection();
    mCrops.crops[4].loads = false;
    EXPECT_FALSE(load(save));
    EXPECT_NE(mLog.text().find("<Farm: load()> Loading player's crop \"Currant\" FAILED"), std::string::npos);
    EXPECT_EQ(mCrops.crops[5].created, 0);
    mFarm.unload();

    mCrops.crops[4].loads = true;
    mCrops.failingKind = 1;
    EXPECT_FALSE(load(save));
    EXPECT_NE(mLog.text().find("<Farm: load()> Creating player's crop \"Chicken\" FAILED"),
              std::string::npos);
    mFarm.unload();

    mCrops.failingKind = -1;
    std::filesystem::remove(mDir.path() / "Data/Scripts/Road.dat");
    EXPECT_FALSE(load(save));
    EXPECT_NE(mLog.text().find("<Farm: load()> Loading road data FAILED"), std::string::npos);
    EXPECT_EQ(mFarm.mStorehouse, nullptr);
}

TEST_F(FarmTest, NoTruckSectionFailsTheStorehouse)
{
    EXPECT_FALSE(load("[Farm]\nCash=5\n\n" + savedStorehouse));
    EXPECT_NE(mLog.text().find("<CFarm: load()> Loading storehouse data FAILED"), std::string::npos);
}

TEST_F(FarmTest, UpdateFeedsTheInterfaceAndCountsReadyBoxes)
{
    ASSERT_TRUE(load("[Farm]\nCash=0\n\n" + savedStorehouse + idleTruckSection()));
    mCrops.buy(0, 1);
    mCrops.buy(2, 1);
    mCrops.crops[2].thirst = 0.5f;
    mCrops.crops[2].boarRaiding = true;
    // Four filled boxes, none shown: the card counts them, the order stays Waiting.
    mCrops.fill(0, false, 4, false);
    Order order;
    order.mUid = 3;
    order.mProductType = 0;
    order.mProductsToCollect = 5;
    order.mAvailabilityTime = 30;
    Order loading = order;
    loading.mUid = 4;
    loading.mProductType = 4;
    loading.mProductsToCollect = 2;
    loading.mProductsCollected = 2;
    loading.mState = OrderState::PickedUp;
    mFarm.mStorehouse->mOrders = {order, loading};

    mFarm.update(0.016f, 16);
    EXPECT_EQ(mCrops.crops[0].updates, 1);
    EXPECT_EQ(mCrops.crops[1].updates, 0);
    EXPECT_EQ(mInterface.indicators, (std::vector<std::pair<int, float>>{{0, 0.0f}, {2, 0.5f}}));
    EXPECT_EQ(mInterface.raids, (std::vector<std::pair<int, bool>>{{0, false}, {2, true}}));
    EXPECT_EQ(mInterface.available, (std::vector<std::pair<int, int>>{{3, 4}, {4, 2}}));
    EXPECT_EQ(mFarm.mStorehouse->mOrders[0].mState, OrderState::Waiting);

    // Paused: no crop update and no card counts, but the indicators still come.
    mFarm.pause();
    mInterface.available.clear();
    mFarm.update(0.016f, 16);
    EXPECT_EQ(mCrops.crops[0].updates, 1);
    EXPECT_EQ(mInterface.indicators.size(), 4u);
    EXPECT_TRUE(mInterface.available.empty());
}

TEST_F(FarmTest, APausedTruckKeepsItsPlaceAndGoesOnAfterResume)
{
    ASSERT_TRUE(load("[Farm]\nCash=0\n\n" + savedStorehouse + idleTruckSection()));
    game::Truck& truck = *mFarm.mStorehouse->mTruck;
    mCrops.buy(0, 1);
    mCrops.fill(0, false, 1);
    Order order;
    order.mUid = 1;
    order.mProductsToCollect = 1;
    order.mAvailabilityTime = 30;
    mFarm.mStorehouse->mOrders = {order};
    mFarm.update(0.016f, 16);
    ASSERT_EQ(truck.mState, TruckState::RidingToCrop);
    advance(300.0f);
    mFarm.update(0.3f, 300);
    float t = truck.currentActor()->GetPathPosition();
    EXPECT_GT(t, 0.0f);

    mFarm.pause();
    EXPECT_TRUE(mCrops.crops[3].paused);
    advance(500.0f);
    mFarm.update(0.5f, 500);
    EXPECT_EQ(truck.currentActor()->GetPathPosition(), t);
    mFarm.resume();
    EXPECT_FALSE(mCrops.crops[3].paused);
    advance(100.0f);
    EXPECT_GT(truck.currentActor()->GetPathPosition(), t);
}

TEST_F(FarmTest, SelectingACropAndResettingOrders)
{
    ASSERT_TRUE(load("[Farm]\nCash=0\n\n" + savedStorehouse + idleTruckSection()));
    mFarm.selectCrop(2);
    EXPECT_TRUE(mCrops.crops[2].selected);
    EXPECT_FALSE(mCrops.crops[1].selected);
    mFarm.selectCrop(-1);
    EXPECT_FALSE(mCrops.crops[2].selected);
    EXPECT_EQ(mFarm.mSelectedCrop, -1);

    mFarm.mStorehouse->mOrders.resize(2);
    mFarm.mStorehouse->mTruck->mOrders.resize(1);
    mFarm.resetOrders();
    EXPECT_TRUE(mFarm.mStorehouse->mOrders.empty());
    EXPECT_TRUE(mFarm.mStorehouse->mTruck->mOrders.empty());
    EXPECT_TRUE(mFarm.mStorehouse->mTruck->mAbort);
}

} // namespace
