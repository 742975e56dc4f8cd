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

} // namespace
