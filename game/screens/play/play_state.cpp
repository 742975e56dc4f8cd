/*
 * Resets the play screen between games, starts the quit fade, moves the boards and does the time
 * and bonus arithmetic. The boards share one position, target and speed, so only one can be in
 * motion at a time. placeEnteringBoard sets these values and has to run before moveEnteringBoard,
 * which eases the board towards the centre; moveLeavingBoard then carries it off to the right and
 * reports when it is gone.
 */
#include "game/screens/play/play_state.h"

#include "game/farm/farm.h"
#include "game/farm/logistics/town.h"

#include <cstdio>

using zelc::tv3du::TSprite;

namespace game {

namespace {

// The entering board closes this share of the remaining way per second.
constexpr float enteringSpeed = 10.5f;
// Screen percent per second of a board that leaves to the right.
constexpr float leavingSpeed = 280.0f;
constexpr float boardFadeSpeed = 500.0f;
constexpr float quitFadeMs = 300.0f;

} // namespace

PlayState::PlayState(StoryState* storyState) : mStoryState(storyState) {}

PlayState::~PlayState()
{
    mBoardSprites.clear();
    mBoardFont.clear();
}

void PlayState::reset()
{
    mBoardSprites.clear();
    mBoardFont.clear();
    mQuitting = false;
    mNotice.clear();
    mLeaveUnsaved = false;
    mLevelTimeText.clear();
    mOrdersCompletedText.clear();
    mOrdersFailedText.clear();
    mBonusText.clear();
    mMousePosition = {-1.0f, -1.0f};
    mPreviousMousePosition = {-1.0f, -1.0f};
    mMouseDelta = {0.0f, 0.0f};
    mLevelTimeMs = 0;
    mLevelWon = LevelWon::no;
    mHintTimerMs = 0;
    mLevelCompleteShown = false;
    mLevelCompleteLeaving = false;
    mGoalBoardShown = false;
    mGoalBoardLeaving = false;
    mGoalBoardDismissed = false;
    mFinishedBoardEntering = false;
    mFinishedBoardLeaving = false;
    mFinishedBoardWaiting = false;
    mGoToShop = false;
    mLevelLost = false;
    mRestartRequested = false;
    mLostBoardEntering = false;
    mEditorMode = false;
    mLeftButtonHeld = false;
    mRightButtonHeld = false;
}

void PlayState::quit()
{
    mFadeEffect.FadeOut(quitFadeMs);
    mQuitting = true;
}

int PlayState::currentGoal() const
{
    // The sign is tested before the cast, as a negative index would turn into a huge unsigned one.
    if (!mTown || mTown->mPlayerGoal < 0 || static_cast<size_t>(mTown->mPlayerGoal) >= mTown->mGoals.size())
        return 0;
    return mTown->mGoals[static_cast<size_t>(mTown->mPlayerGoal)];
}

void PlayState::addCash(long long amount)
{
    if (mFarm)
        mFarm->addCash(amount);
}

void PlayState::placeEnteringBoard(int sprite, bool fadeIn500)
{
    TSprite* board = mBoardSprites.getSprite(sprite);
    if (!board)
        return;
    board->mColor = 0x00FFFFFFu;
    board->mAlpha = 0.0f;
    if (fadeIn500)
        board->mFadeSpeed = boardFadeSpeed;
    board->fadeIn();
    float width = board->getWidth();
    // Starts just outside the left edge: a board 40 wide goes from -40 to a target of 30, which
    // centres it.
    board->mX = -width;
    board->mY = 50.0f - board->getHeight() / 2.0f;
    mBoardX = board->mX;
    mBoardTargetX = 50.0f - width / 2.0f;
    mBoardSpeed = enteringSpeed;
}

void PlayState::moveEnteringBoard(int sprite, float dt)
{
    // The step is a share of the remaining way, so the board slows as it nears the centre. From
    // -40 to 30 with dt 0.016 it moves 11.76, and less on the next frame.
    mBoardX += (mBoardTargetX - mBoardX) * mBoardSpeed * dt;
    if (TSprite* board = mBoardSprites.getSprite(sprite))
        board->mX = mBoardX;
}

bool PlayState::moveLeavingBoard(int sprite, float dt)
{
    TSprite* board = mBoardSprites.getSprite(sprite);
    // A missing board counts as already gone, so a caller waiting for it to leave is not held up.
    if (!board)
        return true;
    // Constant speed this time: from 30 to the right edge at 100 takes a quarter of a second.
    board->mX += leavingSpeed * dt;
    mBoardX = board->mX;
    return board->mX >= 100.0f;
}

std::wstring timeText(uint32_t seconds)
{
    wchar_t text[32];
    // 3725 seconds give 01:02:05.
    std::swprintf(text, 32, L"%02u:%02u:%02u", seconds / 3600, (seconds / 60) % 60, seconds % 60);
    return text;
}

int levelBonus(int goal, int completed, int failed)
{
    // Integer division drops the part below a hundred: a goal of 1250 gives 12, so a full bonus of
    // 120.
    int unit = goal / 100;
    if (failed <= 0)
        return unit * 10;
    // Widened before adding, so two large counts cannot overflow an int.
    long long total = static_cast<long long>(completed) + failed;
    // Up to one failure in twenty (rounded up) still earns half the bonus; more earn none.
    long long allowed = (total + 19) / 20;
    // With 30 completed and 2 failed, 51 / 20 allows 2, so half is paid; a third failure gives 52
    // / 20, still 2, and nothing is paid. A single failure is always within the limit.
    if (failed <= allowed)
        return unit * 5;
    return 0;
}

} // namespace game
