/*
 * Checks how a field is built from its data files and how purchases fill its cells: grid
 * positions, planting order, the draw of a random empty cell and the production range. The
 * fixture's load writes both files from a FieldLayout and hands them to the field, and planted
 * lists the filled cells as strings that a test can compare. The parameterized test near the end
 * spoils the field file in one way per case and looks for the matching log message.
 */
#include "game/farm/crops/crop_catalogue.h"
#include "game/farm/field/field.h"
#include "game/farm/support/engine_values.h"
#include "tests/farm/field_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>

using farm_test::FieldLayout;
using farm_test::GridLayout;
using game::Field;

namespace {

class FieldPlanting : public farm_test::FieldWorld {
protected:
    bool load(Field& field, game::CropType type, const FieldLayout& layout)
    {
        // The kind is looked up by the type's number, so a test names only the crop type and the
        // two cannot disagree.
        field.mType = +type;
        field.mKind = game::cropKinds[static_cast<size_t>(+type)];
        // C++ does not fix the order in which the two writers run. That does no harm, as they
        // write different files.
        return field.load(mScene, mNode, writeField(layout), writeSeedlingFile());
    }

    // The cells planted so far, as "grid:row:column" in grid, row and column order.
    static std::vector<std::string> planted(const Field& field)
    {
        std::vector<std::string> cells;
        for (size_t g = 0; g < field.mGrids.size(); ++g)
            for (int r = 0; r < field.mGrids[g]->mRows; ++r)
                for (int c = 0; c < field.mGrids[g]->mColumns; ++c)
                    if (!field.mGrids[g]->mCells[r][c].mEmpty)
                        cells.push_back(std::to_string(g) + ":" + std::to_string(r) + ":" +
                                        std::to_string(c));
        return cells;
    }

    // Two grids of 2 x 2, eight cells in all. The purchase counts in the tests below rest on that
    // number.
    static FieldLayout twoGrids(int perPurchase)
    {
        FieldLayout layout;
        layout.perPurchase = perPurchase;
        layout.grids = {GridLayout{}, GridLayout{}};
        return layout;
    }
};

} // namespace

TEST_F(FieldPlanting, LoadBuildsTheGridsFromTheFieldFile)
{
    Field field;
    FieldLayout layout = twoGrids(3);
    // The second grid gets another shape than the first, 1 x 3, so mixing up grids, or rows with
    // columns, would show.
    layout.grids[1].rows = 1;
    layout.grids[1].columns = 3;
    // 0.25 has an exact float value, so it can go through the text and still compare equal.
    layout.thirstSpeed = 0.25f;
    ASSERT_TRUE(load(field, game::CropType::Tomato, layout)) << mLog.text();
    ASSERT_EQ(field.mGrids.size(), 2u);
    EXPECT_EQ(field.mGrids[1]->mRows, 1);
    EXPECT_EQ(field.mGrids[1]->mColumns, 3);
    EXPECT_EQ(field.mGrids[1]->mEmptyCount, 3);
    EXPECT_EQ(field.mModels.size(), 1u);
    // The count is one more than the three ranges in the file.
    EXPECT_EQ(field.mModels[0]->GetAnimationCount(), 4);
    EXPECT_EQ(field.mPerPurchase, 3);
    EXPECT_EQ(field.mProductionMin, 2);
    EXPECT_EQ(field.mProductionMax, 4);
    EXPECT_EQ(field.mSpeedBase, 10);
    EXPECT_EQ(field.mThirstSpeed, 0.25f);
    EXPECT_EQ(field.mSeedlingPrice, 13);
    EXPECT_EQ(field.mFeedPrice, 11);
    const Field::Cell& cell = field.mGrids[0]->mCells[1][1];
    ASSERT_NE(cell.mSeedling, nullptr);
    ASSERT_NE(cell.mSeedling->getActor(), nullptr);
    // The cell's actor is an object of its own with the same animations as the loaded model, while
    // the product sprite is the prototype's, shared by pointer.
    EXPECT_NE(cell.mSeedling->getActor(), field.mModels[0]);
    EXPECT_EQ(cell.mSeedling->getActor()->GetAnimationCount(), 4);
    EXPECT_EQ(cell.mSeedling->getProductSprite(), field.mPrototype->getProductSprite());
}

