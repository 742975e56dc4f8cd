/*
 * Runs the framework's global window for one test at a time: it opens the window, steps the main
 * loop by hand, takes screenshots and puts the process back as it was. A test enters the game
 * folder and opens the window, then calls the pass methods, which share one loop clock, and reads
 * frames back as pictures. Because the window, its state manager and its message queue are global,
 * closing resets them field by field so that the next test starts from nothing.
 */
#include "tests/e2e/game_window.h"

#include "platform/engine/engine.h"
#include "platform/engine/engine_test_hooks.h"
#include "platform/win32/sdl_bridge.h"
#include "platform/win32/windows.h"
#include "tests/e2e/window_support.h"
#include "tests/e2e/x11_requests.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using zelc::gWindow;

namespace testing_support {

std::string readBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

gltest::Rgb averageColour(const gltest::Picture& picture, int x, int y, int half)
{
    // Sums every sample before the one integer division, so the mean rounds down once; a half of 1
    // averages 9 pixels.
    int r = 0, g = 0, b = 0, n = 0;
    for (int dy = -half; dy <= half; ++dy) {
        for (int dx = -half; dx <= half; ++dx) {
            gltest::Rgb c = gltest::pixel(picture, x + dx, y + dy);
            r += c.r;
            g += c.g;
            b += c.b;
            ++n;
        }
    }
    return {r / n, g / n, b / n};
}

void GameWindow::enterGameFolder(const std::string& frames)
{
    // Keeps the first folder only, so a second call cannot overwrite it with the game's own
    // folder.
    if (mOldCwd.empty())
        mOldCwd = fs::current_path();
    fs::current_path(SORVANE_GAME_DIR);
    mFrames = fs::path(SORVANE_GAME_DIR).parent_path() / "frames" / frames;
    fs::create_directories(mFrames);
}

bool GameWindow::open(const zelc::TVideoMode& mode)
{
    // Set before the attempt, so close() also clears up after a window that failed halfway.
    mOpen = true;
    return gWindow.setVideoMode(mode) && gWindow.create();
}

void forgetGameWindow()
{
    gWindow.destroy();
    zelc::TStateManager& manager = gWindow.mStateManager;
    manager.mStates.clear();
    manager.mStateNames.clear();
    manager.mCurrentState = nullptr;
    manager.mEvents.clear();
    gWindow.mActive = false;
    gWindow.mQuit = false;
    gWindow.mMsg = MSG{};
    // Drained last, after the window is destroyed, so a waiting quit message cannot end the next
    // test's loop.
    MSG pending{};
    while (PeekMessageW(&pending, nullptr, 0, 0, PM_REMOVE)) {
    }
}

unsigned long GameWindow::xWindow() const
{
    return gWindow.mHwnd ? x11WindowOf(platform::win32::sdlWindowOf(gWindow.mHwnd)) : 0;
}

void GameWindow::close()
{
    if (mOpen) {
        mOpen = false;
        forgetGameWindow();
    }
    if (!mOldCwd.empty()) {
        fs::current_path(mOldCwd);
        mOldCwd.clear();
    }
}

bool GameWindow::passes(int count)
{
    for (int i = 0; i < count; ++i) {
        while (gWindow.messagePass()) {
        }
        if (!gWindow.idlePass(mClock))
            return false;
    }
    return true;
}

bool GameWindow::passUntil(const std::function<bool()>& done, double seconds)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // Checks the condition first, so no frame runs when it already holds.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline || !passes(1))
            return false;
    }
    return true;
}

gltest::Picture GameWindow::frame(const std::string& name)
{
    std::string path = (mFrames / (name + ".png")).string();
    // EXPECT rather than ASSERT, because a function that returns a value cannot use ASSERT's bare
    // return.
    EXPECT_TRUE(tv::test_hooks::saveScreenshot(*gWindow.mEngine, path)) << path;
    return gltest::readPng(path);
}

bool xdo(const std::string& arguments)
{
    bool ok = false;
    runCommand("xdotool " + arguments, &ok);
    return ok;
}

} // namespace testing_support
