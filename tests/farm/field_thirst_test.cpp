/*
 * Checks how a field's thirst builds up, kills seedlings and stops when nothing is left alive.
 * Each test starts from the same field of ten grown seedlings with its thirst and thirst timer at
 * zero, then sets timers and intervals by hand so that a few updates reach the moment of interest.
 * Field::update drives both phases: below 100 the thirst timer runs, and from 100 on the dying
 * timer takes over. The last two tests leave thirst aside and look at the choice of a random cell
 * and at pausing.
 */
#include "game/farm/crops/crop_catalogue.h"
#include "game/farm/field/field.h"
#include "tests/farm/field_files.h"

#include <gtest/gtest.h>

using farm_test::FieldLayout;
using farm_test::GridLayout;
using game::Field;
using game::SeedlingState;

namespace {

class FieldThirst : public farm_test::FieldWorld {
protected:
    // A tomato field of 2 x 5 cells, every cell planted and grown.
    void SetUp() override
    {
        FieldWorld::SetUp();
        FieldLayout layout;
        layout.grids[0].columns = 5;
        layout.perPurchase = 0;
        mField.mType = +game::CropType::Tomato;
        mField.mKind = +game::CropKind::Plant;
        ASSERT_TRUE(mField.load(mScene, mNode, writeField(layout), writeSeedlingFile())) << mLog.text();
        ASSERT_TRUE(mField.plantPlants());
        // Half a second of updates brings the planted seedlings to the living state, which the
        // count below confirms before a test relies on it.
        for (int i = 0; i < 5; ++i)
            mField.update(0.1f, 100);
        ASSERT_EQ(mField.countLivingSeedlings(), 10);
        // The updates above go through the same timers the tests measure, so thirst starts again
        // from zero here.
        mField.mThirstElapsed = 0;
        mField.mThirst = 0.0f;
    }

    // Counts only seedlings in the Alive state, so one that is dying but still holds its cell is
    // left out. The empty check comes first because only an occupied cell has its seedling looked
    // at.
    int alive() const
    {
        int count = 0;
        for (const auto& row : mField.mGrids[0]->mCells)
            for (const auto& cell : row)
                count += !cell.mEmpty && cell.mSeedling->getState() == SeedlingState::Alive ? 1 : 0;
        return count;
    }

    Field mField;
};

} // namespace

TEST_F(FieldThirst, ThirstRisesByTheLivingCountAtEachIntervalsEnd)
{
    mField.mThirstInterval = 2;
    mField.update(0.5f, 500);
    EXPECT_EQ(mField.mThirstElapsed, 500);
    mField.update(1.5f, 1500);
    EXPECT_EQ(mField.mThirstElapsed, 2000);
    EXPECT_EQ(mField.mThirst, 0.0f);
    // Reaching 2000 ms exactly did not raise the thirst; the next update does. Ten living
    // seedlings add 1.0, the timer returns to 0 and a new interval from 1 to 4 is drawn.
    mField.update(0.1f, 100);
    EXPECT_EQ(mField.mThirstElapsed, 0);
    EXPECT_FLOAT_EQ(mField.mThirst, 1.0f);
    EXPECT_GE(mField.mThirstInterval, 1);
    EXPECT_LT(mField.mThirstInterval, 5);
}

TEST_F(FieldThirst, ThirstGoesPastOneHundredAndThenSeedlingsDie)
{
    // One rise of 1.0 from ten seedlings gives 100.5, which shows that the value is not cut off at
    // 100.
    mField.mThirst = 99.5f;
    mField.mThirstInterval = 0;
    mField.update(0.016f, 16);
    EXPECT_FLOAT_EQ(mField.mThirst, 100.5f);

    mField.mDyingInterval = 1;
    mField.mDyingElapsed = 0;
    mField.mThirstElapsed = 0;
    mField.update(0.5f, 500);
    mField.update(0.5f, 500);
    EXPECT_EQ(mField.mDyingElapsed, 1000);
    EXPECT_EQ(alive(), 10);
    mField.update(0.016f, 16);
    EXPECT_EQ(alive(), 9) << "one seedling dies when 1000 ms have passed";
    EXPECT_EQ(mField.mDyingElapsed, 0);
    EXPECT_FLOAT_EQ(mField.mThirst, 100.5f) << "no thirst while dying";
    EXPECT_EQ(mField.mThirstElapsed, 0);
}

TEST_F(FieldThirst, DyingVictimThatIsNotAliveIsSpared)
{
    // A thirst of exactly 100 is already enough for the dying phase.
    mField.mThirst = 100.0f;
    mField.mDyingElapsed = 1000;
    for (auto& row : mField.mGrids[0]->mCells)
        for (auto& cell : row)
            cell.mSeedling->remove(game::RemoveCause::Boar); // all disappearing now
    mField.update(0.0f, 0);
    EXPECT_EQ(mField.mDyingElapsed, 0) << "the timer restarts anyway";
}

TEST_F(FieldThirst, DeadSeedlingsFreeTheirCellsAndStopTheThirst)
{
    for (auto& row : mField.mGrids[0]->mCells)
        for (auto& cell : row)
            cell.mSeedling->remove(game::RemoveCause::Thirst);
    for (int i = 0; i < 5; ++i)
        mField.update(0.1f, 100);
    EXPECT_EQ(mField.countLivingSeedlings(), 0);
    EXPECT_FALSE(mField.hasSeedlings());
    // With an interval of 0 the next update would raise the thirst if anything were alive.
    mField.mThirstElapsed = 0;
    mField.mThirstInterval = 0;
    mField.update(0.1f, 100);
    EXPECT_EQ(mField.mThirst, 0.0f);
}

TEST_F(FieldThirst, RandomLivingCellDrawsOnlyWhenThereIsAChoice)
{
    // One living cell: no draw at all.
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 5; ++c)
            mField.mGrids[0]->mCells[r][c].mEmpty = !(r == 1 && c == 3);
    // Seeding twice with the same number replays the sequence. If the call had drawn a number, the
    // rand() at the end would return the second value instead of the first.
    std::srand(9);
    int before = std::rand();
    std::srand(9);
    int grid, row, column;
    ASSERT_TRUE(mField.getRandomLivingCell(grid, row, column));
    EXPECT_EQ(row, 1);
    EXPECT_EQ(column, 3);
    EXPECT_EQ(std::rand(), before);
}

TEST_F(FieldThirst, PausedSeedlingsKeepTheirKeyFrames)
{
    CTVActor* actor = mField.mGrids[0]->mCells[0][0].mSeedling->getActor();
    advance(100.0f);
    mField.pause();
    float frame = actor->GetKeyFrame();
    advance(500.0f);
    EXPECT_EQ(actor->GetKeyFrame(), frame);
    mField.resume();
    advance(500.0f);
    EXPECT_GT(actor->GetKeyFrame(), frame);
}
