/*
 * Drives a Town through its whole working cycle: loading from a scrambled data file and a saved
 * section, drawing orders, ageing and paying them, and saving again. The town and the storehouse
 * hold separate copies of each order, matched by UID, and an update takes progress from the
 * storehouse's copy into the town's. The fixture's interface object records what the town reports,
 * so tests check both the town's fields and those recorded calls. Tests that skip load() set the
 * fields they need directly and otherwise run on the Town's own defaults. After crops are bought
 * or switched off, updateCropProducts() has to run before an order is generated.
 */
#include "game/farm/logistics/storehouse.h"
#include "game/farm/logistics/town.h"
#include "game/farm/logistics/truck.h"
#include "tests/farm/order_road_world.h"
#include "tests/support/saved_block.h"

#include <gtest/gtest.h>

#include <cstdlib>

using game::Order;
using game::OrderState;
using game::Town;

namespace {

// Gives every product a different price, so a shifted or short read shows up: pricesFrom(10) puts
// 10 in slot 0 and 27 in slot 17.
std::array<int, 18> pricesFrom(int first)
{
    std::array<int, 18> prices{};
    for (size_t i = 0; i < prices.size(); ++i)
        prices[i] = first + static_cast<int>(i);
    return prices;
}

// Serves both as the input of load() and as the exact text expected back from saving, so key order
// and blank lines matter. The order's 3000 ms lie well inside its availability of 7 s, which keeps
// it open in short updates.
const std::string savedTown = "[Town]\nPlayer goal=1\nOrder generate time elapsed=1200\nTo pay=40\n"
                              "Orders completed=2\nOrders failed=3\n\nOrders num=1\n"
                              "State=0\nAvailability time=7\nElapsed time=3000\nProduct type=4\n"
                              "Products to collect=2\nProducts collected=0\nUID=5\n";

class TownTest : public farm_test::OrderRoadWorld {
protected:
    // The data file has to exist before a test calls load(); tests that need other values
    // overwrite it. Nothing is loaded here, so the town starts with the two pointers set and its
    // default numbers.
    void SetUp() override
    {
        OrderRoadWorld::SetUp();
        writeTownData({100, 250}, 5, 5, 10, 1, pricesFrom(10), 77);
        mTown.mCrops = mCrops.pointers();
        mTown.mStorehouse = &mStorehouse;
    }

    bool load(Town& town, const std::string& save)
    {
        zelc::file::TCfgFile file = saveFrom(save);
        return town.load(file, &mStorehouse);
    }

    // State and elapsed time keep the defaults of Order, so a test that needs a progressed order
    // changes the returned copy.
    static Order openOrder(int uid, int product, int count, int availability = 10)
    {
        Order order;
        order.mUid = uid;
        order.mProductType = product;
        order.mProductsToCollect = count;
        order.mAvailabilityTime = availability;
        return order;
    }

