#include "tests/e2e/window_support.h"
#include "tests/e2e/x11_requests.h"

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using namespace testing_support;

namespace {

// Starts the game in its own folder, as scripts/play does, with its per-user files in `userData`.
pid_t startGame(const std::string& userData)
{
    pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv("XDG_DATA_HOME", userData.c_str(), 1);
        if (::chdir(SORVANE_GAME_DIR) == 0)
            ::execl(SORVANE_GAME_DIR "/sorvane", "sorvane", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

unsigned long findGameWindow()
{
    bool ok = false;
    std::string ids = runCommand("timeout 20 xdotool search --sync --name '^Sorvane$'", &ok);
    if (!ok || ids.empty())
        return 0;
    return std::stoul(ids.substr(0, ids.find('\n')));
}

// A new player gets full screen: a window over the whole desktop, and "Config.dat" with its
// two default sections.
TEST(ProgramWindow, NewPlayerGetsFullScreenAndTheGameEndsWhenTheWindowIsClosed)
{
    TempDir user;
    pid_t pid = startGame(user.path().string());
    ASSERT_GT(pid, 0);
    unsigned long window = findGameWindow();
    ASSERT_NE(window, 0u) << "no window titled Sorvane";
    EXPECT_EQ(runCommand("xdotool getwindowname " + std::to_string(window)), "Sorvane");
    std::string desktop = runCommand("xdotool getdisplaygeometry");
    std::replace(desktop.begin(), desktop.end(), ' ', 'x');
    EXPECT_EQ(runCommand("xdotool getwindowgeometry " + std::to_string(window) + " | grep Geometry"),
              "  Geometry: " + desktop);
    std::string config = readFile(user.path() / "Sorvane" / "Config.dat");
    EXPECT_NE(config.find("Resolution width=800\r\nResolution height=600\r\n"), std::string::npos) << config;
    EXPECT_NE(config.find("Fullscreen=1"), std::string::npos) << config;
    EXPECT_NE(config.find("[Audio]"), std::string::npos) << config;

    ASSERT_TRUE(requestClose(window));
    EXPECT_EQ(waitForExit(pid, 20.0), 0);
}

TEST(ProgramWindow, EndsCleanlyWhenAskedToTerminate)
{
    TempDir user;
    pid_t pid = startGame(user.path().string());
    ASSERT_GT(pid, 0);
    ASSERT_NE(findGameWindow(), 0u);
    ::kill(pid, SIGTERM);
    EXPECT_EQ(waitForExit(pid, 20.0), 0);
}

// With no display SDL falls back to a driver that shows nothing; the game once ran there
// unseen until killed. It stops at once with start-up's box, and says why, unless that driver
// is asked for. Start-up returns 0 on every path.
TEST(ProgramWindow, WithoutADisplayFailsAndSaysWhy)
{
    TempDir user;
    const std::string start = "cd '" SORVANE_GAME_DIR "' && env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ";
    const std::string userData = " XDG_DATA_HOME='" + user.path().string() + "'";
    for (const char* display : {"-u DISPLAY", "DISPLAY=:59999"}) {
        SCOPED_TRACE(display);
        std::string output = runCommand(start + display + userData + " timeout 20 ./sorvane 2>&1; echo \"exit $?\"");
        EXPECT_NE(output.find("no display could be opened"), std::string::npos) << output;
        EXPECT_NE(output.find("<Game: WinMain()> Can't initialize zel_tv3du lib"), std::string::npos) << output;
        EXPECT_NE(output.find("exit 0"), std::string::npos) << output;
    }
    // Asked for by name, the driver is used: the game runs until the time runs out.
    std::string output =
        runCommand(start + "-u DISPLAY" + userData + " SDL_VIDEODRIVER=offscreen timeout 4 ./sorvane 2>&1; echo \"exit $?\"");
    EXPECT_NE(output.find("exit 124"), std::string::npos) << output;
}

} // namespace
