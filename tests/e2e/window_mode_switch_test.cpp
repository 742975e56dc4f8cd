// Video mode switches of the framework's window on a live window: windowed and full screen both
// ways, a full-screen mode below the desktop size and back, checking after each switch the
// engine's viewport, the window's size, whether it stays on top, and the pointer's screen
// percent at a known point.
#include "framework/events_listener.h"
#include "framework/screen2d.h"
#include "framework/window.h"
#include "platform/engine/core/engine_core.h"
#include "platform/engine/engine.h"
#include "platform/engine/gl/gl_window_backend.h"
#include "platform/win32/sdl_bridge.h"
#include "tests/e2e/game_window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

using zelc::Event;
using zelc::EventType;
using zelc::gWindow;

namespace {

// The switch test compares display 0 with this size and skips on a mismatch, because its
// full-screen window sizes and letterbox offsets are worked out from these two numbers.
constexpr int desktopWidth = 1920;
constexpr int desktopHeight = 1200;

// Keeps the last pointer position the window handed to the state.
class PointerState : public zelc::TEventsListener {
public:
    bool handleEvent(const Event& event) override
    {
        if (event.mType == EventType::MouseMove) {
            mX = event.mParam1.mFloat;
            mY = event.mParam2.mFloat;
            // Counting the moves lets the test tell a newly delivered move from a position left
            // over from the previous switch.
            mMoves += 1;
        }
        return true;
    }
    bool update(float, int) override { return true; }
    bool render() override { return true; }

    // The start values lie outside the 0 to 100 percent range, so a position that was never
    // delivered cannot pass for an expected one.
    float mX = -1.0f;
    float mY = -1.0f;
    int mMoves = 0;
};

struct Switch {
    const char* mName;
    int mWidth;
    int mHeight;
    bool mFullscreen;
};

class WindowModeSwitch : public testing::Test {
protected:
    // Runs after a failed ASSERT or a skip as well, so the window is closed whichever way a test
    // body ends.
    void TearDown() override { mWindow.close(); }

    void passes(int count) { mWindow.passes(count); }

