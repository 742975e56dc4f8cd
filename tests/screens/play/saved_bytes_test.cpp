// The bytes of every file the game writes for a player, held against files written by the code
// as it stood when they were made: a played game saved again after loading, and the per-user
// "Profiles.dat", "HiScores.dat" and "Config.dat". A change to how objects write themselves must
// leave each byte as it was.
//
// SORVANE_WRITE_SAVED_BYTES=1 writes the files anew into tests/fixtures/saved (and, with =played,
// plays a new input game first); only do it when a new key is meant to be saved.
#include "framework/video_mode.h"
#include "game/app/start_up_config.h"
#include "game/farm/crops/crop.h"
#include "game/farm/farm.h"
#include "game/screens/menu/hi_score.h"
#include "tests/screens/play_world.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

const fs::path savedFixtures = fs::path(SORVANE_FIXTURES_DIR) / "saved";

std::string writeMode()
{
    const char* mode = std::getenv("SORVANE_WRITE_SAVED_BYTES");
    return mode ? mode : "";
}

// Compares `bytes` with the fixture, or writes the fixture in write mode.
void expectSameAsFixture(const std::string& bytes, const std::string& name)
{
    fs::path fixture = savedFixtures / name;
    if (!writeMode().empty()) {
        fs::create_directories(savedFixtures);
        std::ofstream(fixture, std::ios::binary | std::ios::trunc) << bytes;
        return;
    }
    ASSERT_TRUE(fs::exists(fixture)) << fixture;
    std::string before = screens_test::readBytes(fixture);
    if (bytes == before)
        return;
    // The first line that differs says which key changed.
    std::istringstream now(bytes), then(before);
    std::string nowLine, thenLine;
    int line = 1;
    for (;; ++line) {
        bool nowRead = static_cast<bool>(std::getline(now, nowLine));
        bool thenRead = static_cast<bool>(std::getline(then, thenLine));
        if (!nowRead)
            nowLine = "(the end)";
        if (!thenRead)
            thenLine = "(the end)";
        if (nowLine != thenLine || (!nowRead && !thenRead))
            break;
    }
    ADD_FAILURE() << name << " differs from what the game wrote before, first at line " << line << ": \""
                  << nowLine << "\" where it was \"" << thenLine << "\" (" << bytes.size() << " bytes, were "
                  << before.size() << ")";
}

class SavedBytesTest : public screens_test::PlayWorld {
protected:
    fs::path userFile(const char* name) const { return mUser.path() / name; }

    // A game with something in every block: crops with seedlings, products, machines and
    // palettes, orders in town, the truck under way; played with a fixed random seed.
    std::string playedGame()
    {
        startPlaying();
        std::srand(7);
        game::Farm& farm = *mPlay.mFarm;
        // Below the level's goal, so the level goes on.
        farm.mCash = 300;
        for (size_t i = 0; i < farm.mCrops.size(); ++i) {
            game::Crop* crop = farm.mCrops[i];
            if (!crop)
                continue;
            crop->setAvailable(true, false);
            crop->plantSeedlings();
            if (i % 2 == 0)
                crop->setProcessingMachine(true, false);
            if (i % 3 == 0)
                crop->mResourceMachine.setBought(true, crop->mField);
            if (i % 3 == 1)
                crop->mProductionMachine.setBought(true, crop->mField);
            crop->mMagazine.mPalettes[1].setAvailable(true);
        }
        // Watered now and then, so that they live to bear.
        for (int round = 0; round < 30; ++round) {
            frames(400);
            for (game::Crop* crop : farm.mCrops)
                if (crop)
                    crop->feed();
        }
        EXPECT_TRUE(mPlay.saveGame()) << log();
        return savedText();
    }
};

TEST_F(SavedBytesTest, APlayedGameLoadedAndSavedAgainKeepsEveryByte)
{
    fs::path input = savedFixtures / "played_game.txt";
    if (writeMode() == "played") {
        fs::create_directories(savedFixtures);
        std::ofstream(input, std::ios::binary | std::ios::trunc) << playedGame();
    }
    ASSERT_TRUE(fs::exists(input)) << input;
    writeSave(screens_test::readBytes(input));
    // The load draws the boars' attack intervals from the C generator: seeded as a fresh process
    // starts it, so that the test passes after any other that drew.
    std::srand(1);
    ASSERT_TRUE(mPlay.loadGame(game::ProfilesList::instance().getCurrentSavePath(), nullptr)) << log();
    mPlay.onEnter(nullptr);
    ASSERT_TRUE(mPlay.saveGame()) << log();
    expectSameAsFixture(savedText(), "played_game_saved.txt");
}

TEST_F(SavedBytesTest, TheProfilesTheBestTimesAndTheConfigurationKeepEveryByte)
{
    game::ProfilesList& profiles = game::ProfilesList::instance();
    // The list's own file in this test's folder; a missing one is made empty on load.
    struct RestorePath {
        std::wstring& path;
        std::wstring saved;
        ~RestorePath() { path = saved; }
    } restore{profiles.mPath, profiles.mPath};
    profiles.mPath = profiles.mFolder + L"Profiles.dat";
    ASSERT_TRUE(profiles.load());
    std::wstring defaultSave = L"Data\\Scripts\\Default.dat";
    ASSERT_TRUE(profiles.addProfile(defaultSave, "Ann"));
    ASSERT_TRUE(profiles.addProfile(defaultSave, "Bo7"));
    profiles.select("Ann");
    ASSERT_TRUE(profiles.save());
    expectSameAsFixture(screens_test::readBytes(userFile("Profiles.dat")), "Profiles.dat");

    game::HiScore best;
    best.add("Ann", 1, 2, 3);
    best.add("Bo7", 0, 59, 9);
    expectSameAsFixture(screens_test::readBytes(userFile("HiScores.dat")), "HiScores.dat");

    zelc::TVideoMode mode;
    std::wstring config = profiles.mFolder + L"Config.dat";
    ASSERT_EQ(game::loadStartUpVideoMode(config, mode), nullptr);
    mode.mWidth = 1280;
    mode.mHeight = 800;
    ASSERT_TRUE(mode.saveToConfigFile(config));
    expectSameAsFixture(screens_test::readBytes(userFile("Config.dat")), "Config.dat");
}

} // namespace