TEST_F(FieldPlanting, FirstCellLiesOneSpacingBeforeTheOriginInBothOrientations)
{
    for (const char* alongX : {"yes", "no"}) {
        Field field;
        FieldLayout layout;
        layout.grids[0].alongX = alongX;
        ASSERT_TRUE(load(field, game::CropType::Tomato, layout)) << mLog.text();
        // The origin (10, 0, 10) less the spacing (2, 0, 3) gives (8, 0, 7). The direction of the
        // rows must not change this first cell.
        glm::vec3 first = field.mGrids[0]->mCells[0][0].mPosition;
        EXPECT_EQ(first, glm::vec3(8.0f, 0.0f, 7.0f)) << alongX;
    }
}

TEST_F(FieldPlanting, ColumnOffsetShiftsEachFurtherCellAcrossTheRows)
{
    Field field;
    field.mKind = +game::CropKind::Plant;
    field.mType = +game::CropType::Tomato;
    // With the origin at zero, cell (0, 0) lies at (-2, 0, -3). For cell (1, 2) with rows along x,
    // x is -2 + 2 + 2 x 0.5 = 1 and z is -3 + 2 x 3 = 3.
    field.addGrid(2, 3, {0.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 3.0f}, {0.5f, 0.0f, 0.25f}, true);
    // The same cell with rows along z: x is -2 + 2 x 2 = 2 and z is -3 + 3 + 2 x 0.25 = 0.5.
    field.addGrid(2, 3, {0.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 3.0f}, {0.5f, 0.0f, 0.25f}, false);
    // Rows along x: row r steps x, column c steps z and shifts x by c x offset.x.
    EXPECT_EQ(field.mGrids[0]->mCells[1][2].mPosition, glm::vec3(0.0f + 1.0f, 0.0f, 3.0f));
    // Otherwise column c steps x, row r steps z and column c shifts z by c x offset.z.
    EXPECT_EQ(field.mGrids[1]->mCells[1][2].mPosition, glm::vec3(2.0f, 0.0f, 0.5f));
}

TEST_F(FieldPlanting, PlantsFillCellsInGridRowColumnOrder)
{
    Field field;
    ASSERT_TRUE(load(field, game::CropType::Tomato, twoGrids(3)));
    EXPECT_TRUE(field.plantPlants());
    EXPECT_EQ(planted(field), (std::vector<std::string>{"0:0:0", "0:0:1", "0:1:0"}));
    EXPECT_TRUE(field.plantPlants());
    EXPECT_EQ(planted(field),
              (std::vector<std::string>{"0:0:0", "0:0:1", "0:1:0", "0:1:1", "1:0:0", "1:0:1"}));
    // Six of the eight cells are taken, so this purchase of three finds room for two and still
    // returns true. Only a purchase that plants nothing returns false.
    EXPECT_TRUE(field.plantPlants());
    EXPECT_EQ(planted(field).size(), 8u) << "more than the free cells plants every free cell";
    EXPECT_FALSE(field.plantPlants()) << "a full field plants nothing";
}

TEST_F(FieldPlanting, PurchaseCountsBeforeTheNextUpdate)
{
    for (game::CropType type : {game::CropType::Tomato, game::CropType::Sheep}) {
        Field field;
        ASSERT_TRUE(load(field, type, twoGrids(3)));
        ASSERT_FALSE(field.hasSeedlings());
        // Plants and animals are bought through separate methods, so the loop covers both.
        ASSERT_TRUE(type == game::CropType::Tomato ? field.plantPlants() : field.plantAnimals());
        // The play screen's lose test reads this before the field's next update.
        EXPECT_TRUE(field.hasSeedlings());
        EXPECT_EQ(field.countLivingSeedlings(), 3);
    }
}

