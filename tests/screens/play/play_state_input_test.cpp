// The play state's input on the default game: the boards and their clicks, Escape in each
// state, closing the window, the camera controls, what blocks the interface, buying, and the
// pause menu's buttons on the real play state.
#include "framework/window.h"
#include "game/farm/crops/crop.h"
#include "game/farm/farm.h"
#include "game/farm/logistics/town.h"
#include "game/farm/view/game_camera.h"
#include "game/screens/interface/player_interface.h"
#include "game/screens/interface/tutorial.h"
#include "game/testbuild/cash_key.h"
#include "tests/screens/play_world.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <sys/resource.h>

namespace {

using screens_test::buttonDown;
using screens_test::buttonUp;
using screens_test::closeEvent;
using screens_test::keyUp;
using screens_test::mouseMove;
using screens_test::PlayWorld;
using screens_test::wheel;
using zelc::MouseButton;
using zelc::tv3du::TSprite;

// The Windows virtual-key code of Escape. The tests send it as a key release, because that is what
// opens and folds the pause menu.
constexpr int escape = 0x1B;

// The helpers drive the play state as a player would, by events and frames, and the tests then
// read its members directly. Sprite positions and pointer events share one scale on which the
// screen runs from 0 to 100 both ways.
class PlayStateInputTest : public PlayWorld {
protected:
    // Needs a loaded farm and an index of 0 or more: -1, the value for no crop, would turn into a
    // huge size_t.
    game::Crop& crop(int index) { return *mPlay.mFarm->mCrops[static_cast<size_t>(index)]; }
    // The move comes first so that the press finds the pointer in place. No frame runs in between,
    // so a control that learns of the pointer only during a frame, such as the pause menu's
    // mHovered, needs its own move, frame and release instead.
    void clickAt(float x, float y)
    {
        send(mouseMove(x, y));
        send(buttonDown(MouseButton::Left));
        send(buttonUp(MouseButton::Left));
    }
    // fx and fy are fractions of the sprite's size, counted from mX and mY: on a sprite at 40 that
    // is 20 wide, fx 0.75 clicks at 55. A failed ASSERT here leaves only this helper, and the
    // calling test runs on.
    void clickOn(TSprite* sprite, float fx = 0.5f, float fy = 0.5f)
    {
        ASSERT_NE(sprite, nullptr);
        clickAt(sprite->mX + fx * sprite->getWidth(), sprite->mY + fy * sprite->getHeight());
    }
    // Frames until `done` holds; false after five seconds.
    template <typename Done> bool framesUntil(Done done)
    {
        // The condition is tested before each frame, so one that already holds costs no frame.
        // Five seconds over 250 frames makes 20 ms a frame.
        for (int i = 0; i < 250; ++i) {
            if (done())
                return true;
            frames(1);
        }
        // Looks once more, as the loop ends right after the 250th frame without having tested its
        // result.
        return done();
    }
    // Past the tutorial, with the interface's buttons laid out for the selected crop.
    void playWithoutTutorial()
    {
        startPlaying();
        // The step is set by hand because at the welcome step the interface ignores clicks.
        mPlay.mTutorial->mStep = game::tutorial_step::finishedAfterMachine;
        frames(30);
    }
    TSprite* menuButton()
    {
        return mPlay.mPlayerInterface->mBarSprites.getSprite(game::bar_sprite::menuButton);
    }
    void openMenuFully()
    {
        send(keyUp(escape));
        ASSERT_TRUE(mPlay.mPauseMenu->mVisible);
        // The menu counts as visible from the moment Escape is released, while its panel is still
        // moving. Button positions read before the panel is out and idle would be stale by the
        // time of the click.
        ASSERT_TRUE(framesUntil(
            [&] { return mPlay.mPauseMenu->mPanel.mHidden == 0 && mPlay.mPauseMenu->mPanel.mIdle; }));
    }
    // In the tests below index 1 saves and index 2 quits. The pointer leads into the panel's own
    // sprites, so read a position from it only when the panel is at rest.
    TSprite* menuPanelButton(int index)
    {
        return &mPlay.mPauseMenu->mPanel.mSprites[static_cast<size_t>(index)];
    }
};

TEST_F(PlayStateInputTest, GoalBoardWaitsForTheCameraThenAnyClick)
{
    // Unlike startPlaying, this leaves the goal board up, with farm and town paused behind it.
    loadDefault();
    EXPECT_TRUE(mPlay.mGoalBoardShown);
    EXPECT_TRUE(mPlay.mFarm->mPaused);
    EXPECT_TRUE(mPlay.mTown->mPaused);
    EXPECT_EQ(std::wstring(mPlay.mGoalText), L"$ " + std::to_wstring(mPlay.currentGoal()));
    // The fade is waited out first and the camera must still be flying, so that only the camera
    // can be the reason the next release is ignored.
    ASSERT_TRUE(framesUntil([&] { return mPlay.mFadeEffect.IsFadeFinished(); }));
    ASSERT_FALSE(mPlay.mCamera->mIdle);
    send(buttonUp(MouseButton::Left));
    EXPECT_TRUE(mPlay.mGoalBoardShown) << "ignored while the camera flies";
    ASSERT_TRUE(framesUntil([&] { return mPlay.mCamera->mIdle; }));
    // The right button serves as well as the left, and the release alone dismisses the board. The
    // pause ends at once, while the board is still sliding away.
    send(buttonUp(MouseButton::Right));
    EXPECT_FALSE(mPlay.mGoalBoardShown);
    EXPECT_TRUE(mPlay.mGoalBoardLeaving);
    EXPECT_TRUE(mPlay.mGoalBoardDismissed);
    EXPECT_FALSE(mPlay.mFarm->mPaused);
    EXPECT_FALSE(mPlay.mTown->mPaused);
    ASSERT_TRUE(framesUntil([&] { return !mPlay.mGoalBoardLeaving; }));
    // At 100 or more the board's left edge has passed the right edge of the screen.
    EXPECT_GE(mPlay.mBoardSprites.getSprite(game::board::goal)->mX, 100.0f);
}

TEST_F(PlayStateInputTest, EscapeInEachState)
{
    loadDefault();
    ASSERT_TRUE(framesUntil([&] { return mPlay.mFadeEffect.IsFadeFinished(); }));
    send(keyUp(escape));
    EXPECT_FALSE(mPlay.mPauseMenu->mVisible) << "a board is up";

    // The loaded game is dropped and the state reset before startPlaying, so the second half
    // begins without the board that blocked Escape.
    mPlay.unloadGame();
    mPlay.reset();
    startPlaying();
    send(keyUp(escape));
    ASSERT_TRUE(mPlay.mPauseMenu->mVisible);
    EXPECT_TRUE(mPlay.mFarm->mPaused);
    EXPECT_TRUE(mPlay.mTown->mPaused);
    // The open menu takes Escape and folds; the game resumes once it has folded.
    ASSERT_TRUE(framesUntil([&] { return mPlay.mPauseMenu->mPanel.mIdle; }));
    // This release only starts the folding: the menu stays visible and the farm paused until the
    // panel is in, so the world does not move behind a half-closed menu.
    send(keyUp(escape));
    EXPECT_TRUE(mPlay.mPauseMenu->mVisible);
    EXPECT_TRUE(mPlay.mFarm->mPaused);
    ASSERT_TRUE(framesUntil([&] { return !mPlay.mPauseMenu->mVisible; }));
    EXPECT_FALSE(mPlay.mFarm->mPaused);
    EXPECT_FALSE(mPlay.mTown->mPaused);
    // The pointer is parked outside the 0 to 100 screen once the menu has gone.
    EXPECT_EQ(mPlay.mMousePosition, glm::vec2(-10.0f, -10.0f));
}

TEST_F(PlayStateInputTest, ClosingTheWindowSavesExceptAfterALostLevel)
{
    startPlaying();
    mPlay.mFarm->mCash = 43;
    mPlay.mLevelTimeMs = 77;
    send(closeEvent());
    EXPECT_NE(savedText().find("Cash=43\n"), std::string::npos);

    std::string before = savedBytes();
    // With no cash the next frame declares the level lost. The file must then keep every byte of
    // the save made above, Cash=43 included, or the player could not restart from it.
    mPlay.mFarm->mCash = 0;
    frames(1);
    ASSERT_TRUE(mPlay.mLevelLost);
    send(closeEvent());
    EXPECT_EQ(savedBytes(), before);
}

TEST_F(PlayStateInputTest, WheelZoomsAndRightDragOrbits)
{
    startPlaying();
    game::TCamera& camera = *mPlay.mCamera;
    // A value the wheel never sets, so that the 2.5 expected below proves the event wrote the
    // step.
    camera.mZoomStep = 99.0f;
    int zoom = camera.mZoomIndex;
    send(wheel(-1));
    EXPECT_FLOAT_EQ(camera.mZoomStep, 2.5f);
    EXPECT_FLOAT_EQ(camera.mZoomSpeed, 40.0f);
    EXPECT_NE(camera.mZoomIndex, zoom);
    // Both the flight and the zoom must end before the opposite notch. One notch each way has to
    // lead back to the starting index.
    ASSERT_TRUE(framesUntil([&] { return camera.mIdle && camera.mZoomIdle; }));
    send(wheel(1));
    ASSERT_TRUE(framesUntil([&] { return camera.mIdle && camera.mZoomIdle; }));
    EXPECT_EQ(camera.mZoomIndex, zoom);

    // Gives the drag a known start: from 50, 50 to 52, 51 the delta is 2, 1. The event only
    // records it, and the camera moves in the next frame.
    send(mouseMove(50.0f, 50.0f));
    send(screens_test::buttonDown(MouseButton::Right));
    EXPECT_TRUE(mPlay.mRightButtonHeld);
    glm::vec3 before = camera.mPosition;
    send(mouseMove(52.0f, 51.0f));
    EXPECT_EQ(mPlay.mMouseDelta, glm::vec2(2.0f, 1.0f));
    frames(1);
    EXPECT_NE(camera.mPosition, before);
    send(screens_test::buttonUp(MouseButton::Right));
    EXPECT_FALSE(mPlay.mRightButtonHeld);
}

// Through the window's queue, as the main loop hands a pass's events on: a press and a release
// that arrive together act as a click, and a focus loss lets go of what a button held.
TEST_F(PlayStateInputTest, ButtonsQueuedInOnePassAndAFocusLossLeaveNothingHeld)
{
    playWithoutTutorial();
    zelc::TStateManager& manager = zelc::gWindow.mStateManager;
    // The manager hands queued messages to its current state, so the checks below mean something
    // only while that is mPlay.
    ASSERT_EQ(manager.mCurrentState, &mPlay);
    game::TCamera& camera = *mPlay.mCamera;
    game::Crop& carrots = crop(mPlay.mFarm->mSelectedCrop);
    // The pointer in pixels of the 1920 x 1200 screen.
    auto moveTo = [&](int x, int y) { manager.queueMessage(WM_MOUSEMOVE, 0, MAKELPARAM(x, y)); };
    // Two different points make sure there is a real movement between events, and the frames give
    // a button wrongly held the chance to turn it into an orbit.
    auto cameraStaysOnMoves = [&](const char* after) {
        glm::vec3 before = camera.mPosition;
        moveTo(1000, 640);
        moveTo(1100, 700);
        ASSERT_TRUE(manager.dispatchEvents());
        frames(2);
        EXPECT_EQ(camera.mPosition, before) << "a plain move orbits the camera after " << after;
    };
    // A carrot lying under the pointer at 960, 600.
    game::Product product(game::rawProduct(+game::CropType::Carrot), 20,
                          carrots.mField.mPrototype->getProductSprite(), 1, false);
    // Pixel 960, 600 is half of 1920 x 1200, so the pointer is at 50, 50. A corner at 49, 49 puts
    // the sprite just under it.
    product.mSprite.mX = 49.0f;
    product.mSprite.mY = 49.0f;
    // Adds a copy and returns its index, not a reference, since a later push_back may move the
    // elements.
    auto layProduct = [&] {
        carrots.mField.mProducts.push_back(product);
        return carrots.mField.mProducts.size() - 1;
    };

    moveTo(960, 600);
    // Both messages wait in the queue and go out in one dispatchEvents call, with no frame between
    // press and release.
    manager.queueMessage(WM_RBUTTONDOWN, 0, 0);
    manager.queueMessage(WM_RBUTTONUP, 0, 0);
    ASSERT_TRUE(manager.dispatchEvents());
    EXPECT_FALSE(mPlay.mRightButtonHeld);
    cameraStaysOnMoves("a quick right click");

    size_t tapped = layProduct();
    moveTo(960, 600);
    manager.queueMessage(WM_LBUTTONDOWN, 0, 0);
    manager.queueMessage(WM_LBUTTONUP, 0, 0);
    ASSERT_TRUE(manager.dispatchEvents());
    EXPECT_FALSE(mPlay.mLeftButtonHeld);
    // -1 means that no product is being dragged. The crop's index and the product's own mDragged
    // flag have to be cleared together, so both are checked.
    EXPECT_EQ(carrots.mDraggedProduct, -1) << "a tapped carrot stays on the pointer";
    EXPECT_FALSE(carrots.mField.mProducts[tapped].mDragged);

    // Both buttons pressed, then the player switches away and lets go in another window.
    size_t held = layProduct();
    moveTo(960, 600);
    manager.queueMessage(WM_LBUTTONDOWN, 0, 0);
    manager.queueMessage(WM_RBUTTONDOWN, 0, 0);
    ASSERT_TRUE(manager.dispatchEvents());
    // The press picks up the carrot laid last, though the tapped one was put on the same spot.
    // Without this check the release below could pass with nothing ever held.
    ASSERT_EQ(carrots.mDraggedProduct, static_cast<int>(held));
    // No button-up message follows, so the focus change alone has to let go of both buttons and
    // the carrot.
    manager.queueMessage(WM_KILLFOCUS, 0, 0);
    manager.queueMessage(WM_SETFOCUS, 0, 0);
    ASSERT_TRUE(manager.dispatchEvents());
    EXPECT_FALSE(mPlay.mLeftButtonHeld);
    EXPECT_FALSE(mPlay.mRightButtonHeld);
    EXPECT_EQ(carrots.mDraggedProduct, -1);
    EXPECT_FALSE(carrots.mField.mProducts[held].mDragged);
    cameraStaysOnMoves("a focus loss with the right button down");
}

TEST_F(PlayStateInputTest, MenuButtonOpensThePauseMenuUnlessBlocked)
{
    startPlaying();
    // At the tutorial's first step the interface ignores clicks.
    ASSERT_EQ(mPlay.mTutorial->mStep, game::tutorial_step::welcome);
    clickOn(menuButton());
    EXPECT_FALSE(mPlay.mPauseMenu->mVisible);

    mPlay.mTutorial->mStep = game::tutorial_step::finishedAfterMachine;
    // A product being dragged keeps the pointer for itself.
    int selected = mPlay.mFarm->mSelectedCrop;
    ASSERT_GE(selected, 0);
    // The index is set by hand in place of a real drag, and going back to -1 frees the pointer
    // again.
    crop(selected).mDraggedProduct = 0;
    clickOn(menuButton());
    EXPECT_FALSE(mPlay.mPauseMenu->mVisible);
    crop(selected).mDraggedProduct = -1;
    clickOn(menuButton());
    EXPECT_TRUE(mPlay.mPauseMenu->mVisible);
    EXPECT_TRUE(mPlay.mFarm->mPaused);
}

TEST_F(PlayStateInputTest, BuyingPlantsAndPaysOnlyWhatWasPlanted)
{
    playWithoutTutorial();
    int selected = mPlay.mFarm->mSelectedCrop;
    ASSERT_GE(selected, 0);
    game::Crop& bought = crop(selected);
    int price = bought.getSeedlingPrice();
    // The buy sprites are looked up by the same index as the farm's crops.
    TSprite* buy = mPlay.mPlayerInterface->mBuySprites.getSprite(selected);
    // Exactly the price buys and leaves nothing.
    mPlay.mFarm->mCash = price;
    clickOn(buy);
    EXPECT_TRUE(bought.hasSeedlings());
    EXPECT_EQ(mPlay.mFarm->mCash, 0);
    // Too little buys nothing.
    mPlay.mFarm->mCash = price - 1;
    // Seedlings from the first purchase are already in the field, so the refused one is judged by
    // an unchanged count and not by an empty field.
    int seedlings = bought.mField.countLivingSeedlings();
    clickOn(buy);
    EXPECT_EQ(bought.mField.countLivingSeedlings(), seedlings);
    EXPECT_EQ(mPlay.mFarm->mCash, price - 1);
}

TEST_F(PlayStateInputTest, PauseMenuSaveButtonWritesTheGame)
{
    startPlaying();
    // Seven below the goal keeps the level from completing while the menu opens, and gives the
    // save a cash value to look for.
    mPlay.mFarm->mCash = mPlay.currentGoal() - 7;
    openMenuFully();
    TSprite* save = menuPanelButton(1);
    // One unit in from the corner lies inside the button. The frame that follows updates mHovered,
    // and the release then acts on the hovered button.
    send(mouseMove(save->mX + 1.0f, save->mY + 1.0f));
    frames(1);
    ASSERT_EQ(mPlay.mPauseMenu->mHovered, 1);
    send(buttonUp(MouseButton::Left));
    EXPECT_NE(savedText().find("Cash=" + std::to_string(mPlay.currentGoal() - 7) + "\n"), std::string::npos);
    EXPECT_TRUE(mPlay.mPauseMenu->mPanel.mHiding);
}

TEST_F(PlayStateInputTest, PauseMenuQuitSavesUnloadsAndReturnsToTheMenu)
{
    startPlaying();
    int cash = mPlay.currentGoal() - 9;
    mPlay.mFarm->mCash = cash;
    openMenuFully();
    TSprite* quit = menuPanelButton(2);
    send(mouseMove(quit->mX + 1.0f, quit->mY + 1.0f));
    frames(1);
    send(buttonUp(MouseButton::Left));
    // Quitting takes several frames: the play state stays current until mQuitting drops, and only
    // then are the farm and boards gone. The camera outlives the unloading.
    EXPECT_TRUE(mPlay.mQuitting);
    EXPECT_EQ(currentState(), "Play state");
    ASSERT_TRUE(framesUntil([&] { return !mPlay.mQuitting; }));
    EXPECT_EQ(currentState(), "Menu state");
    EXPECT_EQ(mPlay.mFarm, nullptr);
    EXPECT_NE(mPlay.mCamera, nullptr);
    EXPECT_TRUE(mPlay.mBoardSprites.mSprites.empty());
    EXPECT_NE(savedText().find("Cash=" + std::to_string(cash) + "\n"), std::string::npos);
}

// A save that fails, through the pause menu, the quit and the window's close: the player is told,
// the old saved game stays as it was, and a quit whose save failed stays in the game once.
TEST_F(PlayStateInputTest, AFailedSaveIsToldAndTheQuitStaysInTheGameOnce)
{
    namespace fs = std::filesystem;
    // damage runs once the game is playing and mend after its last quit, so the next case finds a
    // saved game it can write.
    struct Case {
        const char* name;
        std::function<void()> damage;
        std::function<void()> mend;
        bool fullDisk; // the limit holds only while the game writes
    };
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default SIGXFSZ ends the process when a write passes the file size limit. Ignored, it
    // lets the write fail with an error that the game can report.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // While the disk is "full" no file may grow past 100 bytes.
    auto whileFull = [&](bool full, const std::function<void()>& step) {
        // Only the soft limit is lowered. The hard limit is copied from the old one, so the
        // process may raise the soft one again afterwards.
        rlimit tiny = old;
        tiny.rlim_cur = 100;
        if (full)
            setrlimit(RLIMIT_FSIZE, &tiny);
        // The limit covers the whole process, log and test output too, so it holds for this one
        // step. A failed ASSERT inside the step returns from the step's own lambda, and the limit
        // is still restored.
        step();
        setrlimit(RLIMIT_FSIZE, &old);
    };
    const Case cases[] = {
        {"read-only saved game", [&] { fs::permissions(savePath(), fs::perms::owner_read); },
         [&] { fs::permissions(savePath(), fs::perms::owner_all); }, false},
        {"full disk", [] {}, [] {}, true},
    };
    for (const Case& c : cases) {
        startPlaying();
        mPlay.mFarm->mCash = mPlay.currentGoal() - 3;
        // Taken before the damage, so every comparison below is with the file as it was before any
        // failed save.
        std::string before = savedBytes();
        c.damage();

        openMenuFully();
        TSprite* save = menuPanelButton(1);
        send(mouseMove(save->mX + 1.0f, save->mY + 1.0f));
        frames(1);
        whileFull(c.fullDisk, [&] { send(buttonUp(MouseButton::Left)); });
        EXPECT_TRUE(mPlay.mNotice.shown()) << c.name;
        EXPECT_EQ(mPlay.mNotice.mText, game::notSavedNotice) << c.name;
        EXPECT_EQ(savedBytes(), before) << c.name;
        ASSERT_TRUE(framesUntil([&] { return !mPlay.mPauseMenu->mVisible; })) << c.name;

        // Closing the window on it: the program's end says so in a box.
        whileFull(c.fullDisk, [&] { send(closeEvent()); });
        EXPECT_TRUE(mPlay.mUnsavedAtClose) << c.name;
        // Cleared by hand so that the flag does not carry over into the next case.
        mPlay.mUnsavedAtClose = false;

        // The quit: the game stays, loaded and playing, and says so.
        openMenuFully();
        TSprite* quit = menuPanelButton(2);
        send(mouseMove(quit->mX + 1.0f, quit->mY + 1.0f));
        frames(1);
        send(buttonUp(MouseButton::Left));
        // The quit saves during the frames after the click, not on the release, so it is these
        // frames that run under the limit.
        whileFull(c.fullDisk, [&] { ASSERT_TRUE(framesUntil([&] { return !mPlay.mQuitting; })); });
        EXPECT_EQ(currentState(), "Play state") << c.name;
        ASSERT_NE(mPlay.mFarm, nullptr) << c.name;
        EXPECT_EQ(mPlay.mNotice.mText, game::notSavedOnQuitNotice) << c.name;
        EXPECT_EQ(savedBytes(), before) << c.name;
        // Menu and fade must both be done before Escape can open the menu for the second quit.
        ASSERT_TRUE(framesUntil([&] { return !mPlay.mPauseMenu->mVisible && mPlay.mFadeEffect.IsFadeFinished(); }))
            << c.name;
        EXPECT_FALSE(mPlay.mFarm->mPaused) << c.name;

        // Quit again: the player leaves without the save.
        openMenuFully();
        // The button pointer from the first quit still holds, because the failed save left the
        // game loaded.
        send(mouseMove(quit->mX + 1.0f, quit->mY + 1.0f));
        frames(1);
        send(buttonUp(MouseButton::Left));
        whileFull(c.fullDisk, [&] { ASSERT_TRUE(framesUntil([&] { return !mPlay.mQuitting; })); });
        EXPECT_EQ(currentState(), "Menu state") << c.name;
        EXPECT_EQ(mPlay.mFarm, nullptr) << c.name;
        EXPECT_EQ(savedBytes(), before) << c.name;
        c.mend();
        // The second quit ended in the menu state, so the play state is made current again for the
        // next case.
        zelc::gWindow.mStateManager.changeState("Play state");
    }
    std::signal(SIGXFSZ, oldHandler);
}

TEST_F(PlayStateInputTest, LostBoardHalvesQuitWithoutSavingOrReload)
{
    startPlaying();
    mPlay.mFarm->mCash = 0;
    // The board must have stopped, since clickOn works from its position at that moment.
    ASSERT_TRUE(framesUntil([&] { return mPlay.mLevelLost && !mPlay.mLostBoardEntering; }));
    TSprite* board = mPlay.mBoardSprites.getSprite(game::board::lost);
    // The restart half reloads the saved game after the fade.
    clickOn(board, 0.75f, 0.85f);
    EXPECT_TRUE(mPlay.mRestartRequested);
    ASSERT_TRUE(framesUntil([&] { return !mPlay.mLevelLost; }));
    EXPECT_EQ(currentState(), "Play state");
    EXPECT_TRUE(mPlay.mGoalBoardShown);
    // The cash comes from the saved game, not from the zero that lost the level.
    EXPECT_EQ(mPlay.mFarm->mCash, 150);

    // The menu half ends the game without saving it.
    mPlay.unloadGame();
    mPlay.reset();
    startPlaying();
    std::string before = savedBytes();
    mPlay.mFarm->mCash = 0;
    ASSERT_TRUE(framesUntil([&] { return mPlay.mLevelLost && !mPlay.mLostBoardEntering; }));
    // Fetched again because unloading empties the board sprites and the earlier pointer is dead.
    board = mPlay.mBoardSprites.getSprite(game::board::lost);
    clickOn(board, 0.5f, 0.85f); // the shared edge belongs to the menu half
    EXPECT_TRUE(mPlay.mQuitting);
    EXPECT_FALSE(mPlay.mRestartRequested);
    ASSERT_TRUE(framesUntil([&] { return !mPlay.mQuitting; }));
    EXPECT_EQ(currentState(), "Menu state");
    EXPECT_EQ(savedBytes(), before);
}

TEST_F(PlayStateInputTest, FailedReloadAfterALostLevelGoesBackToTheMenu)
{
    startPlaying();
    mPlay.mFarm->mCash = 0;
    ASSERT_TRUE(framesUntil([&] { return mPlay.mLevelLost && !mPlay.mLostBoardEntering; }));
    // Emptied only after the loss, since startPlaying needs a save that loads. The restart then
    // fails and must end in the menu with no farm left.
    writeSave("");
    clickOn(mPlay.mBoardSprites.getSprite(game::board::lost), 0.75f, 0.85f);
    ASSERT_TRUE(framesUntil([&] { return currentState() == "Menu state"; })) << log();
    EXPECT_EQ(mPlay.mFarm, nullptr);
}

TEST_F(PlayStateInputTest, LevelCompleteContinueLeadsToTheShop)
{
    startPlaying();
    // Reaching the goal exactly is enough, and one frame notices it.
    mPlay.mFarm->mCash = mPlay.currentGoal();
    frames(1);
    ASSERT_TRUE(mPlay.mLevelCompleteShown);
    ASSERT_TRUE(framesUntil([&] { return mPlay.mFadeEffect.IsFadeFinished(); }));
    TSprite* board = mPlay.mBoardSprites.getSprite(game::board::levelComplete);
    // Both clicks are at the same height, so only the distance across decides: 0.2 misses the
    // continue area and 0.7 hits it.
    clickOn(board, 0.2f, 0.85f);
    EXPECT_TRUE(mPlay.mLevelCompleteShown) << "outside the continue area";
    clickOn(board, 0.7f, 0.85f);
    EXPECT_FALSE(mPlay.mLevelCompleteShown);
    EXPECT_TRUE(mPlay.mLevelCompleteLeaving);
    ASSERT_TRUE(framesUntil([&] { return currentState() == "Shop state"; }));
    EXPECT_NE(mPlay.mFarm, nullptr) << "the game stays loaded for the shop";
}

TEST_F(PlayStateInputTest, FinishedGameContinueQuitsToTheStory)
{
    startPlaying();
    // Makes the last goal the current one: with five goals the index is 4. It must come before the
    // cash is set, because currentGoal depends on it.
    mPlay.mTown->mPlayerGoal = static_cast<int>(mPlay.mTown->mGoals.size()) - 1;
    mPlay.mFarm->mCash = mPlay.currentGoal();
    ASSERT_TRUE(framesUntil([&] { return mPlay.mFinishedBoardWaiting; }));
    clickOn(mPlay.mBoardSprites.getSprite(game::board::finished), 0.8f, 0.85f);
    EXPECT_TRUE(mPlay.mFinishedBoardLeaving);
    EXPECT_TRUE(mPlay.mGoToStory);
    ASSERT_TRUE(framesUntil([&] { return currentState() == "Story state"; }));
    std::string text = savedText();
    EXPECT_NE(text.find("\nGame finished=yes\n"), std::string::npos);
}

TEST_F(PlayStateInputTest, CashKeyActsOnlyWhereKeysReachTheScreenControls)
{
    constexpr int keypadPlus = 0x6B;
    loadDefault();
    ASSERT_TRUE(framesUntil([&] { return mPlay.mFadeEffect.IsFadeFinished() && mPlay.mCamera->mIdle; }));
    // The game program has no hook: the key does nothing.
    int cash = mPlay.mFarm->mCash;
    // The flags imitate a dismissed goal board, leaving the absent hook as the only reason for the
    // key to do nothing. They are turned back below to test the board itself.
    mPlay.mGoalBoardShown = false;
    mPlay.mGoalBoardDismissed = true;
    send(screens_test::keyDown(keypadPlus));
    EXPECT_EQ(mPlay.mFarm->mCash, cash);

    mPlay.mKeyDownHook = game::applyCashKey;
    mPlay.mGoalBoardShown = true;
    mPlay.mGoalBoardDismissed = false;
    send(screens_test::keyDown(keypadPlus));
    EXPECT_EQ(mPlay.mFarm->mCash, cash) << "the goal board takes the key";
    send(buttonUp(MouseButton::Left));
    ASSERT_TRUE(framesUntil([&] { return !mPlay.mGoalBoardLeaving; }));
    cash = mPlay.mFarm->mCash;
    send(screens_test::keyDown(keypadPlus));
    EXPECT_EQ(mPlay.mFarm->mCash, cash + 500);
    // The character '=' has a different code from the keypad plus, so the cash stays at the one
    // gain of 500.
    send(screens_test::keyDown('='));
    EXPECT_EQ(mPlay.mFarm->mCash, cash + 500);
    // The menu is visible as soon as Escape is released, so it takes the key without a frame in
    // between.
    send(keyUp(escape));
    send(screens_test::keyDown(keypadPlus));
    EXPECT_EQ(mPlay.mFarm->mCash, cash + 500) << "the pause menu takes the key";
}

} // namespace
