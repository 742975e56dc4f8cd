// Start-up's error box on a real X display: a SIGTERM to the game closes it and ends the game,
// and a game killed outright leaves no box behind.
#include "tests/e2e/window_support.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <sys/prctl.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using testing_support::runCommand;
using testing_support::TempDir;

// The windows titled as the box is ("Error"); xdotool's search does not see the box's window.
std::string boxWindows()
{
    return runCommand("xwininfo -root -tree 2>/dev/null | grep '\"Error\"'");
}

bool boxShownWithin(double seconds)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (!boxWindows().empty())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

bool boxGoneWithin(double seconds)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (boxWindows().empty())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

// The game in a folder whose data lacks the intro's picture, so that start-up stops at its box.
pid_t startWithoutTheIntro(const TempDir& work, const TempDir& user)
{
    fs::create_directories(work.path() / "Data");
    for (const auto& entry : fs::directory_iterator(fs::path(SORVANE_GAME_DIR) / "Data"))
        if (entry.path().filename() != "Images")
            fs::create_directory_symlink(entry.path(), work.path() / "Data" / entry.path().filename());
    work.write("Data/Images/.keep", "");
    user.write("Sorvane/Config.dat", "[Video mode]\nResolution width=800\nResolution height=600\n"
                                     "Colors depth=32\nFullscreen=0\nVSync=1\nAntialiasing=0\n"
                                     "Texture filter=1\nGamma=1.0\n\n[Audio]\nMusic=0.8\nEffect=0.8\n");
    pid_t pid = ::fork();
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        std::string path = std::string(SORVANE_GAME_DIR) + "/sorvane";
        if (::chdir(work.path().c_str()) == 0 && ::setenv("XDG_DATA_HOME", user.path().c_str(), 1) == 0 &&
            ::setenv("SDL_AUDIODRIVER", "dummy", 1) == 0)
            ::execl(path.c_str(), "sorvane", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

TEST(ErrorBox, ASigtermClosesTheBoxAndEndsTheGame)
{
    TempDir work;
    TempDir user;
    ASSERT_TRUE(boxWindows().empty()) << "a box of another run is up";
    pid_t pid = startWithoutTheIntro(work, user);
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(boxShownWithin(30.0)) << "no box came up";
    ::kill(pid, SIGTERM);
    EXPECT_GE(testing_support::waitForExit(pid, 10.0), 0) << "the game did not end on SIGTERM";
    EXPECT_TRUE(boxGoneWithin(5.0)) << "the box outlived the game";
}

TEST(ErrorBox, NoBoxOutlivesAKilledGame)
{
    TempDir work;
    TempDir user;
    ASSERT_TRUE(boxWindows().empty()) << "a box of another run is up";
    pid_t pid = startWithoutTheIntro(work, user);
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(boxShownWithin(30.0)) << "no box came up";
    ::kill(pid, SIGKILL);
    testing_support::waitForExit(pid, 10.0);
    EXPECT_TRUE(boxGoneWithin(5.0)) << "the box outlived the killed game";
}

} // namespace
