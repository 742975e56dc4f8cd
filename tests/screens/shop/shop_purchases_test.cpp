// The shop's rules on the real farm and town of the default game: what can be bought at a
// level, what a purchase costs, which purchases are refused, and what leaving installs.
#include "game/screens/shop/shop_purchases.h"

#include "game/farm/crops/crop.h"
#include "game/farm/logistics/truck.h"
#include "tests/screens/shop_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

using game::ShopItemState;
using game::ShopPage;
using game::shop_rules::Purchase;

namespace {

constexpr int Apple = 0;
constexpr int Carrot = 1;
constexpr int Cow = 3;
constexpr ShopItemState Owned = ShopItemState::Owned;
constexpr ShopItemState Locked = ShopItemState::Locked;
constexpr ShopItemState Buyable = ShopItemState::Buyable;

class ShopPurchases : public screens_test::ShopWorld {
protected:
    void refresh() { game::shop_rules::refreshAvailability(mPages, mFarm, *mTown); }
    Purchase buy(int page, int item) { return game::shop_rules::buy(mPages, page, item, mFarm, mSpent); }
    ShopPage& page(int p) { return mPages[static_cast<size_t>(p)]; }
    ShopItemState item(int p, int j) { return page(p).mItems[static_cast<size_t>(j)].mState; }

