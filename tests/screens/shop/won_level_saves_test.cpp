// A won level saved on its way to the shop: at the level-complete board, while the board leaves
// for the shop, by the shop's own save on entry, and after the shop is left. Each saved game
// loads again with the cash as it was, goes on where it stood, and counts the level's time once;
// and no purchase in the shop leaves a game that is lost as it loads.
#include "game/farm/crops/crop.h"
#include "game/farm/farm.h"
#include "game/farm/logistics/town.h"
#include "game/farm/view/game_camera.h"
#include "game/screens/menu/hi_score.h"
#include "game/screens/shop/shop_state.h"
#include "tests/screens/play_world.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using zelc::tv3du::TSprite;

constexpr int Carrot = 1;
constexpr int Wheat = 8;

enum class Moment { board, waitingForShop, inShop, shopLeft };

class WonLevelSaves : public screens_test::PlayWorld {
protected:
    template <typename Done> bool framesUntil(Done done)
    {
        for (int i = 0; i < 250 && !done(); ++i)
            frames(1);
        return done();
    }
    void clickPlay(TSprite* sprite, float fx, float fy)
    {
        ASSERT_NE(sprite, nullptr);
        float x = sprite->mX + fx * sprite->getWidth();
        float y = sprite->mY + fy * sprite->getHeight();
        send(screens_test::mouseMove(x, y));
        send(screens_test::buttonDown(zelc::MouseButton::Left));
        send(screens_test::buttonUp(zelc::MouseButton::Left));
    }
    void clickShop(TSprite& sprite, float shiftY, float u = 0.5f, float v = 0.5f)
    {
        float x = sprite.mX + u * sprite.getWidth();
        float y = sprite.mY + shiftY + v * sprite.getHeight();
        mShopScreen.handleEvent(screens_test::mouseMove(x, y));
        mShopScreen.handleEvent(screens_test::mouseMove(x, y));
        mShopScreen.handleEvent(screens_test::buttonUp(zelc::MouseButton::Left));
    }

    // Level 1 won with 19 orders completed and 1 failed after 1:02:05 of play.
    void winTheFirstLevel()
    {
        startPlaying();
        mPlay.mLevelTimeMs = 3725999;
        mPlay.mGameTimeS = 100;
        mPlay.mTown->mOrdersCompleted = 19;
        mPlay.mTown->mOrdersFailed = 1;
        mPlay.mFarm->mCash = mPlay.currentGoal();
        frames(1);
        ASSERT_TRUE(mPlay.mLevelCompleteShown);
        mWonCash = mPlay.mFarm->mCash;
        ASSERT_EQ(mWonCash, mPlay.currentGoal() + game::levelBonus(mPlay.currentGoal(), 19, 1));
        ASSERT_TRUE(framesUntil([&] { return mPlay.mFadeEffect.IsFadeFinished(); }));
    }
    void clickContinue()
    {
        clickPlay(mPlay.mBoardSprites.getSprite(game::board::levelComplete), 0.7f, 0.85f);
        ASSERT_TRUE(mPlay.mLevelCompleteLeaving);
    }
    void enterTheShop()
    {
        clickContinue();
        ASSERT_TRUE(framesUntil([&] { return currentState() == "Shop state"; }));
        ASSERT_TRUE(mShopScreen.load(nullptr, &mPlay)) << log();
        mShopScreen.onEnter(&mPlay);
    }
    void passTheFirstVisitPanel()
    {
        if (mShopScreen.mShowFirstVisitPanel)
            mShopScreen.handleEvent(screens_test::buttonUp(zelc::MouseButton::Left));
    }
    void leaveTheShop()
    {
        passTheFirstVisitPanel();
        clickShop(mShopScreen.mLeaveButton, 2.5f);
        ASSERT_TRUE(mShopScreen.mLeaving);
        mShopScreen.onLeave(&mPlay);
    }
    // The window closed, which the play screen saves on (the shop does not: its own saves
    // stand), and the game loaded again as "continue" does.
    void closeAndContinue()
    {
        if (currentState() == "Play state")
            send(screens_test::closeEvent());
        mPlay.unloadGame();
        mPlay.reset();
        ASSERT_TRUE(mPlay.loadGame(game::ProfilesList::instance().getCurrentSavePath(), nullptr)) << log();
        zelc::gWindow.mStateManager.changeState("Play state");
    }
    void reachTheMoment(Moment moment)
    {
        winTheFirstLevel();
        if (moment == Moment::waitingForShop) {
            clickContinue();
            frames(2);
        } else if (moment == Moment::inShop || moment == Moment::shopLeft) {
            enterTheShop();
            if (moment == Moment::shopLeft)
                leaveTheShop();
        }
    }

