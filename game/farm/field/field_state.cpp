// Field: its block in the crop's section of the saved game.
#include "game/farm/field/field.h"

#include "game/farm/crops/crop_catalogue.h"
#include "game/farm/saved/entry_reader.h"
#include "game/farm/saved/entry_writer.h"
#include "game/farm/support/engine_values.h"

namespace game {

namespace {

// Products and seedlings a garbled save may announce: no field holds more than this.
constexpr int maxRecords = 1 << 16;

// A seedling the boar ate or thirst killed is still shrinking: the saved game keeps it gone.
bool savedAsPlanted(const Field::Cell& cell)
{
    if (cell.mEmpty)
        return false;
    // An occupied cell without a seedling object still counts; save then writes 0 for its ripe
    // value and animation.
    if (!cell.mSeedling)
        return true;
    SeedlingState state = cell.mSeedling->getState();
    return state != SeedlingState::Disappearing && state != SeedlingState::Empty;
}

} // namespace

// The order of entries is the format: loadState reads by position and never looks at the names, so
// both must change together. Two seedlings and one product make 5 + 2*5 + 1 + 7 = 23 entries, so a
// block read from index 10 ends with `next` at 33.
void Field::save(EntryWriter& out) const
{
    out.entry("Thirsty time elapsed", mThirstElapsed);
    out.entry("Thirsty value", mThirst);
    // Despite its name, this entry carries the thirst interval in seconds, not mThirstSpeed.
    out.entry("Thirsty speed", mThirstInterval);
    out.entry("Dying time elapsed", mDyingElapsed);
    out.blankLine();

    // The count goes ahead of the records, so the cells are walked twice. Both passes must use
    // savedAsPlanted, or the loader would take a wrong number of records and misread all that
    // follows.
    int seedlings = 0;
    for (const std::unique_ptr<Grid>& grid : mGrids)
        for (const std::vector<Cell>& row : grid->mCells)
            for (const Cell& cell : row)
                seedlings += savedAsPlanted(cell) ? 1 : 0;
    out.entry("Seedlings num", seedlings);
    for (size_t g = 0; g < mGrids.size(); ++g) {
        const Grid& grid = *mGrids[g];
        for (int r = 0; r < grid.mRows; ++r) {
            for (int c = 0; c < grid.mColumns; ++c) {
                const Cell& cell = grid.mCells[r][c];
                if (!savedAsPlanted(cell))
                    continue;
                const Seedling* seedling = cell.mSeedling.get();
                CTVActor* actor = seedling ? seedling->getActor() : nullptr;
                out.entry("Grid", static_cast<int>(g));
                out.entry("Line", r);
                out.entry("Column", c);
                out.entry("Ripe value", seedling ? seedling->getRipeValue() : 0.0f);
                out.entry("Anim id", actor ? actor->GetAnimationID() : 0);
            }
        }
    }
    out.blankLine();
    out.blankLine();

    int products = 0;
    // Gone slots stay in the list for reuse, so the count must leave out the same ones as the loop
    // below.
    for (const Product& product : mProducts)
        products += product.mGone ? 0 : 1;
    out.entry("Products num", products);
    for (const Product& product : mProducts) {
        if (product.mGone)
            continue;
        out.entry("Type", product.mType);
        out.entry("Cell num", product.mCellNumber);
        out.entry("Position 3d x", product.mPosition.x);
        out.entry("Position 3d y", product.mPosition.y);
        out.entry("Position 3d z", product.mPosition.z);
        out.entry("Lifetime", product.mLifetime);
        out.entry("Lifetime elapsed", savedElapsed(product));
        out.blankLine();
    }
}

bool Field::loadState(int index, const zelc::file::TCfgFile::Section& section, int& next)
{
    // A negative index becomes the section's end instead of wrapping to a huge size_t.
    EntryReader reader(section, index < 0 ? section.mEntries.size() : static_cast<size_t>(index));
    // Every return goes through here, so `next` is set on failure too.
    auto finish = [&](bool complete) {
        next = static_cast<int>(reader.position());
        return complete;
    };

    // Read into locals first: a section that ends within these five entries leaves the field's
    // timers untouched.
    int thirstElapsed = reader.nextInt();
    float thirst = reader.nextFloat();
    int thirstInterval = reader.nextInt();
    int dyingElapsed = reader.nextInt();
    int seedlings = reader.nextInt();
    if (reader.failed())
        return finish(false);
    mThirstElapsed = thirstElapsed;
    mThirst = thirst;
    mThirstInterval = thirstInterval;
    mDyingElapsed = dyingElapsed;

    for (int n = 0; n < seedlings && n < maxRecords; ++n) {
        int grid = reader.nextInt();
        int row = reader.nextInt();
        int column = reader.nextInt();
        float ripe = reader.nextFloat();
        int animation = reader.nextInt();
        // Checked once the whole record is read, so a cut-off record plants nothing, while the
        // seedlings restored before it stay.
        if (reader.failed())
            return finish(false);
        Cell* cell = cellAt(grid, row, column);
        // A record that names no cell, or a cell restored already, is passed over.
        if (!cell || !cell->mEmpty || !cell->mSeedling)
            continue;
        // Indexing is possible only because cellAt has accepted the grid number.
        --mGrids[static_cast<size_t>(grid)]->mEmptyCount;
        if (mKind == +CropKind::Animal)
            placeAnimal(grid, row, column);
        else
            placePlant(grid, row, column);
        // Placing comes first because it starts the seedling afresh. The animation precedes the
        // ripe value, since for a plant that value is a key frame of the current animation.
        cell->mSeedling->setAnimationId(animation);
        cell->mSeedling->setRipeValue(ripe);
    }

    int products = reader.nextInt();
    if (reader.failed())
        return finish(false);
    // The sprite is not saved; restored products borrow the prototype's, so the prototype has to
    // be loaded before this runs.
    zelc::tv3du::TSprite* sprite = mPrototype ? mPrototype->getProductSprite() : nullptr;
    for (int n = 0; n < products && n < maxRecords; ++n) {
        int type = reader.nextInt();
        int cellNumber = reader.nextInt();
        glm::vec3 position;
        position.x = reader.nextFloat();
        position.y = reader.nextFloat();
        position.z = reader.nextFloat();
        int lifetime = reader.nextInt();
        int elapsed = reader.nextInt();
        if (reader.failed())
            return finish(false);
        Product product(type, lifetime, sprite, cellNumber, false);
        product.mPosition = position;
        product.mElapsed = elapsed;
        // Appended without clearing the list, so products already on the ground remain.
        mProducts.push_back(product);
    }
    return finish(true);
}

} // namespace game
