// Entering the play screen and its frame: the quit, the lost level, income, crop picking, the
// boards and the level rules, and the simulation itself.
#include "game/screens/play/play_state.h"

#include "framework/screen2d.h"
#include "game/farm/crops/crop.h"
#include "game/farm/farm.h"
#include "game/farm/logistics/storehouse.h"
#include "game/farm/logistics/town.h"
#include "game/farm/logistics/truck.h"
#include "game/farm/view/game_camera.h"
#include "game/screens/common/state_names.h"
#include "game/screens/interface/player_interface.h"
#include "game/screens/interface/tutorial.h"
#include "game/screens/menu/hi_score.h"
#include "game/screens/menu/menu_state.h"
#include "game/services/profiles_list.h"
#include "game/services/sound_player.h"
#include "platform/engine/tv_camera.h"
#include "platform/win32/windows.h"

#include <cwchar>

using zelc::gScreen2D;
using zelc::tv3du::TSprite;

namespace game {

namespace {

constexpr float fadeMs = 300.0f;
// The level clock hands its seconds to the game clock when it reaches this.
constexpr uint32_t levelClockLimit = 2147483646u;
constexpr uint32_t levelClockLimitS = 2147483u;

std::string currentProfileName()
{
    ProfilesList& profiles = ProfilesList::instance();
    if (profiles.mCurrent < 0 || static_cast<size_t>(profiles.mCurrent) >= profiles.mFile.mSections.size())
        return {};
    return profiles.mFile.mSections[static_cast<size_t>(profiles.mCurrent)].mName;
}

} // namespace

void PlayState::onEnter(TEventsListener*)
{
    mFadeEffect.FadeIn(fadeMs);
    if (!mFarm || !mTown || !mPlayerInterface)
        return;
    mPlayerInterface->mActiveCrops.clear();
    for (int i = 0; i < cropCount; ++i) {
        Crop* crop = mFarm->mCrops[static_cast<size_t>(i)];
        if (crop && crop->isAvailable())
            mPlayerInterface->addActiveCrop(i);
    }
    mFarm->pause();
    mTown->mPaused = true;

    placeEnteringBoard(board::goal, true);
    mGoToShop = false;
    mGoToStory = false;
    mLevelCompleteShown = false;
    mLevelCompleteLeaving = false;
    mGoalBoardLeaving = false;
    mGoalBoardDismissed = false;
    mFinishedBoardEntering = false;
    mFinishedBoardLeaving = false;
    mFinishedBoardWaiting = false;
    mLevelLost = false;
    mRestartRequested = false;
    mLostBoardEntering = false;
    mGoalBoardShown = mLevelWon == LevelWon::no && mTown->mPlayerGoal >= 0 &&
                      static_cast<size_t>(mTown->mPlayerGoal) < mTown->mGoals.size();
    // A game saved after its win goes on where it stood, its bonus already paid.
    if (mLevelWon == LevelWon::board) {
        mLevelCompleteShown = true;
        showLevelSummary();
    } else if (mLevelWon == LevelWon::shop) {
        mGoToShop = true;
        mFadeEffect.FadeOut(0.0f);
    }

    POINT cursor{};
    GetCursorPos(&cursor);
    float width = gScreen2D && gScreen2D->mActualWidth > 0.0f ? gScreen2D->mActualWidth : 1.0f;
    float height = gScreen2D && gScreen2D->mActualHeight > 0.0f ? gScreen2D->mActualHeight : 1.0f;
    mPreviousMousePosition = {static_cast<float>(cursor.x) * 100.0f / width,
                              static_cast<float>(cursor.y) * 100.0f / height};
    mMousePosition = {-10.0f, -10.0f};

    std::swprintf(mGoalText, sizeof mGoalText / sizeof mGoalText[0], L"$ %d", currentGoal());
    if (mSoundPlayer)
        mSoundPlayer->mRandomEffectsOn = true;
}

bool PlayState::update(float seconds, int milliseconds)
{
    mNotice.update(milliseconds);
    if (updateQuit() || updateLostLevel(seconds))
        return true;
    // Nothing loaded (a failed load the menu has not left yet): nothing to run.
    if (!mFarm || !mTown || !mPlayerInterface || !mPauseMenu || !mTutorial || !mCamera)
        return true;
    testLosing();
    mPauseMenu->update(seconds);
    for (int sprite : {board::levelComplete, board::goal, board::finished}) {
        if (TSprite* board = mBoardSprites.getSprite(sprite))
            board->update(seconds);
    }
    updateInterface(milliseconds);
    mPlayerInterface->update(seconds);
    pickCrop();
    mCamera->update();
    if (mSoundPlayer)
        mSoundPlayer->update(seconds, milliseconds);
    collectIncome();
    if (mGoToShop) {
        if (mFadeEffect.IsFadeFinished())
            changeState(state_name::shop);
        return true;
    }
    if (updateWin(seconds))
        return true;
    updateBoardsAndPlay(seconds, milliseconds);
    return true;
}

bool PlayState::updateQuit()
{
    if (!mQuitting)
        return false;
    if (!mFadeEffect.IsFadeFinished())
        return true;
    mQuitting = false;
    if (!mLevelLost && !saveGame()) {
        if (mGoToStory) {
            // The finished game is in the best times already; the menu says it was not saved.
            if (mMenuState)
                mMenuState->mNotice.show(notSavedNotice);
        } else if (!mLeaveUnsaved) {
            // Leaving now would lose the game: it stays, and the player can make room and save.
            mLeaveUnsaved = true;
            mNotice.show(notSavedOnQuitNotice);
            mFadeEffect.FadeIn(fadeMs);
            return true;
        }
    }
    unloadGame();
    reset();
    changeState(mGoToStory ? state_name::story : state_name::menu);
    return true;
}

bool PlayState::updateLostLevel(float dt)
{
    if (!mLevelLost)
        return false;
    if (mLostBoardEntering) {
        moveEnteringBoard(board::lost, dt);
        if (TSprite* board = mBoardSprites.getSprite(board::lost)) {
            board->update(dt);
            if (board->mFadeDirection == 0)
                mLostBoardEntering = false;
        } else {
            mLostBoardEntering = false;
        }
        return true;
    }
    if (mRestartRequested && mFadeEffect.IsFadeFinished()) {
        mRestartRequested = false;
        unloadGame();
        reset();
        // A saved game that cannot be read again ends the game on the menu instead of leaving
        // the player on an empty screen.
        if (loadGame(ProfilesList::instance().getCurrentSavePath(), mMenuState)) {
            onEnter(nullptr);
        } else {
            unloadGame();
            reset();
            changeState(state_name::menu);
        }
    }
    return true;
}

long long PlayState::incomeOnItsWay() const
{
    long long income = mTown->mToPay;
    int boars = 0;
    if (const Truck* truck = mFarm->mStorehouse ? mFarm->mStorehouse->mTruck : nullptr)
        boars += truck->mBoarsLoaded;
    for (const Crop* crop : mFarm->mCrops)
        if (crop && crop->mBoar.mWaitingForTruck)
            ++boars;
    income += static_cast<long long>(mTown->mBoarPrice) * boars;
    // A picked-up order no longer expires: its boxes are on the truck or being loaded.
    for (const Order& order : mTown->mOrders)
        if (order.mState == OrderState::PickedUp)
            income += static_cast<long long>(mTown->priceOf(order)) * order.mProductsToCollect;
    return income;
}

void PlayState::testLosing()
{
    // Money already on its way can still buy seedlings.
    if (mFarm->canGoOn(mFarm->mCash, incomeOnItsWay()))
        return;
    mLevelLost = true;
    mLostBoardEntering = true;
    placeEnteringBoard(board::lost, true);
}

void PlayState::updateInterface(int ms)
{
    mPlayerInterface->setCash(mFarm->mCash);
    mPlayerInterface->mGoal = currentGoal();
    int selected = mFarm->mSelectedCrop;
    if (selected < 0 || selected >= cropCount)
        return;
    Crop* crop = mFarm->mCrops[static_cast<size_t>(selected)];
    if (!crop)
        return;
    mPlayerInterface->mBuyPrice = crop->getSeedlingPrice();
    mPlayerInterface->mFeedPrice = crop->getFeedPrice();
    if (!crop->hasSeedlings())
        return;
    if (mHintTimerMs >= mHintIntervalS * 1000) {
        mHintTimerMs = 0;
        if (mSoundPlayer)
            mSoundPlayer->playEffect(selected, 0);
    } else {
        mHintTimerMs += ms;
    }
}

void PlayState::pickCrop()
{
    int inside = 0;
    int last = -1;
    CTVCamera* camera = mCamera->mCamera.get();
    for (int i = 0; i < cropCount && camera; ++i) {
        Crop* crop = mFarm->mCrops[static_cast<size_t>(i)];
        if (!crop || !crop->isAvailable())
            continue;
        glm::vec3 position = crop->getPosition();
        if (camera->IsPointInFrustum(TV_3DVECTOR{position.x, position.y, position.z})) {
            ++inside;
            last = i;
        }
    }
    int picked = inside == 1 && mCamera->mZoomIndex <= mCamera->mZoomStepCount ? last : -1;
    mFarm->mSelectedCrop = picked;
    for (int i = 0; i < cropCount; ++i) {
        if (Crop* crop = mFarm->mCrops[static_cast<size_t>(i)])
            crop->setSelected(i == picked);
    }
    // While the camera flies the interface keeps showing the crop it flies to.
    if (mCamera->mIdle)
        mPlayerInterface->mSelectedCrop = picked;
}

void PlayState::collectIncome()
{
    Truck* truck = mFarm->mStorehouse ? mFarm->mStorehouse->mTruck : nullptr;
    int boars = truck ? truck->collectBoars() : 0;
    addCash(static_cast<long long>(mTown->mBoarPrice) * boars + mTown->mToPay);
    mTown->mToPay = 0;
}

bool PlayState::updateWin(float dt)
{
    // A level already won runs its boards on to the shop and is never won again.
    bool won = mLevelWon != LevelWon::no;
    if ((!won && mFarm->mCash < currentGoal()) || mFinishedBoardEntering || mFinishedBoardLeaving ||
        mFinishedBoardWaiting)
        return false;
    if (!won && static_cast<size_t>(mTown->mPlayerGoal) + 1 == mTown->mGoals.size()) {
        finishGame();
        return true;
    }
    if (!mLevelCompleteShown && !mLevelCompleteLeaving) {
        if (!won)
            winLevel();
        return true;
    }
    if (mLevelCompleteShown && !mLevelCompleteLeaving) {
        moveEnteringBoard(board::levelComplete, dt);
    } else if (mLevelCompleteLeaving && moveLeavingBoard(board::levelComplete, dt)) {
        mLevelCompleteLeaving = false;
        mGoToShop = true;
    }
    return true;
}

void PlayState::finishGame()
{
    mGameTimeS += mLevelTimeMs / 1000;
    mFarm->pause();
    mTown->mPaused = true;
    mFinishedBoardEntering = true;
    placeEnteringBoard(board::finished, false);
    mLevelTimeText = timeText(mGameTimeS);
    // The best time is entered at once, before the player clicks the board away.
    if (mBestTimes) {
        int seconds = static_cast<int>(mGameTimeS);
        mBestTimes->add(currentProfileName(), seconds / 3600, (seconds / 60) % 60, seconds % 60);
    }
}

void PlayState::winLevel()
{
    mFarm->pause();
    mFarm->resetOrders();
    mTown->mPaused = true;
    mTown->clearOrders();
    mPlayerInterface->clearOrders();
    mLevelCompleteShown = true;
    mLevelWon = LevelWon::board;
    showLevelSummary();
    addCash(levelBonus(currentGoal(), mTown->mOrdersCompleted, mTown->mOrdersFailed));
    // The level's time is counted into the game clock once, here; the level clock keeps it for
    // the board, should the game be saved and loaded again, until the shop sets it to 0.
    mGameTimeS += mLevelTimeMs / 1000;
}

void PlayState::showLevelSummary()
{
    placeEnteringBoard(board::levelComplete, false);
    mLevelTimeText = timeText(mLevelTimeMs / 1000);
    mOrdersCompletedText = std::to_wstring(mTown->mOrdersCompleted);
    mOrdersFailedText = std::to_wstring(mTown->mOrdersFailed);
    mBonusText =
        L"$ " + std::to_wstring(levelBonus(currentGoal(), mTown->mOrdersCompleted, mTown->mOrdersFailed));
}

void PlayState::updateBoardsAndPlay(float dt, int ms)
{
    if (mGoalBoardShown) {
        moveEnteringBoard(board::goal, dt);
        return;
    }
    if (mGoalBoardLeaving) {
        if (moveLeavingBoard(board::goal, dt))
            mGoalBoardLeaving = false;
        return;
    }
    if (mFinishedBoardEntering || mFinishedBoardWaiting) {
        TSprite* board = mBoardSprites.getSprite(board::finished);
        if (mGoalBoardDismissed && board && board->mFadeDirection == 0) {
            mGoalBoardDismissed = false;
            mFinishedBoardEntering = false;
            mFinishedBoardWaiting = true;
        }
        moveEnteringBoard(board::finished, dt);
        return;
    }
    if (mFinishedBoardLeaving) {
        if (moveLeavingBoard(board::finished, dt)) {
            mFinishedBoardLeaving = false;
            quit();
        }
        return;
    }

    // It still runs at its finished step, where the machine hint may yet open.
    if (mTutorial->mStep <= tutorial_step::finished)
        mTutorial->update(dt);
    mFarm->update(dt, ms);
    if (!mTown->mPaused)
        mTown->update(ms);
    if (mLevelTimeMs >= levelClockLimit) {
        mGameTimeS += levelClockLimitS;
        mLevelTimeMs = 0;
    }
    if (!mPauseMenu->mVisible)
        mLevelTimeMs += static_cast<uint32_t>(ms);
}

} // namespace game