    void settle()
    {
        for (int i = 0; i < 10; ++i)
            mShopScreen.update(0.1f, 100);
    }

    game::ShopState mShopScreen;
    int mWonCash = 0;
};

class WonLevelSavedAt : public WonLevelSaves, public testing::WithParamInterface<Moment> {};

TEST_P(WonLevelSavedAt, LoadsWithTheCashAsItWasAndGoesOnWhereItStood)
{
    Moment moment = GetParam();
    ASSERT_NO_FATAL_FAILURE(reachTheMoment(moment));
    // Continued twice: a level paid again would show at the latest on the second load.
    for (int load = 0; load < 2; ++load) {
        ASSERT_NO_FATAL_FAILURE(closeAndContinue());
        if (moment == Moment::inShop)
            mShopScreen.onEnter(&mPlay);
        frames(30);
        SCOPED_TRACE(load);
        EXPECT_EQ(mPlay.mFarm->mCash, mWonCash);
        EXPECT_EQ(mPlay.mGameTimeS, 100u + 3725u) << "the level's time is counted once";
        EXPECT_EQ(mPlay.mTown->mPlayerGoal, moment == Moment::shopLeft ? 1 : 0);
        switch (moment) {
        case Moment::board:
            EXPECT_TRUE(mPlay.mLevelCompleteShown);
            EXPECT_FALSE(mPlay.mGoalBoardShown);
            EXPECT_EQ(mPlay.mLevelTimeText, L"01:02:05");
            EXPECT_EQ(mPlay.mBonusText,
                      L"$ " + std::to_wstring(game::levelBonus(mPlay.currentGoal(), 19, 1)));
            break;
        case Moment::waitingForShop:
        case Moment::inShop:
            EXPECT_EQ(currentState(), "Shop state") << "the shop visit is kept";
            break;
        case Moment::shopLeft:
            EXPECT_TRUE(mPlay.mGoalBoardShown);
            EXPECT_FALSE(mPlay.mLevelCompleteShown);
            break;
        }
    }
}

