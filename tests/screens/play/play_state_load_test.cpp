// Loading a saved game into the play state: the steps in order, the refusal of damaged and
// hand-edited files with their log lines, and what a second load reuses.
#include "game/farm/crops/crop.h"
#include "game/farm/farm.h"
#include "game/farm/logistics/town.h"
#include "game/farm/view/game_camera.h"
#include "game/screens/interface/player_interface.h"
#include "tests/screens/play_world.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using screens_test::PlayWorld;

class PlayStateLoadTest : public PlayWorld {
protected:
    // The path is looked up at each call, so it follows the profile that is current at that
    // moment. A test writes its file first and then calls this.
    bool load() { return mPlay.loadGame(game::ProfilesList::instance().getCurrentSavePath(), nullptr); }
};

// The default game with one piece of text replaced; the piece must be there.
std::string edited(const std::string& from, const std::string& to)
{
    // The edit works on a fresh copy, and find gives the first match, so just the first occurrence
    // changes. A piece that stands in several sections needs enough of its surroundings to name
    // the right one. When it is absent, the returned text is the error note itself and no longer a
    // saved game.
    std::string text = PlayWorld::defaultText();
    size_t at = text.find(from);
    if (at == std::string::npos)
        return "piece not found: " + from;
    return text.replace(at, from.size(), to);
}

// The default game with the section `name` cut after `entries` entries.
std::string sectionCut(const std::string& name, int entries)
{
    std::string text = PlayWorld::defaultText();
    // The brackets and the line break make this match a whole header, not a value or a longer name
    // that begins the same way.
    size_t start = text.find("[" + name + "]\n");
    if (start == std::string::npos)
        return "section not found: " + name;
    // This is the line break just before the next header. For the last section it is npos, and the
    // unsigned sum in the erase below then wraps to a huge count, which erase limits to the end of
    // the text.
    size_t end = text.find("\n[", start + 1);
    size_t keep = text.find('\n', start) + 1;
    // Each step moves past one line, and a blank line would count as an entry. The count must not
    // exceed the lines the section has, or the cut would start in the next one.
    for (int i = 0; i < entries; ++i)
        keep = text.find('\n', keep) + 1;
    // Example: "[A]\nx=1\ny=2\n\n[B]" cut after one entry has keep at 8 and end at 12, so 5
    // characters go and "[A]\nx=1\n[B]" is left. The next header stays whole, so the loader meets
    // a short section and not a broken file.
    return text.erase(keep, end + 1 - keep);
}

