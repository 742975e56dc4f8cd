// The play state's frame on the default game: income, losing, winning with its bonus, the end
// of the last level with its best time, the level clock, and the crop the camera looks at.
#include "game/farm/crops/crop.h"
#include "game/farm/farm.h"
#include "game/farm/logistics/storehouse.h"
#include "game/farm/logistics/town.h"
#include "game/farm/logistics/truck.h"
#include "game/farm/view/game_camera.h"
#include "game/screens/interface/player_interface.h"
#include "game/screens/menu/hi_score.h"
#include "game/screens/play/pause_menu.h"
#include "tests/screens/play_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>

namespace {

using screens_test::PlayWorld;

class PlayStateRulesTest : public PlayWorld {
protected:
    game::Crop& crop(int index) { return *mPlay.mFarm->mCrops[static_cast<size_t>(index)]; }
    int goal() { return mPlay.mTown->mGoals[static_cast<size_t>(mPlay.mTown->mPlayerGoal)]; }
    // The cheapest seedlings among the bought crops.
    int cheapestSeedlings()
    {
        int cheapest = INT_MAX;
        for (game::Crop* c : mPlay.mFarm->mCrops) {
            if (c->isAvailable())
                cheapest = std::min(cheapest, c->getSeedlingPrice());
        }
        return cheapest;
    }
};

TEST(PlayStateTexts, TimeIsHoursMinutesSeconds)
{
    EXPECT_EQ(game::timeText(0), L"00:00:00");
    EXPECT_EQ(game::timeText(3725), L"01:02:05");
    EXPECT_EQ(game::timeText(59), L"00:00:59");
    EXPECT_EQ(game::timeText(100 * 3600), L"100:00:00");
}

TEST(PlayStateTexts, BonusTiers)
{
    struct Case {
        int goal, completed, failed, bonus;
    };
    for (Case c : {Case{5000, 20, 0, 500}, Case{5000, 19, 1, 250}, Case{5000, 38, 2, 250},
                   Case{5000, 18, 2, 0}, Case{5099, 0, 0, 500}, Case{99, 3, 0, 0}, Case{5000, 0, 1, 250}}) {
        EXPECT_EQ(game::levelBonus(c.goal, c.completed, c.failed), c.bonus)
            << c.goal << " " << c.completed << "/" << c.failed;
    }
}

TEST_F(PlayStateRulesTest, EarningsArePaidOnceAndCashNeverWraps)
{
    startPlaying();
    game::Truck& truck = *mPlay.mFarm->mStorehouse->mTruck;
    int cash = mPlay.mFarm->mCash;
    mPlay.mTown->mToPay = 300;
    truck.mCanTakeBoars = true;
    truck.mBoarsLoaded = 2;
    frames(1);
    EXPECT_EQ(mPlay.mFarm->mCash, cash + 300 + 2 * mPlay.mTown->mBoarPrice);
    EXPECT_EQ(mPlay.mTown->mToPay, 0);
    EXPECT_EQ(truck.mBoarsLoaded, 0);
    EXPECT_FALSE(truck.mCanTakeBoars);
    // Loaded boars without the truck's flag are not paid.
    cash = mPlay.mFarm->mCash;
    truck.mBoarsLoaded = 3;
    frames(1);
    EXPECT_EQ(mPlay.mFarm->mCash, cash);

    mPlay.mFarm->mCash = 10;
    mPlay.mTown->mToPay = -50;
    frames(1);
    EXPECT_EQ(mPlay.mFarm->mCash, 0);
}

TEST_F(PlayStateRulesTest, CropThatCanGoOnKeepsTheLevel)
{
    startPlaying();
    // Seedlings that cost exactly the cash can still be bought.
    mPlay.mFarm->mCash = cheapestSeedlings();
    frames(1);
    EXPECT_FALSE(mPlay.mLevelLost);
    // A crop that has seedlings keeps the level alive whatever the cash, from the purchase on.
    ASSERT_TRUE(crop(1).plantSeedlings());
    EXPECT_TRUE(crop(1).hasSeedlings());
    mPlay.mFarm->mCash = 0;
    frames(1);
    EXPECT_FALSE(mPlay.mLevelLost);
}

TEST_F(PlayStateRulesTest, LevelIsLostWhenNoCropCanGoOn)
{
    startPlaying();
    mPlay.mFarm->mCash = cheapestSeedlings() - 1;
    frames(1);
    ASSERT_TRUE(mPlay.mLevelLost);
    EXPECT_TRUE(mPlay.mLostBoardEntering);
    // The lost board slides in and fades in at 500 per second, then waits.
    zelc::tv3du::TSprite* board = mPlay.mBoardSprites.getSprite(game::board::lost);
    EXPECT_NEAR(board->mX, -board->getWidth(), 0.01f);
    frames(50);
    EXPECT_FALSE(mPlay.mLostBoardEntering);
    EXPECT_NEAR(board->mX, 50.0f - board->getWidth() / 2.0f, 1.0f);
    uint32_t clock = mPlay.mLevelTimeMs;
    frames(5);
    EXPECT_EQ(mPlay.mLevelTimeMs, clock) << "nothing runs after a lost level";
}

// With no cash and no seedlings, money already on its way keeps the level: a delivery the town
// has booked, a caught boar's bounty, the boxes of an order on the truck.
TEST_F(PlayStateRulesTest, MoneyOnItsWayKeepsTheLevel)
{
    struct Case {
        const char* name;
        std::function<void(game::PlayState&, int price)> coming;
    };
    const Case cases[] = {
        {"booked delivery", [](game::PlayState& play, int price) { play.mTown->mToPay = price; }},
        {"boar in its box",
         [](game::PlayState& play, int price) {
             play.mTown->mBoarPrice = price;
             play.mFarm->mCrops[1]->mBoar.mWaitingForTruck = true;
         }},
        {"boar on the truck",
         [](game::PlayState& play, int price) {
             play.mTown->mBoarPrice = price;
             play.mFarm->mStorehouse->mTruck->mBoarsLoaded = 1;
         }},
        {"order on the truck",
         [](game::PlayState& play, int price) {
             game::Order order;
             order.mUid = 77;
             order.mState = game::OrderState::PickedUp;
             order.mProductType = 2;
             order.mProductsToCollect = price / std::max(play.mTown->priceOf(order), 1) + 1;
             order.mProductsCollected = order.mProductsToCollect;
             play.mTown->mOrders.push_back(order);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startPlaying();
        mPlay.mFarm->mCash = 0;
        c.coming(mPlay, cheapestSeedlings());
        frames(1);
        EXPECT_FALSE(mPlay.mLevelLost);
    }
    // A booked delivery is paid in the same frame, and is what the interface shows.
    startPlaying();
    mPlay.mFarm->mCash = 0;
    mPlay.mTown->mToPay = 500;
    frames(1);
    EXPECT_FALSE(mPlay.mLevelLost);
    EXPECT_EQ(mPlay.mFarm->mCash, 500);
}

TEST_F(PlayStateRulesTest, FarmWithoutCropsIsLostAtOnce)
{
    startPlaying();
    for (game::Crop* c : mPlay.mFarm->mCrops)
        c->setAvailable(false, false);
    frames(1);
    EXPECT_TRUE(mPlay.mLevelLost);
}

TEST_F(PlayStateRulesTest, ReachingTheGoalCompletesTheLevelWithItsSummary)
{
    startPlaying();
    mPlay.mLevelTimeMs = 3725999;
    mPlay.mGameTimeS = 100;
    mPlay.mTown->mOrdersCompleted = 19;
    mPlay.mTown->mOrdersFailed = 1;
    mPlay.mFarm->mCash = goal();
    int bonus = game::levelBonus(goal(), 19, 1);
    frames(1);
    ASSERT_TRUE(mPlay.mLevelCompleteShown);
    EXPECT_TRUE(mPlay.mFarm->mPaused);
    EXPECT_TRUE(mPlay.mTown->mPaused);
    EXPECT_TRUE(mPlay.mTown->mOrders.empty());
    EXPECT_EQ(mPlay.mLevelTimeText, L"01:02:05");
    EXPECT_EQ(mPlay.mOrdersCompletedText, L"19");
    EXPECT_EQ(mPlay.mOrdersFailedText, L"1");
    EXPECT_EQ(mPlay.mBonusText, L"$ " + std::to_wstring(bonus));
    EXPECT_EQ(mPlay.mFarm->mCash, goal() + bonus);
    EXPECT_EQ(mPlay.mGameTimeS, 100u + 3725u);
    // Already counted in the game clock, the level's time stays for the board until the shop.
    EXPECT_EQ(mPlay.mLevelTimeMs, 3725999u);
    // The board closes on the centre; the level is not advanced here.
    int level = mPlay.mTown->mPlayerGoal;
    frames(100);
    zelc::tv3du::TSprite* board = mPlay.mBoardSprites.getSprite(game::board::levelComplete);
    EXPECT_NEAR(board->mX, 50.0f - board->getWidth() / 2.0f, 0.5f);
    EXPECT_EQ(mPlay.mTown->mPlayerGoal, level);
    EXPECT_EQ(mPlay.mLevelTimeMs, 3725999u) << "the clock stands while the board is up";
}

TEST_F(PlayStateRulesTest, LastLevelEntersTheBestTimeAtOnce)
{
    game::HiScore bestTimes;
    mPlay.mBestTimes = &bestTimes;
    startPlaying();
    mPlay.mTown->mPlayerGoal = static_cast<int>(mPlay.mTown->mGoals.size()) - 1;
    mPlay.mGameTimeS = 7000;
    mPlay.mLevelTimeMs = 25500;
    mPlay.mFarm->mCash = goal();
    frames(1);
    ASSERT_TRUE(mPlay.mFinishedBoardEntering);
    EXPECT_EQ(mPlay.mGameTimeS, 7025u);
    EXPECT_EQ(mPlay.mLevelTimeText, L"01:57:05");
    EXPECT_TRUE(bestTimes.contains("Tester", 1, 57, 5));
    EXPECT_TRUE(mPlay.mFarm->mPaused);
    // Once its fade has ended the board waits for its click.
    frames(100);
    EXPECT_FALSE(mPlay.mFinishedBoardEntering);
    EXPECT_TRUE(mPlay.mFinishedBoardWaiting);
    EXPECT_EQ(bestTimes.mRows.size(), 1u);
}

TEST_F(PlayStateRulesTest, LevelClockRunsOnlyInPlay)
{
    loadDefault();
    frames(10);
    EXPECT_EQ(mPlay.mLevelTimeMs, 0u) << "the goal board stands";
    startPlaying();
    uint32_t start = mPlay.mLevelTimeMs;
    frames(10, 30);
    EXPECT_EQ(mPlay.mLevelTimeMs, start + 300u);
    send(screens_test::keyUp(0x1B));
    ASSERT_TRUE(mPlay.mPauseMenu->mVisible);
    uint32_t paused = mPlay.mLevelTimeMs;
    frames(10);
    EXPECT_EQ(mPlay.mLevelTimeMs, paused);
    // At its limit the level clock hands its seconds to the game clock.
    send(screens_test::keyUp(0x1B));
    for (int i = 0; i < 200 && mPlay.mPauseMenu->mVisible; ++i)
        frames(1);
    ASSERT_FALSE(mPlay.mPauseMenu->mVisible);
    mPlay.mLevelTimeMs = 2147483646u;
    mPlay.mGameTimeS = 5;
    frames(1, 20);
    EXPECT_EQ(mPlay.mGameTimeS, 5u + 2147483u);
    EXPECT_EQ(mPlay.mLevelTimeMs, 20u);
}

TEST_F(PlayStateRulesTest, HintTimerRunsOnlyWithSeedlingsOnTheSelectedCrop)
{
    startPlaying();
    ASSERT_EQ(mPlay.mFarm->mSelectedCrop, 1);
    mPlay.mHintTimerMs = 5000;
    frames(3, 20);
    EXPECT_EQ(mPlay.mHintTimerMs, 5000) << "no seedling: the timer stands";
    ASSERT_TRUE(crop(1).plantSeedlings());
    frames(1, 20);
    EXPECT_EQ(mPlay.mHintTimerMs, 5020);
    // The frame that finds ten seconds plays the hint and starts again without its own time.
    mPlay.mHintTimerMs = 10000;
    frames(1, 20);
    EXPECT_EQ(mPlay.mHintTimerMs, 0);
    frames(1, 20);
    EXPECT_EQ(mPlay.mHintTimerMs, 20);
}

TEST_F(PlayStateRulesTest, InterfaceSelectionWaitsForTheCameraToLand)
{
    loadDefault();
    ASSERT_FALSE(mPlay.mCamera->mIdle);
    int shown = mPlay.mPlayerInterface->mSelectedCrop;
    frames(5);
    ASSERT_FALSE(mPlay.mCamera->mIdle);
    EXPECT_EQ(mPlay.mPlayerInterface->mSelectedCrop, shown) << "kept while the camera flies";
    for (int i = 0; i < 500 && !mPlay.mCamera->mIdle; ++i)
        frames(1);
    frames(1);
    EXPECT_EQ(mPlay.mPlayerInterface->mSelectedCrop, 1);
    EXPECT_EQ(mPlay.mPlayerInterface->mBuyPrice, crop(1).getSeedlingPrice());
    EXPECT_EQ(mPlay.mPlayerInterface->mFeedPrice, crop(1).getFeedPrice());
}

TEST_F(PlayStateRulesTest, CameraOverOneCropSelectsIt)
{
    startPlaying();
    // The saved game flew the camera to the carrots, the only crop in view.
    EXPECT_EQ(mPlay.mFarm->mSelectedCrop, 1);
    EXPECT_TRUE(crop(1).isSelected());
    EXPECT_FALSE(crop(0).isSelected());
    // Zoomed out past the last step nothing is selected.
    mPlay.mCamera->mZoomIndex = mPlay.mCamera->mZoomStepCount + 1;
    frames(1);
    EXPECT_EQ(mPlay.mFarm->mSelectedCrop, -1);
    EXPECT_FALSE(crop(1).isSelected());
}

} // namespace