std::string momentName(const testing::TestParamInfo<Moment>& info)
{
    static const char* const names[] = {"LevelCompleteBoard", "WaitingForTheShop", "InTheShop", "ShopLeft"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Moments, WonLevelSavedAt,
                         testing::Values(Moment::board, Moment::waitingForShop, Moment::inShop,
                                         Moment::shopLeft),
                         momentName);

TEST_F(WonLevelSaves, BoardLoadedAgainLeadsToTheShopAndTheNextLevelCanBeWon)
{
    ASSERT_NO_FATAL_FAILURE(reachTheMoment(Moment::board));
    ASSERT_NO_FATAL_FAILURE(closeAndContinue());
    ASSERT_TRUE(framesUntil([&] { return mPlay.mFadeEffect.IsFadeFinished() && mPlay.mCamera->mIdle; }));
    ASSERT_NO_FATAL_FAILURE(enterTheShop());
    EXPECT_EQ(mPlay.mLevelTimeMs, 0u);
    ASSERT_NO_FATAL_FAILURE(leaveTheShop());
    zelc::gWindow.mStateManager.changeState("Play state");
    EXPECT_EQ(mPlay.mFarm->mCash, mWonCash);

    // The next level is won, and paid, as any other.
    ASSERT_TRUE(framesUntil([&] { return mPlay.mFadeEffect.IsFadeFinished() && mPlay.mCamera->mIdle; }));
    send(screens_test::buttonUp(zelc::MouseButton::Left));
    ASSERT_TRUE(framesUntil([&] { return !mPlay.mGoalBoardShown && !mPlay.mGoalBoardLeaving; }));
    mPlay.mTown->mOrdersCompleted = 1;
    mPlay.mTown->mOrdersFailed = 0;
    mPlay.mFarm->mCash = mPlay.currentGoal();
    frames(1);
    EXPECT_TRUE(mPlay.mLevelCompleteShown);
    EXPECT_EQ(mPlay.mFarm->mCash, mPlay.currentGoal() + game::levelBonus(mPlay.currentGoal(), 1, 0));
}

// The default game owns only the carrot, with no seedlings in the ground: buying the wheat with
// the cash its seedlings and the carrot's need would save a game lost on every load.
TEST_F(WonLevelSaves, APurchaseLeavingNoSeedlingsWithinReachIsRefusedAndTheGameGoesOn)
{
    ASSERT_NO_FATAL_FAILURE(reachTheMoment(Moment::inShop));
    passTheFirstVisitPanel();
    game::Crop& carrot = *mPlay.mFarm->mCrops[Carrot];
    game::Crop& wheat = *mPlay.mFarm->mCrops[Wheat];
    ASSERT_TRUE(carrot.isAvailable());
    ASSERT_FALSE(carrot.hasSeedlings());
    ASSERT_FALSE(wheat.isAvailable());
    game::ShopPage& page = mShopScreen.mPages[Wheat];
    int cheapest = std::min(carrot.getSeedlingPrice(), wheat.getSeedlingPrice());
    for (int leftOver : {cheapest - 1, cheapest}) {
        SCOPED_TRACE(leftOver);
        int cash = page.mPrice + leftOver;
        mPlay.mFarm->mCash = cash;
        clickShop(page.mTab, 0.0f);
        settle();
        clickShop(mShopScreen.mBuyButton, 2.5f, 0.75f, 0.2f);
        settle();
        bool bought = leftOver >= cheapest;
        EXPECT_EQ(mPlay.mFarm->mCash, bought ? leftOver : cash);
        EXPECT_EQ(page.mState, bought ? game::ShopItemState::Owned : game::ShopItemState::Buyable);
        if (!bought)
            continue;
        // Out with the wheat and the cash for seedlings: the saved game loads and plays on.
        ASSERT_NO_FATAL_FAILURE(leaveTheShop());
        ASSERT_NO_FATAL_FAILURE(closeAndContinue());
        frames(5);
        EXPECT_FALSE(mPlay.mLevelLost);
        EXPECT_EQ(mPlay.mFarm->mCash, leftOver);
    }
}

TEST_F(WonLevelSaves, TotalTimeOfTheBestTimesCountsEveryLevelOnce)
{
    game::HiScore bestTimes;
    mPlay.mBestTimes = &bestTimes;
    ASSERT_NO_FATAL_FAILURE(reachTheMoment(Moment::board));
    ASSERT_NO_FATAL_FAILURE(closeAndContinue());
    ASSERT_TRUE(framesUntil([&] { return mPlay.mFadeEffect.IsFadeFinished() && mPlay.mCamera->mIdle; }));
    ASSERT_NO_FATAL_FAILURE(enterTheShop());
    ASSERT_NO_FATAL_FAILURE(closeAndContinue());
    mShopScreen.onEnter(&mPlay);
    ASSERT_NO_FATAL_FAILURE(leaveTheShop());
    zelc::gWindow.mStateManager.changeState("Play state");

    // The last level, played for 10 s, ends the game with 100 + 3725 + 10 s in all.
    mPlay.mTown->mPlayerGoal = static_cast<int>(mPlay.mTown->mGoals.size()) - 1;
    mPlay.mLevelTimeMs = 10000;
    mPlay.mFarm->mCash = mPlay.currentGoal();
    frames(1);
    ASSERT_TRUE(mPlay.mFinishedBoardEntering);
    EXPECT_EQ(mPlay.mGameTimeS, 3835u);
    EXPECT_TRUE(bestTimes.contains("Tester", 1, 3, 55));
    EXPECT_EQ(bestTimes.mRows.size(), 1u);
}

} // namespace