TEST_F(PlayStateLoadTest, DefaultGameBuildsEveryPartInOrder)
{
    writeSave(defaultText());
    ASSERT_TRUE(load()) << log();
    // These are beginnings of log lines, in the order the load must write them. Moving a step in
    // the loader means moving it here too.
    const char* steps[] = {
        "<CPlayState: loadGame()> Start...",
        "<CPlayState: loadGame()> Loading save game file \"",
        "<CPlayState: loadGame()> Creating game scene object SUCCESSFUL",
        "<PlayState: load()> Setting texture filter to",
        "<CPlayState: loadGame()> Creating game camera SUCCESSFUL",
        "<CPlayState: loadGame()> Loading game camera SUCCESSFUL",
        "<PlayState: loadGame()> Creating player's interface SUCCESSFUL",
        "<PlayState: loadGame()> Loading player's interface SUCCESSFUL",
        "<PlayState: loadGame()> Loading sprites...",
        "<PlayState: loadGame()> Loading sprites SUCCESSFUL",
        "<PlayState: loadGame()> Loading summary font...",
        "<PlayState: loadGame()> Loading summary font SUCCESSFUL",
        "<PlayState: loadGame()> Creating player's farm object SUCCESSFUL",
        "<PlayState: loadGame()> Loading player's farm data SUCCESSFUL",
        "<PlayState: loadGame()> Creating Town object SUCCESSFUL",
        "<PlayState: loadGame()> Loading town data SUCCESSFUL",
        "<PlayState: loadGame()> Loading world data SUCCESSFUL",
        "<PlayState: loadGame()> Loading pause menu data SUCCESSFUL",
        "<CPlayState: loadGame()> ...end",
    };
    std::string text = log();
    size_t at = 0;
    for (const char* step : steps) {
        size_t found = text.find(step, at);
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << step << "\n" << text;
        // The next search starts at this hit and not at the beginning, which is what checks the
        // order. It need not skip the hit, because no step begins with the text of the one before
        // it.
        at = found;
    }
    EXPECT_EQ(text.find("FAILED"), std::string::npos) << text;
    // The step list stops at the opening quote because the path differs between runs. The path and
    // its closing quote are checked here.
    EXPECT_NE(text.find(savePath().string() + "\" SUCCESSFUL"), std::string::npos)
        << "the whole path is logged";

    // Everything the level needs, with the bought crops on the interface in index order.
    ASSERT_NE(mPlay.mFarm, nullptr);
    EXPECT_EQ(mPlay.mFarm->mCash, 150);
    // The lists hold pointers, so equality means that the town works on the farm's own crop
    // objects and not on copies.
    EXPECT_EQ(mPlay.mTown->mCrops, mPlay.mFarm->mCrops);
    EXPECT_EQ(mPlay.mBoardSprites.mSprites.size(), 4u);
    std::vector<int> available;
    // The expected list is taken from the loaded farm in rising index order, so the comparison
    // below checks order as well as content.
    for (int i = 0; i < game::cropCount; ++i) {
        if (mPlay.mFarm->mCrops[static_cast<size_t>(i)]->isAvailable())
            available.push_back(i);
    }
    EXPECT_EQ(std::vector<int>(mPlay.mPlayerInterface->mActiveCrops.begin(),
                               mPlay.mPlayerInterface->mActiveCrops.end()),
              available);
    // "Center at=1": the camera flies to the carrots.
    EXPECT_FALSE(mPlay.mCamera->mIdle);
    // No frame has run since the load, so its fade cannot have ended yet.
    EXPECT_FALSE(mPlay.mFadeEffect.IsFadeFinished());
}

struct DamagedSave {
    // It becomes the end of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    // A function and not a string, so the text is built when the test runs and not when the cases
    // are registered.
    std::function<std::string()> text;
    const char* message;
};

// The fixture is already a test class, so the parameter is added through the interface;
// TestWithParam would bring in a second test base.
class PlayStateDamagedSaveTest : public PlayStateLoadTest, public testing::WithParamInterface<DamagedSave> {};

TEST_P(PlayStateDamagedSaveTest, FailsWithItsLogLine)
{
    writeSave(GetParam().text());
    EXPECT_FALSE(load());
    EXPECT_NE(log().find(GetParam().message), std::string::npos) << log();
    // A refused load must stop before its closing line, which stands for a finished load.
    EXPECT_EQ(log().find("...end"), std::string::npos);
    // What was built so far goes with the unload, as the shutdown does it.
    mPlay.unloadGame();
    EXPECT_EQ(mPlay.mFarm, nullptr);
    EXPECT_EQ(mPlay.mScene, nullptr);
}

std::string garbage()
{
    std::string text;
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    unsigned state = 12345;
    for (int i = 0; i < 4096; ++i) {
        state = state * 1103515245u + 12345u;
        // The byte comes from bits 16 to 23, because the low bits of such a generator repeat after
        // a short cycle.
        text += static_cast<char>(state >> 16);
    }
    return text;
}

