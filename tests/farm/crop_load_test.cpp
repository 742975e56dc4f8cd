// Loading a crop from its pen file: the scene it builds, the boar it sets up, and the files
// that fail it.
#include "game/farm/crops/crop.h"
#include "game/farm/support/engine_values.h"
#include "platform/engine/core/scene_object.h"
#include "tests/farm/crop_world.h"

#include <gtest/gtest.h>

#include <cmath>

using farm_test::PenLayout;
using farm_test::SavedCrop;
using game::Crop;
using game::CropType;

namespace {

// A null mesh counts as not shown, so a test that expects something hidden must first check that
// it exists.
bool shown(CTVMesh* mesh)
{
    return mesh && mesh->object().enabled;
}

bool shown(CTVActor* actor)
{
    return actor && actor->object().enabled;
}

class CropLoadTest : public farm_test::CropWorld {
protected:
    // Looks through the whole log, which all loads of one test share; a quoted crop or file name
    // in the text tells them apart.
    bool contains(const std::string& text) { return mLog.text().find(text) != std::string::npos; }
};

} // namespace

TEST_F(CropLoadTest, BuildsThePenFromItsFile)
{
    // The load draws on two sources: the pen file, which must be on disk before loadCrop() runs,
    // and the crop's section of the saved game, passed in as text.
    writePen(CropType::Apple);
    auto crop = makeCrop(CropType::Apple);
    ASSERT_TRUE(loadCrop(*crop, sectionText(CropType::Apple))) << mLog.text();

    EXPECT_EQ(crop->mCameraTarget, glm::vec3(1.0f, 2.0f, 3.0f));
    ASSERT_NE(crop->mNode, nullptr);
    EXPECT_EQ(game::nodePositionOf(crop->mNode), glm::vec3(2.0f, 0.0f, 3.0f));
    EXPECT_EQ(crop->getPosition(), glm::vec3(2.0f, 0.0f, 3.0f));
    EXPECT_EQ(crop->mPenSize, 24.0f);
    ASSERT_NE(crop->mMesh, nullptr);
    EXPECT_EQ(crop->mMesh->object().blendMode, 0);
    EXPECT_TRUE(crop->mMesh->object().alphaTest);
    // This value goes with an enabled alpha test; AlphaReferenceIsPresentWhenTheAlphaTestIsOff
    // shows the mesh holding 128 instead.
    EXPECT_EQ(crop->mMesh->object().alphaReference, 64);
    EXPECT_TRUE(shown(crop->mMesh));
    EXPECT_EQ(crop->mField.mGrids.size(), 1u);
    EXPECT_NE(crop->mProcessingMachine.mActor, nullptr);
    EXPECT_NE(crop->mProductionMachine.mActor, nullptr);
    EXPECT_NE(crop->mResourceMachine.mActor, nullptr);

    // Palettes stand at their offsets from the node, each with its own mesh and boxes.
    const PenLayout& layout = mLayout;
    for (size_t p = 0; p < 3; ++p) {
        const game::CargoPalette& palette = crop->mMagazine.mPalettes[p];
        ASSERT_NE(palette.mMesh, nullptr);
        EXPECT_EQ(game::toVec3(palette.mMesh->GetPosition()), layout.paletteOffsets[p] + layout.position);
        for (const game::CargoBox& box : palette.mBoxes)
            EXPECT_NE(box.mActor, nullptr);
    }
    // The processed palette is kept apart from the other three and takes the fourth offset, index
    // 3.
    const game::CargoPalette& processed = crop->mMagazine.mProcessedPalette;
    ASSERT_NE(processed.mMesh, nullptr);
    EXPECT_EQ(game::toVec3(processed.mMesh->GetPosition()), layout.paletteOffsets[3] + layout.position);
    // Boxes must not share an actor, or filling one would animate them all.
    EXPECT_NE(processed.mBoxes[0].mActor, processed.mBoxes[1].mActor);
    for (const game::CargoBox& box : processed.mBoxes) {
        ASSERT_NE(box.mActor, nullptr);
        EXPECT_FALSE(box.mActor->object().animation.loop());
    }
    EXPECT_TRUE(contains("<Crop: load()> Loading palette model \"palette.tvm\" SUCCESSFUL"));
    EXPECT_TRUE(contains("<Crop: load()> Loading box model \"processed box.tva\" SUCCESSFUL"));
}