    testing_support::GameWindow mWindow;
};

TEST_F(WindowModeSwitch, ViewportWindowAndPointerFollowEveryMode)
{
    ASSERT_TRUE(mWindow.open(zelc::TVideoMode{1024, 768, 32, false, false, 0, 1.0f, 0}));
    SDL_Rect desktop{};
    if (SDL_GetDisplayBounds(0, &desktop) != 0 || desktop.w != desktopWidth || desktop.h != desktopHeight)
        GTEST_SKIP() << "needs the 1920x1200 test desktop";
    PointerState state;
    state.addState(&state, "Pointer");
    state.changeState("Pointer");
    SDL_Window* window = platform::win32::sdlWindowOf(gWindow.mHwnd);
    unsigned long xWindow = mWindow.xWindow();
    ASSERT_NE(xWindow, 0u);
    passes(3);

    const Switch switches[] = {
        {"windowed to full screen at the desktop size", 1920, 1200, true},
        {"full screen to windowed", 800, 600, false},
        {"windowed to full screen below the desktop size", 1280, 960, true},
        {"full screen below the desktop to a smaller window", 1024, 768, false},
        {"windowed to a small full screen", 1024, 768, true},
        {"small full screen to a larger window", 1280, 800, false},
        {"windowed to windowed", 1366, 768, false},
    };
    // The pointer goes to 90 % across and 80 % down the frame after each switch.
    for (const Switch& step : switches) {
        SCOPED_TRACE(step.mName);
        ASSERT_TRUE(gWindow.setVideoMode(
            zelc::TVideoMode{step.mWidth, step.mHeight, 32, step.mFullscreen, false, 0, 1.0f, 0}));
        passes(5);

        EXPECT_EQ(gWindow.mEngine->GetViewport()->GetWidth(), step.mWidth);
        EXPECT_EQ(gWindow.mEngine->GetViewport()->GetHeight(), step.mHeight);
        EXPECT_EQ(zelc::gScreen2D->mActualWidth, static_cast<float>(step.mWidth));
        EXPECT_EQ(zelc::gScreen2D->mActualHeight, static_cast<float>(step.mHeight));
        int windowWidth = 0, windowHeight = 0;
        SDL_GetWindowSize(window, &windowWidth, &windowHeight);
        int logicalWidth = 0, logicalHeight = 0;
        platform::win32::logicalClientSize(gWindow.mHwnd, logicalWidth, logicalHeight);
        EXPECT_EQ(logicalWidth, step.mWidth);
        EXPECT_EQ(logicalHeight, step.mHeight);

        // Where the frame lies in the window: all of it when windowed, letterboxed when not.
        double frameX = 0.0, frameY = 0.0, frameWidth = step.mWidth, frameHeight = step.mHeight;
        if (step.mFullscreen) {
            EXPECT_EQ(windowWidth, desktopWidth);
            EXPECT_EQ(windowHeight, desktopHeight);
            double scale = std::min(double(desktopWidth) / step.mWidth, double(desktopHeight) / step.mHeight);
            frameWidth = step.mWidth * scale;
            frameHeight = step.mHeight * scale;
            frameX = (desktopWidth - frameWidth) / 2.0;
            frameY = (desktopHeight - frameHeight) / 2.0;
        } else {
            EXPECT_EQ(windowWidth, step.mWidth);
            EXPECT_EQ(windowHeight, step.mHeight);
        }
        // Full screen keeps other windows under it only while it has the focus.
        auto onTop = [&] { return (SDL_GetWindowFlags(window) & SDL_WINDOW_ALWAYS_ON_TOP) != 0; };
        ASSERT_TRUE(gWindow.mActive);
        EXPECT_EQ(onTop(), step.mFullscreen);
        zelc::TWindow::windowProc(gWindow.mHwnd, WM_ACTIVATE, WA_INACTIVE, 0);
        EXPECT_FALSE(onTop()) << "a window the player switched away from stays on top";
        zelc::TWindow::windowProc(gWindow.mHwnd, WM_ACTIVATE, WA_ACTIVE, 0);
        EXPECT_EQ(onTop(), step.mFullscreen);
        passes(2);

        int px = static_cast<int>(std::lround(frameX + 0.9 * frameWidth));
        int py = static_cast<int>(std::lround(frameY + 0.8 * frameHeight));
        int moves = state.mMoves;
        ASSERT_TRUE(testing_support::xdo("mousemove --window " + std::to_string(xWindow) + " " +
                                         std::to_string(px) + " " + std::to_string(py)));
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (state.mMoves == moves && std::chrono::steady_clock::now() < deadline)
            passes(1);
        ASSERT_GT(state.mMoves, moves) << "no pointer move arrived";
        EXPECT_NEAR(state.mX, 90.0f, 0.5f);
        EXPECT_NEAR(state.mY, 80.0f, 0.5f);
    }
}

// A game started in full screen is made "always on top"; once the player switches away, or
// picks a windowed mode, other windows come over it again.
TEST_F(WindowModeSwitch, FullScreenStepsAsideWhenTheFocusGoesAndWindowedIsNeverOnTop)
{
    ASSERT_TRUE(mWindow.open(zelc::TVideoMode{1024, 768, 32, true, false, 0, 1.0f, 0}));
    SDL_Window* window = platform::win32::sdlWindowOf(gWindow.mHwnd);
    auto onTop = [&] { return (SDL_GetWindowFlags(window) & SDL_WINDOW_ALWAYS_ON_TOP) != 0; };
    passes(3);
    ASSERT_TRUE(gWindow.mActive);
    EXPECT_TRUE(onTop());
    zelc::TWindow::windowProc(gWindow.mHwnd, WM_KILLFOCUS, 0, 0);
    EXPECT_FALSE(onTop()) << "full screen keeps covering the window the player switched to";
    zelc::TWindow::windowProc(gWindow.mHwnd, WM_SETFOCUS, 0, 0);
    EXPECT_TRUE(onTop());
    ASSERT_TRUE(gWindow.setVideoMode(zelc::TVideoMode{800, 600, 32, false, false, 0, 1.0f, 0}));
    passes(3);
    EXPECT_FALSE(onTop()) << "a windowed mode stays on top";
}

// Every mode keeps its own vsync flag, windowed ones too, from the start and across switches;
// on the software renderer vsync shows as the renderer pacing its presents.
TEST_F(WindowModeSwitch, EveryModeFollowsItsVsyncFlag)
{
    // The first three rows change only the vsync flag on a windowed mode; the later ones cross
    // between windowed and full screen, some changing vsync in the same step and one keeping it
    // off.
    const struct {
        const char* mName;
        bool mFullscreen;
        bool mVSync;
    } modes[] = {
        {"windowed without vsync at the start", false, false},
        {"windowed with vsync", false, true},
        {"windowed without vsync again", false, false},
        {"full screen with vsync", true, true},
        {"windowed without vsync from full screen", false, false},
        {"full screen without vsync", true, false},
        {"windowed with vsync from full screen", false, true},
    };
    bool created = false;
    for (const auto& step : modes) {
        SCOPED_TRACE(step.mName);
        const zelc::TVideoMode mode{1024, 768, 32, step.mFullscreen, step.mVSync, 0, 1.0f, 0};
        ASSERT_TRUE(gWindow.setVideoMode(mode));
        // In the first round the mode is set before the window exists, which tests the flag at
        // creation; later rounds switch the live window.
        if (!created) {
            ASSERT_TRUE(gWindow.create());
            created = true;
        }
        passes(2);
        tv::core::EngineCore& core = gWindow.mEngine->core();
        EXPECT_EQ(core.mode().vsync, step.mVSync);
        auto* renderer = dynamic_cast<tv::gl::GlBackend*>(core.backend());
        ASSERT_NE(renderer, nullptr) << "no GL renderer on the window";
        // Pacing is compared only when the renderer's description names llvmpipe, Mesa's software
        // renderer; on other renderers the mode's flag alone is checked.
        if (renderer->description().find("llvmpipe") != std::string::npos) {
            EXPECT_EQ(renderer->pacingPresents(), step.mVSync);
        }
    }
}

} // namespace
