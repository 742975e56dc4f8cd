/*
 * Runs the game without a visible window by filling in the global gWindow and calling its idle
 * pass by hand. start() must succeed before any pass; after it, each hand movement goes through
 * send(), which queues one event and runs one pass, so input also costs game time. The destructor
 * takes the states, the window fields and the working folder back again.
 */
#include "tools/playthrough/headless_game.h"

#include "framework/screen2d.h"
#include "game/farm/view/game_camera.h"
#include "game/screens/play/play_state.h"
#include "game/services/profiles_list.h"
#include "platform/engine/engine_test_hooks.h"
#include "platform/paths/paths.h"

#include <cstdlib>

namespace fs = std::filesystem;
using zelc::gWindow;

namespace playthrough {

namespace {

constexpr int width = 1280;
constexpr int height = 800;
const char* const saveName = "Player_save.dat";

// Carries no position, so click() and drag() send a move before the press.
zelc::Event buttonEvent(zelc::EventType type)
{
    zelc::Event event{};
    event.mType = type;
    event.mParam1.mInt = static_cast<int32_t>(zelc::MouseButton::Left);
    return event;
}

} // namespace

// Only remembers the current folder for the destructor. A relative user folder would be resolved
// after start() has moved into the game folder, and so would land inside it.
HeadlessGame::HeadlessGame(const fs::path& gameDir, const fs::path& userDir, int stepMs)
    : mGameDir(gameDir), mUserDir(userDir), mOldCwd(fs::current_path()), mStepMs(stepMs)
{
}

HeadlessGame::~HeadlessGame()
{
    if (mStates.mPlay) {
        mStates.mPlay->unloadGame();
        delete mStates.mPlay->mCamera;
        mStates.mPlay->mCamera = nullptr;
    }
    game::releaseStates(mStates);
    // A fresh manager, so that the global window keeps nothing registered from the states just
    // released.
    gWindow.mStateManager = zelc::TStateManager();
    if (mStarted) {
        gWindow.mEngine = nullptr;
        gWindow.mActive = false;
        if (zelc::gScreen2D)
            zelc::gScreen2D->destroy();
    }
    fs::current_path(mOldCwd);
}

bool HeadlessGame::start(std::string& error)
{
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The game reads "Data\..." from the folder it runs in.
    std::error_code failed;
    // From here on relative paths such as Data/Scripts/Default.dat resolve inside the game folder.
    fs::current_path(mGameDir, failed);
    if (failed) {
        error = "no game folder " + mGameDir.string();
        return false;
    }
    fs::create_directories(mUserDir);
    // Overwriting makes each start begin from the default save, even in a user folder used before.
    fs::copy_file("Data/Scripts/Default.dat", mUserDir / saveName, fs::copy_options::overwrite_existing, failed);
    if (failed) {
        error = "no Data/Scripts/Default.dat in " + mGameDir.string();
        return false;
    }
    game::ProfilesList& profiles = game::ProfilesList::instance();
    profiles.mFolder = platform::widen(mUserDir.string() + "/");
    profiles.mFile.mSections = {{"Player", {{"Save file", saveName}, {"Last used", "yes"}}}};
    profiles.mCurrent = 0;

    tv::test_hooks::forceHeadless(true);
    mEngine.InitWindowed(nullptr);
    tv::test_hooks::setFrameSize(mEngine, width, height);
    // The same step that pass() puts on the loop clock, so frame time and loop time advance
    // together.
    tv::test_hooks::fixFrameTime(mEngine, static_cast<float>(mStepMs));
    gWindow.mVideoMode.mWidth = width;
    gWindow.mVideoMode.mHeight = height;
    zelc::gScreen2D = new zelc::TScreen2D;
    zelc::gScreen2D->init();
    gWindow.mEngine = &mEngine;
    gWindow.mActive = true;
    gWindow.mStateManager = zelc::TStateManager();
    // Set before the states are created, so that a failure further down still has its window
    // fields and screen undone by the destructor.
    mStarted = true;

    if (const wchar_t* failure = game::createStates(mStates)) {
        error = platform::narrow(failure);
        return false;
    }
    game::registerStates(gWindow.mStateManager, mStates);
    if (!mStates.mPlay->loadGame(profiles.getCurrentSavePath(), mStates.mMenu)) {
        error = "the new player's game did not load";
        return false;
    }
    gWindow.mStateManager.changeState("Play state");
    return true;
}

// With a step of 50 the clock reads 0 and 50, whatever the real time. The pass is counted and
// mAfterPass called even when the loop reports its end.
bool HeadlessGame::pass()
{
    // The loop hands the states the time between its last two passes: always one step here.
    mClock.mPrevious = 0;
    mClock.mCurrent = static_cast<DWORD>(mStepMs);
    ++mPasses;
    const bool going = gWindow.idlePass(mClock);
    if (mAfterPass)
        mAfterPass();
    mClock.mPrevious = 0;
    mClock.mCurrent = static_cast<DWORD>(mStepMs);
    return going;
}

bool HeadlessGame::passes(int count)
{
    for (int i = 0; i < count; ++i)
        if (!pass())
            return false;
    return true;
}

bool HeadlessGame::send(const zelc::Event& event)
{
    gWindow.mStateManager.mEvents.push_back(event);
    ++mHandPasses;
    return pass();
}

// The nudged position is the one remembered: asked for x = 50 three times at the same y, it sends
// 50, then 50.1, then 50 again.
bool HeadlessGame::moveTo(float x, float y)
{
    // No motion, no event: a hand that is already there moves a little.
    if (x == mPointerX && y == mPointerY)
        x += 0.1f;
    mPointerX = x;
    mPointerY = y;
    zelc::Event event{};
    event.mType = zelc::EventType::MouseMove;
    event.mParam1.mFloat = x;
    event.mParam2.mFloat = y;
    return send(event);
}

bool HeadlessGame::press()
{
    return send(buttonEvent(zelc::EventType::ButtonDown));
}

bool HeadlessGame::release()
{
    return send(buttonEvent(zelc::EventType::ButtonUp));
}

bool HeadlessGame::click(float x, float y)
{
    return moveTo(x, y) && press() && release();
}

// Takes seven passes: a move, the press, four moves and the release. From x = 10 to 50 the moves
// go to 20, 30, 40 and 50, so the release happens at the target.
bool HeadlessGame::drag(float fromX, float fromY, float toX, float toY)
{
    if (!moveTo(fromX, fromY) || !press())
        return false;
    constexpr int steps = 4;
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / steps;
        if (!moveTo(fromX + (toX - fromX) * t, fromY + (toY - fromY) * t))
            return false;
    }
    return release();
}

} // namespace playthrough
