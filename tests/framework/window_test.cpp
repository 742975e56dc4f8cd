/*
 * Checks the frame step, the window procedure that turns messages into queued events, and the loop
 * that consumes them. An idle pass hands queued events to the current state, then, if the window
 * is active, updates and renders it within an engine frame; a false from the state ends the loop.
 * RecordingState writes each call into a journal, so the order can be compared as a list. The
 * procedure works on the global gWindow, so tests that use it must restore its flags, queue and
 * engine, whereas LoopTest has a window of its own.
 */
#include "framework/window.h"
#include "tests/framework/headless_screen.h"
#include "tests/framework/log_capture.h"
#include "tests/framework/recording_backend.h"
#include "tests/framework/recording_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using testing_support::LogCapture;
using testing_support::RecordingState;
using zelc::EventType;
using zelc::TWindow;

namespace {

using Journal = std::vector<std::string>;

// Milliseconds become seconds with a ceiling of 0.1, so 250 ms gives 0.1 and not 0.25. There is no
// matching floor: exactly 0 is replaced by 0.001, but 0.4 ms passes through as 0.0004. NaN ends at
// the ceiling, so no invalid step reaches an update.
TEST(FrameStep, ClampsTheEngineFrameTime)
{
    struct Case {
        float milliseconds;
        float seconds;
    } cases[] = {
        {250.0f, 0.1f},
        {100.0f, 0.1f},
        {99.0f, 0.099f},
        {16.0f, 0.016f},
        {0.0f, 0.001f},
        {0.4f, 0.0004f},
        {1e6f, 0.1f},
        {std::numeric_limits<float>::infinity(), 0.1f},
        {std::numeric_limits<float>::quiet_NaN(), 0.1f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(zelc::frameStepSeconds(c.milliseconds), c.seconds) << c.milliseconds;
}

// Construction creates neither a window nor an engine, and both the chosen and the desktop mode
// begin with the same defaults.
TEST(Window, ConstructedWithTheDefaultMode)
{
    TWindow window;
    EXPECT_EQ(window.mHwnd, nullptr);
    EXPECT_EQ(window.mEngine, nullptr);
    EXPECT_EQ(window.mDeviceInfo, nullptr);
    EXPECT_FALSE(window.mActive);
    EXPECT_FALSE(window.mQuit);
    EXPECT_TRUE(window.mDisplayModes.empty());
    EXPECT_EQ(window.mMaxAntialiasing, 0);
    for (const zelc::TVideoMode* mode : {&window.mVideoMode, &window.mDesktopMode}) {
        EXPECT_EQ(mode->mWidth, 640);
        EXPECT_EQ(mode->mHeight, 480);
        EXPECT_EQ(mode->mColorsDepth, 32);
        EXPECT_FALSE(mode->mFullscreen);
        EXPECT_TRUE(mode->mVSync);
        EXPECT_EQ(mode->mAntialiasing, 0);
        EXPECT_FLOAT_EQ(mode->mGamma, 1.0f);
        EXPECT_EQ(mode->mTextureFilter, 0);
    }
}

// Without a window there is no device to reset, so the call succeeds by keeping the mode for
// later. The log must hold this one line, brackets included.
TEST(Window, VideoModeBeforeTheWindowIsOnlyStoredAndLogged)
{
    TWindow window;
    LogCapture log;
    zelc::TVideoMode mode{1024, 768, 16, true, false, 4, 1.2f, 2};
    EXPECT_TRUE(window.setVideoMode(mode));
    EXPECT_EQ(window.mVideoMode.mWidth, 1024);
    EXPECT_EQ(window.mVideoMode.mColorsDepth, 16);
    EXPECT_TRUE(window.mVideoMode.mFullscreen);
    EXPECT_EQ(window.mVideoMode.mTextureFilter, 2);
    EXPECT_EQ(log.text(), "<TWindow: setVideoMode()> 1024x768x16>\n");
}

// The window procedure always works on gWindow: these tests put it back as they found it.
class WindowProcTest : public testing::Test {
protected:
    // gWindow outlives the test, so flags and events left behind would change the outcome of the
    // next one.
    void TearDown() override
    {
        zelc::gWindow.mActive = false;
        zelc::gWindow.mQuit = false;
        zelc::gWindow.mStateManager.mEvents.clear();
    }
    // Calls the procedure directly with a null handle, so no real window or message pump is
    // needed.
    static LRESULT send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        return TWindow::windowProc(nullptr, message, wParam, lParam);
    }
    // A reference to the live queue, so it shows the events of later sends as well.
    std::deque<zelc::Event>& events() { return zelc::gWindow.mStateManager.mEvents; }
};

TEST_F(WindowProcTest, InputIsQueuedOnlyWhileActive)
{
    // While the window is inactive these messages are dropped, yet still answered with 0 as
    // handled.
    for (UINT message : {WM_KEYDOWN, WM_KEYUP, WM_CHAR, WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_MOUSEWHEEL, WM_SIZE})
        EXPECT_EQ(send(message, 0x41, MAKELPARAM(10, 10)), 0);
    EXPECT_TRUE(events().empty());

    // Activation sets the flag and is itself queued, which is why FocusGained comes first below.
    EXPECT_EQ(send(WM_ACTIVATE, WA_ACTIVE), 0);
    EXPECT_TRUE(zelc::gWindow.mActive);
    EXPECT_EQ(send(WM_KEYDOWN, 0x41), 0);
    EXPECT_EQ(send(WM_SIZE, 0, MAKELPARAM(800, 600)), 0);
    // Untranslated messages go to the default procedure and are not queued.
    send(0x0203);
    ASSERT_EQ(events().size(), 3u);
    EXPECT_EQ(events()[0].mType, EventType::FocusGained);
    EXPECT_EQ(events()[1].mType, EventType::KeyDown);
    EXPECT_EQ(events()[2].mType, EventType::Resize);
}

TEST_F(WindowProcTest, FocusActivationAndCloseAreAlwaysQueued)
{
    send(WM_ACTIVATE, WA_CLICKACTIVE);
    EXPECT_TRUE(zelc::gWindow.mActive);
    send(WM_ACTIVATE, WA_INACTIVE);
    EXPECT_FALSE(zelc::gWindow.mActive);
    send(WM_SETFOCUS);
    EXPECT_TRUE(zelc::gWindow.mActive);
    send(WM_KILLFOCUS);
    EXPECT_FALSE(zelc::gWindow.mActive);
    EXPECT_FALSE(zelc::gWindow.mQuit);
    // The window is inactive at this point, so this shows that a close is not filtered like input.
    // It sets mQuit and does not touch mActive.
    send(WM_CLOSE);
    EXPECT_TRUE(zelc::gWindow.mQuit);
    EXPECT_FALSE(zelc::gWindow.mActive);

    std::vector<EventType> types;
    for (const zelc::Event& event : events())
        types.push_back(event.mType);
    // WM_ACTIVATE and the focus messages lead to the same two event types, so the pairs look alike
    // in the queue.
    EXPECT_EQ(types,
              (std::vector<EventType>{EventType::FocusGained, EventType::FocusLost, EventType::FocusGained,
                                      EventType::FocusLost, EventType::Close}));
}

// The loop's passes on a headless engine with a fixed frame time.
class LoopTest : public testing::Test {
protected:
    // Lends the window the headless engine and fixes the frame time at 250 ms, which the step
    // clamps to 0.1 s. The journal is cleared last, so that entering the state does not show up in
    // the tests.
    LoopTest()
    {
        mWindow.mEngine = &mScreen.engine();
        mFrames = testing_support::recordFrames(mScreen.engine());
        tv::test_hooks::fixFrameTime(mScreen.engine(), 250.0f);
        mWindow.mStateManager.addState(&mState, "State");
        mWindow.mStateManager.changeState("State");
        mJournal.clear();
    }
    // The engine belongs to mScreen, so the window lets go of it before its own destructor runs.
    ~LoopTest() override { mWindow.mEngine = nullptr; }

    // The order of members matters: mScreen is built first and destroyed last, and mJournal must
    // exist before mState, which keeps its address.
    testing_support::HeadlessScreen mScreen{800, 600};
    TWindow mWindow;
    std::shared_ptr<testing_support::RecordedFrames> mFrames;
    Journal mJournal;
    RecordingState mState{"S", &mJournal};
};

TEST_F(LoopTest, IdlePassDispatchesUpdatesAndRendersInOrder)
{
    mWindow.mActive = true;
    mWindow.mStateManager.queueMessage(WM_KEYDOWN, 0x41, 0);
    TWindow::LoopClock clock;
    // Equal times make the first pass report 0 ms.
    clock.mPrevious = clock.mCurrent = 1000;
    ASSERT_TRUE(mWindow.idlePass(clock));
    EXPECT_EQ(mJournal, (Journal{"S.event(4)", "S.update", "S.render"}));
    ASSERT_EQ(mState.mUpdates.size(), 1u);
    // The first pass: 0 ms, and the frame time clamped to 0.1 s.
    EXPECT_EQ(mState.mUpdates[0].mMilliseconds, 0);
    EXPECT_FLOAT_EQ(mState.mUpdates[0].mSeconds, 0.1f);
    EXPECT_EQ(mFrames->mBegun, 1);
    EXPECT_EQ(mFrames->mEnded, 1);
    // The pass moves the old current time into mPrevious and then reads a new one into mCurrent.
    EXPECT_EQ(clock.mPrevious, 1000u);
    EXPECT_GE(clock.mCurrent, 1000u);
}

// The update gets the difference stored before the pass, 5016 - 5000 = 16 ms, so it lags one pass
// behind. The seconds come from the engine instead: a frame time of 0 gives 0.001, whatever the
// clock says.
TEST_F(LoopTest, MillisecondsAreTheTimeBetweenTheTwoPassesBefore)
{
    mWindow.mActive = true;
    tv::test_hooks::fixFrameTime(mScreen.engine(), 0.0f);
    TWindow::LoopClock clock;
    clock.mPrevious = 5000;
    clock.mCurrent = 5016;
    ASSERT_TRUE(mWindow.idlePass(clock));
    ASSERT_EQ(mState.mUpdates.size(), 1u);
    EXPECT_EQ(mState.mUpdates[0].mMilliseconds, 16);
    EXPECT_FLOAT_EQ(mState.mUpdates[0].mSeconds, 0.001f);
    EXPECT_EQ(clock.mPrevious, 5016u);
}

TEST_F(LoopTest, InactiveWindowOnlyDispatches)
{
    // Queueing directly bypasses the window procedure, which is what would set mActive, so the
    // window stays inactive although the event is a focus message.
    mWindow.mStateManager.queueMessage(WM_SETFOCUS, 0, 0);
    TWindow::LoopClock clock;
    ASSERT_TRUE(mWindow.idlePass(clock));
    EXPECT_EQ(mJournal, (Journal{"S.event(12)"}));
    EXPECT_EQ(mFrames->mBegun, 0);
}

TEST_F(LoopTest, WithoutAStateTheEngineFrameStillRuns)
{
    mWindow.mActive = true;
    mWindow.mStateManager.mCurrentState = nullptr;
    TWindow::LoopClock clock;
    // The pass still succeeds without a state: it skips the update and the render but begins and
    // ends the engine frame.
    ASSERT_TRUE(mWindow.idlePass(clock));
    EXPECT_TRUE(mJournal.empty());
    EXPECT_EQ(mFrames->mBegun, 1);
    EXPECT_EQ(mFrames->mEnded, 1);
}

TEST_F(LoopTest, FalseFromAnyStepEndsThePass)
{
    mWindow.mActive = true;
    TWindow::LoopClock clock;

    mState.mOnEvent = [](const zelc::Event&) { return false; };
    mWindow.mStateManager.queueMessage(WM_CLOSE, 0, 0);
    EXPECT_FALSE(mWindow.idlePass(clock));
    EXPECT_EQ(mJournal, (Journal{"S.event(10)"}));

    // The close event has been consumed by the failed pass, so the handler that returns false is
    // not called again and the update is reached.
    mJournal.clear();
    mState.mOnUpdate = [] { return false; };
    EXPECT_FALSE(mWindow.idlePass(clock));
    EXPECT_EQ(mJournal, (Journal{"S.update"}));
    EXPECT_EQ(mFrames->mEnded, 0);

    mJournal.clear();
    // The update hook must go first, or its false would end the pass before the render.
    mState.mOnUpdate = nullptr;
    mState.mOnRender = [] { return false; };
    EXPECT_FALSE(mWindow.idlePass(clock));
    EXPECT_EQ(mJournal, (Journal{"S.update", "S.render"}));
    // Never presented.
    EXPECT_EQ(mFrames->mEnded, 0);
}

TEST_F(LoopTest, StateChangedInUpdateIsTheOneRendered)
{
    Journal journal;
    RecordingState next("N", &mJournal);
    mWindow.mStateManager.addState(&next, "Next");
    mJournal.clear();
    mWindow.mActive = true;
    mState.mOnUpdate = [&] {
        mWindow.mStateManager.changeState("Next");
        return true;
    };
    TWindow::LoopClock clock;
    ASSERT_TRUE(mWindow.idlePass(clock));
    // The current state is looked up again after the update, so N is entered and rendered in the
    // same pass, and S is not rendered any more.
    EXPECT_EQ(mJournal, (Journal{"S.update", "S.leave(N)", "N.enter(S)", "N.render"}));
}

TEST_F(LoopTest, QuitFlagPostsTheQuitMessageThatEndsTheLoop)
{
    mWindow.mActive = true;
    mState.mOnUpdate = [&] {
        // The update is recorded before the hook runs, so this holds during the third update. That
        // pass still renders; the quit message is then picked up before a fourth one, which gives
        // three updates and three renders.
        if (mState.mUpdates.size() == 3)
            mWindow.mQuit = true;
        return true;
    };
    mWindow.run();
    EXPECT_EQ(mWindow.mMsg.message, WM_QUIT);
    EXPECT_EQ(mState.mUpdates.size(), 3u);
    EXPECT_EQ(mState.mRenders, 3);
    EXPECT_EQ(mState.mUpdates[0].mMilliseconds, 0);
}

TEST_F(LoopTest, RunEndsOnAFalseWithoutTheQuitMessage)
{
    mWindow.mActive = true;
    // The second render returns false, which stops the loop directly.
    mState.mOnRender = [&] { return mState.mRenders < 2; };
    mWindow.run();
    EXPECT_NE(mWindow.mMsg.message, WM_QUIT);
    EXPECT_EQ(mState.mRenders, 2);
    MSG pending{};
    // Nothing is left in the thread's queue either, so a later loop would not be ended by a stray
    // quit message.
    EXPECT_FALSE(PeekMessageW(&pending, nullptr, 0, 0, PM_REMOVE));
}

// A close request through the window procedure of gWindow: the state sees the close at the next
// idle pass, then the quit message ends the loop; a false from the state ends it first.
class CloseTest : public testing::Test {
protected:
    // Active from the start, so that a pass after the close can still update and render. The
    // journal is cleared after the state change to drop the entry for entering.
    CloseTest()
    {
        zelc::gWindow.mEngine = &mScreen.engine();
        zelc::gWindow.mStateManager.addState(&mState, "Close test state");
        zelc::gWindow.mStateManager.changeState("Close test state");
        zelc::gWindow.mActive = true;
        mJournal.clear();
    }
    // The manager is global and holds a pointer to mState, so the state is removed and the current
    // state cleared before the members are destroyed.
    ~CloseTest() override
    {
        zelc::TStateManager& manager = zelc::gWindow.mStateManager;
        manager.removeState("Close test state");
        manager.mCurrentState = nullptr;
        manager.mEvents.clear();
        zelc::gWindow.mEngine = nullptr;
        zelc::gWindow.mActive = false;
        zelc::gWindow.mQuit = false;
        MSG pending{};
        // Takes out a quit message that is still waiting, since it would end the loop of the next
        // test in this thread.
        while (PeekMessageW(&pending, nullptr, 0, 0, PM_REMOVE)) {
        }
    }

    testing_support::HeadlessScreen mScreen{800, 600};
    Journal mJournal;
    RecordingState mState{"S", &mJournal};
};

// The close leaves mActive set, so one full pass follows: event, update and render. The mQuit flag
// then brings the quit message that ends the loop.
TEST_F(CloseTest, CloseReachesTheStateThenTheLoopEnds)
{
    TWindow::windowProc(nullptr, WM_CLOSE, 0, 0);
    zelc::gWindow.run();
    EXPECT_EQ(mJournal, (Journal{"S.event(10)", "S.update", "S.render"}));
    EXPECT_EQ(zelc::gWindow.mMsg.message, WM_QUIT);
}

TEST_F(CloseTest, StateThatAnswersTheCloseWithFalseEndsTheLoopAtOnce)
{
    // False for the close and true for other events, so the first dispatch ends the loop with
    // neither an update nor a render.
    mState.mOnEvent = [](const zelc::Event& event) { return event.mType != EventType::Close; };
    TWindow::windowProc(nullptr, WM_CLOSE, 0, 0);
    zelc::gWindow.run();
    EXPECT_EQ(mJournal, (Journal{"S.event(10)"}));
    MSG pending{};
    // The loop ended on the state's false before a quit message was posted, although the close had
    // set mQuit.
    EXPECT_FALSE(PeekMessageW(&pending, nullptr, 0, 0, PM_REMOVE));
}

} // namespace