// Several values sit just past a limit: 10 orders against 9, and a level clock of 4294967296, one
// more than 32 bits hold. The order counts are edited together with the text before them, since
// "Orders num=0" stands in more than one section and the first match would be taken.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayStateDamagedSaveTest,
    testing::Values(
        DamagedSave{"ZeroBytes", [] { return std::string(); },
                    "does not end with its camera and game sections"},
        DamagedSave{"Garbage", garbage, "does not end with its camera and game sections"},
        DamagedSave{"NoFarmSection", [] { return edited("[Farm]", "[Barn]"); },
                    "<Farm: load()> Unable to find \"Farm\" section"},
        DamagedSave{"CropSectionCutShort", [] { return sectionCut("Carrot", 5); },
                    "<PlayState: loadGame()> Loading player's farm data FAILED"},
        DamagedSave{"NoTownSection", [] { return edited("[Town]", "[Village]"); },
                    "<Town: load()> Unable to get Town section"},
        DamagedSave{"TownCutShort", [] { return sectionCut("Town", 3); },
                    "<PlayState: loadGame()> Loading town data FAILED"},
        DamagedSave{"WholeFileCutInHalf",
                    [] {
                        // The half that is dropped holds the closing sections, so this is refused
                        // with the same message as an empty file.
                        std::string text = PlayWorld::defaultText();
                        return text.substr(0, text.size() / 2);
                    },
                    "does not end with its camera and game sections"},
        DamagedSave{"GameSectionWithOneEntry", [] { return edited("Game time=0\nGame finished=no", ""); },
                    "does not end with its camera and game sections"},
        DamagedSave{"LevelPastTheLastGoal", [] { return edited("Player goal=0", "Player goal=99"); },
                    "Saved level 99 is not one of the town's"},
        DamagedSave{"NegativeLevel", [] { return edited("Player goal=0", "Player goal=-1"); },
                    "Saved level -1 is not one of the town's"},
        DamagedSave{"NegativeClock", [] { return edited("Level time=0", "Level time=-5"); },
                    "holds a clock out of range"},
        DamagedSave{"HugeClock", [] { return edited("Game time=0", "Game time=99999999999"); },
                    "holds a clock out of range"},
        DamagedSave{"LevelClockPastItsLimit", [] { return edited("Level time=0", "Level time=4294967296"); },
                    "holds a clock out of range"},
        DamagedSave{"UnknownWonLevelStage",
                    [] { return edited("Game finished=no", "Game finished=no\nLevel won=3"); },
                    "holds an unknown won-level stage"},
        DamagedSave{"NegativeWonLevelStage",
                    [] { return edited("Game finished=no", "Game finished=no\nLevel won=-1"); },
                    "holds an unknown won-level stage"},
        // More open orders than the town ever opens (one per crop): a frame would walk them all.
        DamagedSave{"TownWithTenOrders",
                    [] { return edited("Orders failed=0\n\nOrders num=0", "Orders failed=0\n\nOrders num=10"); },
                    "The saved \"Town\" section holds 10 orders, more than the town ever opens (9)"},
        DamagedSave{"StorehouseWithAHundredThousandOrders",
                    [] { return edited("[Storehouse]\nOrders num=0", "[Storehouse]\nOrders num=100000"); },
                    "The saved \"Storehouse\" section holds 100000 orders, more than the town ever opens (9)"},
        DamagedSave{"TruckWithTenOrders",
                    [] { return edited("Upgrade=0\nOrders num=0", "Upgrade=0\nOrders num=10"); },
                    "The saved \"Truck\" section holds 10 orders, more than the town ever opens (9)"}),
    [](const testing::TestParamInfo<DamagedSave>& info) { return std::string(info.param.name); });

// Unlike a negative level or clock, which refuses the file, negative cash is corrected and the
// load goes on.
TEST_F(PlayStateLoadTest, NegativeCashLoadsAsZeroWithALine)
{
    writeSave(edited("Cash=150", "Cash=-40"));
    ASSERT_TRUE(load()) << log();
    EXPECT_EQ(mPlay.mFarm->mCash, 0);
    EXPECT_NE(log().find("<Farm: load()> The saved cash -40 is negative: 0 used"), std::string::npos) << log();
}

TEST_F(PlayStateLoadTest, MissingFileFailsNamingIt)
{
    EXPECT_FALSE(load());
    EXPECT_NE(
        log().find("<CPlayState: loadGame()> Loading save game file \"" + savePath().string() + "\" FAILED"),
        std::string::npos)
        << log();
    // The file is read before the scene is created, so a missing one leaves nothing built.
    EXPECT_EQ(mPlay.mScene, nullptr);
}

