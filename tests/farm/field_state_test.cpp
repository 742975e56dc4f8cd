/*
 * Checks how a planted field is written as text and read back through the config parser. The
 * fixture loads a field from generated files, the tests change its members directly, and the saved
 * block is placed behind a crop's own entries before another field reads it. Reading goes strictly
 * forward by entry index, so the tests check the reported next index as well as the restored
 * values. A field has to be loaded before it is planted or given a state, because loading sets up
 * the grids the records refer to.
 */
#include "game/farm/crops/crop_catalogue.h"
#include "game/farm/field/field.h"
#include "tests/farm/field_files.h"
#include "tests/support/saved_block.h"

#include <gtest/gtest.h>

using farm_test::FieldLayout;
using game::Field;
using game::Product;
using zelc::file::TCfgFile;

namespace {

class FieldState : public farm_test::FieldWorld {
protected:
    // A failed ASSERT_TRUE in here ends only this helper; the calling test carries on with the
    // field as it is.
    void load(Field& field, game::CropType type)
    {
        // With three seedlings per purchase on the default 2 x 2 grid, one cell stays empty, so
        // the tests see both occupied and empty cells.
        FieldLayout layout;
        layout.perPurchase = 3;
        field.mType = +type;
        // The kind comes from the table at the type's own number, so the two members cannot
        // disagree.
        field.mKind = game::cropKinds[static_cast<size_t>(+type)];
        ASSERT_TRUE(field.load(mScene, mNode, writeField(layout), writeSeedlingFile())) << mLog.text();
    }

    // The crop's own entries come first in its section; the field's block starts at entry 5.
    static TCfgFile::Section cropSection(const std::string& block)
    {
        std::vector<TCfgFile::Section> sections;
        TCfgFile::parse("[Tomato]\nAvailable=yes\nCargo palettes available num=1\nHas processing machine=no\n"
                        "Has production increase machine=no\nHas resource reducing machine=no\n" +
                            block,
                        sections);
        // If the parser finds no section, at() throws and the test fails instead of reading past
        // an empty vector.
        return sections.at(0);
    }
};

} // namespace

// Compares the whole block character by character, so a change to the order, a key or a blank line
// shows up here. The numbers have exact binary fractions, which keeps their text short and
// predictable.
TEST_F(FieldState, WritesTimersSeedlingsAndLiveProducts)
{
    Field field;
    load(field, game::CropType::Tomato);
    ASSERT_TRUE(field.plantPlants());
    field.mThirstElapsed = 1500;
    field.mThirst = 12.25f;
    field.mThirstInterval = 3;
    field.mDyingElapsed = 40;
    Product product(14, 6, nullptr, 2, false);
    product.mPosition = {1.5f, 2.0f, -3.25f};
    product.mElapsed = 700;
    Product collected = product;
    collected.mGone = true;
    // The collected product stands first, so the expected count of 1 proves that it is skipped and
    // the one after it is still written.
    field.mProducts = {collected, product};

    std::string text = testing_support::savedBlock(field);
    std::string seedlings;
    // Planting fills row by row: three seedlings take (0,0), (0,1) and (1,0), and the empty cell
    // (1,1) gets no record.
    const char* cells[] = {"Line=0\nColumn=0\n", "Line=0\nColumn=1\n", "Line=1\nColumn=0\n"};
    for (const char* cell : cells) {
        seedlings += std::string("Grid=0\n") + cell + "Ripe value=0\nAnim id=0\n";
    }
    EXPECT_EQ(text, "Thirsty time elapsed=1500\nThirsty value=12.25\nThirsty speed=3\nDying time elapsed=40\n"
                    "\nSeedlings num=3\n" +
                        seedlings +
                        "\n\nProducts num=1\n"
                        "Type=14\nCell num=2\nPosition 3d x=1.5\nPosition 3d y=2\nPosition 3d z=-3.25\n"
                        "Lifetime=6\nLifetime elapsed=700\n\n");
}

