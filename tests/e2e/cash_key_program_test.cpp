// The cash key end to end: the test build and the game, each started as a player starts it and
// driven through the X server from the intro to the farm of a new player; there the keypad's
// plus key completes the level in the test build and does nothing in the game.
#include "framework/cfg_file.h"
#include "framework/scramble_key.h"
#include "platform/paths/paths.h"
#include "tests/e2e/game_window.h"
#include "tests/e2e/gl_test_support.h"
#include "tests/e2e/program_run.h"
#include "tests/e2e/window_support.h"
#include "tests/e2e/x11_requests.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using gltest::Picture;
using gltest::Rgb;
using testing_support::farmShows;
using testing_support::Point;
using namespace testing_support::screen_points;

namespace {

constexpr Point levelCompleteContinue{503, 405};

Rgb average(const gltest::Picture& shot, int x, int y, int half = 3)
{
    return testing_support::averageColour(shot, x, y, half);
}

// The story's cream paper, fully faded in, below the text and at the left edge.
bool pageShows(const Picture& shot)
{
    for (Point p : {Point{90, 540}, Point{55, 300}}) {
        Rgb paper = average(shot, p.x, p.y, 2);
        if (std::min({paper.r, paper.g, paper.b}) < 190)
            return false;
    }
    return true;
}
// The green Play button at the top left, the orange Quit button below it.
bool menuShows(const Picture& shot)
{
    Rgb play = average(shot, menuPlay.x - 60, menuPlay.y + 12, 2);
    Rgb quit = average(shot, menuQuit.x - 60, menuQuit.y, 2);
    return play.g > play.r + 40 && quit.r > quit.b + 100;
}
// The wooden goal board in the middle with its dark green plate for the goal.
bool goalShows(const Picture& shot)
{
    Rgb board = average(shot, 400, 360);
    Rgb plate = average(shot, 310, 312, 2);
    return board.r > board.b + 40 && board.r > 120 && plate.g > plate.r + 10 && plate.g < 130 &&
           plate.b < plate.g;
}
// The level-complete board's green Continue button, on the wood at the board's left.
bool levelCompleteShows(const Picture& shot)
{
    Rgb button = average(shot, levelCompleteContinue.x, levelCompleteContinue.y, 2);
    Rgb wood = average(shot, 195, 300, 2);
    return button.g > button.r + 40 && wood.r > wood.b + 40 && wood.r > 120;
}
// The shop's wooden wall behind everything, where the farm shows grass and water.
bool shopShows(const Picture& shot)
{
    Rgb wall = average(shot, 40, 30);
    return wall.r > wall.b + 50 && wall.r > wall.g && wall.r > 140;
}

class CashKeyProgramTest : public testing_support::ProgramRun {
protected:
    void SetUp() override { prepare("cash_key"); }
    void TearDown() override
    {
        ProgramRun::TearDown();
        if (mServer > 0) {
            ::kill(mServer, SIGTERM);
            ::waitpid(mServer, nullptr, 0);
        }
    }
    // An X server of this test's own, so that a second program can run at the same time: each
    // window must keep the keyboard focus, or its game stops. Its display name, or empty.
    std::string startPrivateServer();
    // The two runs.
    void testBuildCompletesTheLevel();
    void gameIgnoresTheKey();
    // Each program's frames are named after it.
    void startProgram(const std::string& program)
    {
        mFramePrefix = program + "_";
        start(program);
    }

    // From the start to the menu, through the logos and the story.
    void toTheMenu();
    // From the start to the farm of a new player named Kay, the tutorial's greeting still up.
    void toTheFarm();
    // A value of Kay's saved game.
    std::string saved(const std::string& section, const std::string& key) const;

