// A real program of the build run as a player starts it, in a working folder and a per-user
// folder of its own, and driven through the X server: clicks, keys, its log and its frames.
#pragma once

#include "tests/e2e/gl_test_support.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <sys/types.h>

namespace testing_support {

// A point on the 800x600 window, in pixels.
struct Point {
    int x, y;
};

// Where the game's own layout puts what both program runs click and read.
namespace screen_points {
constexpr Point storyPage{400, 300};
constexpr Point menuPlay{125, 20};
constexpr Point menuQuit{125, 233};
constexpr Point goalBoard{400, 300};
constexpr Point cash{700, 540}; // on the panel at the bottom right
} // namespace screen_points

// The ploughed field in the middle and the interface over it: the orange menu button at the
// right, which no board shows.
bool farmShows(const gltest::Picture& shot);

class ProgramRun : public ::testing::Test {
protected:
    void TearDown() override;

    // New working and per-user folders with an 800x600 window set; frames go to
    // build/frames/<framesFolder>.
    void prepare(const std::string& framesFolder);
    // Starts build/game/<program> there and waits for its window.
    void start(const std::string& program);
    // The program's exit status, -1 when it had to be killed.
    int waitForEnd(double seconds);

    std::string log() const;
    // Waits until the log holds `line` `count` times; false when the time ran out.
    bool waitForLog(const std::string& line, int count = 1, double seconds = 60.0) const;

    void xdo(const std::string& arguments);
    void clickAt(Point p);
    void key(const std::string& name);
    static void wait(double seconds);

    // The window's picture, saved as <prefix><name>.png.
    gltest::Picture frame(const std::string& name);
    // The window's picture once `shows` holds for it (the machine may be slow); the last one
    // taken when the time ran out, which the caller's checks then fail on.
    gltest::Picture frameWhen(const std::string& name,
                              const std::function<bool(const gltest::Picture&)>& shows,
                              double seconds = 30.0);
    // Clicks until the window shows what the click leads to (a click the screen does not take
    // yet, such as one while the camera flies, is made again); false after a few tries.
    bool clickUntil(Point p, const std::string& name, const std::function<bool(const gltest::Picture&)>& shows);

    std::unique_ptr<TempDir> mWork;
    std::unique_ptr<TempDir> mUser;
    std::filesystem::path mFrames;
    std::string mFramePrefix;
    pid_t mPid = 0;
    unsigned long mWindow = 0;
};

} // namespace testing_support
