// The real program played from outside as a player would, through the X server: the intro and
// story, a new player typed in, the farm, the pause menu's save and quit; then a second start
// that continues the saved game.
#include "tests/e2e/gl_test_support.h"
#include "tests/e2e/window_support.h"
#include "tests/e2e/x11_requests.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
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
constexpr Point storyPage{400, 300};
constexpr Point menuPlay{125, 20};
constexpr Point menuQuit{125, 233};
constexpr int playerPlateY = 257;
constexpr Point goalBoard{400, 300};
constexpr Point tutorialBubble{400, 300};
constexpr Point buySeedlings{715, 480};
constexpr Point pauseSave{400, 86};
constexpr Point pauseQuit{400, 145};
// The cash on the panel at the bottom right.
constexpr Point cash{700, 540};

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

// How white the whitest pixel of a row's stretch is: text written in white shows above 200.
int whitestAlong(const gltest::Picture& shot, int fromX, int toX, int y)
{
    int whitest = 0;
    for (int x = fromX; x < toX; ++x) {
        Rgb c = gltest::pixel(shot, x, y);
        whitest = std::max(whitest, std::min({c.r, c.g, c.b}));
    }
    return whitest;
}

// The green Play button hangs at the top left, the orange Quit button below it.
bool menuShows(const gltest::Picture& shot)
{
    Rgb play = average(shot, menuPlay.x - 60, menuPlay.y + 12, 2);
    Rgb quit = average(shot, menuQuit.x - 60, menuQuit.y, 2);
    return play.g > play.r + 40 && quit.r > quit.b + 100;
}
// The wooden goal board in the middle, on a picture faded in from black.
bool goalShows(const gltest::Picture& shot)
{
    Rgb board = average(shot, 400, 360, 3);
    return board.r > board.b + 40 && board.r > 120;
}
// The ploughed field in the middle and the green cash panel's field at the bottom right.
bool farmShows(const gltest::Picture& shot)
{
    Rgb field = average(shot, 400, 150, 3);
    Rgb panel = average(shot, 640, 540, 2);
    return field.r > field.b + 20 && field.r > 90 && panel.g > panel.r + 10;
}
// The blue Save button of the unfolded pause menu.
bool pauseShows(const gltest::Picture& shot)
{
    Rgb button = average(shot, pauseSave.x - 80, pauseSave.y, 2);
    return button.b > button.r + 60;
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

    void throughIntroAndStory(const std::string& run);

    gltest::Picture frame(const std::string& name)
    {
        std::string path = (mFrames / (name + ".png")).string();
        EXPECT_TRUE(testing_support::saveWindowPng(mWindow, path.c_str())) << path;
        return gltest::readPng(path);
    }
    // The window's picture once `shows` holds for it (the machine may be slow), saved as `name`;
    // the last one taken when the time ran out, which the caller's checks then fail on.
    gltest::Picture frameWhen(const std::string& name,
                              const std::function<bool(const gltest::Picture&)>& shows, double seconds = 30.0)
    {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        for (;;) {
            gltest::Picture shot = frame(name);
            if (shot.width == 0 || shows(shot) || std::chrono::steady_clock::now() > deadline)
                return shot;
            wait(0.25);
        }
    }

    testing_support::TempDir mWork;
    testing_support::TempDir mUser;
    fs::path mFrames;
    pid_t mPid = 0;
    unsigned long mWindow = 0;
};

// From the title to the menu: the logos cannot be skipped, the story's pages turn on a click.
void ProgramPlayTest::throughIntroAndStory(const std::string& run)
{
    auto logoShows = [](const gltest::Picture& shot) { return litPoints(shot) > 60; };
    gltest::Picture intro = frameWhen(run + "01_intro", logoShows);
    EXPECT_TRUE(logoShows(intro)) << "the first logo does not show";
    EXPECT_NE(log().find("<Game: WinMain()> Starting game..."), std::string::npos);
    // The three logos take about ten seconds; then the story's first page fades in.
    // The page's cream paper, fully faded in, below the text and at the left edge.
    auto pageShows = [](const gltest::Picture& shot) {
        for (Point p : {Point{90, 540}, Point{55, 300}}) {
            Rgb paper = average(shot, p.x, p.y, 2);
            if (std::min({paper.r, paper.g, paper.b}) < 190)
                return false;
        }
        return true;
    };
    gltest::Picture story = frameWhen(run + "02_story", pageShows);
    ASSERT_TRUE(pageShows(story)) << "no story page";
    wait(0.5);
    story = frame(run + "02_story");
    clickAt(storyPage);
    auto turned = [&](const gltest::Picture& shot) {
        return pageShows(shot) && !gltest::near(average(shot, 400, 250, 30), average(story, 400, 250, 30), 6);
    };
    gltest::Picture second = frameWhen(run + "03_story_second_page", turned);
    EXPECT_TRUE(turned(second)) << "the click did not turn the page";
    clickAt(storyPage);
    ASSERT_TRUE(waitForLog("<MenuState: load()> ...End"));
    // The panels slide in and settle: the green Play button at the top left, the orange Quit
    // button below it.
    gltest::Picture menu = frameWhen(run + "04_menu", menuShows);
    ASSERT_TRUE(menuShows(menu)) << "no menu";
    wait(1.0);
    frame(run + "04_menu");
}

