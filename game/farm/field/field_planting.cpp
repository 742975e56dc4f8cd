// Field: planting a purchase, placing a seedling into its cell, and picking cells at random.
#include "game/farm/field/field.h"

#include "game/farm/crops/crop_catalogue.h"
#include "game/farm/saved/whole_number.h"
#include "game/farm/support/random_range.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace game {

// Returns null for any index out of range, including the -1 that getRandomEmptyCell gives for a
// full field. plantAnimals relies on this to stop.
Field::Cell* Field::cellAt(int grid, int row, int column)
{
    if (grid < 0 || static_cast<size_t>(grid) >= mGrids.size())
        return nullptr;
    Grid& g = *mGrids[static_cast<size_t>(grid)];
    if (row < 0 || row >= g.mRows || column < 0 || column >= g.mColumns)
        return nullptr;
    return &g.mCells[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

// Fills empty cells in order of grid, row and column. Running out of room still counts as a
// purchase: with mPerPurchase at 5 and three empty cells, three are planted and the result is
// true.
bool Field::plantPlants()
{
    if (mGrids.empty())
        return false;
    int planted = 0;
    for (size_t g = 0; g < mGrids.size(); ++g) {
        Grid& grid = *mGrids[g];
        for (int r = 0; r < grid.mRows; ++r) {
            for (int c = 0; c < grid.mColumns; ++c) {
                Cell& cell = grid.mCells[r][c];
                // The cell's own flag is tested, because mEmptyCount is not brought up to date
                // until the planting ends.
                if (!cell.mEmpty || !cell.mSeedling)
                    continue;
                placePlant(static_cast<int>(g), r, c);
                // A count of 0 or less never stops before every empty cell is planted.
                if (++planted == mPerPurchase) {
                    countEmptyCells();
                    return true;
                }
            }
        }
    }
    countEmptyCells();
    return planted > 0;
}

// Unlike plantPlants, a purchase count of 0 or less plants nothing. The loop ends at the first
// animal that finds no cell, and those already placed stay.
bool Field::plantAnimals()
{
    if (mGrids.empty() || mPerPurchase <= 0)
        return false;
    int planted = 0;
    for (int n = 0; n < mPerPurchase; ++n) {
        int grid = -1;
        int row = -1;
        int column = -1;
        if (mType == +CropType::Fish) {
            // Fish fill their pond in order.
            for (size_t g = 0; g < mGrids.size() && grid < 0; ++g) {
                const Grid& candidate = *mGrids[g];
                // The break below leaves only the column loop; the tests on grid end the two outer
                // loops once a cell is found.
                for (int r = 0; r < candidate.mRows && grid < 0; ++r) {
                    for (int c = 0; c < candidate.mColumns; ++c) {
                        if (candidate.mCells[r][c].mEmpty) {
                            grid = static_cast<int>(g);
                            row = r;
                            column = c;
                            break;
                        }
                    }
                }
            }
        } else {
            getRandomEmptyCell(grid, row, column);
        }
        Cell* cell = cellAt(grid, row, column);
        if (!cell || !cell->mSeedling)
            break;
        placeAnimal(grid, row, column);
        ++planted;
    }
    // Recounted once after the loop, which works because the searches above read the cells' flags
    // and not the counts.
    countEmptyCells();
    return planted > 0;
}

void Field::countEmptyCells()
{
    // A purchase counts at once: the play screen's lose test reads the count before the next
    // update would recount it, and would end the level the player just paid to go on with.
    for (std::unique_ptr<Grid>& grid : mGrids) {
        grid->mEmptyCount = 0;
        for (const std::vector<Cell>& row : grid->mCells) {
            for (const Cell& cell : row)
                grid->mEmptyCount += cell.mEmpty ? 1 : 0;
        }
    }
}

// Draws a grid first and then a cell inside it, so the odds depend on the grid. If one grid has 1
// empty cell and another has 9, the single cell is picked about half the time and each of the nine
// about once in 18.
void Field::getRandomEmptyCell(int& grid, int& row, int& column) const
{
    grid = row = column = -1;
    std::vector<size_t> candidates;
    for (size_t g = 0; g < mGrids.size(); ++g) {
        const Grid& candidate = *mGrids[g];
        bool hasEmpty = false;
        for (int r = 0; r < candidate.mRows && !hasEmpty; ++r)
            for (int c = 0; c < candidate.mColumns && !hasEmpty; ++c)
                hasEmpty = candidate.mCells[r][c].mEmpty;
        if (hasEmpty)
            candidates.push_back(g);
    }
    if (candidates.empty())
        return;
    size_t chosen = candidates.size() == 1 ? candidates[0]
                                           : candidates[static_cast<size_t>(std::rand()) % candidates.size()];
    const Grid& g = *mGrids[chosen];
    int empty = 0;
    for (int r = 0; r < g.mRows; ++r)
        for (int c = 0; c < g.mColumns; ++c)
            empty += g.mCells[r][c].mEmpty ? 1 : 0;
    // The chosen grid has at least one empty cell, so this never divides by zero.
    int k = std::rand() % empty;
    for (int r = 0; r < g.mRows; ++r) {
        for (int c = 0; c < g.mColumns; ++c) {
            if (!g.mCells[r][c].mEmpty)
                continue;
            // Counts down over empty cells only: with k at 2, two are passed over and the third is
            // taken.
            if (k-- == 0) {
                grid = static_cast<int>(chosen);
                row = r;
                column = c;
                return;
            }
        }
    }
}

// Returns false without touching the three outputs when nothing is found, whereas
// getRandomEmptyCell sets them to -1.
bool Field::getRandomLivingCell(int& grid, int& row, int& column) const
{
    std::vector<size_t> candidates;
    // Grids are chosen by their stored counts, while the cells are counted afresh below.
    for (size_t g = 0; g < mGrids.size(); ++g)
        if (mGrids[g]->mEmptyCount < mGrids[g]->cellCount())
            candidates.push_back(g);
    if (candidates.empty())
        return false;
    size_t k = candidates.size() > 1 ? static_cast<size_t>(std::rand()) % candidates.size() : 0;
    const Grid& g = *mGrids[candidates[k]];
    int living = 0;
    for (int r = 0; r < g.mRows; ++r)
        for (int c = 0; c < g.mColumns; ++c)
            living += g.mCells[r][c].mEmpty ? 0 : 1;
    // The stored count can be older than the flags, so a chosen grid may turn out to hold nothing
    // alive.
    if (living == 0)
        return false;
    int j = living > 1 ? std::rand() % living : 0;
    for (int r = 0; r < g.mRows; ++r) {
        for (int c = 0; c < g.mColumns; ++c) {
            if (g.mCells[r][c].mEmpty)
                continue;
            if (j-- == 0) {
                grid = static_cast<int>(candidates[k]);
                row = r;
                column = c;
                return true;
            }
        }
    }
    return false;
}

// Works from the stored counts, so it is as recent as the last recount. A grid of 4 by 5 with 17
// empty cells adds 3.
int Field::countLivingSeedlings() const
{
    int living = 0;
    for (const std::unique_ptr<Grid>& grid : mGrids)
        living += grid->cellCount() - grid->mEmptyCount;
    return living;
}

bool Field::hasSeedlings() const
{
    for (const std::unique_ptr<Grid>& grid : mGrids)
        if (grid->mEmptyCount < grid->cellCount())
            return true;
    return false;
}

// This equals mSpeedBase divided by production, so a larger production means slower growth: with a
// base of 60, a production of 30 gives 2 and one of 120 gives 0.5.
float Field::plantPeriod(int production) const
{
    // The speed at which the growth animation plays.
    return 1.0f / (static_cast<float>(production) / static_cast<float>(mSpeedBase));
}

void Field::placePlant(int grid, int row, int column)
{
    Cell* cell = cellAt(grid, row, column);
    if (!cell || !cell->mSeedling)
        return;
    const Grid& g = *mGrids[static_cast<size_t>(grid)];
    // mPosition is the cell's corner, so half the spacing leads to its centre.
    glm::vec3 position = cell->mPosition + g.mSpacing * 0.5f;
    // The scale limits are percentages: a drawn 125 becomes 1.25.
    float scale = static_cast<float>(randomInRange(mScaleMin, mScaleMax)) * 0.01f;
    // Gives 0.01 to 0.60 in steps of 0.01.
    float yaw = static_cast<float>(std::rand() % 60 + 1) * 0.01f;
    if (mType == +CropType::Carrot || mType == +CropType::Tomato)
        yaw = 0.0f;
    int production = randomInRange(mProductionMin, mProductionMax);
    float period = plantPeriod(production);
    int lifetime;
    if (mType == +CropType::Carrot) {
        float base = static_cast<float>(mSpeedBase);
        // With a base of 10 and a production of 20 the period is 0.5, so 10 - 5 leaves 5, and half
        // of that is cut to 2.
        lifetime = truncateToInt(std::ceil(base - period * base) * 0.5f);
    } else {
        // Half the production, with the fraction cut: 7 gives 3.
        lifetime = static_cast<int>(static_cast<float>(production) * 0.5f);
    }
    int cellNumber = (row + 1) * (column + 1);
    cell->mSeedling->place(position, glm::vec3(0.0f, yaw, 0.0f), glm::vec3(scale), 0.0f, period, mSpeedBase,
                           lifetime, cellNumber);
    // The flag marks the cell as taken, but the grid's mEmptyCount is left to the caller, as
    // plantPlants does through countEmptyCells.
    cell->mEmpty = false;
}

void Field::placeAnimal(int grid, int row, int column)
{
    Cell* cell = cellAt(grid, row, column);
    if (!cell || !cell->mSeedling)
        return;
    const Grid& g = *mGrids[static_cast<size_t>(grid)];
    glm::vec3 position = cell->mPosition + g.mSpacing * 0.5f;
    // The lift shrinks as the field fills: 0.1 with nothing alive, 0.02 with four alive. The
    // number alive comes from the stored counts, which plantAnimals refreshes after its last
    // animal.
    if (mType != +CropType::Fish)
        position.y += 0.1f / static_cast<float>(countLivingSeedlings() + 1);
    float scale = static_cast<float>(randomInRange(mScaleMin, mScaleMax)) * 0.01f;
    // At 0.3 of the smaller spacing the circle stays inside the cell, whose nearest edge is 0.5
    // from the centre. A cell of 4 by 3 gives a radius of 0.9.
    float walkRadius = std::min(g.mSpacing.x * 0.3f, g.mSpacing.z * 0.3f);
    int period = randomInRange(mProductionMin, mProductionMax);
    int lifetime = static_cast<int>(static_cast<float>(period) * 0.5f);
    int cellNumber = (row + 1) * (column + 1);
    // An animal gets the drawn number itself as its period, while placePlant first turns it into
    // an animation speed.
    cell->mSeedling->place(position, glm::vec3(0.0f), glm::vec3(scale), walkRadius,
                           static_cast<float>(period), mSpeedBase, lifetime, cellNumber);
    cell->mEmpty = false;
}

} // namespace game