TEST_F(CropLoadTest, SetsUpTheBoarFromThePenFile)
{
    writePen(CropType::Cow);
    auto crop = makeCrop(CropType::Cow);
    ASSERT_TRUE(loadCrop(*crop, sectionText(CropType::Cow))) << mLog.text();
    const game::Boar& boar = crop->mBoar;
    ASSERT_NE(boar.mActor, nullptr);
    ASSERT_NE(boar.mBox, nullptr);
    // The boar holds a pointer into its own crop, so the crop must stay at the same address for as
    // long as the boar uses its field.
    EXPECT_EQ(boar.mField, &crop->mField);
    EXPECT_EQ(game::actorScale(boar.mActor), glm::vec3(0.7f));
    EXPECT_EQ(boar.mActor->object().blendMode, 1);
    // Both models are loaded but stay hidden until a raid or a catch shows them.
    EXPECT_FALSE(shown(boar.mActor));
    EXPECT_FALSE(shown(boar.mBox));
    EXPECT_EQ(game::toVec3(boar.mBox->GetScale()), glm::vec3(0.55f));
    // The file's own animation, then eating (frames 1 to 285) and walking (286 to 329).
    EXPECT_EQ(boar.mEatAnimation, 1);
    EXPECT_EQ(boar.mWalkAnimation, 2);
    // A range's length is its last frame minus its first: 285 - 1 = 284 and 329 - 286 = 43.
    EXPECT_EQ(boar.mActor->GetAnimationLength(1), 284.0f);
    EXPECT_EQ(boar.mActor->GetAnimationLength(2), 43.0f);

    // Path nodes are world points; the catch point is offset by the node.
    ASSERT_EQ(boar.mPath->GetNodeCount(), 4);
    EXPECT_EQ(game::toVec3(boar.mPath->GetNode(1)), glm::vec3(4.0f, 0.0f, 6.0f));
    EXPECT_EQ(boar.mPathModifier.mPath, boar.mPath.get());
    EXPECT_EQ(boar.mPathModifier.mSelected, -1);
    EXPECT_EQ(boar.mCatchPosition, mLayout.catchPoint + mLayout.position);
    EXPECT_EQ(boar.mAttackMin, 30);
    EXPECT_EQ(boar.mAttackMax, 60);
    // The draw includes the lower bound and leaves out the upper one, so the interval is 30 to 59
    // seconds and the eat delay below is 2 or 3.
    EXPECT_GE(boar.mAttackInterval, 30);
    EXPECT_LT(boar.mAttackInterval, 60);
    EXPECT_GE(boar.mEatDelay, 2);
    EXPECT_LT(boar.mEatDelay, 4);
    // Eat speeds come in steps of a tenth, here 0.5 to 0.9, so ten times the speed must be a whole
    // number. The small margins allow for float rounding while still ruling out 1.0.
    float tenths = boar.mEatSpeed * 10.0f;
    EXPECT_NEAR(tenths, std::round(tenths), 1e-3f);
    EXPECT_GE(boar.mEatSpeed, 0.5f - 1e-6f);
    EXPECT_LT(boar.mEatSpeed, 1.0f - 1e-6f);
}

// Entries are found by their position, so the alpha reference keeps its place in the file even
// when the test is off; dropping it would shift every later entry by one.
TEST_F(CropLoadTest, AlphaReferenceIsPresentWhenTheAlphaTestIsOff)
{
    PenLayout layout;
    layout.alphaTest = "no";
    layout.blending = "yes";
    writePen(CropType::Carrot, layout);
    auto crop = makeCrop(CropType::Carrot);
    ASSERT_TRUE(loadCrop(*crop, sectionText(CropType::Carrot))) << mLog.text();
    EXPECT_FALSE(crop->mMesh->object().alphaTest);
    EXPECT_EQ(crop->mMesh->object().alphaReference, 128);
    EXPECT_EQ(crop->mMesh->object().blendMode, 1);
    // The field file is still entry 17.
    EXPECT_EQ(crop->mField.mGrids.size(), 1u);
}

