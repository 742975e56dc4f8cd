// The play screen's input: who gets an event, in a fixed order of precedence, and what the
// player's clicks on the boards and the interface buy.
#include "game/screens/play/play_state.h"

#include "game/farm/crops/crop.h"
#include "game/farm/farm.h"
#include "game/farm/logistics/town.h"
#include "game/farm/view/game_camera.h"
#include "game/screens/interface/player_interface.h"
#include "game/screens/interface/tutorial.h"
#include "game/services/sound_player.h"
#include "platform/win32/win_messages.h"

using zelc::Event;
using zelc::EventType;
using zelc::MouseButton;
using zelc::tv3du::TSprite;

namespace game {

namespace {

// Passes each event down a fixed chain of gates in handleEvent, where the first gate that claims
// it ends its journey: window events, a running fade, the boards and the pause menu, the editor,
// the interface, and last the screen controls, crops and tutorial. Board clicks are tested at
// mMousePosition, which is kept up to date by mouse moves, since a button event carries a button
// and not a position. The board handlers mostly set flags and start fades, while interface clicks
// spend cash or move the camera at once.
constexpr float fadeMs = 300.0f;

// A rectangle given as fractions of a board's drawn size, from its top-left corner.
struct BoardArea {
    float left, right, top, bottom;
};
// On a board at y 100 and 400 high, the band runs from about 100 + 0.78 * 400 = 412 down to 100 +
// 0.90 * 400 = 460.
constexpr BoardArea lostMenuHalf{0.0f, 0.5f, 1.0f - 0.22f, 1.0f - 0.10f};
constexpr BoardArea lostRestartHalf{0.5f, 1.0f, 1.0f - 0.22f, 1.0f - 0.10f};
constexpr BoardArea levelCompleteContinue{1.0f - 0.48f, 1.0f - 0.06f, 1.0f - 0.22f, 1.0f - 0.08f};
constexpr BoardArea finishedContinue{1.0f - 0.30f, 1.0f - 0.06f, 1.0f - 0.22f, 1.0f - 0.08f};

// Bounds included.
bool inside(TSprite* board, const BoardArea& area, glm::vec2 point)
{
    // A missing sprite counts as a miss, so a caller that got true may use the board pointer
    // without testing it again.
    if (!board)
        return false;
    // Position and size are read at the time of the click, so the area follows a board that has
    // moved.
    float w = board->getWidth();
    float h = board->getHeight();
    return point.x >= board->mX + area.left * w && point.x <= board->mX + area.right * w &&
           point.y >= board->mY + area.top * h && point.y <= board->mY + area.bottom * h;
}

// Valid for mouse moves only: in button events the first parameter is read as the integer button
// number.
glm::vec2 positionOf(const Event& event)
{
    return {event.mParam1.mFloat, event.mParam2.mFloat};
}

} // namespace

// Returns true on each path, even when nothing used the event. Close and the focus events are
// handled ahead of the fade and null tests, so they still work during a fade or with a level not
// fully built.
bool PlayState::handleEvent(const Event& event)
{
    if (event.mType == EventType::Close) {
        // Closing the window keeps the game, except a lost level, which the player never saved.
        // One that cannot be saved is said in a box once the window has gone.
        if (!mLevelLost && mFarm && !saveGame())
            mUnsavedAtClose = true;
        return true;
    }
    if (event.mType == EventType::FocusLost)
        releaseHeldButtons();
    if (mSoundPlayer) {
        if (event.mType == EventType::FocusLost)
            mSoundPlayer->pauseMusic();
        else if (event.mType == EventType::FocusGained)
            mSoundPlayer->resumeMusic();
    }
    // Mouse moves are swallowed here too, so mMousePosition keeps its old value until the first
    // move after the fade.
    if (!mFadeEffect.IsFadeFinished() || mQuitting)
        return true;
    // The handlers below use these objects without testing them.
    if (!mFarm || !mTown || !mPlayerInterface || !mPauseMenu || !mTutorial || !mCamera)
        return true;
    if (mLevelLost) {
        handleLostBoard(event);
        return true;
    }
    // The order matters: a leaving finished board keeps events from the pause menu, while
    // mGoToShop is tested only after the menu has had its turn.
    if (mFinishedBoardLeaving || mPauseMenu->handleEvent(event) || mGoToShop)
        return true;
    if (mLevelCompleteShown) {
        handleLevelCompleteBoard(event);
        return true;
    }
    if (mLevelCompleteLeaving)
        return true;
    if (mGoalBoardShown || mFinishedBoardEntering || mFinishedBoardWaiting) {
        handleGoalOrFinishedBoard(event);
        return true;
    }
    if (mEditorMode && handleEditor(event))
        return true;
    if (handleInterface(event))
        return true;

    // These are true only for the one event that carries the press or release; mLeftButtonHeld
    // holds the lasting state.
    bool leftPressed = false;
    bool leftReleased = false;
    if (handleScreenControls(event, leftPressed, leftReleased))
        return true;
    if (mCamera->mZoomIndex <= mCamera->mZoomStepCount && !mFarm->mPaused) {
        for (Crop* crop : mFarm->mCrops) {
            if (crop && crop->isAvailable())
                crop->onMouse(mMousePosition, mMouseDelta, leftPressed, leftReleased);
        }
    }
    // handleInterface passes on the events it claims itself and returns early, so the tutorial
    // gets an event once at most.
    mTutorial->handleEvent(event);
    return true;
}

// Runs before handleEvent's null tests, hence its own test of mFarm.
void PlayState::releaseHeldButtons()
{
    // A release made in another window never reaches this one.
    mRightButtonHeld = false;
    if (!mLeftButtonHeld)
        return;
    mLeftButtonHeld = false;
    if (!mFarm)
        return;
    // Plays the lost release to a crop that is dragging a product: no movement, not pressed,
    // released, at the last known position.
    for (Crop* crop : mFarm->mCrops)
        if (crop && crop->mDraggedProduct != -1)
            crop->onMouse(mMousePosition, glm::vec2(0.0f), false, true);
}

bool PlayState::handleLostBoard(const Event& event)
{
    // Once a restart is requested, further clicks are ignored, so the fade is not started twice.
    if (mLostBoardEntering || mRestartRequested)
        return true;
    if (event.mType == EventType::ButtonUp) {
        TSprite* board = mBoardSprites.getSprite(board::lost);
        // The shared edge of the two halves belongs to the menu half.
        if (inside(board, lostMenuHalf, mMousePosition)) {
            quit();
        } else if (inside(board, lostRestartHalf, mMousePosition)) {
            mFadeEffect.FadeOut(fadeMs);
            mRestartRequested = true;
        }
    } else if (event.mType == EventType::MouseMove) {
        mMousePosition = positionOf(event);
    }
    return true;
}

bool PlayState::handleLevelCompleteBoard(const Event& event)
{
    if (event.mType == EventType::ButtonUp) {
        if (mCamera->mIdle &&
            inside(mBoardSprites.getSprite(board::levelComplete), levelCompleteContinue, mMousePosition)) {
            // Swapping shown for leaving keeps the board drawn and the input blocked while the
            // screen fades.
            mLevelCompleteShown = false;
            mLevelCompleteLeaving = true;
            // save() writes this stage as "Level won", so a game saved from here on resumes with
            // the level already won.
            mLevelWon = LevelWon::shop;
            mFadeEffect.FadeOut(fadeMs);
        }
    } else if (event.mType == EventType::MouseMove) {
        mMousePosition = positionOf(event);
    }
    return true;
}

bool PlayState::handleGoalOrFinishedBoard(const Event& event)
{
    // Guards against a second click while the dismissed board slides away.
    if (mGoalBoardDismissed)
        return true;
    if (event.mType == EventType::MouseMove) {
        mMousePosition = positionOf(event);
        return true;
    }
    if (event.mType != EventType::ButtonUp || !mCamera->mIdle)
        return true;
    TSprite* finished = mBoardSprites.getSprite(board::finished);
    // The finished board closes only on its button; the goal board below closes on a release
    // anywhere.
    if (mFinishedBoardWaiting && inside(finished, finishedContinue, mMousePosition)) {
        dismissBoard();
        finished->fadeOut();
        mFinishedBoardEntering = false;
        mFinishedBoardWaiting = false;
        mFinishedBoardLeaving = true;
        mGoToStory = true;
    } else if (mGoalBoardShown) {
        dismissBoard();
        if (TSprite* goal = mBoardSprites.getSprite(board::goal))
            goal->fadeOut();
        mGoalBoardShown = false;
        mGoalBoardLeaving = true;
    }
    return true;
}

// Shared by both boards; farm and town are tested separately, so one that is not paused is left
// alone.
void PlayState::dismissBoard()
{
    mGoalBoardDismissed = true;
    if (mFarm->mPaused)
        mFarm->resume();
    if (mTown->mPaused) {
        mTown->mPaused = false;
        mTown->updateCropProducts();
    }
}

void PlayState::openPauseMenu()
{
    mPauseMenu->open();
    mFarm->pause();
    mTown->mPaused = true;
}

bool PlayState::handleInterface(const Event& event)
{
    int selected = mFarm->mSelectedCrop;
    Crop* selectedCrop =
        selected >= 0 && selected < cropCount ? mFarm->mCrops[static_cast<size_t>(selected)] : nullptr;
    // A product on the move keeps the pointer for itself until it is dropped.
    if (selectedCrop && selectedCrop->mDraggedProduct != -1)
        return false;
    // At the tutorial's first step only the tutorial reacts to clicks.
    if (mTutorial->mStep == tutorial_step::welcome)
        return false;
    if (!mPlayerInterface->handleEvent(event))
        return false;
    // The click takes effect first, so the tutorial sees the event with the purchase or flight
    // already made.
    applyInterfaceClick();
    mTutorial->handleEvent(event);
    return true;
}

// The index must already lie in 0 to cropCount - 1. The farm's and the interface's selections are
// set together here so that they agree.
void PlayState::flyToCrop(int crop)
{
    Crop* target = mFarm->mCrops[static_cast<size_t>(crop)];
    if (!target)
        return;
    mCamera->flyTo(target->mCameraTarget);
    mFarm->selectCrop(crop);
    target->mShowIndicator = false;
    mPlayerInterface->mSelectedCrop = crop;
}

void PlayState::applyInterfaceClick()
{
    PlayerInterface& ui = *mPlayerInterface;
    int selected = mFarm->mSelectedCrop;
    Crop* selectedCrop =
        selected >= 0 && selected < cropCount ? mFarm->mCrops[static_cast<size_t>(selected)] : nullptr;
    // At most one action is taken per event, and the earlier branch wins.
    if (ui.mMenuClicked) {
        openPauseMenu();
    } else if (ui.mClickedCrop >= 0 && ui.mClickedCrop < cropCount && ui.mClickedCrop != selected) {
        // A click made during a camera flight is dropped, not queued.
        if (!mCamera->mIdle)
            return;
        if (selectedCrop)
            selectedCrop->mShowIndicator = false;
        flyToCrop(ui.mClickedCrop);
    } else if (ui.mClickedOrderUid >= 0) {
        // The order is looked up by its uid, and a negative result means that the town no longer
        // lists it.
        int order = mTown->findOrder(ui.mClickedOrderUid);
        if (order < 0)
            return;
        // Two product types belong to each crop: types 4 and 5 both give crop 2.
        int crop = mTown->mOrders[static_cast<size_t>(order)].mProductType / 2;
        if (crop >= 0 && crop < cropCount && crop != selected && mCamera->mIdle)
            flyToCrop(crop);
    } else if (ui.mBuyClicked) {
        // Cash is tested before planting, and the price is taken only when planting succeeds.
        // Feeding below keeps the same order.
        if (selectedCrop && mFarm->mCash >= selectedCrop->getSeedlingPrice() &&
            selectedCrop->plantSeedlings())
            addCash(-static_cast<long long>(selectedCrop->getSeedlingPrice()));
    } else if (ui.mFeedClicked) {
        if (selectedCrop && mFarm->mCash >= selectedCrop->getFeedPrice() && selectedCrop->feed())
            addCash(-static_cast<long long>(selectedCrop->getFeedPrice()));
    }
}

// Returns true only for Escape; other events go on to the crops and the tutorial after the state
// here is updated.
bool PlayState::handleScreenControls(const Event& event, bool& leftPressed, bool& leftReleased)
{
    switch (event.mType) {
    case EventType::KeyUp:
        if (event.mParam1.mInt == VK_ESCAPE) {
            openPauseMenu();
            return true;
        }
        break;
    case EventType::KeyDown:
        if (mKeyDownHook)
            mKeyDownHook(*mFarm, event);
        break;
    case EventType::ButtonDown:
        if (event.mParam1.mInt == static_cast<int>(MouseButton::Left)) {
            mLeftButtonHeld = true;
            leftPressed = true;
        } else if (event.mParam1.mInt == static_cast<int>(MouseButton::Right)) {
            mRightButtonHeld = true;
        }
        break;
    case EventType::ButtonUp:
        if (event.mParam1.mInt == static_cast<int>(MouseButton::Left)) {
            mLeftButtonHeld = false;
            leftReleased = true;
        } else if (event.mParam1.mInt == static_cast<int>(MouseButton::Right)) {
            mRightButtonHeld = false;
        }
        break;
    case EventType::Wheel:
        // A wheel value of 0 has no direction and would otherwise fall into the zoom-out branch.
        if (!mCamera->isLocked() && event.mParam1.mInt != 0) {
            mCamera->mZoomStep = mZoomStep;
            mCamera->mZoomSpeed = mZoomSpeed;
            if (event.mParam1.mInt < 0)
                mCamera->zoomIn();
            else
                mCamera->zoomOut();
        }
        break;
    case EventType::MouseMove:
        mMousePosition = positionOf(event);
        // A move from (100, 80) to (104, 78) gives (4, -2); the orbit below then gets -2 and -4
        // times mOrbitFactor.
        mMouseDelta = mMousePosition - mPreviousMousePosition;
        mPreviousMousePosition = mMousePosition;
        if (mRightButtonHeld && mCamera->mIdle)
            mCamera->orbit(mMouseDelta.y * mOrbitFactor, 0.0f, -mMouseDelta.x * mOrbitFactor);
        break;
    default:
        break;
    }
    return false;
}

} // namespace game
