#include "tests/e2e/window_support.h"
#include "tests/e2e/x11_requests.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using namespace testing_support;

namespace {

// Starts the game in its own folder, as scripts/play does, for a player whose settings and saves
// live in `user`.
pid_t startGame(const testing_support::TempDir& user)
{
    pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(SORVANE_GAME_DIR) == 0 && ::setenv("XDG_DATA_HOME", user.path().c_str(), 1) == 0 &&
            ::setenv("SDL_AUDIODRIVER", "dummy", 1) == 0)
            ::execl(SORVANE_GAME_DIR "/sorvane", "sorvane", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

unsigned long findGameWindow()
{
    bool ok = false;
    std::string ids = runCommand("timeout 20 xdotool search --sync --name '^Sorvane$'", &ok);
    if (!ok || ids.empty())
        return 0;
    return std::stoul(ids.substr(0, ids.find('\n')));
}

// A new player has no settings yet: the game writes them and opens full screen, which covers the
// whole desktop.
TEST(ProgramWindow, OpensFullScreenForANewPlayerAndEndsWhenClosed)
{
    testing_support::TempDir user;
    pid_t pid = startGame(user);
    ASSERT_GT(pid, 0);
    unsigned long window = findGameWindow();
    ASSERT_NE(window, 0u) << "no window titled Sorvane";
    EXPECT_EQ(runCommand("xdotool getwindowname " + std::to_string(window)), "Sorvane");
    std::string desktop = runCommand("xdotool getdisplaygeometry | tr ' ' x");
    EXPECT_EQ(runCommand("xdotool getwindowgeometry " + std::to_string(window) + " | grep Geometry"),
              "  Geometry: " + desktop);
    std::ifstream file(user.path() / "Sorvane" / "Config.dat", std::ios::binary);
    std::string config((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(config.find("Resolution width=800\r\nResolution height=600\r\n"), std::string::npos) << config;
    EXPECT_NE(config.find("Fullscreen=1"), std::string::npos) << config;
    EXPECT_NE(config.find("[Audio]"), std::string::npos) << config;

    ASSERT_TRUE(requestClose(window));
    EXPECT_EQ(waitForExit(pid, 20.0), 0);
}

TEST(ProgramWindow, EndsCleanlyWhenAskedToTerminate)
{
    testing_support::TempDir user;
    pid_t pid = startGame(user);
    ASSERT_GT(pid, 0);
    ASSERT_NE(findGameWindow(), 0u);
    ::kill(pid, SIGTERM);
    EXPECT_EQ(waitForExit(pid, 20.0), 0);
}

// With no display SDL falls back to a driver that shows nothing; the game once ran there
// unseen until killed. It stops at once and says why, unless that driver is asked for.
TEST(ProgramWindow, WithoutADisplayFailsAndSaysWhy)
{
    testing_support::TempDir user;
    const std::string start = "cd '" SORVANE_GAME_DIR "' && env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ";
    const std::string player = " SDL_AUDIODRIVER=dummy XDG_DATA_HOME='" + user.path().string() + "'";
    for (const char* display : {"-u DISPLAY", "DISPLAY=:59999"}) {
        SCOPED_TRACE(display);
        std::string output =
            runCommand(start + display + player + " timeout 20 ./sorvane 2>&1; echo \"exit $?\"");
        EXPECT_NE(output.find("no display could be opened"), std::string::npos) << output;
        EXPECT_NE(output.find("Can't initialize"), std::string::npos) << output;
        EXPECT_NE(output.find("exit 1"), std::string::npos) << output;
    }
    // Asked for by name, the driver is used: the game runs until the time runs out.
    std::string output = runCommand(start + "-u DISPLAY SDL_VIDEODRIVER=offscreen" + player +
                                    " timeout 2 ./sorvane 2>&1; echo \"exit $?\"");
    EXPECT_NE(output.find("exit 124"), std::string::npos) << output;
}

} // namespace
