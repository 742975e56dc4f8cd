/*
 * Runs a storehouse on a headless farm with real crops, a small road and its own data files.
 * Loading takes the orders from the save and then the truck's section; an update compares waiting
 * orders with the shown boxes of their crops and hands ready ones to the truck; removing an order
 * also removes the truck's copy. The fixture writes the road and data files before a test loads
 * anything, and deletes the truck that loading made.
 */
#include "game/farm/logistics/storehouse.h"
#include "game/farm/logistics/truck.h"
#include "game/farm/support/engine_values.h"
#include "tests/farm/order_road_world.h"
#include "tests/support/saved_block.h"

#include <gtest/gtest.h>

using game::Order;
using game::OrderState;
using game::Storehouse;

namespace {

// Order 0 wants 3 raw boxes of crop 0, and order 1, product 3, wants 2 processed boxes of crop 1.
// The text has exactly the form the storehouse writes, blank line included, so a saved block can
// be compared with it.
const std::string twoOrders =
    "[Storehouse]\nOrders num=2\n"
    "Order UID=0\nOrder state=0\nOrder avail time=8\nOrder elapsed time=0\n"
    "Order product type=0\nOrder products to collect=3\nOrder products collected=0\n"
    "Order UID=1\nOrder state=0\nOrder avail time=9\nOrder elapsed time=0\n"
    "Order product type=3\nOrder products to collect=2\nOrder products collected=0\n\n";

class StorehouseTest : public farm_test::OrderRoadWorld {
protected:
    void SetUp() override
    {
        OrderRoadWorld::SetUp();
        buildRoad(mRoad);
        writeStorehouseData();
        writeTruckData({6, 10}, {10.0f, 20.0f});
    }

    bool load(Storehouse& storehouse, const std::string& save)
    {
        zelc::file::TCfgFile file = saveFrom(save);
        return storehouse.load(mCrops.pointers(), file, &mRoad);
    }

    void TearDown() override
    {
        // Deleting null does nothing, so this also holds when no truck was made. The pointer is
        // cleared because the storehouse itself is destroyed only after TearDown.
        delete mStorehouse.mTruck;
        mStorehouse.mTruck = nullptr;
        OrderRoadWorld::TearDown();
    }

