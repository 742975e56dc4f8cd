/*
 * Checks that a magazine's palettes and boxes survive being written as text and read back, and
 * that filled boxes are counted correctly. The fixture creates one palette mesh and one box actor,
 * which build() hands to each magazine before it is used. Saved text goes through the config
 * parser into a section, and load() returns the index after its last entry, or -1 when the section
 * ends too early.
 */
#include "game/farm/products/magazine.h"
#include "tests/farm/farm_world.h"
#include "tests/support/saved_block.h"

#include <gtest/gtest.h>

using game::Magazine;
using game::Product;
using zelc::file::TCfgFile;

namespace {

class MagazineTest : public farm_test::FarmWorld {
protected:
    // The base set-up has to run first, since it provides the scene that creates the models. A
    // failed assertion here keeps the test body from running.
    void SetUp() override
    {
        FarmWorld::SetUp();
        mPaletteMesh = mScene->CreateMesh(nullptr);
        ASSERT_TRUE(mPaletteMesh->LoadTVM(writeModel("palette.tvm", {2.0f, 0.5f, 2.0f, 0.0f})));
        mBoxActor = mScene->CreateActor(nullptr);
        ASSERT_TRUE(mBoxActor->LoadTVA(writeModel("box.tva", {1.0f, 1.0f, 1.0f, 1.0f})));
    }

    // Raw and processed palettes share the one mesh.
    void build(Magazine& magazine)
    {
        magazine.setBoxModels(mBoxActor);
        magazine.setPaletteModels(mPaletteMesh);
        magazine.setProcessedPaletteModel(mPaletteMesh);
    }

    // The crop's own entry takes index 0, so the magazine's block starts at 1, the index the tests
    // pass to load(). An empty block still gives a section with that one entry.
    static TCfgFile::Section sectionOf(const std::string& block)
    {
        std::vector<TCfgFile::Section> sections;
        TCfgFile::parse("[Apple]\nAvailable=yes\n" + block + "\n", sections);
        return sections.empty() ? TCfgFile::Section{} : sections[0];
    }

    CTVMesh* mPaletteMesh = nullptr;
    CTVActor* mBoxActor = nullptr;
};

// An available palette is followed by its four boxes, an unavailable one is a single entry. A
// filled box has three entries and an empty one two, as it has no product type: 1 + 3 + 3 * 2 + 3
// = 13 in all.
const char* const savedFirstPalette = "Available=yes\n"
                                      "Is box empty=no\nProduct type=4\nIs box available=yes\n"
                                      "Is box empty=yes\nIs box available=yes\n"
                                      "Is box empty=yes\nIs box available=yes\n"
                                      "Is box empty=yes\nIs box available=yes\n"
                                      "Available=no\nAvailable=no\nAvailable=no\n";

} // namespace

TEST_F(MagazineTest, SavesAvailablePalettesBoxByBox)
{
    Magazine magazine;
    build(magazine);
    magazine.mPalettes[0].setAvailable(true);
    ASSERT_TRUE(magazine.mPalettes[0].putProduct(Product(4)));

    std::string text = "before\n";
    text += testing_support::savedBlock(magazine);
    EXPECT_EQ(text, std::string("before\n") + savedFirstPalette);
}

TEST_F(MagazineTest, LoadsTheSavedBoxesBack)
{
    Magazine magazine;
    build(magazine);
    // Needed for the second save below: loading does not switch palettes on, and an unavailable
    // palette would be written without its boxes.
    magazine.mPalettes[0].setAvailable(true);
    TCfgFile::Section section = sectionOf(savedFirstPalette);

    EXPECT_EQ(magazine.load(section, 1), static_cast<int>(section.mEntries.size()));
    EXPECT_FALSE(magazine.mPalettes[0].mBoxes[0].mEmpty);
    EXPECT_EQ(magazine.mPalettes[0].mBoxes[0].mProduct.mType, 4);
    EXPECT_TRUE(magazine.mPalettes[0].mBoxes[1].mEmpty);
    EXPECT_EQ(magazine.countFilledBoxes(), 1);
    // Loading leaves the palettes' availability to the crop.
    EXPECT_FALSE(magazine.mPalettes[1].mAvailable);

    std::string again = testing_support::savedBlock(magazine);
    EXPECT_EQ(again, savedFirstPalette);
}

// The boxes are all empty and differ only in the shown flag, so the flag must be read for each box
// separately and not derived from its content.
TEST_F(MagazineTest, RestoresEachBoxShownFlag)
{
    Magazine magazine;
    build(magazine);
    std::string block = "Available=yes\n";
    for (const char* shown : {"yes", "no", "no", "yes"})
        block += std::string("Is box empty=yes\nIs box available=") + shown + "\n";
    block += "Available=no\nAvailable=no\nAvailable=no\n";
    TCfgFile::Section section = sectionOf(block);

    ASSERT_EQ(magazine.load(section, 1), static_cast<int>(section.mEntries.size()));
    const bool expected[] = {true, false, false, true};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(magazine.mPalettes[0].mBoxes[i].mAvailable, expected[i]) << i;
}

TEST_F(MagazineTest, SectionEndingInsideTheBlockFailsTheLoad)
{
    std::string full = savedFirstPalette;
    // The cuts leave no block at all, a palette with one of its four boxes, and a block lacking
    // just its last entry. Even that single missing entry must give -1.
    for (size_t cut : {size_t{0}, full.find("Is box empty=yes"), full.rfind("Available=no")}) {
        Magazine magazine;
        build(magazine);
        TCfgFile::Section section = sectionOf(full.substr(0, cut));
        EXPECT_EQ(magazine.load(section, 1), -1) << cut;
    }
}

// No palette is made available here. The two products in raw palettes count, the third lies in the
// processed palette and does not.
TEST_F(MagazineTest, CountsFilledRawBoxesWhateverTheirAvailability)
{
    Magazine magazine;
    build(magazine);
    magazine.mPalettes[2].mBoxes[3].putProduct(Product(0));
    magazine.mPalettes[1].mBoxes[0].putProduct(Product(0));
    magazine.mProcessedPalette.mBoxes[0].putProduct(Product(1));
    EXPECT_EQ(magazine.countFilledBoxes(), 2);
}