    // Declared before the town, and so destroyed after it: the town's pointer to the storehouse
    // stays valid for the town's whole life.
    game::Storehouse mStorehouse{nullptr};
    Town mTown{&mInterface};
};

TEST_F(TownTest, LoadsTheScrambledDataAndTheSavedSectionAndSavesItBack)
{
    ASSERT_TRUE(load(mTown, savedTown));
    EXPECT_NE(mLog.text().find("<Town: load()> Loading \"Data\\Scripts\\Town.dat\" data file SUCCESSFUL"),
              std::string::npos);
    EXPECT_EQ(mTown.mGoals, (std::vector<int>{100, 250}));
    // The last slot: 10 + 17 = 27 shows that the price list was read to its end.
    EXPECT_EQ(mTown.mPrices[17], 27);
    EXPECT_EQ(mTown.mBoarPrice, 77);
    EXPECT_EQ(mTown.mPlayerGoal, 1);
    EXPECT_EQ(mTown.mToPay, 40);
    ASSERT_EQ(mTown.mOrders.size(), 1u);
    EXPECT_EQ(mTown.mOrders[0].mUid, 5);
    ASSERT_EQ(mInterface.added.size(), 1u);
    EXPECT_EQ(mInterface.added[0].mElapsedTime, 3000);
    std::string text = testing_support::savedBlock(mTown);
    EXPECT_EQ(text, savedTown);
}

TEST_F(TownTest, CopiesOfOrdersTheTownDoesNotHoldAreDroppedAtLoad)
{
    // A damaged saved game: the storehouse and the truck hold order 9, the town only order 5.
    game::Truck truck;
    // The storehouse's pointer is how loading the town reaches the truck's copies as well.
    mStorehouse.mTruck = &truck;
    Order held = openOrder(5, 4, 2);
    Order stray = openOrder(9, 4, 2);
    // Delivered and fully collected is the condition in which update() pays, so a surviving stray
    // would change the totals checked at the end.
    stray.mState = OrderState::Delivered;
    stray.mProductsCollected = 2;
    mStorehouse.mOrders = {stray, held};
    truck.mOrders = {stray, held};
    ASSERT_TRUE(load(mTown, savedTown));
    // The truck is a local and dies before the fixture's storehouse, so the pointer is taken back
    // first.
    mStorehouse.mTruck = nullptr;
    ASSERT_EQ(mStorehouse.mOrders.size(), 1u);
    EXPECT_EQ(mStorehouse.mOrders[0].mUid, 5);
    ASSERT_EQ(truck.mOrders.size(), 1u);
    EXPECT_EQ(truck.mOrders[0].mUid, 5);
    EXPECT_NE(mLog.text().find("<Town: load()> The storehouse's order 9 is not the town's: dropped"),
              std::string::npos);

    // A new order that reuses the UID is not paid by the stray copy.
    mTown.mOrders.push_back(openOrder(9, 4, 2));
    // Product 4 costs 14 here, so paying the stray would add 2 * 14 = 28 and raise the sum from 40
    // to 68.
    mTown.update(10);
    EXPECT_EQ(mTown.mToPay, 40);
    EXPECT_EQ(mTown.mOrdersCompleted, 2);
}

TEST_F(TownTest, WithNoGoalsTheIntervalIsTheSecondEntry)
{
    writeTownData({}, 7, 2, 4, 2, pricesFrom(0), 5);
    ASSERT_TRUE(load(mTown, savedTown));
    EXPECT_TRUE(mTown.mGoals.empty());
    EXPECT_EQ(mTown.mGenerateInterval, 7);
    EXPECT_EQ(mTown.mAvailabilityMin, 2);
    EXPECT_EQ(mTown.mProductsMin, 2);
    EXPECT_EQ(mTown.mBoarPrice, 5);
}

TEST_F(TownTest, FilesEndingEarlyFailCleanly)
{
    EXPECT_FALSE(load(mTown, "[Farm]\nCash=1\n"));
    EXPECT_NE(mLog.text().find("<Town: load()> Unable to get Town section"), std::string::npos);
    // Each cut ends just behind a line break, from the header alone up to the text without its
    // last line. The search cannot run off the end, because the text itself ends in a line break.
    for (size_t cut = savedTown.find('\n') + 1; cut < savedTown.size() - 1;
         cut = savedTown.find('\n', cut) + 1) {
        // A cut behind the blank line holds the same values as the cut before it, so it is
        // skipped.
        if (savedTown.compare(cut - 2, 2, "\n\n") == 0)
            continue;
        Town town(&mInterface);
        EXPECT_FALSE(load(town, savedTown.substr(0, cut))) << savedTown.substr(0, cut);
    }
    const std::string data = townDataText({100, 250}, 5, 5, 10, 1, pricesFrom(10), 77);
    for (size_t cut = data.find('\n') + 1; cut < data.size() - 1; cut = data.find('\n', cut) + 1) {
        writeScrambled("Data/Scripts/Town.dat", data.substr(0, cut));
        Town town(&mInterface);
        EXPECT_FALSE(load(town, savedTown)) << data.substr(0, cut);
    }
    // Stored plain, the file does not read.
    writeFile("Data/Scripts/Town.dat", data);
    Town plain(&mInterface);
    EXPECT_FALSE(load(plain, savedTown));
    std::filesystem::remove(mDir.path() / "Data/Scripts/Town.dat");
    Town missing(&mInterface);
    EXPECT_FALSE(load(missing, savedTown));
    EXPECT_NE(mLog.text().find("<Town: load()> Loading \"Data\\Scripts\\Town.dat\" data file FAILED"),
              std::string::npos);
}

TEST_F(TownTest, CropProductsListTheBoughtCropsInOrder)
{
    mCrops.buy(2, 1);
    mCrops.buy(5, 1, true);
    mTown.updateCropProducts();
    // Crop c has the raw product 2c and the processed product 2c + 1: crop 2 gives 4, and crop 5,
    // bought with processing, gives 10 and 11.
    EXPECT_EQ(mTown.mCropProducts, (std::vector<std::vector<int>>{{4}, {10, 11}}));
}

TEST_F(TownTest, NoOrderWhileEveryBoughtCropHasACardOnScreen)
{
    for (int crop : {0, 1, 2})
        mCrops.buy(crop, 1);
    mTown.updateCropProducts();
    // Three cards for three bought crops block a new order; with two there is room for one.
    mInterface.cards = 3;
    EXPECT_FALSE(mTown.generateOrder());
    mInterface.cards = 2;
    EXPECT_TRUE(mTown.generateOrder());
    ASSERT_EQ(mTown.mOrders.size(), 1u);
    EXPECT_EQ(mStorehouse.mOrders.size(), 1u);
    EXPECT_EQ(mInterface.added.size(), 1u);
    EXPECT_EQ(mTown.mOrders[0].mProductType, 0);
}

TEST_F(TownTest, OneOpenOrderPerCropAndDeadCropsAreSkipped)
{
    mCrops.buy(0, 1, true);
    mCrops.buy(1, 1);
    mCrops.buy(2, 1);
    mCrops.setSeedlings(1, false);
    mTown.updateCropProducts();
    // Crop 0 is taken by this order, even though its processed product has none, and crop 1 has no
    // living seedlings. That leaves crop 2 with product 4, and since UID 0 is in use the new order
    // gets 1.
    mTown.mOrders = {openOrder(0, 0, 1)};
    ASSERT_TRUE(mTown.generateOrder());
    ASSERT_EQ(mTown.mOrders.size(), 2u);
    EXPECT_EQ(mTown.mOrders[1].mProductType, 4);
    EXPECT_EQ(mTown.mOrders[1].mUid, 1);
    // Crop 2 now has its order too, so no crop is left to choose.
    EXPECT_FALSE(mTown.generateOrder());
}

TEST_F(TownTest, DrawsProductAvailabilityAndCountInThatOrder)
{
    mCrops.buy(3, 1, true);
    mTown.mAvailabilityMin = 5;
    mTown.mAvailabilityMax = 10;
    mTown.mProductsMin = 1;
    mTown.updateCropProducts();
    for (unsigned seed = 1; seed < 40; ++seed) {
        // Replays the three draws by hand. The upper availability is exclusive (5 to 9 for limits
        // 5 and 10), and the count is an integer division: a remainder of 25 gives 35 / 10 = 3,
        // while 3 gives 13 / 10 = 1, which is raised to 2.
        std::srand(seed);
        int product = 6 + std::rand() % 2;
        int availability = 5 + std::rand() % 5;
        int value = (std::rand() % 40 + 10) / 10;
        // The same seed again makes generateOrder() see the same numbers; an additional or
        // reordered rand() call in it would break the match.
        std::srand(seed);
        mTown.mOrders.clear();
        ASSERT_TRUE(mTown.generateOrder());
        const Order& order = mTown.mOrders[0];
        EXPECT_EQ(order.mProductType, product);
        EXPECT_EQ(order.mAvailabilityTime, availability);
        EXPECT_GE(order.mAvailabilityTime, 5);
        EXPECT_LE(order.mAvailabilityTime, 9);
        EXPECT_EQ(order.mProductsToCollect, std::max(value, 2)) << seed;
        EXPECT_EQ(order.mState, OrderState::Waiting);
    }
}

TEST_F(TownTest, TheCountCoversTheFilledBoxesAndNeedsABoughtPalette)
{
    mCrops.buy(0, 1);
    mTown.updateCropProducts();
    mCrops.fill(0, false, 4, false);
    for (unsigned seed = 1; seed < 10; ++seed) {
        std::srand(seed);
        mTown.mOrders.clear();
        ASSERT_TRUE(mTown.generateOrder());
        // The result is 4 for each seed, so the four filled boxes set the count, not the draw.
        EXPECT_EQ(mTown.mOrders[0].mProductsToCollect, 4);
    }
    // A processed product without its palette gives no order.
    mCrops.buy(1, 0, true);
    mCrops.magazine(1).mProcessedPalette.mAvailable = false;
    // Switches off the other crop, so that crop 1 is the one candidate left.
    mCrops[0].mAvailable = false;
    mTown.updateCropProducts();
    mTown.mOrders.clear();
    int made = 0;
    // Generation uses rand(), so a single refusal could be chance; twenty attempts must all fail.
    for (int attempt = 0; attempt < 20; ++attempt)
        made += mTown.generateOrder() ? 1 : 0;
    EXPECT_EQ(made, 0);
}

TEST_F(TownTest, GenerationWaitsForTheInterval)
{
    mCrops.buy(0, 1);
    mTown.updateCropProducts();
    mTown.mGenerateTime = 4999;
    // Reaching 5000 ms exactly is not enough; the timer has to pass the interval, as 5016 does
    // next.
    mTown.update(1);
    EXPECT_EQ(mTown.mGenerateTime, 5000);
    EXPECT_TRUE(mTown.mOrders.empty());
    mTown.update(16);
    EXPECT_EQ(mTown.mGenerateTime, 0);
    EXPECT_EQ(mTown.mOrders.size(), 1u);
    // A failed attempt restarts the timer too.
    mTown.mGenerateTime = 5000;
    // The one bought crop still has its open order, so this attempt cannot succeed.
    mTown.update(16);
    EXPECT_EQ(mTown.mGenerateTime, 0);
}

TEST_F(TownTest, ADeliveredOrderIsPaidAndRemovedEverywhere)
{
    mTown.mPrices = pricesFrom(0);
    mTown.mPrices[4] = 10;
    Order order = openOrder(3, 4, 3);
    mTown.mOrders = {openOrder(1, 0, 2), order};
    Order delivered = order;
    delivered.mState = OrderState::Delivered;
    delivered.mProductsCollected = 3;
    // The copies stand in a different sequence from the town's list, so matching by index would
    // pay the wrong order. The payment is 3 products * 10 = 30.
    mStorehouse.mOrders = {delivered, openOrder(1, 0, 2)};
    mTown.mGenerateTime = 300;
    mTown.update(10);
    EXPECT_EQ(mTown.mToPay, 30);
    EXPECT_EQ(mTown.mOrdersCompleted, 1);
    EXPECT_EQ(mTown.mGenerateTime, 0);
    ASSERT_EQ(mInterface.finished.size(), 1u);
    EXPECT_EQ(mInterface.finished[0], std::make_pair(3, 30));
    ASSERT_EQ(mTown.mOrders.size(), 1u);
    EXPECT_EQ(mTown.mOrders[0].mUid, 1);
    ASSERT_EQ(mStorehouse.mOrders.size(), 1u);
    EXPECT_EQ(mStorehouse.mOrders[0].mUid, 1);
}

TEST_F(TownTest, APickedUpOrderFollowsTheStorehouseAndNoLongerAges)
{
    Order order = openOrder(2, 0, 2, 4);
    order.mElapsedTime = 1000;
    mTown.mOrders = {order};
    Order picked = order;
    picked.mState = OrderState::PickedUp;
    picked.mProductsCollected = 2;
    mStorehouse.mOrders = {picked};
    mTown.update(20);
    EXPECT_EQ(mTown.mOrders[0].mState, OrderState::PickedUp);
    EXPECT_EQ(mTown.mOrders[0].mProductsCollected, 2);
    EXPECT_EQ(mTown.mOrders[0].mElapsedTime, 1000);
    ASSERT_EQ(mInterface.found.size(), 1u);
    // 1000 ms of 4 s are 25 percent; the 20 ms of this update are not added once the order is
    // picked up.
    EXPECT_FLOAT_EQ(mInterface.found[0].progress, 25.0f);
    EXPECT_EQ(mInterface.found[0].ms, 20);
    EXPECT_TRUE(mInterface.visible.empty());
}

TEST_F(TownTest, AnUnfilledOrderExpires)
{
    mTown.mOrders = {openOrder(4, 2, 2, 5), openOrder(6, 4, 1, 5)};
    mTown.mOrders[0].mElapsedTime = 4990;
    mStorehouse.mOrders = mTown.mOrders;
    mTown.mGenerateTime = 100;
    // 4990 + 10 reaches the limit of 5000 exactly: progress is 100 percent, but the order fails on
    // the next update, when the limit is passed.
    mTown.update(10);
    EXPECT_EQ(mTown.mOrders[0].mElapsedTime, 5000);
    ASSERT_EQ(mInterface.visible.size(), 2u);
    EXPECT_FLOAT_EQ(mInterface.visible[0].progress, 100.0f);
    EXPECT_EQ(mTown.mOrdersFailed, 0);
    mTown.update(10);
    EXPECT_EQ(mTown.mOrdersFailed, 1);
    EXPECT_EQ(mTown.mGenerateTime, 0);
    ASSERT_EQ(mInterface.finished.size(), 1u);
    EXPECT_EQ(mInterface.finished[0], std::make_pair(4, 0));
    ASSERT_EQ(mTown.mOrders.size(), 1u);
    EXPECT_EQ(mTown.mOrders[0].mUid, 6);
    // 10 ms from each update, so removing the order in front of it did not make the loop skip this
    // one.
    EXPECT_EQ(mTown.mOrders[0].mElapsedTime, 20);
    ASSERT_EQ(mStorehouse.mOrders.size(), 1u);
    EXPECT_EQ(mTown.mToPay, 0);
}

TEST_F(TownTest, ClearOrdersDropsThemWithoutPayment)
{
    mTown.mOrders = {openOrder(0, 0, 1)};
    mTown.mGenerateTime = 900;
    mTown.clearOrders();
    EXPECT_TRUE(mTown.mOrders.empty());
    EXPECT_EQ(mTown.mGenerateTime, 0);
    // UID 0 is a valid one, so "not found" has to be -1.
    EXPECT_EQ(mTown.findOrder(0), -1);
}

} // namespace
