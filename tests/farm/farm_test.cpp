/*
 * Loads a whole farm from a saved game's text and a small set of data files, then checks what it
 * builds, logs, updates and writes back. The fixture writes the road, storehouse, truck and pen
 * files first, and each test composes its save from the farm, storehouse and truck sections,
 * leaving one out to provoke a failure. Loading goes through the crops, the road and then the
 * storehouse with its truck, so a failure leaves the later parts null. Updates are observed
 * through the recording player interface and the truck's position on its path. The cash tests at
 * the end need no loaded farm.
 */
#include "game/farm/farm.h"

#include "game/farm/crops/crop.h"
#include "game/farm/logistics/road.h"
#include "game/farm/logistics/storehouse.h"
#include "game/farm/logistics/truck.h"
#include "tests/farm/order_road_world.h"
#include "tests/farm/road_network_file.h"
#include "tests/support/saved_block.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

using game::Farm;
using game::Order;
using game::OrderState;
using game::TruckState;

namespace {

// A storehouse without orders; tests that need some put them straight into mOrders after loading.
const std::string savedStorehouse = "[Storehouse]\nOrders num=0\n\n";

class FarmTest : public farm_test::OrderRoadWorld {
protected:
    void SetUp() override
    {
        OrderRoadWorld::SetUp();
        // Crops 0 and 1 are joined to the storehouse; the rest have no road.
        std::vector<farm_test::WaypointPlan> waypoints(10);
        // Places 0 to 8 are the crops and 9 is the storehouse, matching the stop numbers. Crop i
        // stands at z = 50 + i, except crop 0, which is moved below.
        for (int i = 0; i < 9; ++i) {
            waypoints[static_cast<size_t>(i)].type = "Crop";
            waypoints[static_cast<size_t>(i)].position = glm::vec3(0.0f, 0.0f, 50.0f + static_cast<float>(i));
        }
        waypoints[9].type = "Storehouse";
        // Has to be set before the segments are built, since both lines read this position.
        waypoints[0].position = glm::vec3(10.0f, 0.0f, 0.0f);
        // Four evenly spaced nodes from a to b, both ends included: from x = 0 to x = 10 they lie
        // at 0, 3.33, 6.67 and 10.
        auto line = [](glm::vec3 a, glm::vec3 b) {
            std::vector<glm::vec3> nodes;
            for (int k = 0; k < 4; ++k)
                nodes.push_back(a + (b - a) * (static_cast<float>(k) / 3.0f));
            return nodes;
        };
        // Each direction needs its own segment, stored with the waypoint it leaves: 9 to 0 here, 0
        // to 9 on the next line.
        waypoints[9].segments = {{9, 9, 0, line(glm::vec3(0.0f), waypoints[0].position)}};
        waypoints[0].segments = {{9, 0, 9, line(waypoints[0].position, glm::vec3(0.0f))}};
        farm_test::writeRoadFile(mDir.path(), farm_test::roadText(farm_test::roadEntries(waypoints)));
        writeStorehouseData();
        writeTruckData({6}, {10.0f});
        // Every crop loads from the same pen.
        std::vector<std::string> pen = penEntries(farm_test::PenLayout{});
        for (int i = 0; i < game::cropCount; ++i)
            writePen(static_cast<game::CropType>(i), pen);
        mFarm.mScene = mScene;
        mFarm.mPlayerInterface = &mInterface;
    }

    void TearDown() override
    {
        // The farm is a member and would outlive the base class's TearDown, so its contents are
        // released while the scene is still up.
        mFarm.unload();
        OrderRoadWorld::TearDown();
    }

    // The "Farm" section and the nine crops' sections; `missing` leaves one crop out.
    static std::string farmSections(int cash, const std::set<int>& bought = {}, int missing = -1)
    {
        // The empty line closes the section, in the same form the farm writes, so the text can be
        // compared with a saved block.
        std::string text = "[Farm]\nCash=" + std::to_string(cash) + "\n\n";
        for (int i = 0; i < game::cropCount; ++i) {
            if (i == missing)
                continue;
            farm_test::SavedCrop saved;
            saved.available = bought.count(i) ? "yes" : "no";
            text += sectionText(static_cast<game::CropType>(i), saved) + "\n";
        }
        return text;
    }

    // Returns the farm's own result without asserting, so the failure tests can use it too. No
    // sound player is passed.
    bool load(const std::string& text)
    {
        zelc::file::TCfgFile save = saveFrom(text);
        return mFarm.load(save, nullptr);
    }

    // Dereferences without a check: use it only for a crop that a load has created.
    game::Crop& crop(int index) { return *mFarm.mCrops[static_cast<size_t>(index)]; }