    game::Road mRoad;
    // Members are constructed before SetUp runs, so it starts without a scene and each test sets
    // mScene before loading.
    Storehouse mStorehouse{nullptr};
};

TEST_F(StorehouseTest, LoadsItsModelOrdersAndTruckAndSavesThemBack)
{
    mStorehouse.mScene = mScene;
    ASSERT_TRUE(load(mStorehouse, twoOrders + idleTruckSection()));
    ASSERT_NE(mStorehouse.mTruck, nullptr);
    ASSERT_EQ(mStorehouse.mOrders.size(), 2u);
    EXPECT_EQ(mStorehouse.mOrders[1].mProductType, 3);
    EXPECT_EQ(game::nodePositionOf(mStorehouse.mNode), glm::vec3(1.0f, 0.0f, 2.0f));
    std::string text = "[Farm]\n";
    text += testing_support::savedBlock(mStorehouse);
    std::string truckText = testing_support::savedBlock(*mStorehouse.mTruck);
    // The storehouse's block ends with the truck's own, so saving the storehouse saves both.
    EXPECT_EQ(text, "[Farm]\n" + twoOrders + truckText);
}

TEST_F(StorehouseTest, AnEmptyOrderListIsFollowedByTheTruck)
{
    mStorehouse.mScene = mScene;
    ASSERT_TRUE(load(mStorehouse, "[Storehouse]\nOrders num=0\n\n" + idleTruckSection()));
    EXPECT_TRUE(mStorehouse.mOrders.empty());
    std::string text = testing_support::savedBlock(mStorehouse);
    // Searching backwards from position 0 can match only at the start, so this checks how the text
    // begins and leaves the rest of the truck's section open.
    EXPECT_EQ(text.rfind("[Storehouse]\nOrders num=0\n\n[Truck]\nUpgrade=0\nOrders num=0\n", 0), 0u);
}

TEST_F(StorehouseTest, FailuresAreLoggedAndShortFilesFail)
{
    mStorehouse.mScene = mScene;
    EXPECT_FALSE(load(mStorehouse, idleTruckSection()));
    EXPECT_NE(mLog.text().find("<Storehouse: load()> Unable to get section from save file"),
              std::string::npos);

    // Each failure gets a fresh storehouse, so nothing from one attempt reaches the next. Here the
    // count promises two orders but only the first follows.
    Storehouse cut(mScene);
    EXPECT_FALSE(load(cut, twoOrders.substr(0, twoOrders.find("Order UID=1")) + idleTruckSection()));

    Storehouse noTruck(mScene);
    EXPECT_FALSE(load(noTruck, twoOrders));
    EXPECT_NE(mLog.text().find("<Farm: load()> Loading truck data FAILED"), std::string::npos);
    // The truck may already exist when its loading fails, and TearDown deletes only the fixture's
    // own.
    delete noTruck.mTruck;

    // From here on the data file itself is replaced. The save is complete again, so the failures
    // come from the data file.
    writeFile("Data/Scripts/Storehouse.dat", "[Storehouse]\nModel=/nowhere/House.tvm\nPx=1\nPy=0\nPz=2\n"
                                             "Rx=0\nRy=1\nRz=0\nSx=1\nSy=1\nSz=1\n");
    Storehouse badModel(mScene);
    EXPECT_FALSE(load(badModel, twoOrders + idleTruckSection()));
    EXPECT_NE(mLog.text().find("<Storehouse: load()> Loading model \"/nowhere/House.tvm\" FAILED"),
              std::string::npos);

    writeFile("Data/Scripts/Storehouse.dat", "[Storehouse]\nModel=Models/Storehouse.tvm\nPx=1\n");
    Storehouse shortFile(mScene);
    EXPECT_FALSE(load(shortFile, twoOrders + idleTruckSection()));
    writeFile("Data/Scripts/Storehouse.dat", "");
    Storehouse empty(mScene);
    EXPECT_FALSE(load(empty, twoOrders + idleTruckSection()));
    EXPECT_NE(
        mLog.text().find(
            "<Storehouse: load()> Unable to get main section in \"Data\\Scripts\\Storehouse.dat\" file"),
        std::string::npos);
    // Removed last, because the cases before need a file in place.
    std::filesystem::remove(mDir.path() / "Data/Scripts/Storehouse.dat");
    Storehouse missing(mScene);
    EXPECT_FALSE(load(missing, twoOrders + idleTruckSection()));
    EXPECT_NE(
        mLog.text().find("<Storehouse: load()> Loading config file \"Data\\Scripts\\Storehouse.dat\" FAILED"),
        std::string::npos);
}

TEST_F(StorehouseTest, AnOrderIsReadyOnceItsCropHoldsEnoughShownBoxes)
{
    mStorehouse.mScene = mScene;
    ASSERT_TRUE(load(mStorehouse, twoOrders + idleTruckSection()));
    game::Truck& truck = *mStorehouse.mTruck;
    mCrops.buy(0, 3);
    mCrops.buy(1, 3, true);
    // Two shown and one hidden box: not yet.
    mCrops.fill(0, false, 2);
    mCrops.fill(0, false, 1, false);
    // A processed order counts only the processed palette.
    mCrops.fill(1, false, 12);
    // Crop 1 has 12 raw boxes but only 1 processed, so order 1 has 1 of its 2.
    mCrops.fill(1, true, 1);
    mStorehouse.update(16);
    EXPECT_EQ(mStorehouse.mOrders[0].mState, OrderState::Waiting);
    EXPECT_EQ(mStorehouse.mOrders[1].mState, OrderState::Waiting);
    EXPECT_TRUE(truck.mOrders.empty());

    // One box more for each order makes 3 of 3 and 2 of 2: exactly enough is enough.
    mCrops.fill(0, false, 1);
    mCrops.fill(1, true, 1);
    mStorehouse.update(16);
    EXPECT_EQ(mStorehouse.mOrders[0].mState, OrderState::Ready);
    EXPECT_EQ(mStorehouse.mOrders[1].mState, OrderState::Ready);
    ASSERT_EQ(truck.mOrders.size(), 2u);
    EXPECT_EQ(truck.mOrders[0].mUid, 0);
    // Both orders arrive in the same update, and the truck serves the first.
    EXPECT_EQ(truck.mServedOrder, 0);

    // Handed over once only.
    mStorehouse.update(16);
    EXPECT_EQ(truck.mOrders.size(), 2u);
}

TEST_F(StorehouseTest, RemovingAnOrderRemovesTheTrucksCopyAndUnknownUidsChangeNothing)
{
    mStorehouse.mScene = mScene;
    ASSERT_TRUE(load(mStorehouse, twoOrders + idleTruckSection()));
    // The truck's copy is placed by hand, so removal is tested without crops or updates.
    Order copy = mStorehouse.mOrders[1];
    copy.mState = OrderState::Ready;
    mStorehouse.mTruck->mOrders = {copy};
    // No order has UID 7, so neither list may change.
    mStorehouse.removeOrder(7);
    EXPECT_EQ(mStorehouse.mOrders.size(), 2u);
    EXPECT_EQ(mStorehouse.mTruck->mOrders.size(), 1u);
    mStorehouse.removeOrder(1);
    EXPECT_EQ(mStorehouse.mOrders.size(), 1u);
    EXPECT_TRUE(mStorehouse.mTruck->mOrders.empty());
    EXPECT_EQ(mStorehouse.mOrders[0].mUid, 0);
}

} // namespace
