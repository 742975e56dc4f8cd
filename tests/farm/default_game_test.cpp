// The default saved game of the built data tree: the farm and the town read it and write its
// sections back byte for byte, but for the truck's parking path.
#include "framework/cfg_file.h"
#include "framework/scramble_key.h"
#include "game/farm/farm.h"
#include "game/farm/logistics/town.h"
#include "tests/farm/farm_world.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

namespace {

class DefaultGameTest : public farm_test::FarmWorld {
protected:
    void SetUp() override
    {
        FarmWorld::SetUp();
        // The game reads "Data\..." from the folder it runs in.
        std::filesystem::current_path(SORVANE_GAME_DIR);
    }

    // The saved game's text, unscrambled.
    static std::string defaultText()
    {
        std::ifstream file(std::filesystem::path(SORVANE_DATA_DIR) / "Scripts" / "Default.dat",
                           std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        std::string key(zelc::file::kScrambleKey);
        zelc::file::TCfgFile::scramble(text.data(), text.size(), key, text.data());
        return text;
    }
};

} // namespace

TEST_F(DefaultGameTest, TheFarmAndTheTownWriteTheirSectionsBackAsTheyReadThem)
{
    std::string original = defaultText();
    ASSERT_EQ(original.rfind("[Farm]\n", 0), 0u);
    size_t tutorial = original.find("[Tutorial]\n");
    ASSERT_NE(tutorial, std::string::npos);

    auto writeBack = [&](const std::string& text) {
        zelc::file::TCfgFile save;
        zelc::file::TCfgFile::parse(text, save.mSections);
        game::Farm farm;
        farm.mScene = mScene;
        EXPECT_TRUE(farm.load(save, nullptr)) << mLog.text();
        game::Town town(nullptr);
        EXPECT_TRUE(town.load(save, farm.mStorehouse)) << mLog.text();
        town.mCrops = farm.mCrops;
        std::string farmText, townText;
        farm.save(farmText);
        town.save(townText);
        farm.unload();
        return farmText + townText;
    };

    // The default truck has no saved path: it keeps the two parking nodes "Truck.dat" gives
    // it, its place and 5 further along x, and writes them from then on.
    std::string expected = original.substr(0, tutorial);
    const std::string noPath = "Road path nodes=0\nCurrent path node=0\n";
    size_t path = expected.find(noPath);
    ASSERT_NE(path, std::string::npos);
    expected.replace(path, noPath.size(),
                     "Road path nodes=2\nCurrent path node=0\nNode pos x=104\nNode pos y=0\nNode pos z=40\n"
                     "Node pos x=109\nNode pos y=0\nNode pos z=40\n");
    std::string first = writeBack(original);
    // The default game predates the boars' saved intervals: each boar writes the ones its load
    // drew after its place, and keeps them from then on.
    std::regex intervals("(Current node=[^\n]*\n)Attack interval=[0-9]+\nEat delay=[0-9]+\n");
    EXPECT_EQ(std::regex_replace(first, intervals, "$1"), expected);
    EXPECT_EQ(std::distance(std::sregex_iterator(first.begin(), first.end(), intervals), std::sregex_iterator()),
              9);
    EXPECT_EQ(writeBack(first), first);
}