TEST_F(FieldPlanting, PlantedSeedlingGetsItsCellNumberAndPlace)
{
    Field field;
    FieldLayout layout;
    layout.perPurchase = 4;
    ASSERT_TRUE(load(field, game::CropType::Tomato, layout));
    ASSERT_TRUE(field.plantPlants());
    const auto& cells = field.mGrids[0]->mCells;
    // The three numbers fit (row + 1) x (column + 1): 1 x 2, 2 x 1 and 2 x 2. Two cells share the
    // number 2, so a cell number alone does not identify a cell.
    EXPECT_EQ(cells[0][1].mSeedling->mCellNumber, 2);
    EXPECT_EQ(cells[1][0].mSeedling->mCellNumber, 2);
    EXPECT_EQ(cells[1][1].mSeedling->mCellNumber, 4);
    // Centred in its cell; a tomato is not turned.
    glm::vec3 position = game::actorPosition(cells[0][0].mSeedling->getActor());
    // The cell's corner (8, 0, 7) plus half the spacing, (1, 0, 1.5).
    EXPECT_EQ(position, glm::vec3(9.0f, 0.0f, 8.5f));
    EXPECT_EQ(game::actorRotation(cells[0][0].mSeedling->getActor()).y, 0.0f);
    // Period 1 / (p / speed base) for p in [2, 4), lifetime p x 0.5.
    float period = cells[0][0].mSeedling->getPeriod();
    // p is 2 or 3, for a period of 5 or about 3.33. The second is written as the same divisions,
    // so that the floats can match exactly.
    EXPECT_TRUE(period == 5.0f || period == 1.0f / (3.0f / 10.0f)) << period;
    EXPECT_EQ(cells[0][0].mSeedling->mProductLifetime, 1);
}

TEST_F(FieldPlanting, FishFillThePondInOrder)
{
    Field field;
    // Fish are bought through plantAnimals, yet they are expected in grid, row and column order.
    // Five of the eight cells fill first, the next purchase takes the last three, and the one
    // after that finds none.
    ASSERT_TRUE(load(field, game::CropType::Fish, twoGrids(5)));
    EXPECT_TRUE(field.plantAnimals());
    EXPECT_EQ(planted(field), (std::vector<std::string>{"0:0:0", "0:0:1", "0:1:0", "0:1:1", "1:0:0"}));
    EXPECT_TRUE(field.plantAnimals());
    EXPECT_FALSE(field.plantAnimals());
}

TEST_F(FieldPlanting, AnimalPurchaseStopsWhenNoCellIsLeft)
{
    Field field;
    ASSERT_TRUE(load(field, game::CropType::Sheep, twoGrids(7)));
    ASSERT_TRUE(field.plantAnimals());
    ASSERT_EQ(planted(field).size(), 7u);
    // One cell is left, so a purchase of three plants one animal and still counts as a success.
    field.mPerPurchase = 3;
    EXPECT_TRUE(field.plantAnimals());
    EXPECT_EQ(planted(field).size(), 8u);
    EXPECT_FALSE(field.plantAnimals());

    Field none;
    FieldLayout layout;
    // Every cell is free here, but a purchase of zero animals plants nothing and so returns false.
    layout.perPurchase = 0;
    ASSERT_TRUE(load(none, game::CropType::Sheep, layout));
    EXPECT_FALSE(none.plantAnimals());
}

TEST_F(FieldPlanting, RandomEmptyCellDrawsTheGridThenTheCell)
{
    Field field;
    FieldLayout layout = twoGrids(1);
    layout.grids.push_back(GridLayout{});
    ASSERT_TRUE(load(field, game::CropType::Tomato, layout));
    // Grid 1 full; grids 0 and 2 have 3 and 4 empty cells.
    for (auto& row : field.mGrids[1]->mCells)
        for (auto& cell : row)
            cell.mEmpty = false;
    field.mGrids[0]->mCells[0][1].mEmpty = false;

    for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
        // The test makes the two draws itself, then sets the same seed again so that the field
        // gets the same numbers. The first draw chooses among the two grids that have an empty
        // cell, not among all three; the second chooses one of that grid's empty cells.
        std::srand(seed);
        int expectedGrid = std::rand() % 2 == 0 ? 0 : 2;
        int k = std::rand() % (expectedGrid == 0 ? 3 : 4);
        std::srand(seed);
        int grid, row, column;
        field.getRandomEmptyCell(grid, row, column);
        EXPECT_EQ(grid, expectedGrid) << seed;
        // Turns the cell back into its place among the empty ones. In grid 0 the empty cells have
        // the indexes 0, 2 and 3, so cell (1, 0) has index 2 and becomes 1 after the taken cell is
        // left out.
        int index = row * 2 + column;
        if (expectedGrid == 0 && index >= 1)
            --index; // cell (0, 1) is taken
        EXPECT_EQ(index, k) << seed;
        EXPECT_TRUE(field.mGrids[grid]->mCells[row][column].mEmpty);
    }
}

