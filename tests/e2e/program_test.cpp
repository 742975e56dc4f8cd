#include "tests/e2e/window_support.h"
#include "tests/e2e/x11_requests.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using namespace testing_support;

namespace {

// Starts the game in its own folder, as scripts/play does.
pid_t startGame()
{
    pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(SORVANE_GAME_DIR) == 0)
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

TEST(ProgramWindow, OpensTheWindowAndEndsWhenItIsClosed)
{
    pid_t pid = startGame();
    ASSERT_GT(pid, 0);
    unsigned long window = findGameWindow();
    ASSERT_NE(window, 0u) << "no window titled Sorvane";
    EXPECT_EQ(runCommand("xdotool getwindowname " + std::to_string(window)), "Sorvane");
    EXPECT_EQ(runCommand("xdotool getwindowgeometry " + std::to_string(window) + " | grep Geometry"),
              "  Geometry: 640x480");

    ASSERT_TRUE(requestClose(window));
    EXPECT_EQ(waitForExit(pid, 20.0), 0);
}

TEST(ProgramWindow, EndsCleanlyWhenAskedToTerminate)
{
    pid_t pid = startGame();
    ASSERT_GT(pid, 0);
    ASSERT_NE(findGameWindow(), 0u);
    ::kill(pid, SIGTERM);
    EXPECT_EQ(waitForExit(pid, 20.0), 0);
}

// With no display SDL falls back to a driver that shows nothing; the game once ran there
// unseen until killed. It stops at once and says why, unless that driver is asked for.
TEST(ProgramWindow, WithoutADisplayFailsAndSaysWhy)
{
    const std::string start = "cd '" SORVANE_GAME_DIR "' && env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ";
    for (const char* display : {"-u DISPLAY", "DISPLAY=:59999"}) {
        SCOPED_TRACE(display);
        std::string output = runCommand(start + display + " timeout 20 ./sorvane 2>&1; echo \"exit $?\"");
        EXPECT_NE(output.find("no display could be opened"), std::string::npos) << output;
        EXPECT_NE(output.find("Can't create the window"), std::string::npos) << output;
        EXPECT_NE(output.find("exit 1"), std::string::npos) << output;
    }
    // Asked for by name, the driver is used: the game runs until the time runs out.
    std::string output =
        runCommand(start + "-u DISPLAY SDL_VIDEODRIVER=offscreen timeout 2 ./sorvane 2>&1; echo \"exit $?\"");
    EXPECT_NE(output.find("exit 124"), std::string::npos) << output;
}

} // namespace