TEST_F(ProgramPlayTest, ANewPlayerSavesAndContinuesTheGame)
{
    start();
    ASSERT_EQ(runCommand("xdotool getwindowgeometry " + std::to_string(mWindow) + " | grep Geometry"),
              "  Geometry: 800x600");
    throughIntroAndStory("first_");
    if (HasFatalFailure())
        return;
    EXPECT_LT(whitestAlong(frame("first_04_menu"), 380, 440, playerPlateY), 120)
        << "a player before any was made";

    // Play without a player asks for a name; Enter makes the player and starts the game.
    clickAt(menuPlay);
    wait(1.5);
    for (const char* letter : {"A", "d", "a"})
        key(letter);
    gltest::Picture entry = frame("first_05_name_typed");
    // "Ada" in white on the dark field beside the main panel.
    EXPECT_GT(whitestAlong(entry, 330, 380, 76), 200) << "no name written on the field";
    key("Return");
    const fs::path save = mUser.path() / "Sorvane" / "Ada_save.dat";
    ASSERT_TRUE(waitForLog("<CPlayState: loadGame()> ...end")) << log();
    EXPECT_NE(log().find("Ada_save.dat\" SUCCESSFUL"), std::string::npos) << log();
    EXPECT_NE(readText(mUser.path() / "Sorvane" / "Profiles.dat").find("[Ada]"), std::string::npos);
    ASSERT_TRUE(fs::exists(save));

    // The level opens on its goal; a click starts it, and the tutorial greets the player.
    gltest::Picture goal = frameWhen("first_06_goal", goalShows);
    ASSERT_TRUE(goalShows(goal)) << "no goal board";
    wait(1.0);
    clickAt(goalBoard);
    gltest::Picture fresh = frameWhen("first_07_farm", farmShows);
    ASSERT_TRUE(farmShows(fresh)) << "no farm with its cash panel";
    wait(1.0);
    fresh = frame("first_07_farm");
    // The tutorial's first bubble, then seedlings bought: the cash goes from 150 to 130.
    clickAt(tutorialBubble);
    wait(1.0);
    clickAt(buySeedlings);
    auto cashChanged = [&](const gltest::Picture& shot) {
        return !gltest::near(average(shot, cash.x, cash.y, 12), average(fresh, cash.x, cash.y, 12), 1);
    };
    gltest::Picture bought = frameWhen("first_08_bought", cashChanged, 10.0);
    EXPECT_TRUE(cashChanged(bought)) << "the cash did not change";
    wait(0.5);
    bought = frame("first_08_bought");

    // Escape unfolds the pause menu; Save writes the game, Quit goes back to the menu.
    const std::string before = readText(save);
    key("Escape");
    gltest::Picture pause = frameWhen("first_09_pause", pauseShows);
    ASSERT_TRUE(pauseShows(pause)) << "no pause menu";
    wait(1.0);
    clickAt(pauseSave);
    ASSERT_TRUE(waitForLog("<CPlayState: saveGame()>"));
    wait(0.5);
    EXPECT_NE(readText(save), before) << "the saved game was not written";
    // Each button folds the menu away: open it again to quit.
    wait(2.0);
    key("Escape");
    ASSERT_TRUE(pauseShows(frameWhen("first_10_pause_again", pauseShows))) << "no pause menu";
    wait(1.0);
    clickAt(pauseQuit);
    gltest::Picture menu = frameWhen("first_11_back_in_menu", menuShows);
    ASSERT_TRUE(menuShows(menu)) << "not back in the menu";
    wait(1.0);
    clickAt(menuQuit);
    EXPECT_EQ(waitForEnd(20.0), 0) << log();

    // Started again, Play continues Ada's game where it was saved.
    start();
    throughIntroAndStory("second_");
    if (HasFatalFailure())
        return;
    // The menu's player plate names the player who was playing.
    EXPECT_GT(whitestAlong(frame("second_04_menu"), 380, 440, playerPlateY), 200) << "no player on the plate";
    clickAt(menuPlay);
    ASSERT_TRUE(waitForLog("<CPlayState: loadGame()> ...end")) << log();
    EXPECT_NE(log().find("Ada_save.dat\" SUCCESSFUL"), std::string::npos) << log();
    ASSERT_TRUE(goalShows(frameWhen("second_05_goal", goalShows))) << "no goal board";
    wait(1.0);
    clickAt(goalBoard);
    gltest::Picture continued = frameWhen("second_06_farm", farmShows);
    ASSERT_TRUE(farmShows(continued)) << "no farm with its cash panel";
    wait(1.0);
    continued = frame("second_06_farm");
    EXPECT_TRUE(gltest::near(average(continued, cash.x, cash.y, 12), average(bought, cash.x, cash.y, 12), 2))
        << "the cash is not what was saved";
    // Closing the window ends the game cleanly.
    ASSERT_TRUE(testing_support::requestClose(mWindow));
    EXPECT_EQ(waitForEnd(20.0), 0) << log();
}

} // namespace