    Farm mFarm;
};

TEST_F(FarmTest, WithoutAFarmSectionNoCropIsCreated)
{
    // The storehouse and truck sections are present, so the missing farm section is the sole cause
    // of the failure.
    EXPECT_FALSE(load(savedStorehouse + idleTruckSection()));
    EXPECT_NE(mLog.text().find("<Farm: load()> Unable to find \"Farm\" section"), std::string::npos);
    EXPECT_EQ(mFarm.mCrops[0], nullptr);
    EXPECT_EQ(mLog.text().find("Creating player's crop"), std::string::npos);
}

TEST_F(FarmTest, LoadsCropsRoadStorehouseAndTruck)
{
    ASSERT_TRUE(load(farmSections(1234, {2}) + savedStorehouse + idleTruckSection())) << mLog.text();
    EXPECT_EQ(mFarm.mCash, 1234);
    for (int i = 0; i < game::cropCount; ++i) {
        ASSERT_NE(mFarm.mCrops[static_cast<size_t>(i)], nullptr);
        EXPECT_EQ(+crop(i).getKind(), game::cropKinds[static_cast<size_t>(i)]);
        EXPECT_EQ(crop(i).isAvailable(), i == 2);
    }
    EXPECT_NE(mLog.text().find("<Farm: load()> Loading player's crop \"Wheat\" SUCCESSFUL"),
              std::string::npos);
    EXPECT_NE(mLog.text().find("<CFarm: load()> Loading storehouse data SUCCESSFUL"), std::string::npos);
    ASSERT_NE(mFarm.mStorehouse, nullptr);
    ASSERT_NE(mFarm.mStorehouse->mTruck, nullptr);
    ASSERT_NE(mFarm.mRoad, nullptr);
    EXPECT_EQ(mFarm.mRoad->mWaypoints.size(), 10u);

    // All nine crops, bought or not, in their order, then the storehouse and the truck.
    std::string text = testing_support::savedBlock(mFarm);
    // Searching backwards from position 0 can match only at the very start, so this is a "starts
    // with" test.
    EXPECT_EQ(text.rfind("[Farm]\nCash=1234\n\n[Apple]\nAvailable=no\n", 0), 0u) << text;
    size_t at = 0;
    // Each search begins just past the previous header, so a crop written out of order is not
    // found.
    for (int i = 0; i < game::cropCount; ++i) {
        std::string header = "\n[" + crop(i).name() + "]\nAvailable=" + (i == 2 ? "yes" : "no");
        size_t next = text.find(header, at);
        ASSERT_NE(next, std::string::npos) << header;
        at = next + 1;
    }
    EXPECT_NE(text.find("\n\n" + savedStorehouse + "[Truck]\nUpgrade=0\n", at), std::string::npos) << text;
    // Loaded again, the farm writes the same bytes.
    Farm again;
    // The second farm shares the scene with the first, which is still loaded, and is unloaded
    // before the texts are compared.
    again.mScene = mScene;
    zelc::file::TCfgFile saved = saveFrom(text);
    ASSERT_TRUE(again.load(saved, nullptr));
    std::string second = testing_support::savedBlock(again);
    again.unload();
    EXPECT_EQ(second, text);

    // Unloading has to null the pointers as well, as TearDown unloads the same farm once more.
    mFarm.unload();
    EXPECT_EQ(mFarm.mStorehouse, nullptr);
    EXPECT_EQ(mFarm.mRoad, nullptr);
    EXPECT_EQ(mFarm.mCrops[8], nullptr);
}

TEST_F(FarmTest, FailuresNameTheCropOrThePart)
{
    // Crop 4, Currant, has no section. Crop 5 does have one, yet stays null: loading stops at the
    // first crop that fails.
    EXPECT_FALSE(load(farmSections(5, {}, 4) + savedStorehouse + idleTruckSection()));
    EXPECT_NE(mLog.text().find("<Farm: load()> Loading player's crop \"Currant\" FAILED"), std::string::npos);
    EXPECT_EQ(mFarm.mCrops[5], nullptr);
    // Releases the crops made before the failure, so the next load starts from an empty farm.
    mFarm.unload();

    // All nine crops load this time, and the road fails after them. The storehouse staying null
    // shows that it comes after the road.
    std::filesystem::remove(mDir.path() / "Data/Scripts/Road.dat");
    EXPECT_FALSE(load(farmSections(5) + savedStorehouse + idleTruckSection()));
    EXPECT_NE(mLog.text().find("<Farm: load()> Loading road data FAILED"), std::string::npos);
    EXPECT_EQ(mFarm.mStorehouse, nullptr);
}

TEST_F(FarmTest, NoTruckSectionFailsTheStorehouse)
{
    // The truck is loaded as part of the storehouse, so its missing section is reported as the
    // storehouse's failure.
    EXPECT_FALSE(load(farmSections(5) + savedStorehouse));
    EXPECT_NE(mLog.text().find("<CFarm: load()> Loading storehouse data FAILED"), std::string::npos);
}

TEST_F(FarmTest, UpdateFeedsTheInterfaceAndCountsReadyBoxes)
{
    ASSERT_TRUE(load(farmSections(0, {0, 2}) + savedStorehouse + idleTruckSection()));
    // Different values for crops 0 and 2 show that each indicator and raid report carries its own
    // crop's state.
    crop(2).mField.mThirst = 0.5f;
    crop(0).mField.mThirstInterval = 10;
    crop(2).mBoar.mAttacking = true;
    // Four filled boxes, none shown: the card counts them, the order stays Waiting.
    farm_test::fillBoxes(crop(0).mMagazine, false, 4, false);
    Order order;
    // Five products are wanted and four boxes are filled, so the order is one short.
    order.mUid = 3;
    order.mProductType = 0;
    order.mProductsToCollect = 5;
    order.mAvailabilityTime = 30;
    Order loading = order;
    // This order's crop is not owned and has no filled boxes here. Its card must show the 2
    // products already collected.
    loading.mUid = 4;
    loading.mProductType = 4;
    loading.mProductsToCollect = 2;
    loading.mProductsCollected = 2;
    loading.mState = OrderState::PickedUp;
    mFarm.mStorehouse->mOrders = {order, loading};

    mFarm.update(0.016f, 16);
    // One update of 16 ms reaches the owned crop 0 and passes over crop 1, which is not bought.
    EXPECT_EQ(crop(0).mField.mThirstElapsed, 16);
    EXPECT_EQ(crop(1).mField.mThirstElapsed, 0);
    EXPECT_EQ(mInterface.indicators, (std::vector<std::pair<int, float>>{{0, 0.0f}, {2, 0.5f}}));
    EXPECT_EQ(mInterface.raids, (std::vector<std::pair<int, bool>>{{0, false}, {2, true}}));
    EXPECT_EQ(mInterface.available, (std::vector<std::pair<int, int>>{{3, 4}, {4, 2}}));
    EXPECT_EQ(mFarm.mStorehouse->mOrders[0].mState, OrderState::Waiting);

    // Paused: no crop update and no card counts, but the indicators still come.
    mFarm.pause();
    // Only the card counts are cleared. The indicators keep their first two entries, so two more
    // from the paused update make four.
    mInterface.available.clear();
    mFarm.update(0.016f, 16);
    EXPECT_EQ(crop(0).mField.mThirstElapsed, 16);
    EXPECT_EQ(mInterface.indicators.size(), 4u);
    EXPECT_TRUE(mInterface.available.empty());
}

TEST_F(FarmTest, APausedTruckKeepsItsPlaceAndGoesOnAfterResume)
{
    ASSERT_TRUE(load(farmSections(0, {0}) + savedStorehouse + idleTruckSection()));
    game::Truck& truck = *mFarm.mStorehouse->mTruck;
    // One filled box covers the whole order, so the first update can send the truck off at once.
    farm_test::fillBoxes(crop(0).mMagazine, false, 1);
    Order order;
    order.mUid = 1;
    order.mProductsToCollect = 1;
    order.mAvailabilityTime = 30;
    mFarm.mStorehouse->mOrders = {order};
    mFarm.update(0.016f, 16);
    ASSERT_EQ(truck.mState, TruckState::RidingToCrop);
    advance(300.0f);
    mFarm.update(0.3f, 300);
    // The place on the path is read from the actor, and this value is what the pause has to
    // preserve.
    float t = truck.currentActor()->GetPathPosition();
    EXPECT_GT(t, 0.0f);

    mFarm.pause();
    // Crop 3 is not bought: pausing and resuming reach the machines of crops the player does not
    // own as well.
    EXPECT_TRUE(crop(3).mProcessingMachine.mPaused);
    advance(500.0f);
    mFarm.update(0.5f, 500);
    EXPECT_EQ(truck.currentActor()->GetPathPosition(), t);
    mFarm.resume();
    EXPECT_FALSE(crop(3).mProcessingMachine.mPaused);
    advance(100.0f);
    // No farm update runs between the resume and this check: advancing the time alone moves the
    // actor, so the pause had to hold the actor itself.
    EXPECT_GT(truck.currentActor()->GetPathPosition(), t);
}

TEST_F(FarmTest, SelectingACropAndResettingOrders)
{
    ASSERT_TRUE(load(farmSections(0, {1, 2}) + savedStorehouse + idleTruckSection()));
    mFarm.selectCrop(2);
    EXPECT_TRUE(crop(2).isSelected());
    EXPECT_FALSE(crop(1).isSelected());
    // -1 stands for no selection, and it also deselects the crop selected before.
    mFarm.selectCrop(-1);
    EXPECT_FALSE(crop(2).isSelected());
    EXPECT_EQ(mFarm.mSelectedCrop, -1);

    // Default orders are enough here, as only the emptying of both lists and the truck's abort
    // flag are checked.
    mFarm.mStorehouse->mOrders.resize(2);
    mFarm.mStorehouse->mTruck->mOrders.resize(1);
    mFarm.resetOrders();
    EXPECT_TRUE(mFarm.mStorehouse->mOrders.empty());
    EXPECT_TRUE(mFarm.mStorehouse->mTruck->mOrders.empty());
    EXPECT_TRUE(mFarm.mStorehouse->mTruck->mAbort);
}

// The one rule of going on, as the lose test and the shop ask it.
TEST_F(FarmTest, GoesOnWhileAnOwnedCropHoldsOrCanBuySeedlings)
{
    // The farm is loaded with no cash. The sums to judge are handed to canGoOn, so each case can
    // try its own without touching mCash.
    ASSERT_TRUE(load(farmSections(0, {1}) + savedStorehouse + idleTruckSection())) << mLog.text();
    const long long owned = crop(1).getSeedlingPrice();
    const long long other = crop(2).getSeedlingPrice();
    ASSERT_GT(owned, 0);
    ASSERT_GT(other, 0);
    // Bit 2 treats crop 2 as owned for the question alone; the crop itself stays unbought.
    Farm::CropSet takingOnTheOther;
    takingOnTheOther.set(2);
    struct Case {
        const char* what;
        long long cash, onItsWay;
        Farm::CropSet alsoOwned;
        bool goesOn;
    };
    // Cash and money on its way count together: owned - 1 with 1 coming just reaches the price.
    // The price of crop 2 helps by itself only if it also covers crop 1's, hence the expected
    // value other >= owned; with bit 2 set it is enough in any case.
    const Case cases[] = {
        {"the owned crop's seedlings", owned, 0, {}, true},
        {"one less", owned - 1, 0, {}, false},
        {"one less and one on its way", owned - 1, 1, {}, true},
        {"a crop not owned is no help", other, 0, {}, other >= owned},
        {"a crop taken on now is", other, 0, takingOnTheOther, true},
        {"nothing", 0, 0, takingOnTheOther, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mFarm.canGoOn(c.cash, c.onItsWay, c.alsoOwned), c.goesOn) << c.what;
    // Seedlings in the ground go on with nothing at all.
    ASSERT_TRUE(crop(1).plantSeedlings());
    // No money, none on its way and no added crops: the planted seedlings alone decide.
    EXPECT_TRUE(mFarm.canGoOn(0));
}

TEST_F(FarmTest, AFarmWithoutACropCannotGoOn)
{
    ASSERT_TRUE(load(farmSections(0) + savedStorehouse + idleTruckSection())) << mLog.text();
    // However large the sums, money is no help without an owned crop to spend it on.
    EXPECT_FALSE(mFarm.canGoOn(INT_MAX, INT_MAX));
}

} // namespace

namespace {

// A change below zero stops at 0 in either mode; the mode matters only above INT_MAX. INT_MAX - 10
// plus 50 is 40 too much, so Clamp holds it at INT_MAX and ToZero drops it to 0. INT_MAX - 500
// plus 500 lands exactly on the limit and is kept even with ToZero.
TEST(FarmCash, StaysBetweenZeroAndTheLargestInt)
{
    struct Case {
        int cash;
        long long change;
        Farm::Overflow overflow;
        int expected;
    };
    const Case cases[] = {
        {100, -250, Farm::Overflow::Clamp, 0},
        {100, 50, Farm::Overflow::Clamp, 150},
        {INT_MAX - 10, 50, Farm::Overflow::Clamp, INT_MAX},
        {INT_MAX - 10, 50, Farm::Overflow::ToZero, 0},
        {INT_MAX - 500, 500, Farm::Overflow::ToZero, INT_MAX},
        {0, -1, Farm::Overflow::ToZero, 0},
    };
    for (const Case& c : cases) {
        Farm farm;
        farm.mCash = c.cash;
        farm.addCash(c.change, c.overflow);
        EXPECT_EQ(farm.mCash, c.expected) << c.cash << " + " << c.change;
    }
    EXPECT_EQ(Farm::boundedCash(-5), 0);
    // The 5LL makes the addition long long; as plain int it would overflow before boundedCash saw
    // it.
    EXPECT_EQ(Farm::boundedCash(5LL + INT_MAX), INT_MAX);
}

} // namespace
