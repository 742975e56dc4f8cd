/*
 * Follows one order through storehouse, town and truck together, from its creation to its payment.
 * The data files and the road must exist before the storehouse loads, and the town loads after it
 * because it is given the storehouse. Each frame then advances the engine, the storehouse and the
 * town in that order until one order is completed.
 */
#include "game/farm/logistics/storehouse.h"
#include "game/farm/logistics/town.h"
#include "game/farm/logistics/truck.h"
#include "tests/farm/order_road_world.h"

#include <gtest/gtest.h>

#include <set>

using game::OrderState;

namespace {

class OrderRoadTest : public farm_test::OrderRoadWorld {
protected:
    void TearDown() override
    {
        // The truck goes while the engine world still stands, and the pointer is cleared because
        // the storehouse itself outlives this call.
        delete mStorehouse.mTruck;
        mStorehouse.mTruck = nullptr;
        OrderRoadWorld::TearDown();
    }

    game::Road mRoad;
    game::Storehouse mStorehouse{nullptr};
};

TEST_F(OrderRoadTest, AnOrderGoesFromTheTownToTheTruckAndIsPaid)
{
    buildRoad(mRoad);
    writeStorehouseData();
    writeTruckData({6}, {10.0f});
    std::array<int, 18> prices{};
    prices[0] = 15;
    writeTownData({500}, 1, 60, 61, 1, prices, 20);
    mStorehouse.mScene = mScene;
    zelc::file::TCfgFile save =
        saveFrom("[Storehouse]\nOrders num=0\n\n" + idleTruckSection() +
                 "[Town]\nPlayer goal=0\nOrder generate time elapsed=0\nTo pay=0\nOrders completed=0\n"
                 "Orders failed=0\n\nOrders num=0\n");
    ASSERT_TRUE(mStorehouse.load(mCrops.pointers(), save, &mRoad));
    game::Town town(&mInterface);
    ASSERT_TRUE(town.load(save, &mStorehouse));
    town.mCrops = mCrops.pointers();
    mCrops.buy(0, 1);
    town.updateCropProducts();

    std::set<OrderState> seen;
    int count = 0;
    // The limit of 1000 frames, 50 seconds of game time, keeps an order that never completes from
    // hanging the test.
    for (int frame = 0; frame < 1000 && town.mOrdersCompleted == 0; ++frame) {
        advance(50.0f);
        mStorehouse.update(50);
        town.update(50);
        if (!town.mOrders.empty()) {
            seen.insert(mStorehouse.mOrders[0].mState);
            // The crop is stocked once, with just the number the order asks for. This is why no
            // box is left at the end and the payment is 15 * count.
            if (count == 0) {
                count = town.mOrders[0].mProductsToCollect;
                mCrops.fill(0, false, count);
            }
        }
    }
    ASSERT_EQ(town.mOrdersCompleted, 1);
    EXPECT_EQ(seen, (std::set<OrderState>{OrderState::Waiting, OrderState::Ready, OrderState::PickedUp}));
    EXPECT_EQ(town.mToPay, 15 * count);
    EXPECT_TRUE(town.mOrders.empty());
    EXPECT_TRUE(mStorehouse.mOrders.empty());
    EXPECT_TRUE(mStorehouse.mTruck->mOrders.empty());
    ASSERT_EQ(mInterface.finished.size(), 1u);
    EXPECT_EQ(mInterface.finished[0].second, 15 * count);
    EXPECT_EQ(mCrops.magazine(0).countFilledBoxes(), 0);
    EXPECT_EQ(mStorehouse.mTruck->mCurrentStop, 9);
    EXPECT_TRUE(mStorehouse.mTruck->mCanTakeBoars);
}

} // namespace