TEST_F(FieldPlanting, NoEmptyCellGivesMinusOnes)
{
    Field field;
    FieldLayout layout;
    // For plants a purchase of zero fills every free cell, and the test needs that full field.
    // plantAnimals with the same value plants nothing.
    layout.perPurchase = 0;
    ASSERT_TRUE(load(field, game::CropType::Tomato, layout));
    ASSERT_TRUE(field.plantPlants());
    // Starting from 0 shows that the -1 values are really written by the call.
    int grid = 0, row = 0, column = 0;
    field.getRandomEmptyCell(grid, row, column);
    EXPECT_EQ(grid, -1);
    EXPECT_EQ(row, -1);
    EXPECT_EQ(column, -1);
}

TEST_F(FieldPlanting, NewProductionRangeGivesEveryLivingSeedlingANewPeriod)
{
    Field plants;
    ASSERT_TRUE(load(plants, game::CropType::Tomato, twoGrids(3)));
    ASSERT_TRUE(plants.plantPlants());
    plants.setProductionRange(8, 13);
    EXPECT_EQ(plants.mProductionMin, 8);
    EXPECT_EQ(plants.mProductionMax, 13);
    for (const std::string& cell : planted(plants)) {
        // The string is "grid:row:column" with single digits, so characters 2 and 4 are the row
        // and the column. Grid 0 can be fixed because the three plants all fit into its four
        // cells.
        const Field::Cell& planted = plants.mGrids[0]->mCells[cell[2] - '0'][cell[4] - '0'];
        // Period 1 / (p / 10) for p in [8, 13); the period value is the speed base.
        float p = 10.0f / planted.mSeedling->getPeriod();
        EXPECT_NEAR(p, std::round(p), 1e-4) << cell;
        EXPECT_GE(std::round(p), 8.0f) << cell;
        EXPECT_LT(std::round(p), 13.0f) << cell;
        EXPECT_EQ(planted.mSeedling->mPeriodValue, 10);
    }
    // An unplanted cell already has a seedling object, whose period stays 0.
    EXPECT_EQ(plants.mGrids[1]->mCells[0][0].mSeedling->getPeriod(), 0.0f) << "empty cells are left alone";

    Field animals;
    ASSERT_TRUE(load(animals, game::CropType::Cow, twoGrids(8)));
    ASSERT_TRUE(animals.plantAnimals());
    // The upper bound is not drawn, so p can only be 5. A cow's period is p itself, where a
    // plant's would be 1 / (5 / 10) = 2. All eight cells are planted, so the loop need not check
    // mEmpty.
    animals.setProductionRange(5, 6);
    for (const auto& grid : animals.mGrids)
        for (const auto& row : grid->mCells)
            for (const auto& cell : row)
                EXPECT_EQ(cell.mSeedling->getPeriod(), 5.0f);
}

namespace {

struct BadFieldCase {
    const char* name;
    // Either edits the text in place, or changes the layout and clears the text to have it built
    // anew.
    std::function<void(FieldLayout&, std::string&)> spoil;
    const char* message; // empty when the load succeeds
};

// GoogleTest finds this by the argument's type and prints the case name instead of the object's
// bytes.
void PrintTo(const BadFieldCase& c, std::ostream* out)
{
    *out << c.name;
}

class FieldFileErrors : public FieldPlanting, public testing::WithParamInterface<BadFieldCase> {};

} // namespace

