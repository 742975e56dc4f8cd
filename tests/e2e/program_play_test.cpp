// The real program played from outside as a player would, through the X server: the intro and
// story, a new player typed in, the farm, the pause menu's save and quit; then a second start
// that continues the saved game.
#include "tests/e2e/game_window.h"
#include "tests/e2e/gl_test_support.h"
#include "tests/e2e/program_run.h"
#include "tests/e2e/window_support.h"
#include "tests/e2e/x11_requests.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;
using gltest::Rgb;
using testing_support::farmShows;
using testing_support::Point;
using testing_support::runCommand;

using namespace testing_support::screen_points;

namespace {

// More places of the game's layout, in pixels on the 800x600 window.
constexpr int playerPlateY = 257;
constexpr Point tutorialBubble{400, 300};
constexpr Point buySeedlings{715, 480};
constexpr Point pauseSave{400, 86};
constexpr Point pauseQuit{400, 145};

Rgb average(const gltest::Picture& shot, int x, int y, int half = 4)
{
    return testing_support::averageColour(shot, x, y, half);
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
// The blue Save button of the unfolded pause menu.
bool pauseShows(const gltest::Picture& shot)
{
    Rgb button = average(shot, pauseSave.x - 80, pauseSave.y, 2);
    return button.b > button.r + 60;
}

class ProgramPlayTest : public testing_support::ProgramRun {
protected:
    void SetUp() override { prepare("program_play"); }
    void start() { ProgramRun::start("sorvane"); }

    void throughIntroAndStory(const std::string& run);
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
    const fs::path save = mUser->path() / "Sorvane" / "Ada_save.dat";
    ASSERT_TRUE(waitForLog("<CPlayState: loadGame()> ...end")) << log();
    EXPECT_NE(log().find("Ada_save.dat\" SUCCESSFUL"), std::string::npos) << log();
    EXPECT_NE(testing_support::readBytes(mUser->path() / "Sorvane" / "Profiles.dat").find("[Ada]"),
              std::string::npos);
    ASSERT_TRUE(fs::exists(save));

    // The level opens on its goal; a click starts it, and the tutorial greets the player.
    gltest::Picture goal = frameWhen("first_06_goal", goalShows);
    ASSERT_TRUE(goalShows(goal)) << "no goal board";
    wait(1.0);
    // A click while the camera still flies to the carrots is not taken: click again until the
    // farm shows.
    ASSERT_TRUE(clickUntil(goalBoard, "first_07_farm", farmShows)) << "no farm with its cash panel";
    wait(1.0);
    gltest::Picture fresh = frame("first_07_farm");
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
    const std::string before = testing_support::readBytes(save);
    key("Escape");
    gltest::Picture pause = frameWhen("first_09_pause", pauseShows);
    ASSERT_TRUE(pauseShows(pause)) << "no pause menu";
    wait(1.0);
    clickAt(pauseSave);
    ASSERT_TRUE(waitForLog("<CPlayState: saveGame()>"));
    wait(0.5);
    EXPECT_NE(testing_support::readBytes(save), before) << "the saved game was not written";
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
    ASSERT_TRUE(clickUntil(goalBoard, "second_06_farm", farmShows)) << "no farm with its cash panel";
    wait(1.0);
    gltest::Picture continued = frame("second_06_farm");
    EXPECT_TRUE(gltest::near(average(continued, cash.x, cash.y, 12), average(bought, cash.x, cash.y, 12), 2))
        << "the cash is not what was saved";
    // Closing the window ends the game cleanly.
    ASSERT_TRUE(testing_support::requestClose(mWindow));
    EXPECT_EQ(waitForEnd(20.0), 0) << log();
}

} // namespace