    pid_t mServer = 0;
};

void CashKeyProgramTest::toTheMenu()
{
    // The logos take about ten seconds; then the story's pages turn on a click.
    Picture story = frameWhen("01_story", pageShows, 60.0);
    ASSERT_TRUE(pageShows(story)) << "no story page";
    wait(0.5);
    clickAt(storyPage);
    wait(1.0);
    clickAt(storyPage);
    ASSERT_TRUE(waitForLog("<MenuState: load()> ...End"));
    ASSERT_TRUE(menuShows(frameWhen("02_menu", menuShows))) << "no menu";
    wait(0.5);
}

std::string CashKeyProgramTest::saved(const std::string& section, const std::string& key) const
{
    zelc::file::TCfgFile save;
    if (!save.load(platform::widen((mUser->path() / "Sorvane" / "Kay_save.dat").string()), false,
                   std::string(zelc::file::kScrambleKey)))
        return "(no saved game)";
    zelc::file::TCfgFile::Entry* entry = save.getEntry(section, key);
    return entry ? entry->mValue : "(none)";
}

void CashKeyProgramTest::toTheFarm()
{
    toTheMenu();
    if (HasFatalFailure())
        return;
    clickAt(menuPlay);
    wait(1.0);
    for (const char* letter : {"K", "a", "y"})
        key(letter);
    key("Return");
    ASSERT_TRUE(waitForLog("<CPlayState: loadGame()> ...end")) << log();
    ASSERT_TRUE(goalShows(frameWhen("03_goal", goalShows))) << "no goal board";
    // A click while the camera still flies is not taken: click again until the farm shows.
    ASSERT_TRUE(clickUntil(goalBoard, "04_farm", farmShows)) << "no farm with its cash panel";
    wait(0.5);
}

std::string CashKeyProgramTest::startPrivateServer()
{
    int pipe[2];
    if (::pipe(pipe) != 0)
        return {};
    mServer = ::fork();
    if (mServer == 0) {
        ::close(pipe[0]);
        // The server ends with the test, also when the test is killed.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        std::string fd = std::to_string(pipe[1]);
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                 "-noreset", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipe[1]);
    // The server writes its display number once it takes connections.
    std::string number;
    char c;
    while (::read(pipe[0], &c, 1) == 1 && c != '\n')
        number += c;
    ::close(pipe[0]);
    if (mServer < 0 || number.empty()) {
        if (mServer > 0)
            ::kill(mServer, SIGTERM), ::waitpid(mServer, nullptr, 0);
        mServer = 0;
        return {};
    }
    return ":" + number;
}

void CashKeyProgramTest::testBuildCompletesTheLevel()
{
    startProgram("sorvane-testbuild");
    toTheFarm();
    if (HasFatalFailure())
        return;
    Picture before = frame("04_farm");
    ASSERT_FALSE(levelCompleteShows(before));
    // 150 and twice 500 pass the first goal of 900.
    key("KP_Add");
    key("KP_Add");
    Picture complete = frameWhen("05_level_complete", levelCompleteShows);
    ASSERT_TRUE(levelCompleteShows(complete)) << "the key did not complete the level";
    ASSERT_TRUE(clickUntil(levelCompleteContinue, "06_shop", shopShows)) << "no shop after the level";
    ASSERT_TRUE(testing_support::requestClose(mWindow));
    EXPECT_EQ(waitForEnd(20.0), 0) << log();
}

void CashKeyProgramTest::gameIgnoresTheKey()
{
    startProgram("sorvane");
    toTheFarm();
    if (HasFatalFailure())
        return;
    Picture before = frame("04_farm");
    for (int i = 0; i < 3; ++i)
        key("KP_Add");
    // Time for the next frames, which would show a new cash or the level-complete board.
    wait(1.5);
    Picture after = frame("05_after_the_key");
    EXPECT_TRUE(gltest::near(average(after, cash.x, cash.y, 12), average(before, cash.x, cash.y, 12), 2))
        << "the cash changed";
    EXPECT_FALSE(levelCompleteShows(after));
    EXPECT_TRUE(farmShows(after));
    // Closing the window saves the game: with the cash a new player starts with.
    ASSERT_TRUE(testing_support::requestClose(mWindow));
    EXPECT_EQ(waitForEnd(20.0), 0) << log();
    EXPECT_EQ(saved("Farm", "Cash"), "150");
}

// A player who closes the window on the level-complete board and continues later comes back
// to that board with the cash as it was, and goes on to the shop: the level is paid once.
TEST_F(CashKeyProgramTest, ALevelClosedOnItsBoardIsContinuedThereAndPaidOnce)
{
    startProgram("sorvane-testbuild");
    mFramePrefix = "won_first_";
    toTheFarm();
    if (HasFatalFailure())
        return;
    key("KP_Add");
    key("KP_Add");
    ASSERT_TRUE(levelCompleteShows(frameWhen("05_level_complete", levelCompleteShows)));
    wait(1.0);
    ASSERT_TRUE(testing_support::requestClose(mWindow));
    EXPECT_EQ(waitForEnd(20.0), 0) << log();
    const std::string cashWon = saved("Farm", "Cash");
    EXPECT_EQ(saved("Game", "Level won"), "1");
    EXPECT_EQ(saved("Town", "Player goal"), "0");

    startProgram("sorvane-testbuild");
    mFramePrefix = "won_again_";
    toTheMenu();
    if (HasFatalFailure())
        return;
    clickAt(menuPlay);
    Picture again = frameWhen("03_level_complete", levelCompleteShows);
    ASSERT_TRUE(levelCompleteShows(again)) << "not back on the level-complete board";
    ASSERT_TRUE(clickUntil(levelCompleteContinue, "04_shop", shopShows)) << "no shop after the board";
    // The shop saved the game as it opened: the same cash, the level still to be left.
    EXPECT_EQ(saved("Farm", "Cash"), cashWon);
    EXPECT_EQ(saved("Game", "Level won"), "2");
    ASSERT_TRUE(testing_support::requestClose(mWindow));
    EXPECT_EQ(waitForEnd(20.0), 0) << log();
}

// Both programs at once, the game on a server of its own, so that the two intros pass together.
TEST_F(CashKeyProgramTest, TheTestBuildsKeyCompletesTheLevelTheGameIgnoresIt)
{
    const std::string display = startPrivateServer();
    if (display.empty()) {
        // No second server: one after the other on this one.
        testBuildCompletesTheLevel();
        if (HasFatalFailure())
            return;
        prepare("cash_key");
        gameIgnoresTheKey();
        return;
    }
    std::fflush(stdout);
    pid_t game = ::fork();
    ASSERT_GE(game, 0);
    if (game == 0) {
        // A copy of this test with a display and folders of its own; its failures print here
        // and its exit status tells the parent.
        mServer = 0;
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::setenv("DISPLAY", display.c_str(), 1);
        // The parent's folders stay the parent's: let go of them without deleting.
        (void)mWork.release();
        (void)mUser.release();
        prepare("cash_key");
        gameIgnoresTheKey();
        if (mPid > 0)
            testing_support::waitForExit(mPid, 0.0);
        mWork.reset();
        mUser.reset();
        std::fflush(stdout);
        ::_exit(HasFailure() ? 1 : 0);
    }
    testBuildCompletesTheLevel();
    EXPECT_EQ(testing_support::waitForExit(game, 300.0), 0)
        << "the game's run failed (its messages are above)";
}

} // namespace
