// The shop screen on the built data tree with the default game's farm and town: the first
// visit's panel, tabs, items, the buy, cancel and leave buttons, and their sounds.
#include "game/screens/shop/shop_state.h"

#include "framework/cfg_file.h"
#include "framework/scramble_key.h"
#include "game/farm/crops/crop.h"
#include "game/screens/play/play_state.h"
#include "tests/farm/effect_probe.h"
#include "tests/screens/screen_fixture.h"
#include "tests/screens/shop_world.h"

#include <gtest/gtest.h>

#include <memory>

using game::ShopItemState;
using game::ShopPage;
using zelc::MouseButton;
using zelc::tv3du::TSprite;

namespace {

constexpr int Apple = 0;
constexpr int Carrot = 1;
constexpr int Chicken = 2;
constexpr int Trucks = game::shopTruckPage;

// Effects of the shop's sound group.
constexpr int shopGroup = 11;
constexpr int selectSound = 0;
constexpr int buySound = 1;
constexpr int clickSound = 2;
constexpr int hoverSound = 3;

class ShopScreen : public screens_test::ShopWorld {
protected:
    void SetUp() override
    {
        ShopWorld::SetUp();
        mSavedStates = zelc::gWindow.mStateManager;
        zelc::gWindow.mStateManager = zelc::TStateManager();
        mPlay.mFarm = &mFarm;
        mPlay.mTown = mTown.get();
        ASSERT_TRUE(mShop.load(nullptr, &mPlay)) << mLog.text();
        mShop.addState(&mReturned, "Play state");
        mShop.addState(&mShop, "Shop state");
        mShop.changeState("Shop state");
    }
    void TearDown() override
    {
        zelc::gWindow.mStateManager = mSavedStates;
        mPlay.mFarm = nullptr;
        mPlay.mTown = nullptr;
        ShopWorld::TearDown();
    }

    // From now on only this effect of the shop's group makes a sound.
    void probe(int index)
    {
        mProbe = std::make_unique<farm_test::EffectProbe>(shopGroup, index);
        mShop.mSoundPlayer = &mProbe->mPlayer;
    }
    bool played() { return mProbe->played(); }

    // Enters the shop again, past the first visit's panel.
    void enter(int goal = 1)
    {
        mTown->mPlayerGoal = goal;
        mShop.onEnter(nullptr);
    }
    void moveTo(float x, float y) { mShop.handleEvent(screens_test::mouseMove(x, y)); }
    void release(MouseButton button = MouseButton::Left)
    {
        mShop.handleEvent(screens_test::buttonUp(button));
    }
    void clickAt(float x, float y)
    {
        moveTo(x, y);
        release();
    }
    void clickOn(TSprite& sprite, MouseButton button = MouseButton::Left)
    {
        moveTo(sprite.mX + 0.5f * sprite.getWidth(), sprite.mY + 0.5f * sprite.getHeight());
        release(button);
    }
    // Buttons overlap from the bottom up: their upper right part belongs to them alone. The hot
    // area lies a little below the drawn one.
    void pressButton(TSprite& button)
    {
        clickAt(button.mX + 0.9f * button.getWidth(), button.mY + 2.5f + 0.15f * button.getHeight());
        // Away again, so the next click is not on the button.
        moveTo(50.0f, 99.0f);
    }
    // Lets the selected page finish its fade; the next event lifts the input block.
    void settle()
    {
        for (int i = 0; i < 10; ++i)
            mShop.update(0.1f, 100);
        moveTo(50.0f, 99.0f);
    }
    void openPage(int p)
    {
        clickOn(page(p).mTab);
        settle();
    }
    void selectItem(int p, int j) { clickOn(page(p).mItems[static_cast<size_t>(j)].mPicture); }
    ShopPage& page(int p) { return mShop.mPages[static_cast<size_t>(p)]; }
    // The page and every item of it for sale from the first level on.
    void sellFromTheStart(int p)
    {
        page(p).mLevel = 1;
        for (game::ShopItem& sold : page(p).mItems)
            sold.mLevel = 1;
    }
    ShopItemState item(int p, int j) { return page(p).mItems[static_cast<size_t>(j)].mState; }