TEST_F(CropLoadTest, WithoutBoarPathNodesTheTimingFollowsTheCount)
{
    PenLayout layout;
    // Each node takes three entries after the count at index 76. With four nodes the entries that
    // follow start at index 89, with none at index 77, so the reader must work out their place
    // from the count.
    layout.boarPath.clear();
    // As the upper bound is left out, 40 and 41 allow only 40, which makes the random interval
    // exact.
    layout.attack[0] = 40;
    layout.attack[1] = 41;
    layout.catchPoint = {1.0f, 2.0f, 3.0f};
    writePen(CropType::Sheep, layout);
    auto crop = makeCrop(CropType::Sheep);
    ASSERT_TRUE(loadCrop(*crop, sectionText(CropType::Sheep))) << mLog.text();
    EXPECT_EQ(crop->mBoar.mPath->GetNodeCount(), 0);
    EXPECT_EQ(crop->mBoar.mAttackInterval, 40);
    // The catch point is relative to the pen's node: (1, 2, 3) + (2, 0, 3) = (3, 2, 6).
    EXPECT_EQ(crop->mBoar.mCatchPosition, glm::vec3(3.0f, 2.0f, 6.0f));
}

TEST_F(CropLoadTest, PlantCropsLogAroundTheirLoadAndAnimalCropsDoNot)
{
    writePen(CropType::Wheat);
    writePen(CropType::Fish);
    auto wheat = makeCrop(CropType::Wheat);
    ASSERT_TRUE(loadCrop(*wheat, sectionText(CropType::Wheat)));
    EXPECT_TRUE(contains("<PlantCrop: load()> Crop \"Wheat\" loading start..."));
    EXPECT_TRUE(contains("<PlantCrop: load()> ... crop \"Wheat\" loading end"));

    auto fish = makeCrop(CropType::Fish);
    ASSERT_TRUE(loadCrop(*fish, sectionText(CropType::Fish)));
    // This fragment would match both the start and the end message, so one check rules out the
    // pair.
    EXPECT_FALSE(contains("\"Fish\" loading"));

    // No pen file was written for this crop, so its load fails after the start message and never
    // reaches the end message.
    auto failed = makeCrop(CropType::Tomato);
    EXPECT_FALSE(loadCrop(*failed, sectionText(CropType::Tomato)));
    EXPECT_TRUE(contains("<PlantCrop: load()> Crop \"Tomato\" loading start..."));
    EXPECT_FALSE(contains("\"Tomato\" loading end"));
}

