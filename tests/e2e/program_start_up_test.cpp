// The real program's start for a player's folder and a game folder of a given state: the
// settings it writes and the mode it takes, and every start-up failure with its one box (or
// none), a clean shutdown and exit status 1.
#include "tests/e2e/window_support.h"
#include "tests/support/game_tree.h"
#include "tests/support/temp_dir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::Not;
using testing_support::runCommand;
using testing_support::TempDir;
using testing_support::waitForExit;

namespace {

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeFile(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The game's folder as hard links (the program and its "Data" tree), without the one file a case
// leaves out; the program's "debug.txt" is then written there.
void linkGame(const fs::path& target, const std::string& leftOut)
{
    const fs::path game = SORVANE_GAME_DIR;
    testing_support::linkFile(game / "sorvane", target / "sorvane");
    testing_support::linkDataTree(target, leftOut);
}

// The boxes the program showed: each writes one "Error: <text>" line to standard error.
int boxCount(const std::string& errors)
{
    int count = 0;
    std::istringstream lines(errors);
    for (std::string line; std::getline(lines, line);)
        count += line.rfind("Error: ", 0) == 0;
    return count;
}

class ProgramStartUp : public testing::Test {
protected:
    // Runs the program in the linked game folder on SDL's offscreen driver (a box there writes its
    // text and waits for no one); the exit status, -1 when it did not end within the time.
    int runToEnd(const std::string& leftOut = "")
    {
        linkGame(mGame.path(), leftOut);
        bool ok = false;
        std::string status =
            runCommand("cd '" + mGame.path().string() +
                           "' && env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen "
                           "SDL_AUDIODRIVER=dummy XDG_DATA_HOME='" +
                           mHome.path().string() + "' timeout 60 ./sorvane >/dev/null 2>errors.txt; echo $?",
                       &ok);
        mErrors = readFile(mGame.path() / "errors.txt");
        mLog = readFile(mGame.path() / "debug.txt");
        return ok ? std::stoi(status) : -1;
    }

    // Runs the program until its screens are loading (the menu's, the last but one), then asks it
    // to end as the desktop would; its exit status.
    int runUntilStarted()
    {
        linkGame(mGame.path(), "");
        pid_t pid = ::fork();
        if (pid == 0) {
            ::unsetenv("DISPLAY");
            ::unsetenv("WAYLAND_DISPLAY");
            if (::chdir(mGame.path().c_str()) == 0 &&
                ::setenv("XDG_DATA_HOME", mHome.path().c_str(), 1) == 0 &&
                ::setenv("SDL_VIDEODRIVER", "offscreen", 1) == 0 &&
                ::setenv("SDL_AUDIODRIVER", "dummy", 1) == 0)
                ::execl("./sorvane", "sorvane", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < end &&
               readFile(mGame.path() / "debug.txt").find("<MenuState: load()> ...End") == std::string::npos)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ::kill(pid, SIGTERM);
        int status = waitForExit(pid, 30.0);
        mLog = readFile(mGame.path() / "debug.txt");
        return status;
    }

    std::string config() const { return readFile(mHome.path() / "Sorvane" / "Config.dat"); }

    TempDir mHome;
    TempDir mGame;
    std::string mErrors;
    std::string mLog;
};

struct SettingsCase {
    const char* name;
    const char* config; // null: no "Config.dat" yet
    const char* modeLine;
    const char* written; // in the settings afterwards
};

TEST_F(ProgramStartUp, SettingsAreCompletedAndTheirModeTaken)
{
    const SettingsCase cases[] = {
        {"no settings: full screen 800x600 and both sections written", nullptr,
         "<TWindow: setVideoMode()> 800x600x32>",
         "[Video mode]\r\nResolution width=800\r\nResolution height=600\r\nColors "
         "depth=32\r\nFullscreen=1\r\n"
         "VSync=1\r\nAntialiasing=0\r\nTexture "
         "filter=1\r\nGamma=1.0\r\n\r\n[Audio]\r\nMusic=0.8\r\nEffect=0.8"},
        {"a key missing: the values there win, the defaults appended after them",
         "[Video mode]\nResolution width=1024\nResolution height=768\nColors "
         "depth=16\nFullscreen=0\nVSync=0\n"
         "Antialiasing=0\nGamma=1.0\n\n[Audio]\nMusic=0.3\nEffect=0.4\n",
         "<TWindow: setVideoMode()> 1024x768x16>", "Effect=0.4\r\n\r\n[Video mode]\r\nResolution width=800"},
    };
    for (const SettingsCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.config)
            writeFile(mHome.path() / "Sorvane" / "Config.dat", c.config);
        EXPECT_EQ(runUntilStarted(), 0) << mLog;
        EXPECT_THAT(mLog, HasSubstr(c.modeLine));
        EXPECT_THAT(config(), HasSubstr(c.written));
        fs::remove_all(mHome.path() / "Sorvane");
        fs::remove_all(mGame.path());
        fs::create_directories(mGame.path());
    }
}

TEST_F(ProgramStartUp, WidthZeroStartsWindowedAtTheDesktopSize)
{
    writeFile(
        mHome.path() / "Sorvane" / "Config.dat",
        "[Video mode]\nResolution width=0\nResolution height=600\nColors depth=16\nFullscreen=1\nVSync=1\n"
        "Antialiasing=4\nTexture filter=2\nGamma=1.5\n\n[Audio]\nMusic=0.8\nEffect=0.8\n");
    EXPECT_EQ(runUntilStarted(), 0) << mLog;
    // SDL's offscreen driver has a desktop of 1024 x 768.
    EXPECT_THAT(mLog, HasSubstr("<TWindow: setVideoMode()> 1024x768x32>"));
    EXPECT_THAT(config(), HasSubstr("Resolution width=0")) << "the settings are not rewritten";
}

TEST_F(ProgramStartUp, AProfileListThatCannotBeCreatedEndsTheStartWithoutABox)
{
    // A plain file where the per-user folder should be.
    writeFile(mHome.path() / "Sorvane", "x");
    EXPECT_EQ(runToEnd(), 1);
    EXPECT_THAT(mLog, HasSubstr("<Game: WinMain()> Can't open or create profiles list!"));
    EXPECT_EQ(boxCount(mErrors), 0) << mErrors;
    EXPECT_THAT(mLog, Not(HasSubstr("setVideoMode")));
    EXPECT_EQ(readFile(mHome.path() / "Sorvane"), "x");
}

struct MissingDataCase {
    const char* leftOut;
    const char* box;
    const char* file; // as the box names it
};

TEST_F(ProgramStartUp, EachScreensMissingDataShowsOneBoxAndEndsTheProgram)
{
    const MissingDataCase cases[] = {
        {"Data/Images/Intro.png", "Error: <Game: WindMain()> Loading intro data failed", "Intro.png"},
        {"Data/Scripts/Story.dat", "Error: <Game: WindMain()> Loading story data failed", "Story.dat"},
        {"Data/Scripts/Menu/Sprites.dat", "Error: <Game: WinMain()> Loading menu data FAILED", "Sprites.dat"},
        {"Data/Scripts/Shop.dat", "Error: <Game: WindMain()> Loading shop data failed", "Shop.dat"},
    };
    for (const MissingDataCase& c : cases) {
        SCOPED_TRACE(c.leftOut);
        EXPECT_EQ(runToEnd(c.leftOut), 1) << mErrors;
        EXPECT_EQ(boxCount(mErrors), 1) << mErrors;
        EXPECT_THAT(mErrors, HasSubstr(c.box));
        // The line under the box's first names the file being read.
        size_t first = mErrors.find(c.box);
        size_t next = first == std::string::npos ? first : mErrors.find('\n', first);
        EXPECT_THAT(next == std::string::npos ? "" : mErrors.substr(next + 1, mErrors.find('\n', next + 1) - next - 1),
                    HasSubstr(c.file))
            << mErrors;
        fs::remove_all(mGame.path());
        fs::create_directories(mGame.path());
    }
}

} // namespace
