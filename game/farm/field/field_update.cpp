// Field: the frame update (thirst, deaths, seedlings, ground products), the production range,
// drawing, pausing and showing.
#include "game/farm/field/field.h"

#include "game/farm/products/product_drawing.h"
#include "game/farm/support/engine_values.h"
#include "game/farm/support/random_range.h"

#include <cmath>

namespace game {

// Thirst is handled first, then seedlings, then products. A seedling killed by thirst therefore
// starts to disappear in the same frame, and a product emitted in this frame also gets its first
// update in it.
void Field::update(float dt, int ms)
{
    double thirst = std::floor(static_cast<double>(mThirst));
    if (thirst < 100.0) {
        // The interval is in seconds and the elapsed time in milliseconds: an interval of 5 is
        // reached at 5000. The long long factor keeps the product from overflowing an int.
        if (mThirstElapsed < mThirstInterval * 1000LL) {
            mThirstElapsed += ms;
        } else {
            mThirstElapsed = 0;
            mThirstInterval = randomInRange(mThirstIntervalMin, mThirstIntervalMax);
            // Each living seedling adds its share: 10 of them at a speed of 0.5 raise thirst by 5.
            // An empty field gets no thirstier.
            mThirst += static_cast<float>(countLivingSeedlings()) * mThirstSpeed;
        }
    } else {
        // From a thirst of 100 on, this second clock runs instead and takes one random living
        // seedling per interval.
        if (mDyingElapsed < mDyingInterval * 1000LL) {
            mDyingElapsed += ms;
        } else {
            int grid = -1, row = -1, column = -1;
            if (getRandomLivingCell(grid, row, column)) {
                Seedling* victim = mGrids[static_cast<size_t>(grid)]->mCells[row][column].mSeedling.get();
                if (victim && victim->getState() == SeedlingState::Alive)
                    victim->remove(RemoveCause::Thirst);
            }
            // Restarts even when no victim was found, so the next attempt waits a full interval.
            mDyingElapsed = 0;
        }
    }

    for (std::unique_ptr<Grid>& grid : mGrids) {
        // Counted from zero in each update. A cell freed further down is counted from the next
        // update on.
        grid->mEmptyCount = 0;
        for (std::vector<Cell>& row : grid->mCells) {
            for (Cell& cell : row) {
                if (cell.mEmpty) {
                    ++grid->mEmptyCount;
                    continue;
                }
                if (!cell.mSeedling)
                    continue;
                cell.mSeedling->update(dt, ms);
                // Runs before the isGone() test, so products that became ready in a seedling's
                // last update still reach the ground.
                cell.mSeedling->emitProducts(mProducts);
                if (cell.mSeedling->isGone())
                    cell.mEmpty = true;
            }
        }
    }

    for (Product& product : mProducts)
        product.update(dt, ms);
}

void Field::setProductionRange(int min, int max)
{
    mProductionMin = min;
    mProductionMax = max;
    for (std::unique_ptr<Grid>& grid : mGrids) {
        for (std::vector<Cell>& row : grid->mCells) {
            for (Cell& cell : row) {
                Seedling* seedling = cell.mSeedling.get();
                if (!seedling || seedling->isGone())
                    continue;
                // Each seedling draws its own value, which keeps them from all producing at the
                // same moment. Kind 0 passes its draw through plantPeriod(); the others use it
                // directly as their period.
                float period = seedling->getKind() == 0 ? plantPeriod(randomInRange(min, max))
                                                        : static_cast<float>(randomInRange(min, max));
                seedling->setPeriod(period, mSpeedBase);
            }
        }
    }
}

// The pointer leads into mProducts, so it holds only until the list grows. Null when no live
// product is left.
Product* Field::getFirstProduct()
{
    for (Product& product : mProducts)
        if (!product.mGone)
            return &product;
    return nullptr;
}

void Field::drawProducts()
{
    // A gone product is still drawn while its sprite is fading.
    for (const Product& product : mProducts)
        if (!product.mGone || product.mSprite.mFadeDirection != 0)
            drawProductSprite(product.mSprite);
}

void Field::drawDebug()
{
    for (const std::unique_ptr<Grid>& grid : mGrids)
        for (const std::vector<Cell>& row : grid->mCells)
            for (const Cell& cell : row)
                drawDebugBox(cell.mPosition, cell.mPosition + grid->mSpacing, 0xFF0055AAu);
}

void Field::pause()
{
    for (std::unique_ptr<Grid>& grid : mGrids)
        for (std::vector<Cell>& row : grid->mCells)
            for (Cell& cell : row)
                if (!cell.mEmpty && cell.mSeedling)
                    cell.mSeedling->pauseAnimation();
}

void Field::resume()
{
    // A cell can keep its seedling object after it is marked empty. Without the mEmpty test, this
    // would start the animation of a plant that has already gone.
    for (std::unique_ptr<Grid>& grid : mGrids)
        for (std::vector<Cell>& row : grid->mCells)
            for (Cell& cell : row)
                if (!cell.mEmpty && cell.mSeedling)
                    cell.mSeedling->resumeAnimation();
}

void Field::setVisible(bool visible)
{
    // Unlike pausing, this also reaches seedlings in empty cells.
    for (std::unique_ptr<Grid>& grid : mGrids)
        for (std::vector<Cell>& row : grid->mCells)
            for (Cell& cell : row)
                if (cell.mSeedling)
                    cell.mSeedling->setVisible(visible);
}

} // namespace game