TEST_P(FieldFileErrors, LogsAndFails)
{
    const BadFieldCase& c = GetParam();
    FieldLayout layout;
    std::string model = writeModel("seedling.tva", {0.5f, 1.0f, 0.5f, 1.0f});
    std::string text = farm_test::fieldFileText(layout, model);
    c.spoil(layout, text);
    // An empty text means that the case changed the layout instead, so the file is built again
    // from it.
    if (text.empty())
        text = farm_test::fieldFileText(layout, model);
    Field field;
    field.mType = +game::CropType::Tomato;
    field.mKind = +game::CropKind::Plant;
    bool loaded = field.load(mScene, mNode, writeWideFile("Field.dat", text), writeSeedlingFile());
    // A wrong model flag is logged but does not stop the load, so that case expects both a message
    // and success.
    EXPECT_EQ(loaded, std::string(c.message).empty() || std::string(c.name) == "ModelFlagWrittenYes");
    if (*c.message) {
        EXPECT_NE(mLog.text().find(c.message), std::string::npos) << mLog.text();
    }
}

// The replace lengths equal those of the words searched for. If such a word no longer occurred in
// the text, replace would throw, so a case cannot quietly test an unspoiled file.
INSTANTIATE_TEST_SUITE_P(
    Fields, FieldFileErrors,
    testing::Values(
        BadFieldCase{"NoModels",
                     [](FieldLayout&, std::string& t) { t.replace(t.find("Models=1"), 8, "Models=0"); },
                     "<Field: load()> Number of seedling models = 0"},
        BadFieldCase{"NoGrids",
                     [](FieldLayout&, std::string& t) { t.replace(t.find("Grids=1"), 7, "Grids=0"); },
                     "<Field: load()> Seedling grids = 0"},
        BadFieldCase{"GridFlagWrittenYes",
                     [](FieldLayout& s, std::string& t) {
                         // The capital letter makes the value invalid. Keys count from 0: Models
                         // to Grids take 0 to 12, Rows is 13, Columns 14 and "Along x" 15.
                         s.grids[0].alongX = "Yes";
                         t.clear();
                     },
                     "<Field: load()> Invalid value at key 15"},
        BadFieldCase{"ModelFlagWrittenYes",
                     [](FieldLayout& s, std::string& t) {
                         // Blending is key 2, after Models and Model.
                         s.modelFlags[0] = "Yes";
                         t.clear();
                     },
                     "<Field: load()> Invalid value in 2 key"},
        BadFieldCase{
            "MissingModel",
            [](FieldLayout&, std::string& t) { t.replace(t.find("seedling.tva"), 12, "nothing.tva"); },
            "<Field: load()> Loading model \""},
        BadFieldCase{"EndsBeforeTheParameters",
                     [](FieldLayout&, std::string& t) { t = t.substr(0, t.find("Per purchase")); },
                     "<Field: load()> Config file \""},
        BadFieldCase{"EndsInsideTheRanges",
                     [](FieldLayout&, std::string& t) { t = t.substr(0, t.find("S=10")); },
                     "<Field: load()> Config file \""},
        BadFieldCase{"NoSection", [](FieldLayout&, std::string& t) { t = "no section here\n"; },
                     "<Field: load()> Unable to get section 0 from config file"}),
    [](const testing::TestParamInfo<BadFieldCase>& info) { return info.param.name; });

TEST_F(FieldPlanting, MissingFilesAreNamedInTheLog)
{
    Field field;
    field.mType = +game::CropType::Tomato;
    field.mKind = +game::CropKind::Plant;
    EXPECT_FALSE(field.load(mScene, mNode, L"/nowhere/Field.dat", writeSeedlingFile()));
    EXPECT_NE(mLog.text().find("<Field: load()> Loading config file \"/nowhere/Field.dat\" FAILED"),
              std::string::npos);

    Field other;
    other.mType = +game::CropType::Tomato;
    other.mKind = +game::CropKind::Plant;
    // This field file exists but holds none of a field's entries, and the failure of the seedling
    // data must be logged all the same.
    EXPECT_FALSE(other.load(mScene, mNode, writeWideFile("Field.dat", "[F]\nx=1\n"), L"/nowhere/Seed.dat"));
    EXPECT_NE(mLog.text().find("<Seedling: load()> Loading config file\"/nowhere/Seed.dat\" FAILED"),
              std::string::npos);
    EXPECT_NE(mLog.text().find("<Field: load()> Loading seedling data FAILED"), std::string::npos);
}
