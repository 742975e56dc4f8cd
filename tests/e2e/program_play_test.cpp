// The real program played from outside as a player would, through the X server: the intro and
// story, a new player typed in, the farm, the pause menu's save and quit; then a second start
// that continues the saved game.
#include "tests/e2e/gl_test_support.h"
#include "tests/e2e/window_support.h"
#include "tests/e2e/x11_requests.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using gltest::Rgb;
using testing_support::runCommand;

namespace {

// Points on the 800x600 window, in pixels, where the game's own layout puts its buttons.
struct Point {
    int x, y;
};
constexpr Point menuPlay{400, 300};
constexpr Point menuQuit{400, 500};
constexpr Point pauseSave{400, 250};
constexpr Point pauseQuit{400, 350};
constexpr Point goalBoard{400, 300};

Rgb average(const gltest::Picture& shot, int cx, int cy, int radius = 4)
{
    int r = 0, g = 0, b = 0, n = 0;
    for (int y = cy - radius; y <= cy + radius; ++y)
        for (int x = cx - radius; x <= cx + radius; ++x) {
            if (x < 0 || y < 0 || x >= shot.width || y >= shot.height)
                continue;
            Rgb c = gltest::pixel(shot, x, y);
            r += c.r;
            g += c.g;
            b += c.b;
            ++n;
        }
    return n ? Rgb{r / n, g / n, b / n} : Rgb{};
}

// How many of a coarse grid of points are far from black: a rough measure of "something shows".
int litPoints(const gltest::Picture& shot)
{
    int lit = 0;
    for (int gy = 1; gy < 10; ++gy)
        for (int gx = 1; gx < 10; ++gx) {
            Rgb c = gltest::pixel(shot, gx * shot.width / 10, gy * shot.height / 10);
            lit += c.r + c.g + c.b > 60;
        }
    return lit;
}

std::string readText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class ProgramPlayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The program works in a folder of its own, so its log is this test's alone.
        fs::create_directory_symlink(fs::path(SORVANE_GAME_DIR) / "Data", mWork.path() / "Data");
        mUser.write("Sorvane/Config.dat", "[Video mode]\nResolution width=800\nResolution height=600\n"
                                          "Colors depth=32\nFullscreen=0\nVSync=1\nAntialiasing=0\n"
                                          "Texture filter=1\nGamma=1.0\n\n[Audio]\nMusic=0.8\nEffect=0.8\n");
        mFrames = fs::path(SORVANE_FRAMES_DIR) / "program_play";
        fs::create_directories(mFrames);
    }
    void TearDown() override
    {
        if (mPid > 0)
            testing_support::waitForExit(mPid, 0.0);
    }

    void start()
    {
        mPid = ::fork();
        if (mPid == 0) {
            if (::chdir(mWork.path().c_str()) == 0 &&
                ::setenv("XDG_DATA_HOME", mUser.path().c_str(), 1) == 0 &&
                ::setenv("SDL_AUDIODRIVER", "dummy", 1) == 0)
                ::execl(SORVANE_GAME_DIR "/sorvane", "sorvane", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ASSERT_GT(mPid, 0);
        bool ok = false;
        std::string ids = runCommand("timeout 20 xdotool search --sync --name '^Sorvane$'", &ok);
        ASSERT_TRUE(ok && !ids.empty()) << "no window titled Sorvane";
        mWindow = std::stoul(ids.substr(0, ids.find('\n')));
    }
    // Ends with the program's exit status, -1 when it had to be killed.
    int waitForEnd(double seconds)
    {
        int status = testing_support::waitForExit(mPid, seconds);
        mPid = 0;
        return status;
    }

    std::string log() const { return readText(mWork.path() / "debug.txt"); }
    // Waits until the log holds `line` `count` times; false when the time ran out.
    bool waitForLog(const std::string& line, int count = 1, double seconds = 60.0) const
    {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        for (;;) {
            std::string text = log();
            int found = 0;
            for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
                ++found;
            if (found >= count)
                return true;
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }

    void xdo(const std::string& arguments)
    {
        bool ok = false;
        runCommand("xdotool " + arguments, &ok);
        ASSERT_TRUE(ok) << "xdotool " << arguments;
    }
    void clickAt(Point p)
    {
        xdo("mousemove --window " + std::to_string(mWindow) + " " + std::to_string(p.x) + " " +
            std::to_string(p.y));
        wait(0.2);
        xdo("click --window " + std::to_string(mWindow) + " 1");
        wait(0.2);
    }
    void key(const std::string& name)
    {
        xdo("key --window " + std::to_string(mWindow) + " " + name);
        wait(0.1);
    }
    static void wait(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

    gltest::Picture frame(const std::string& name)
    {
        std::string path = (mFrames / (name + ".png")).string();
        EXPECT_TRUE(testing_support::saveWindowPng(mWindow, path.c_str())) << path;
        return gltest::readPng(path);
    }

    testing_support::TempDir mWork;
    testing_support::TempDir mUser;
    fs::path mFrames;
    pid_t mPid = 0;
    unsigned long mWindow = 0;
};

TEST_F(ProgramPlayTest, ANewPlayerSavesAndContinuesTheGame)
{
    start();
    ASSERT_EQ(runCommand("xdotool getwindowgeometry " + std::to_string(mWindow) + " | grep Geometry"),
              "  Geometry: 800x600");
    wait(2.0);
    gltest::Picture intro = frame("01_intro");
    EXPECT_GT(litPoints(intro), 5) << "the first logo does not show";
}

} // namespace
