// The default saved game of the built data tree: the farm and the town read it and write its
// sections back byte for byte, but for the truck's parking path.
#include "framework/cfg_file.h"
#include "framework/scramble_key.h"
#include "game/farm/crops/crop.h"
#include "game/farm/farm.h"
#include "game/farm/logistics/town.h"
#include "tests/farm/farm_world.h"
#include "tests/support/saved_block.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <vector>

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
        std::string written = testing_support::savedBlock(farm) + testing_support::savedBlock(town);
        farm.unload();
        return written;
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
    // The default game predates the boars' saved intervals and next meal's speed: each boar
    // writes the ones its load drew after its place, not eating, and keeps them from then on.
    std::regex intervals("(Current node=[^\n]*\n)Attack interval=[0-9]+\nEat delay=[0-9]+\n"
                         "Eat speed=[0-9.]+\nIs eating=no\n");
    EXPECT_EQ(std::regex_replace(first, intervals, "$1"), expected);
    EXPECT_EQ(std::distance(std::sregex_iterator(first.begin(), first.end(), intervals), std::sregex_iterator()),
              9);
    EXPECT_EQ(writeBack(first), first);
}

// Crates stand on their palette at a random turn each: wherever they are turned, no two of one
// palette pass through each other.
TEST_F(DefaultGameTest, CratesOnAPaletteStayClearOfEachOtherAtAnyTurn)
{
    zelc::file::TCfgFile save;
    zelc::file::TCfgFile::parse(defaultText(), save.mSections);
    game::Farm farm;
    farm.mScene = mScene;
    ASSERT_TRUE(farm.load(save, nullptr)) << mLog.text();
    int palettes = 0;
    for (game::Crop* crop : farm.mCrops) {
        ASSERT_NE(crop, nullptr);
        std::vector<game::CargoPalette*> all = {&crop->mMagazine.mPalettes[0], &crop->mMagazine.mPalettes[1],
                                                &crop->mMagazine.mPalettes[2], &crop->mMagazine.mProcessedPalette};
        for (game::CargoPalette* palette : all) {
            // Unturned, each crate's footprint; turned, it stays within the circle round its corners.
            std::vector<glm::vec2> centres;
            std::vector<float> radii;
            for (game::CargoBox& box : palette->mBoxes) {
                ASSERT_NE(box.mActor, nullptr);
                box.mActor->SetRotation(0.0f, 0.0f, 0.0f);
                TV_3DVECTOR min, max;
                box.mActor->GetBoundingBox(min, max);
                centres.emplace_back((min.x + max.x) * 0.5f, (min.z + max.z) * 0.5f);
                radii.push_back(0.5f * std::hypot(max.x - min.x, max.z - min.z));
            }
            for (size_t a = 0; a < centres.size(); ++a)
                for (size_t b = a + 1; b < centres.size(); ++b)
                    EXPECT_GE(glm::distance(centres[a], centres[b]), radii[a] + radii[b])
                        << crop->name() << " palette " << palettes % 4 << " crates " << a << " and " << b;
            ++palettes;
        }
    }
    EXPECT_EQ(palettes, 36);
    farm.unload();
}
