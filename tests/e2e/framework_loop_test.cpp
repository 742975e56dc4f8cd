// The framework's main loop in a real window: two states that switch on a key, fed by real X
// input, and a close request from the window system that ends the loop.
#include "framework/events_listener.h"
#include "framework/screen2d.h"
#include "framework/window.h"
#include "platform/win32/sdl_bridge.h"
#include "tests/e2e/game_window.h"
#include "tests/e2e/window_support.h"
#include "tests/e2e/x11_requests.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using testing_support::requestClose;
using testing_support::runCommand;
using zelc::Event;
using zelc::EventType;
using zelc::gWindow;

namespace {

using Clock = std::chrono::steady_clock;

// Records what reaches it; gives up (ends the loop) when the test takes far too long.
class LoopState : public zelc::TEventsListener {
public:
    explicit LoopState(std::string name) : mName(std::move(name)) {}

    void onEnter(TEventsListener* left) override
    {
        mEnteredFrom = left;
        mCurrent = true;
    }
    void onLeave(TEventsListener* entered) override
    {
        mLeftFor = entered;
        mCurrent = false;
    }
    bool handleEvent(const Event& event) override
    {
        mEvents.push_back(event);
        if (!mNext.empty() && event.mType == EventType::KeyDown && event.mParam1.mInt == 'N')
            changeState(mNext);
        return true;
    }
    bool update(float seconds, int milliseconds) override
    {
        mUpdates += 1;
        mSecondsInRange = mSecondsInRange && seconds > 0.0f && seconds <= 0.1f;
        mMilliseconds.push_back(milliseconds);
        return Clock::now() < mDeadline;
    }
    bool render() override
    {
        mRenders += 1;
        return true;
    }

    bool received(EventType type, int param = -1) const
    {
        for (const Event& event : mEvents)
            if (event.mType == type && (param < 0 || event.mParam1.mInt == param))
                return true;
        return false;
    }

    std::string mName;
    std::string mNext;
    std::vector<Event> mEvents;
    std::vector<int> mMilliseconds;
    std::atomic<bool> mCurrent{false};
    std::atomic<int> mUpdates{0};
    int mRenders = 0;
    bool mSecondsInRange = true;
    TEventsListener* mEnteredFrom = nullptr;
    TEventsListener* mLeftFor = nullptr;
    Clock::time_point mDeadline = Clock::now() + std::chrono::seconds(30);
};

bool waitFor(const std::function<bool()>& done, double seconds)
{
    auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (Clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

class FrameworkLoopTest : public testing::Test {
protected:
    // The states are gone with the test body.
    void TearDown() override { testing_support::forgetGameWindow(); }
};

TEST_F(FrameworkLoopTest, StatesSwitchOnAKeyAndTheLoopEndsOnClose)
{
    ASSERT_TRUE(gWindow.setVideoMode(zelc::TVideoMode{640, 480, 32, false, true, 0, 1.0f, 0}));
    ASSERT_TRUE(gWindow.create());
    ASSERT_NE(zelc::gScreen2D, nullptr);
    EXPECT_FLOAT_EQ(zelc::gScreen2D->mActualWidth, 640.0f);
    EXPECT_TRUE(gWindow.mActive) << "showing the window activates it";
    EXPECT_FALSE(gWindow.mDisplayModes.empty());
    unsigned long xWindow = testing_support::x11WindowOf(platform::win32::sdlWindowOf(gWindow.mHwnd));
    ASSERT_NE(xWindow, 0u);

    LoopState first("First");
    LoopState second("Second");
    first.mNext = "Second state";
    first.addState(&first, "First state");
    first.addState(&second, "Second state");
    first.changeState("First state");

    // The window system's side: a key down that switches, its key up, then a close request.
    std::atomic<bool> delivered{false};
    std::string failure;
    std::thread user([&] {
        bool ok = waitFor([&] { return first.mUpdates.load() >= 3; }, 10.0);
        if (ok)
            runCommand("xdotool keydown n", &ok);
        if (!ok || !waitFor([&] { return second.mCurrent.load(); }, 10.0)) {
            failure = "the key down did not switch the state";
        } else {
            runCommand("xdotool keyup n", &ok);
            // Some frames in the second state before the close.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            if (!requestClose(xWindow))
                failure = "the close request could not be sent";
        }
        delivered = true;
    });
    gWindow.run();
    user.join();
    ASSERT_EQ(failure, "");
    ASSERT_TRUE(delivered);

    // The loop ended on the quit message the close request led to, not on a state giving up.
    EXPECT_EQ(gWindow.mMsg.message, WM_QUIT);
    EXPECT_TRUE(gWindow.mQuit);

    // The first state: the focus from showing and the key down that switches; the character
    // the key down brought comes after it, to the second state.
    EXPECT_EQ(first.mEnteredFrom, nullptr);
    EXPECT_EQ(first.mLeftFor, &second);
    EXPECT_TRUE(first.received(EventType::FocusGained));
    EXPECT_TRUE(first.received(EventType::KeyDown, 'N'));
    EXPECT_FALSE(first.received(EventType::Char));
    EXPECT_FALSE(first.received(EventType::KeyUp));
    EXPECT_FALSE(first.received(EventType::Close));
    EXPECT_GE(first.mUpdates.load(), 3);
    EXPECT_EQ(first.mRenders, first.mUpdates.load());
    ASSERT_FALSE(first.mMilliseconds.empty());
    EXPECT_EQ(first.mMilliseconds.front(), 0) << "the first pass has no previous frame";
    EXPECT_TRUE(first.mSecondsInRange);

    // The second state: entered from the first, the key up, and the close as its last event.
    EXPECT_EQ(second.mEnteredFrom, &first);
    EXPECT_TRUE(second.received(EventType::Char, 'n'));
    EXPECT_TRUE(second.received(EventType::KeyUp, 'N'));
    ASSERT_FALSE(second.mEvents.empty());
    EXPECT_EQ(second.mEvents.back().mType, EventType::Close);
    EXPECT_GT(second.mUpdates.load(), 0);
    EXPECT_TRUE(second.mSecondsInRange);
}

} // namespace