TEST_F(CropLoadTest, EachBrokenPartFailsTheLoadWithItsMessage)
{
    struct Case {
        const char* key; // the pen file entry to replace
        const char* value;
        const char* message;
    };
    // Each case spoils one entry of an otherwise complete pen file, so the message must come from
    // that part. Script paths that leave the data tree get a refusal of their own, even one that
    // begins in Data and climbs out with "..", while a model path such as "../pen.tvm" reports the
    // ordinary loading failure.
    const Case cases[] = {
        {"Pen model", "missing.tvm", "<Crop: load()> Loading crop model \"missing.tvm\" FAILED"},
        {"Pen model", "../pen.tvm", "<Crop: load()> Loading crop model \"../pen.tvm\" FAILED"},
        {"Field file", "Nowhere.dat", "<Crop: load()> Loading seedling field data FAILED"},
        {"Seedling file", "Nowhere.dat", "<Crop: load()> Loading seedling field data FAILED"},
        {"Field file", "/etc/passwd",
         "<Crop: load()> Script \"/etc/passwd\" lies outside the data tree, refused"},
        {"Processing machine file", "Data\\..\\..\\Outside.dat",
         "<Crop: load()> Script \"Data\\..\\..\\Outside.dat\" lies outside the data tree, refused"},
        {"Processing machine file", "Nowhere.dat", "<Crop: load()> Loading processing machine data FAILED"},
        {"Production increase machine file", "Nowhere.dat",
         "<Crop: load()> Loading production machine data FAILED"},
        {"Resource reducing machine file", "Nowhere.dat",
         "<Crop: load()> Loading resource machine data FAILED"},
        {"Palette model", "missing.tvm", "<Crop: load()> Loading palette model \"missing.tvm\" FAILED"},
        {"Box model", "missing.tva", "<Crop: load()> Loading box model \"missing.tva\" FAILED"},
        {"Processed palette model", "gone.tvm", "<Crop: load()> Loading palette model \"gone.tvm\" FAILED"},
        {"Processed box model", "gone.tva", "<Crop: load()> Loading box model \"gone.tva\" FAILED"},
        {"Boar model", "missing.tva", "<Crop: load()> Loading boar model failed"},
        {"Boar box model", "missing.tvm", "<Crop: load()> Loading boar box model failed"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> entries = penEntries(PenLayout{});
        bool replaced = false;
        for (std::string& entry : entries) {
            // Finding the text at position 0 means the entry starts with it; the "=" keeps out
            // longer keys that begin with the same words.
            if (entry.rfind(std::string(c.key) + "=", 0) == 0) {
                entry = std::string(c.key) + "=" + c.value;
                replaced = true;
            }
        }
        // A key that matches nothing would leave the pen file whole, and the case would test
        // nothing.
        ASSERT_TRUE(replaced) << c.key;
        writePen(CropType::Currant, entries);
        // A new crop for each case, so nothing built by an earlier failed load carries over.
        auto crop = makeCrop(CropType::Currant);
        EXPECT_FALSE(loadCrop(*crop, sectionText(CropType::Currant))) << c.key;
        EXPECT_TRUE(contains(c.message)) << c.key << "\n" << mLog.text();
    }
}

TEST_F(CropLoadTest, AMissingOrEmptyPenFileFails)
{
    auto crop = makeCrop(CropType::Chicken);
    EXPECT_FALSE(loadCrop(*crop, sectionText(CropType::Chicken)));
    EXPECT_TRUE(contains("<Crop: load()> Loading \"Data\\Scripts\\Pens\\Chicken\\Pen Chicken.dat\" config "
                         "file FAILED"));

    // Now the file exists but holds no section, which is a different failure from a missing file
    // and has its own message.
    writeFile("Data/Scripts/Pens/Chicken/Pen Chicken.dat", "");
    auto empty = makeCrop(CropType::Chicken);
    EXPECT_FALSE(loadCrop(*empty, sectionText(CropType::Chicken)));
    EXPECT_TRUE(contains("<Crop: load()> Unable to get main section from config file"));
}

TEST_F(CropLoadTest, APenFileThatEndsEarlyFailsBeforeBuildingAnything)
{
    std::vector<std::string> whole = penEntries(PenLayout{});
    // 87 fixed entries plus three coordinates for each of the four path nodes, 99 in all.
    ASSERT_EQ(whole.size(), 87u + 3u * 4u);
    // The cuts sit around the node count at index 76: keeping 76 entries loses the count, 77 keeps
    // it but no node, and 88 lacks the last coordinate of the fourth node. The final case lacks
    // only the last entry.
    for (size_t keep : {size_t{0}, size_t{1}, size_t{12}, size_t{30}, size_t{76}, size_t{77}, size_t{88},
                        whole.size() - 1}) {
        std::vector<std::string> entries(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(keep));
        // One unrelated entry makes this a section that is too short, rather than one with nothing
        // in it.
        if (keep == 0)
            entries.push_back("Nothing=here");
        writePen(CropType::Tomato, entries);
        auto crop = makeCrop(CropType::Tomato);
        EXPECT_FALSE(loadCrop(*crop, sectionText(CropType::Tomato))) << keep;
        // A null mesh shows that the length is checked before the pen model is created.
        EXPECT_EQ(crop->mMesh, nullptr) << keep;
        EXPECT_TRUE(contains("of its")) << keep;
    }

    std::vector<std::string> negative = whole;
    // Length alone would not catch this: 87 + 3 * -2 = 81 entries needed, and the file has 99. The
    // count itself must be refused.
    negative[76] = "Boar path nodes=-2";
    writePen(CropType::Tomato, negative);
    auto crop = makeCrop(CropType::Tomato);
    EXPECT_FALSE(loadCrop(*crop, sectionText(CropType::Tomato)));
    EXPECT_TRUE(contains("key \"Boar path nodes\" value is incorrect"));
}