TEST_F(FieldState, SaveAndLoadRestoreSeedlingsAndProducts)
{
    Field field;
    load(field, game::CropType::Sheep);
    ASSERT_TRUE(field.plantAnimals());
    for (int i = 0; i < 5; ++i)
        field.update(0.1f, 100);
    for (int i = 0; i < 7; ++i)
        field.update(0.1f, 100);
    // Set after the updates, so that they cannot change the value compared further down.
    field.mThirst = 33.5f;
    Product product(12, 4, nullptr, 1, false);
    product.mPosition = {4.0f, 0.5f, 6.0f};
    product.mElapsed = 1200;
    field.mProducts.push_back(product);

    std::string block = testing_support::savedBlock(field);
    TCfgFile::Section section = cropSection(block);

    // A second field with the same layout takes the state, so nothing can match merely because it
    // was left over from the first one.
    Field restored;
    load(restored, game::CropType::Sheep);
    int next = -1;
    EXPECT_TRUE(restored.loadState(5, section, next));
    // The index handed back is one past the last entry read, here the end of the section.
    EXPECT_EQ(next, static_cast<int>(section.mEntries.size()));
    EXPECT_EQ(restored.mThirst, 33.5f);
    EXPECT_EQ(restored.countLivingSeedlings(), 3);
    for (size_t r = 0; r < 2; ++r) {
        for (size_t c = 0; c < 2; ++c) {
            const Field::Cell& before = field.mGrids[0]->mCells[r][c];
            const Field::Cell& after = restored.mGrids[0]->mCells[r][c];
            EXPECT_EQ(before.mEmpty, after.mEmpty) << r << c;
            if (!after.mEmpty) {
                EXPECT_EQ(after.mSeedling->getRipeValue(), before.mSeedling->getRipeValue());
                EXPECT_EQ(after.mSeedling->getState(), game::SeedlingState::Appearing)
                    << "they grow in again";
            }
        }
    }
    ASSERT_EQ(restored.mProducts.size(), 1u);
    const Product& back = restored.mProducts[0];
    EXPECT_EQ(back.mType, 12);
    EXPECT_EQ(back.mCellNumber, 1);
    EXPECT_EQ(back.mPosition, glm::vec3(4.0f, 0.5f, 6.0f));
    EXPECT_EQ(back.mLifetime, 4);
    EXPECT_EQ(back.mElapsed, 1200);
    // The product was built with a null sprite and the block names no texture, so the restored one
    // has to take it from the prototype.
    EXPECT_EQ(back.mSprite.mTexture, restored.mPrototype->getProductSprite()->mTexture);
    EXPECT_EQ(back.mSprite.mFadeDirection, 0);
}

// Three seedlings are planted and one is removed. The save follows the fifth update directly, and
// the block must count only the two that are left.
TEST_F(FieldState, SeedlingThatWentDuringTheLastUpdateIsNotWritten)
{
    Field field;
    load(field, game::CropType::Tomato);
    ASSERT_TRUE(field.plantPlants());
    field.mGrids[0]->mCells[0][0].mSeedling->remove(game::RemoveCause::Thirst);
    for (int i = 0; i < 5; ++i)
        field.update(0.1f, 100);
    std::string text = testing_support::savedBlock(field);
    EXPECT_NE(text.find("Seedlings num=2\n"), std::string::npos) << text;
}

TEST_F(FieldState, SectionEndingInsideTheBlockStopsAtItsEnd)
{
    Field field;
    load(field, game::CropType::Tomato);
    ASSERT_TRUE(field.plantPlants());
    Product product(14, 6, nullptr, 2, false);
    // Two products make the last cut fall inside the second record, after a complete first one.
    field.mProducts = {product, product};
    std::string block = testing_support::savedBlock(field);

    // rfind cuts at the last occurrence of each key: after the first timer, inside the third
    // seedling, before the product count, and one entry short of the end. The first cut leaves 5
    // crop entries and 1 timer, so next must be 6.
    for (const char* cut : {"Thirsty value", "Ripe value", "Products num", "Lifetime elapsed"}) {
        TCfgFile::Section section = cropSection(block.substr(0, block.rfind(cut)));
        Field restored;
        load(restored, game::CropType::Tomato);
        int next = -1;
        EXPECT_FALSE(restored.loadState(5, section, next)) << cut;
        EXPECT_EQ(next, static_cast<int>(section.mEntries.size())) << cut;
    }
}

TEST_F(FieldState, RecordsNamingNoCellArePassedOver)
{
    Field field;
    load(field, game::CropType::Tomato);
    // The layout has a single grid, number 0, so the record for grid 7 has no cell. Its five
    // entries must still be consumed, or the following record would be read from the wrong place.
    TCfgFile::Section section = cropSection("Thirsty time elapsed=0\nThirsty value=0\nThirsty speed=1\n"
                                            "Dying time elapsed=0\nSeedlings num=2\n"
                                            "Grid=7\nLine=0\nColumn=0\nRipe value=0\nAnim id=0\n"
                                            "Grid=0\nLine=1\nColumn=1\nRipe value=3\nAnim id=0\n"
                                            "Products num=0\n");
    int next = -1;
    EXPECT_TRUE(field.loadState(5, section, next));
    EXPECT_EQ(next, static_cast<int>(section.mEntries.size()));
    EXPECT_FALSE(field.mGrids[0]->mCells[1][1].mEmpty);
    // Nothing was planted before the load, so of four empty cells only (1,1) is taken.
    EXPECT_EQ(field.mGrids[0]->mEmptyCount, 3);
}