TEST_F(PlayStateLoadTest, EveryLevelClockTheGameCanHoldLoads)
{
    // The first two values lie at the top of the signed 32-bit range and the last is the unsigned
    // maximum. Reading the clock as a signed number would lose the last one.
    for (const char* clock : {"2147483646", "2147483647", "4294967295"}) {
        writeSave(edited("Level time=0", std::string("Level time=") + clock));
        ASSERT_TRUE(load()) << clock << "\n" << log();
        EXPECT_EQ(std::to_string(mPlay.mLevelTimeMs), clock);
        mPlay.unloadGame();
        mPlay.reset();
    }
}

TEST_F(PlayStateLoadTest, ClocksAndCameraCropComeFromTheLastTwoSections)
{
    struct Case {
        const char* centre;
        bool flies;
    };
    // Crop indices run from 0 to 8. The cases take both ends and the nearest value outside each;
    // an index outside still loads, but the camera stays where it is.
    for (Case c : {Case{"-1", false}, Case{"9", false}, Case{"0", true}, Case{"8", true}}) {
        std::string text = edited("Center at=1", std::string("Center at=") + c.centre);
        size_t at = text.find("Level time=0\nGame time=0");
        // 24 is the length of the two lines searched for: 12 characters, a line break and 11 more.
        // The level clock is in milliseconds and the game clock in seconds.
        text.replace(at, 24, "Level time=4500\nGame time=3725");
        writeSave(text);
        ASSERT_TRUE(load()) << log();
        EXPECT_EQ(!mPlay.mCamera->mIdle, c.flies) << c.centre;
        EXPECT_EQ(mPlay.mLevelTimeMs, 4500u);
        EXPECT_EQ(mPlay.mGameTimeS, 3725u);
        mPlay.unloadGame();
        mPlay.reset();
        // Land the camera so that the next case starts idle.
        for (int i = 0; i < 1000 && !mPlay.mCamera->mIdle; ++i) {
            // The camera outlives the unload, so its flight would carry over into the next case.
            // With no game loaded it is moved on by hand, for at most 1000 steps.
            tv::test_hooks::advance(mScreen.engine(), 20.0f);
            mPlay.mCamera->update();
        }
    }
}

TEST_F(PlayStateLoadTest, SecondLoadReusesTheCameraAndBuildsTheRestAgain)
{
    writeSave(defaultText());
    ASSERT_TRUE(load());
    game::TCamera* camera = mPlay.mCamera;
    // A mark on the kept camera: reading the camera file again could overwrite it.
    camera->mZoomIndex = 2;
    mPlay.unloadGame();
    EXPECT_EQ(mPlay.mFarm, nullptr);
    EXPECT_EQ(mPlay.mTown, nullptr);
    EXPECT_EQ(mPlay.mPlayerInterface, nullptr);
    EXPECT_EQ(mPlay.mPauseMenu, nullptr);
    EXPECT_EQ(mPlay.mTutorial, nullptr);
    EXPECT_EQ(mPlay.mWorld, nullptr);
    EXPECT_EQ(mPlay.mCamera, camera);
    mPlay.reset();
    // The boards are checked after the reset because that is the call that empties them; without
    // it, the second load could add its four to the old ones.
    EXPECT_TRUE(mPlay.mBoardSprites.mSprites.empty());

    ASSERT_TRUE(load()) << log();
    EXPECT_EQ(mPlay.mCamera, camera);
    EXPECT_EQ(camera->mZoomIndex, 2) << "the camera file is not read again";
    EXPECT_EQ(mPlay.mBoardSprites.mSprites.size(), 4u) << "reset emptied the boards";
    size_t first = log().find("Loading game camera SUCCESSFUL");
    // The log still holds the first load's lines, so a second match after the first would mean
    // that the camera was loaded twice.
    EXPECT_EQ(log().find("Loading game camera SUCCESSFUL", first + 1), std::string::npos);
}

TEST_F(PlayStateLoadTest, UnloadWithNothingLoadedIsHarmless)
{
    mPlay.unloadGame();
    mPlay.reset();
    EXPECT_EQ(mPlay.mMousePosition.x, -1.0f);
    EXPECT_EQ(mPlay.mMouseDelta.x, 0.0f);
}

} // namespace
