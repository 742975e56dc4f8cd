#include "tests/e2e/window_support.h"
#include "tests/e2e/x11_requests.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>
#include <sys/wait.h>
#include <thread>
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

// The exit status once the program has ended, or -1 when it is still running after the wait.
int waitForExit(pid_t pid, double seconds)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return -1;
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