    std::vector<ShopPage> mPages = screens_test::plainPages();
    int mSpent = 0;
};

TEST_F(ShopPurchases, TheDefaultGameOwnsTheCarrotWithItsFirstPalette)
{
    page(Apple).mLevel = 4;
    page(Carrot).mItems[5].mLevel = 2;
    page(game::shopTruckPage).mItems[2].mLevel = 3;
    refresh();
    EXPECT_EQ(page(Carrot).mState, Owned);
    EXPECT_EQ(page(Carrot).mCurrentLevel, 1);
    EXPECT_EQ(item(Carrot, 0), Buyable);
    EXPECT_EQ(item(Carrot, 3), Owned);
    EXPECT_EQ(item(Carrot, 4), Buyable);
    EXPECT_EQ(item(Carrot, 5), Locked);
    // A page above the level is locked whole and keeps its last level.
    EXPECT_EQ(page(Apple).mState, Locked);
    EXPECT_EQ(page(Apple).mCurrentLevel, 0);
    for (int j = 0; j < game::shopItemCount; ++j)
        EXPECT_EQ(item(Apple, j), Locked) << j;
    // Items of a crop not bought are offered by their own level.
    EXPECT_EQ(page(Cow).mState, Buyable);
    EXPECT_EQ(item(Cow, 0), Buyable);
    EXPECT_EQ(item(Cow, 3), Buyable);
    EXPECT_EQ(item(Cow, 4), Locked);
    // The starting truck is owned; the next ones are sold by level.
    const ShopPage& trucks = page(game::shopTruckPage);
    EXPECT_EQ(trucks.mState, Owned);
    EXPECT_EQ(item(game::shopTruckPage, 0), Owned);
    EXPECT_EQ(item(game::shopTruckPage, 1), Buyable);
    EXPECT_EQ(item(game::shopTruckPage, 2), Locked);
    EXPECT_EQ(item(game::shopTruckPage, 4), Owned);
    EXPECT_EQ(item(game::shopTruckPage, 5), Owned);
}

// The palettes are sold in order: each waits, even at its level, for the one before it.
TEST_F(ShopPurchases, EachPaletteWaitsForTheOneBeforeIt)
{
    struct Case {
        int available; // raw palettes the crop already has
        int level;     // the current level
        ShopItemState expected[3];
    };
    const Case cases[] = {
        {0, 1, {Buyable, Locked, Locked}}, {1, 1, {Owned, Buyable, Locked}}, {2, 1, {Owned, Owned, Buyable}},
        {3, 1, {Owned, Owned, Owned}},     {1, 0, {Owned, Locked, Locked}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.available << " palettes, level " << c.level);
        for (int p = 0; p < 3; ++p)
            crop(Cow).mMagazine.mPalettes[static_cast<size_t>(p)].mAvailable = p < c.available;
        for (int j = 3; j < 6; ++j)
            page(Cow).mItems[static_cast<size_t>(j)].mLevel = 1;
        page(Cow).mItems[4].mLevel = c.level == 0 ? 2 : 1;
        page(Cow).mItems[5].mLevel = c.level == 0 ? 2 : 1;
        refresh();
        for (int p = 0; p < 3; ++p)
            EXPECT_EQ(item(Cow, 3 + p), c.expected[p]) << "palette " << p;
    }
}

TEST_F(ShopPurchases, MachinesAlreadyInstalledAreOwned)
{
    crop(Carrot).setProcessingMachine(true, false);
    crop(Carrot).mProductionMachine.mBought = true;
    crop(Carrot).mResourceMachine.mBought = true;
    page(Carrot).mItems[0].mLevel = 5;
    refresh();
    for (int j = 0; j < 3; ++j)
        EXPECT_EQ(item(Carrot, j), Owned) << j;
}

TEST_F(ShopPurchases, TheTruckPageOwnsEveryModelUpToTheCurrentOne)
{
    truck().mUpgrade = 2;
    refresh();
    EXPECT_EQ(item(game::shopTruckPage, 0), Owned);
    EXPECT_EQ(item(game::shopTruckPage, 2), Owned);
    EXPECT_EQ(item(game::shopTruckPage, 3), Buyable);
}

TEST_F(ShopPurchases, BuyingTakesThePriceOnlyWhenTheCashCoversIt)
{
    struct Case {
        int cash;
        Purchase result;
        int cashAfter;
    };
    for (const Case& c :
         {Case{250, Purchase::Page, 0}, Case{249, Purchase::None, 249}, Case{400, Purchase::Page, 150}}) {
        SCOPED_TRACE(c.cash);
        mPages = screens_test::plainPages();
        page(Cow).mPrice = 250;
        // Seedlings in the ground keep the farm going whatever the cash left.
        if (!crop(Carrot).hasSeedlings()) {
            ASSERT_TRUE(crop(Carrot).plantSeedlings());
        }
        refresh();
        mFarm.mCash = c.cash;
        mSpent = 0;
        EXPECT_EQ(buy(Cow, -1), c.result);
        EXPECT_EQ(mFarm.mCash, c.cashAfter);
        EXPECT_EQ(mSpent, c.cash - c.cashAfter);
        EXPECT_EQ(page(Cow).mState, c.result == Purchase::Page ? Owned : Buyable);
    }
}

TEST_F(ShopPurchases, AnItemIsBoughtWithExactlyItsPrice)
{
    page(Carrot).mItems[0].mPrice = 500;
    ASSERT_TRUE(crop(Carrot).plantSeedlings());
    refresh();
    mFarm.mCash = 500;
    EXPECT_EQ(buy(Carrot, 0), Purchase::Item);
    EXPECT_EQ(mFarm.mCash, 0);
    EXPECT_EQ(item(Carrot, 0), Owned);
    // Owned now: buying it again takes nothing.
    mFarm.mCash = 500;
    EXPECT_EQ(buy(Carrot, 0), Purchase::None);
    EXPECT_EQ(mFarm.mCash, 500);
    EXPECT_EQ(mSpent, 500);
}

// A purchase is refused when, after it, no crop the farm owns (or buys now) holds seedlings
// or can buy them: leaving would save a game that is lost on every load.
TEST_F(ShopPurchases, APurchaseThatLeavesNoCropAbleToGoOnIsRefused)
{
    ASSERT_FALSE(crop(Carrot).hasSeedlings());
    const int carrotSeedlings = crop(Carrot).getSeedlingPrice();
    const int cowSeedlings = crop(Cow).getSeedlingPrice();
    struct Case {
        const char* what;
        int page, item, price, cash;
        Purchase result;
    };
    const Case cases[] = {
        {"an item leaving the carrot's seedlings", Carrot, 0, 300, 300 + carrotSeedlings, Purchase::Item},
        {"an item leaving less", Carrot, 0, 300, 300 + carrotSeedlings - 1, Purchase::None},
        {"a crop leaving the carrot's seedlings", Cow, -1, 300, 300 + carrotSeedlings, Purchase::Page},
        {"a crop leaving its own seedlings", Cow, -1, 300, 300 + cowSeedlings, Purchase::Page},
        {"a crop leaving less than any", Cow, -1, 300, 300 + std::min(carrotSeedlings, cowSeedlings) - 1,
         Purchase::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mPages = screens_test::plainPages();
        page(c.page).mPrice = c.price;
        page(Carrot).mItems[0].mPrice = c.price;
        refresh();
        mFarm.mCash = c.cash;
        mSpent = 0;
        EXPECT_EQ(buy(c.page, c.item), c.result);
        bool bought = c.result != Purchase::None;
        EXPECT_EQ(mFarm.mCash, bought ? c.cash - c.price : c.cash);
        ShopItemState state = c.item < 0 ? page(c.page).mState : item(c.page, c.item);
        EXPECT_EQ(state, bought ? Owned : Buyable);
    }
    // Seedlings already in the ground keep the farm going with no cash left at all.
    ASSERT_TRUE(crop(Carrot).plantSeedlings());
    mPages = screens_test::plainPages();
    page(Carrot).mItems[0].mPrice = 300;
    refresh();
    mFarm.mCash = 300;
    EXPECT_EQ(buy(Carrot, 0), Purchase::Item);
    EXPECT_EQ(mFarm.mCash, 0);
}

TEST_F(ShopPurchases, NothingIsBoughtWithoutAPageOrOnALockedItem)
{
    page(Carrot).mItems[5].mLevel = 3;
    refresh();
    mFarm.mCash = 10000;
    EXPECT_EQ(buy(-1, 0), Purchase::None);
    EXPECT_EQ(buy(Carrot, -1), Purchase::None);
    EXPECT_EQ(buy(Carrot, 5), Purchase::None);
    EXPECT_EQ(mFarm.mCash, 10000);
    EXPECT_EQ(mSpent, 0);
}

// Leaving installs items only on owned crops, and a crop brings its first palette: paying for
// either would be money lost, so the shop refuses and the item stays for sale.
TEST_F(ShopPurchases, ItemsThatCouldNeverBeInstalledAreRefused)
{
    // The crop itself is too dear, its items are not.
    page(Cow).mPrice = 5000;
    refresh();
    mFarm.mCash = 1000;
    for (int j : {0, 1, 2, 3}) {
        EXPECT_EQ(buy(Cow, j), Purchase::None) << j;
        EXPECT_EQ(item(Cow, j), Buyable) << j;
    }
    EXPECT_EQ(mFarm.mCash, 1000);
    EXPECT_EQ(mSpent, 0);

    // Bought in this visit: its machines can be bought with it, its first palette comes with it
    // and shows as owned at once, which puts the second one on sale.
    mFarm.mCash = 10000;
    EXPECT_EQ(buy(Cow, 3), Purchase::Page);
    EXPECT_EQ(item(Cow, 3), Owned);
    EXPECT_EQ(item(Cow, 4), page(Cow).mItems[4].mLevel <= page(Cow).mCurrentLevel ? Buyable : Locked);
    EXPECT_EQ(buy(Cow, 0), Purchase::Item);
    EXPECT_EQ(buy(Cow, 3), Purchase::None);
    EXPECT_EQ(mFarm.mCash, 4900);
    EXPECT_EQ(mSpent, 5100);
    // Taken back, the palette is for sale again as before.
    refresh();
    EXPECT_EQ(item(Cow, 3), Buyable);
}

struct TruckCase {
    int upgrade;             // the truck's model on entry
    std::vector<int> bought; // truck items bought, in this order
    int expected;            // its model after leaving
};

class ShopTruckPurchases : public ShopPurchases, public testing::WithParamInterface<TruckCase> {};

TEST_P(ShopTruckPurchases, AreAppliedAsTheRightNumberOfUpgrades)
{
    const TruckCase& c = GetParam();
    while (truck().mUpgrade < c.upgrade)
        truck().upgrade();
    ASSERT_EQ(truck().mUpgrade, c.upgrade);
    refresh();
    mFarm.mCash = 1000;
    for (int j : c.bought)
        buy(game::shopTruckPage, j);
    game::shop_rules::applyPurchase(mPages, mFarm);
    EXPECT_EQ(truck().mUpgrade, c.expected);
}

INSTANTIATE_TEST_SUITE_P(OutOfOrder, ShopTruckPurchases,
                         testing::Values(TruckCase{0, {}, 0}, TruckCase{0, {1}, 1}, TruckCase{0, {2, 1}, 2},
                                         TruckCase{0, {1, 3}, 3}, TruckCase{1, {3}, 3},
                                         TruckCase{2, {3, 3}, 3}));

TEST_F(ShopPurchases, AnUpgradeWithoutAModelEndsTheUpgrades)
{
    refresh();
    for (int j = 0; j < 4; ++j)
        page(game::shopTruckPage).mItems[static_cast<size_t>(j)].mState = Owned;
    truck().mModels.resize(2);
    game::shop_rules::applyPurchase(mPages, mFarm);
    EXPECT_EQ(truck().mUpgrade, 1);
}

TEST_F(ShopPurchases, LeavingInstallsTheBoughtCropMachinesAndPalettes)
{
    refresh();
    mFarm.mCash = 10000;
    game::Crop& cow = crop(Cow);
    const float thirstSpeed = cow.mField.mThirstSpeed;
    const int productionMin = cow.mField.mProductionMin;
    const int productionMax = cow.mField.mProductionMax;
    ASSERT_EQ(buy(Cow, -1), Purchase::Page);
    for (int j : {0, 1, 2})
        ASSERT_EQ(buy(Cow, j), Purchase::Item) << j;
    game::shop_rules::applyPurchase(mPages, mFarm);

    EXPECT_TRUE(cow.isAvailable());
    EXPECT_TRUE(cow.mShowIndicator);
    EXPECT_TRUE(cow.mMagazine.mPalettes[0].mAvailable);
    EXPECT_FALSE(cow.mMagazine.mPalettes[1].mAvailable);
    EXPECT_TRUE(cow.hasProcessingMachine());
    EXPECT_TRUE(cow.mProductionMachine.mBought);
    EXPECT_EQ(cow.mField.mProductionMin, productionMin - cow.mProductionMachine.mValue);
    EXPECT_EQ(cow.mField.mProductionMax, productionMax - cow.mProductionMachine.mValue);
    EXPECT_TRUE(cow.mResourceMachine.mBought);
    EXPECT_FLOAT_EQ(cow.mField.mThirstSpeed, thirstSpeed - cow.mResourceMachine.mValue);

    // Applied once only: the next visit's leave changes nothing more.
    refresh();
    game::shop_rules::applyPurchase(mPages, mFarm);
    EXPECT_EQ(cow.mField.mProductionMin, productionMin - cow.mProductionMachine.mValue);
    EXPECT_FLOAT_EQ(cow.mField.mThirstSpeed, thirstSpeed - cow.mResourceMachine.mValue);
}

TEST_F(ShopPurchases, LeavingMakesTheBoughtPalettesAvailable)
{
    refresh();
    mFarm.mCash = 10000;
    ASSERT_EQ(buy(Carrot, 4), Purchase::Item);
    game::shop_rules::applyPurchase(mPages, mFarm);
    EXPECT_TRUE(crop(Carrot).mMagazine.mPalettes[1].mAvailable);
    EXPECT_FALSE(crop(Carrot).mMagazine.mPalettes[2].mAvailable);
    EXPECT_TRUE(crop(Carrot).mShowIndicator);
    // The next visit offers the third one.
    refresh();
    EXPECT_EQ(item(Carrot, 4), Owned);
    EXPECT_EQ(item(Carrot, 5), Buyable);
}

TEST_F(ShopPurchases, TheGoalAdvancesButNeverPastTheLast)
{
    struct Case {
        size_t goals;
        int goal;
        int expected;
    };
    for (const Case& c : {Case{5, 0, 1}, Case{5, 3, 4}, Case{5, 4, 4}, Case{1, 0, 0}, Case{0, 0, 0}}) {
        mTown->mGoals.assign(c.goals, 1000);
        mTown->mPlayerGoal = c.goal;
        game::shop_rules::advanceGoal(*mTown);
        EXPECT_EQ(mTown->mPlayerGoal, c.expected) << c.goals << " goals from " << c.goal;
    }
}

TEST_F(ShopPurchases, CashStaysBetweenZeroAndTheLargestCash)
{
    mFarm.mCash = 100;
    mFarm.addCash(-250);
    EXPECT_EQ(mFarm.mCash, 0);
    mFarm.mCash = INT_MAX - 10;
    mFarm.addCash(50);
    EXPECT_EQ(mFarm.mCash, INT_MAX);
}

} // namespace
