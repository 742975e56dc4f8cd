// Writing the saved game: its sections in order and the play state's own text, the same bytes
// after a save-load-save, "Game finished", and a failed write that leaves the old game whole.
#include "framework/cfg_file.h"
#include "framework/scramble_key.h"
#include "game/farm/farm.h"
#include "game/farm/logistics/town.h"
#include "game/farm/view/game_camera.h"
#include "tests/screens/play_world.h"
#include "tests/support/saved_block.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>

namespace {

namespace fs = std::filesystem;

std::string scrambledBack(std::string bytes)
{
    zelc::file::TCfgFile::scramble(bytes.data(), bytes.size(), std::string(zelc::file::kScrambleKey),
                                   bytes.data());
    return bytes;
}
using screens_test::PlayWorld;

class PlayStateSaveTest : public PlayWorld {
protected:
    // Loads the profile's saved game and enters the play screen, as the menu does.
    void loadSaved()
    {
        ASSERT_TRUE(mPlay.loadGame(game::ProfilesList::instance().getCurrentSavePath(), nullptr)) << log();
        mPlay.onEnter(nullptr);
    }
};

TEST_F(PlayStateSaveTest, SectionsInOrderEndingWithTheOwnText)
{
    loadDefault();
    mPlay.mFarm->mSelectedCrop = 4;
    mPlay.mLevelTimeMs = 61000;
    mPlay.mGameTimeS = 7;
    ASSERT_TRUE(mPlay.saveGame()) << log();
    EXPECT_NE(log().find("<CPlayState: saveGame()>"), std::string::npos);

    std::string text = savedText();
    zelc::file::TCfgFile file;
    zelc::file::TCfgFile::parse(text, file.mSections);
    std::vector<std::string> names;
    for (const auto& section : file.mSections)
        names.push_back(section.mName);
    EXPECT_EQ(names, (std::vector<std::string>{"Farm", "Apple", "Carrot", "Chicken", "Cow", "Currant", "Fish",
                                               "Sheep", "Tomato", "Wheat", "Storehouse", "Truck", "Town",
                                               "Tutorial", "Camera", "Game"}));
    std::string own = "[Camera]\nCenter at=4\n\n[Game]\nLevel time=61000\nGame time=7\nGame finished=no"
                      "\nLevel won=0";
    ASSERT_GE(text.size(), own.size());
    EXPECT_EQ(text.substr(text.size() - own.size()), own);
    EXPECT_EQ(testing_support::savedBlock(mPlay), own);
}

TEST_F(PlayStateSaveTest, SaveLoadSaveGivesTheSameBytes)
{
    // Saved once the camera has landed on the saved crop, which the view then selects.
    auto landAndSave = [&] {
        for (int i = 0; i < 500 && !mPlay.mCamera->mIdle; ++i)
            frames(1);
        frames(1);
        ASSERT_TRUE(mPlay.saveGame());
    };
    loadDefault();
    landAndSave();
    std::string first = savedBytes();
    mPlay.unloadGame();
    mPlay.reset();
    loadSaved();
    landAndSave();
    EXPECT_EQ(savedText(), scrambledBack(first));
    EXPECT_EQ(savedBytes(), first);
    // Stored scrambled: the plain section names do not show.
    EXPECT_EQ(first.find("[Farm]"), std::string::npos);
}

// The level clock adds the frame's milliseconds before it hands its seconds over, so for a
// frame it stands past 2147483646 ms; a game saved then loads back with that clock.
TEST_F(PlayStateSaveTest, TheLevelClockJustBeforeItsHandOverLoadsBack)
{
    startPlaying();
    mPlay.mLevelTimeMs = 2147483645u;
    frames(1, 33);
    ASSERT_EQ(mPlay.mLevelTimeMs, 2147483678u);
    ASSERT_TRUE(mPlay.saveGame());
    mPlay.unloadGame();
    mPlay.reset();
    loadSaved();
    EXPECT_EQ(mPlay.mLevelTimeMs, 2147483678u);
}

TEST_F(PlayStateSaveTest, GameFinishedOnlyOnTheLastLevelWithTheGoalReached)
{
    loadDefault();
    game::Town& town = *mPlay.mTown;
    ASSERT_GE(town.mGoals.size(), 2u);
    int last = static_cast<int>(town.mGoals.size()) - 1;
    struct Case {
        int level;
        int cashOverGoal;
        bool finished;
    };
    for (Case c : {Case{last, 0, true}, Case{last, 10, true}, Case{last, -1, false}, Case{0, 1000000, false},
                   Case{last - 1, 0, false}}) {
        town.mPlayerGoal = c.level;
        mPlay.mFarm->mCash = town.mGoals[static_cast<size_t>(c.level)] + c.cashOverGoal;
        std::string text = testing_support::savedBlock(mPlay);
        EXPECT_NE(text.find(c.finished ? "\nGame finished=yes\n" : "\nGame finished=no\n"), std::string::npos)
            << "level " << c.level << ", cash over goal " << c.cashOverGoal;
    }
}

TEST_F(PlayStateSaveTest, ReadOnlySaveIsNeitherOpenedNorChanged)
{
    loadDefault();
    std::string before = savedBytes();
    mPlay.mFarm->mCash = 999;
    fs::permissions(savePath(), fs::perms::owner_read | fs::perms::group_read);
    EXPECT_FALSE(mPlay.saveGame());
    EXPECT_NE(log().find("<PlayState: save()> Unable to open a file " + savePath().string()),
              std::string::npos)
        << log();
    EXPECT_EQ(savedBytes(), before);
    fs::permissions(savePath(), fs::perms::owner_all);
}

TEST_F(PlayStateSaveTest, FullDiskLeavesTheOldSaveByteForByte)
{
    loadDefault();
    std::string before = savedBytes();
    mPlay.mFarm->mCash = 999;
    // A full disk: no file may grow past 100 bytes while the game writes (the log cannot
    // either, so only the result and the files are looked at here).
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit tiny = old;
    tiny.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    bool saved = mPlay.saveGame();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    EXPECT_EQ(savedBytes(), before);
    for (const auto& entry : fs::directory_iterator(mUser.path()))
        EXPECT_EQ(entry.path().filename(), savePath().filename()) << "no half-written file is left behind";
}

TEST_F(PlayStateSaveTest, UnwritableNewFileIsLoggedAndLeavesTheOldSave)
{
    loadDefault();
    std::string before = savedBytes();
    mPlay.mFarm->mCash = 999;
    // The new file beside the old one cannot be made.
    fs::create_directory(savePath().string() + ".new");
    EXPECT_FALSE(mPlay.saveGame());
    EXPECT_NE(log().find("<PlayState: save()> Unable to save farm data, file " + savePath().string()),
              std::string::npos)
        << log();
    EXPECT_EQ(savedBytes(), before);
}

TEST_F(PlayStateSaveTest, WithoutAProfileNothingIsWritten)
{
    loadDefault();
    game::ProfilesList::instance().mCurrent = -1;
    EXPECT_FALSE(mPlay.saveGame());
    EXPECT_NE(log().find("<PlayState: save()> Unable to open a file"), std::string::npos);
}

} // namespace