    game::PlayState mPlay{nullptr};
    game::ShopState mShop;
    // Stands in for the play screen the shop returns to.
    screens_test::StandInState mReturned;
    std::unique_ptr<farm_test::EffectProbe> mProbe;
    zelc::TStateManager mSavedStates;
};

TEST_F(ShopScreen, LoadsEveryPriceAndLevelOfTheShopFile)
{
    zelc::file::TCfgFile file;
    ASSERT_TRUE(file.load(L"Data\\Scripts\\Shop.dat", false, std::string(zelc::file::kScrambleKey)));
    const auto& entries = file.mSections.at(0).mEntries;
    ASSERT_GE(entries.size(), 134u);
    auto value = [&entries](size_t index) { return std::stoi(entries[index].mValue); };
    for (int p = 0; p < game::shopTruckPage; ++p) {
        SCOPED_TRACE(p);
        const size_t first = 14 * static_cast<size_t>(p);
        EXPECT_EQ(page(p).mPrice, value(first));
        EXPECT_EQ(page(p).mLevel, value(first + 1));
        for (size_t j = 0; j < 6; ++j) {
            EXPECT_EQ(page(p).mItems[j].mPrice, value(first + 2 + 2 * j)) << j;
            EXPECT_EQ(page(p).mItems[j].mLevel, value(first + 3 + 2 * j)) << j;
        }
    }
    for (size_t j = 0; j < 4; ++j) {
        EXPECT_EQ(page(Trucks).mItems[j].mPrice, value(126 + 2 * j)) << j;
        EXPECT_EQ(page(Trucks).mItems[j].mLevel, value(127 + 2 * j)) << j;
    }
    // The tab overlays are a faint wash; the item overlays stop at about half opacity.
    EXPECT_EQ(page(Carrot).mLockedOverlay.mColor, 0x55FFFFFFu);
    EXPECT_FLOAT_EQ(page(Carrot).mBuyableOverlay.mAlpha, 85.0f);
    EXPECT_FLOAT_EQ(page(Carrot).mItems[4].mBuyableOverlay.mMaxAlpha, 136.0f);
    EXPECT_FLOAT_EQ(page(Carrot).mItems[4].mPicture.mMaxAlpha, 255.0f);
}

TEST_F(ShopScreen, EnteringStartsTheLevelsCounters)
{
    mTown->mOrdersCompleted = 4;
    mTown->mOrdersFailed = 2;
    mPlay.mLevelTimeMs = 90000;
    mFarm.mCash = 321;
    enter();
    EXPECT_EQ(mTown->mOrdersCompleted, 0);
    EXPECT_EQ(mTown->mOrdersFailed, 0);
    EXPECT_EQ(mPlay.mLevelTimeMs, 0u);
    EXPECT_EQ(mFarm.mCash, 321);
    EXPECT_EQ(mShop.mSelectedPage, -1);
    EXPECT_FALSE(mShop.mShowFirstVisitPanel);
}

TEST_F(ShopScreen, TheFirstVisitsPanelClosesOnEitherButtonAndThatClickDoesNothingElse)
{
    for (MouseButton button : {MouseButton::Left, MouseButton::Right}) {
        SCOPED_TRACE(static_cast<int>(button));
        enter(0);
        ASSERT_TRUE(mShop.mShowFirstVisitPanel);
        TSprite& tab = page(Carrot).mTab;
        moveTo(tab.mX + 1.0f, tab.mY + 1.0f);
        mShop.handleEvent(screens_test::buttonDown(button));
        mShop.handleEvent(screens_test::focusLost());
        EXPECT_TRUE(mShop.mShowFirstVisitPanel) << "only a release closes it";
        release(button);
        EXPECT_FALSE(mShop.mShowFirstVisitPanel);
        EXPECT_EQ(mShop.mSelectedPage, -1);
        // The move before the panel closed was not taken either.
        EXPECT_FLOAT_EQ(mShop.mMouseX, -1.0f);
    }
}

TEST_F(ShopScreen, ThePanelHoldsThePagesStill)
{
    enter(0);
    float alpha = page(Carrot).mItems[0].mPicture.mAlpha;
    mShop.update(0.1f, 100);
    EXPECT_FLOAT_EQ(page(Carrot).mItems[0].mPicture.mAlpha, alpha);
}

TEST_F(ShopScreen, ATabOpensItsPageAndAClickDuringTheFadeShowsItAtOnceAndIsTaken)
{
    enter();
    settle();
    probe(clickSound);
    clickOn(page(Carrot).mTab);
    EXPECT_TRUE(played());
    EXPECT_EQ(mShop.mSelectedPage, Carrot);
    EXPECT_TRUE(mShop.mInputBlocked);
    EXPECT_FLOAT_EQ(page(Carrot).mTab.mScaleX, 1.05f);
    mShop.update(0.1f, 100);
    ASSERT_TRUE(page(Carrot).mFadingIn);
    // Still fading: the move is taken, and the click ends the fade and opens the other tab.
    clickOn(page(Chicken).mTab);
    EXPECT_EQ(mShop.mSelectedPage, Chicken);
    EXPECT_FALSE(page(Carrot).mOpen);
    settle();
    EXPECT_FALSE(mShop.mInputBlocked);
    EXPECT_TRUE(page(Chicken).mOpen);
    // Any button's release is a click.
    clickOn(page(Carrot).mTab, MouseButton::Middle);
    EXPECT_EQ(mShop.mSelectedPage, Carrot);
    EXPECT_FLOAT_EQ(page(Chicken).mTab.mScaleX, 1.0f);
}

// A hand clicking two tabs in turn, once a second: the mouse reaches the next tab while the
// last page still fades in, and rests there until the click. Every click opens its page.
TEST_F(ShopScreen, TabsClickedOneSecondApartAllTake)
{
    enter();
    const float frame = 1.0f / 60.0f;
    auto frames = [&](float seconds) {
        for (float t = 0.0f; t < seconds; t += frame)
            mShop.update(frame, 16);
    };
    for (int click = 0; click < 10; ++click) {
        SCOPED_TRACE(testing::Message() << "click " << click);
        TSprite& tab = page(click % 2 ? game::shopTruckPage : Carrot).mTab;
        frames(0.15f);
        moveTo(tab.mX + 0.5f * tab.getWidth(), tab.mY + 0.5f * tab.getHeight());
        frames(0.85f);
        mShop.handleEvent(screens_test::buttonDown(MouseButton::Left));
        release();
        EXPECT_EQ(mShop.mSelectedPage, click % 2 ? game::shopTruckPage : Carrot);
    }
    // A quicker hand: move and click within the fade itself.
    for (int click = 0; click < 4; ++click) {
        TSprite& tab = page(click % 2 ? Carrot : game::shopTruckPage).mTab;
        frames(0.05f);
        clickOn(tab);
        EXPECT_EQ(mShop.mSelectedPage, click % 2 ? Carrot : game::shopTruckPage) << "quick click " << click;
    }
}

TEST_F(ShopScreen, LockedTabsSelectedTabsAndButtonDownsDoNothingButTheClick)
{
    enter();
    ASSERT_EQ(page(Apple).mState, ShopItemState::Locked);
    probe(clickSound);
    clickOn(page(Apple).mTab);
    EXPECT_TRUE(played());
    EXPECT_EQ(mShop.mSelectedPage, -1);
    EXPECT_FALSE(mShop.mInputBlocked);

    openPage(Carrot);
    probe(selectSound);
    TSprite& tab = page(Carrot).mTab;
    moveTo(tab.mX + 1.0f, tab.mY + 1.0f);
    mShop.handleEvent(screens_test::buttonDown(MouseButton::Left));
    release();
    EXPECT_FALSE(played());
    EXPECT_EQ(mShop.mSelectedPage, Carrot);
    EXPECT_FALSE(mShop.mInputBlocked);
    EXPECT_FLOAT_EQ(tab.mScaleX, 1.05f) << "not grown twice";
}

TEST_F(ShopScreen, ItemsAreSelectedOneAtATimeAndLockedOnesNotAtAll)
{
    enter();
    openPage(Carrot);
    ASSERT_EQ(item(Carrot, 5), ShopItemState::Locked);
    probe(selectSound);
    selectItem(Carrot, 5);
    EXPECT_FALSE(played());
    EXPECT_EQ(mShop.mSelectedItem, -1);

    TSprite& first = page(Carrot).mItems[0].mPicture;
    const float x = first.mX;
    selectItem(Carrot, 0);
    EXPECT_TRUE(played());
    EXPECT_EQ(mShop.mSelectedItem, 0);
    EXPECT_EQ(page(Carrot).mSelectedItem, 0);
    EXPECT_FLOAT_EQ(first.mScaleX, 1.05f);
    EXPECT_FLOAT_EQ(page(Carrot).mDescriptions[0].mAlpha, 255.0f);
    // Again: not grown a second time.
    selectItem(Carrot, 0);
    EXPECT_FLOAT_EQ(first.mScaleX, 1.05f);
    EXPECT_LT(first.mX, x);
    // An owned item is selected as well; the one before shrinks back.
    ASSERT_EQ(item(Carrot, 3), ShopItemState::Owned);
    selectItem(Carrot, 3);
    EXPECT_EQ(mShop.mSelectedItem, 3);
    EXPECT_FLOAT_EQ(first.mScaleX, 1.0f);
    // Shrinking moves back by 2.5% of the grown size, a hair more than growing moved.
    EXPECT_NEAR(first.mX, x, 0.05f);
    EXPECT_FLOAT_EQ(page(Carrot).mDescriptions[0].mAlpha, 0.0f);
    int grown = 0;
    for (const game::ShopItem& shown : page(Carrot).mItems)
        grown += shown.mPicture.mScaleX > 1.0f ? 1 : 0;
    EXPECT_EQ(grown, 1);
}

TEST_F(ShopScreen, BuyingACropWithExactlyItsPriceLeavesNoCash)
{
    // Seedlings in the ground keep the farm going with no cash left.
    ASSERT_TRUE(crop(Carrot).plantSeedlings());
    enter();
    mFarm.mCash = page(Chicken).mPrice;
    openPage(Chicken);
    probe(buySound);
    pressButton(mShop.mBuyButton);
    EXPECT_TRUE(played());
    EXPECT_EQ(mFarm.mCash, 0);
    EXPECT_EQ(mShop.mSpent, page(Chicken).mPrice);
    EXPECT_EQ(page(Chicken).mState, ShopItemState::Owned);
    // The page's items fade in anew, now for sale; input waits for them.
    EXPECT_TRUE(page(Chicken).mFadingIn);
    EXPECT_TRUE(mShop.mInputBlocked);
    EXPECT_FALSE(crop(Chicken).isAvailable()) << "nothing is installed before leaving";
}

TEST_F(ShopScreen, APurchaseLeavingNoSeedlingsWithinReachPlaysOnlyTheClick)
{
    ASSERT_FALSE(crop(Carrot).hasSeedlings());
    enter();
    int cash = page(Chicken).mPrice + crop(Carrot).getSeedlingPrice() - 1;
    ASSERT_LT(crop(Carrot).getSeedlingPrice(), crop(Chicken).getSeedlingPrice());
    mFarm.mCash = cash;
    openPage(Chicken);
    probe(buySound);
    pressButton(mShop.mBuyButton);
    EXPECT_FALSE(played());
    EXPECT_EQ(mFarm.mCash, cash);
    EXPECT_EQ(page(Chicken).mState, ShopItemState::Buyable);
    probe(clickSound);
    pressButton(mShop.mBuyButton);
    EXPECT_TRUE(played());
}

TEST_F(ShopScreen, TooLittleCashOrARefusedItemPlaysOnlyTheClick)
{
    sellFromTheStart(Chicken);
    // The crop is too dear; its machine would be affordable but could never be installed.
    page(Chicken).mItems[0].mPrice = 100;
    enter();
    openPage(Chicken);
    mFarm.mCash = page(Chicken).mPrice - 1;
    for (int j : {-1, 0, 3}) {
        SCOPED_TRACE(j);
        if (j >= 0)
            selectItem(Chicken, j);
        probe(buySound);
        pressButton(mShop.mBuyButton);
        EXPECT_FALSE(played());
        EXPECT_EQ(mFarm.mCash, page(Chicken).mPrice - 1);
        EXPECT_EQ(page(Chicken).mState, ShopItemState::Buyable);
        if (j >= 0) {
            EXPECT_EQ(item(Chicken, j), ShopItemState::Buyable);
        }
    }
    probe(clickSound);
    pressButton(mShop.mBuyButton);
    EXPECT_TRUE(played());
}

TEST_F(ShopScreen, CancelGivesBackEveryPurchaseOfTheVisit)
{
    sellFromTheStart(Chicken);
    sellFromTheStart(Trucks);
    enter();
    mFarm.mCash = 10000;
    openPage(Chicken);
    pressButton(mShop.mBuyButton);
    settle();
    selectItem(Chicken, 0);
    pressButton(mShop.mBuyButton);
    openPage(Trucks);
    selectItem(Trucks, 2);
    pressButton(mShop.mBuyButton);
    ASSERT_EQ(item(Trucks, 1), ShopItemState::Owned);
    ASSERT_LT(mFarm.mCash, 10000);

    probe(buySound);
    pressButton(mShop.mCancelButton);
    EXPECT_TRUE(played());
    EXPECT_EQ(mFarm.mCash, 10000);
    EXPECT_EQ(mShop.mSpent, 0);
    EXPECT_EQ(mShop.mSelectedPage, -1);
    EXPECT_EQ(page(Chicken).mState, ShopItemState::Buyable);
    EXPECT_EQ(item(Chicken, 0), ShopItemState::Buyable);
    EXPECT_EQ(item(Trucks, 1), ShopItemState::Buyable);
    EXPECT_EQ(item(Trucks, 2), ShopItemState::Buyable);
    EXPECT_EQ(item(Trucks, 0), ShopItemState::Owned);
}

TEST_F(ShopScreen, CancelWithNothingBoughtOnlyClosesThePageWithItsTwoSounds)
{
    enter();
    mFarm.mCash = 700;
    openPage(Carrot);
    for (int sound : {buySound, selectSound}) {
        probe(sound);
        pressButton(mShop.mCancelButton);
        EXPECT_TRUE(played()) << sound;
        openPage(Carrot);
    }
    EXPECT_EQ(mFarm.mCash, 700);
}

TEST_F(ShopScreen, AButtonRisesWhenTheMouseComesOverItAndOnlyOneIsHovered)
{
    enter();
    TSprite& buy = mShop.mBuyButton;
    const float y = buy.mY;
    probe(hoverSound);
    moveTo(buy.mX + 0.9f * buy.getWidth(), buy.mY + 2.5f + 0.15f * buy.getHeight());
    EXPECT_TRUE(played());
    EXPECT_TRUE(mShop.mBuyHovered);
    EXPECT_FLOAT_EQ(buy.mY, y - 0.13f * buy.getHeight());
    // Where the cancel button lies over the buy button, the cancel button has the mouse.
    TSprite& cancel = mShop.mCancelButton;
    moveTo(cancel.mX + 0.9f * cancel.getWidth(), cancel.mY + 2.5f + 0.1f * cancel.getHeight());
    EXPECT_TRUE(mShop.mCancelHovered);
    EXPECT_FALSE(mShop.mBuyHovered);
    EXPECT_FLOAT_EQ(buy.mY, y);
    moveTo(50.0f, 50.0f);
    EXPECT_FALSE(mShop.mCancelHovered || mShop.mLeaveHovered || mShop.mBuyHovered);
}

TEST_F(ShopScreen, LeavingAppliesThePurchasesAdvancesTheGoalAndReturnsAfterTheFade)
{
    enter();
    mFarm.mCash = 5000;
    openPage(Chicken);
    pressButton(mShop.mBuyButton);
    settle();
    pressButton(mShop.mLeaveButton);
    EXPECT_TRUE(mShop.mLeaving);
    EXPECT_TRUE(crop(Chicken).isAvailable());
    EXPECT_EQ(mTown->mPlayerGoal, 2);
    // While leaving every input is ignored.
    pressButton(mShop.mCancelButton);
    EXPECT_TRUE(crop(Chicken).isAvailable());
    EXPECT_LT(mFarm.mCash, 5000);
    mShop.update(0.1f, 100);
    EXPECT_EQ(mReturned.mEntered, 0) << "the fade is still running";
    advance(400.0f);
    mShop.update(0.1f, 100);
    EXPECT_EQ(mReturned.mEntered, 1);
}

TEST_F(ShopScreen, LeavingAtTheLastGoalStaysAtIt)
{
    const int last = static_cast<int>(mTown->mGoals.size()) - 1;
    ASSERT_GT(last, 0);
    enter(last);
    pressButton(mShop.mLeaveButton);
    EXPECT_EQ(mTown->mPlayerGoal, last);
}

} // namespace
