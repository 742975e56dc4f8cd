// Every crop of the built data tree loads from its real pen file and the default saved game,
// and writes a section that loads back the same.
#include "framework/scramble_key.h"
#include "game/farm/crops/animal_crop.h"
#include "game/farm/crops/plant_crop.h"
#include "platform/paths/paths.h"
#include "tests/farm/farm_world.h"
#include "tests/support/saved_block.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The fixture adds the working folder of the real data and a factory that picks the crop class.
// The test loads each crop from the default game, saves it to text, loads that text into a second
// crop and compares the two texts.
class CropDataTest : public farm_test::FarmWorld {
protected:
    void SetUp() override
    {
        FarmWorld::SetUp();
        // The game reads "Data\..." from the folder it runs in.
        std::filesystem::current_path(SORVANE_GAME_DIR);
    }

    std::unique_ptr<game::Crop> makeCrop(int type)
    {
        // The type indexes the table directly, so it must lie from 0 to cropCount - 1, as the
        // test's loop ensures.
        auto kind = static_cast<game::CropKind>(game::cropKinds[static_cast<size_t>(type)]);
        auto cropType = static_cast<game::CropType>(type);
        if (kind == game::CropKind::Plant)
            return std::make_unique<game::PlantCrop>(cropType, kind, mScene);
        // Every kind other than Plant becomes an AnimalCrop.
        return std::make_unique<game::AnimalCrop>(cropType, kind, mScene);
    }
};

} // namespace

TEST_F(CropDataTest, EveryRealCropLoadsFromTheDefaultGame)
{
    zelc::file::TCfgFile defaults;
    ASSERT_TRUE(defaults.load(L"Data\\Scripts\\Default.dat", false, std::string(zelc::file::kScrambleKey)));
    for (int type = 0; type < game::cropCount; ++type) {
        std::string name = platform::narrow(game::cropNames[static_cast<size_t>(type)]);
        auto crop = makeCrop(type);
        // Stops the test at the first failure, because the checks below follow pointers such as
        // mPath and mActor.
        ASSERT_TRUE(crop->load(defaults, nullptr)) << name << "\n" << mLog.text();
        EXPECT_GT(crop->mBoar.mPath->GetNodeCount(), 1) << name;
        EXPECT_LT(crop->mBoar.mAttackMin, crop->mBoar.mAttackMax) << name;
        EXPECT_LT(crop->mBoar.mEatDelayMin, crop->mBoar.mEatDelayMax) << name;
        EXPECT_GE(crop->mBoar.mEatSpeedMax - crop->mBoar.mEatSpeedMin, 0.1f) << name;
        // The boar's eat and walk frames lie inside its model's animation.
        EXPECT_GE(crop->mBoar.mEatAnimation, 1) << name;
        EXPECT_GE(crop->mBoar.mWalkAnimation, 1) << name;
        EXPECT_GE(crop->mBoar.mActor->GetAnimationLength(0), 329.0f) << name;
        for (const game::CargoPalette& palette : crop->mMagazine.mPalettes)
            EXPECT_NE(palette.mMesh, nullptr) << name;
        EXPECT_NE(crop->mMagazine.mProcessedPalette.mBoxes[3].mActor, nullptr) << name;

        std::string text = testing_support::savedBlock(*crop);
        zelc::file::TCfgFile saved;
        // Parses straight into the sections, so no file is written for the second load.
        zelc::file::TCfgFile::parse(text, saved.mSections);
        auto again = makeCrop(type);
        ASSERT_TRUE(again->load(saved, nullptr)) << name << "\n" << mLog.text();
        std::string second = testing_support::savedBlock(*again);
        // Comparing whole texts covers every value the section writes, but says nothing of a value
        // it leaves out.
        EXPECT_EQ(second, text) << name;
    }
    // A load may succeed and still log a failure, so the log of all crops is searched at the end.
    EXPECT_EQ(mLog.text().find("FAILED"), std::string::npos) << mLog.text();
}
