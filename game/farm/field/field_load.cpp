// Field: construction, the field file and the grids.
#include "game/farm/field/field.h"

#include "framework/debug_log.h"
#include "game/farm/crops/crop_catalogue.h"
#include "game/farm/field/animal.h"
#include "game/farm/field/plant.h"
#include "game/farm/field/seedling_apple.h"
#include "game/farm/field/seedling_fish.h"
#include "game/farm/saved/entry_reader.h"
#include "game/farm/support/engine_values.h"
#include "platform/paths/paths.h"

#include <algorithm>
#include <cstdlib>

namespace game {

using zelc::TDebugLog;
using zelc::file::TCfgFile;

namespace {

// A garbled grid size must not allocate the machine away; real fields hold a few dozen cells.
constexpr int maxGridCells = 1 << 16;

// Grid has already ruled out other kinds, so whatever is not a plant is treated as an animal here.
std::unique_ptr<Seedling> makeCellSeedling(int kind, int type, const glm::vec3& spacing)
{
    if (kind == +CropKind::Plant) {
        if (type == +CropType::Carrot)
            return std::make_unique<SeedlingCarrot>();
        return std::make_unique<Plant>(type);
    }
    if (type == +CropType::Fish)
        return std::make_unique<SeedlingFish>(1.0f);
    // Half the smaller spacing is the distance from the cell's centre to its nearest edge: a cell
    // of 4 by 3 gives 1.5.
    return std::make_unique<Animal>(type, std::min(spacing.x * 0.5f, spacing.z * 0.5f));
}

// Reads a model flag: anything but "yes" and "no" is logged and counts as "no".
bool readModelFlag(EntryReader& reader)
{
    // Taken before next moves the reader on, so the log names the entry that was read.
    size_t index = reader.position();
    const std::string* value = reader.next();
    // A missing entry is not logged here; the caller's endsEarly check reports it.
    if (!value)
        return false;
    if (*value == "yes")
        return true;
    if (*value != "no")
        TDebugLog::instance()->write("<Field: load()> Invalid value in %d key", static_cast<int>(index));
    return false;
}

// Returns true when a read has run past the section, after logging where. load calls it after each
// group of reads and before it uses their values.
bool endsEarly(const EntryReader& reader, const std::string& path)
{
    if (reader.ok())
        return false;
    TDebugLog::instance()->write("<Field: load()> Config file \"%s\" ends at key %d", path.c_str(),
                                 static_cast<int>(reader.position()));
    return true;
}

} // namespace

Field::Grid::Grid(int kind, int type, int rows, int columns, const glm::vec3& spacing,
                  std::vector<CTVActor*>& models, const Seedling* prototype, bool rowsAlongX,
                  const glm::vec3& columnOffset)
    : mRows(rows), mColumns(columns), mSpacing(spacing), mColumnOffset(columnOffset), mModels(models),
      mRowsAlongX(rowsAlongX), mEmptyCount(0)
{
    mCells.resize(static_cast<size_t>(rows));
    for (std::vector<Cell>& row : mCells) {
        row.resize(static_cast<size_t>(columns));
        for (Cell& cell : row) {
            if (kind != +CropKind::Plant && kind != +CropKind::Animal) {
                // The break leaves only the current row, so this is logged once per row that has
                // columns. The cells keep a null seedling, which the planting code tests for.
                TDebugLog::instance()->write("<Field: Grid: Grid()> Unknown seedling type");
                break;
            }
            cell.mSeedling = makeCellSeedling(kind, type, spacing);
            // initFrom comes before setActor, so the randomly chosen model is the actor the cell
            // ends up with.
            if (prototype)
                cell.mSeedling->initFrom(*prototype);
            if (!models.empty()) {
                // With three models the index is 0 to 2. Each cell gets its own duplicate, so its
                // seedling can be moved, scaled and hidden without touching the others.
                CTVActor* model = models[static_cast<size_t>(std::rand()) % models.size()];
                cell.mSeedling->setActor(model ? model->Duplicate(nullptr) : nullptr);
            }
        }
    }
    mEmptyCount = rows * columns;
    // Gives the cells defined positions at once; addGrid then moves them to the real origin.
    placeCells(glm::vec3(0.0f));
}

// Rows run along x or along z, and the column offset shifts each further column along that same
// axis, which slants the grid. With rows along x, origin 0, spacing 2 by 3 and a column offset of
// 0.5 in x, row 2 and column 1 land at x = 2.5 and z = 0. The height is the origin's for the whole
// grid.
void Field::Grid::placeCells(const glm::vec3& origin)
{
    for (int r = 0; r < mRows; ++r) {
        for (int c = 0; c < mColumns; ++c) {
            float row = static_cast<float>(r);
            float column = static_cast<float>(c);
            glm::vec3& position = mCells[r][c].mPosition;
            if (mRowsAlongX) {
                position = {origin.x + (row - 1.0f) * mSpacing.x + column * mColumnOffset.x, origin.y,
                            origin.z + (column - 1.0f) * mSpacing.z};
            } else {
                position = {origin.x + (column - 1.0f) * mSpacing.x, origin.y,
                            origin.z + (row - 1.0f) * mSpacing.z + column * mColumnOffset.z};
            }
        }
    }
}

Field::Field() = default;

Field::~Field()
{
    // Each grid holds a reference to mModels, so the grids go before the vector is emptied.
    mGrids.clear();
    mModels.clear();
}

// Apples have a class of their own here, while carrots and fish have theirs in makeCellSeedling. A
// cell's seedling can therefore differ in class from the prototype it is initialised from, and
// initFrom has to cope with that.
std::unique_ptr<Seedling> Field::makePrototype() const
{
    if (mKind == +CropKind::Plant) {
        if (mType == +CropType::Apple)
            return std::make_unique<SeedlingApple>(mType);
        return std::make_unique<Plant>(mType);
    }
    if (mKind == +CropKind::Animal)
        return std::make_unique<Animal>(mType);
    return nullptr;
}

// The new grid builds its seedlings at once from mKind, mType, mModels and mPrototype, so all four
// must be set before this is called.
void Field::addGrid(int rows, int columns, const glm::vec3& origin, const glm::vec3& spacing,
                    const glm::vec3& columnOffset, bool rowsAlongX)
{
    mGrids.push_back(std::make_unique<Grid>(mKind, mType, rows, columns, spacing, mModels, mPrototype.get(),
                                            rowsAlongX, columnOffset));
    mGrids.back()->placeCells(origin);
}

// mKind and mType must be set beforehand, because they choose the prototype. Entries are read
// strictly in file order: models, grids, then parameters. Models and grids are appended, so a
// second call would add to the first. A failure returns at once and leaves what was already read
// in place.
bool Field::load(CTVScene* scene, CTVNode* node, const std::wstring& fieldFile,
                 const std::wstring& seedlingFile)
{
    // The prototype is loaded first because every cell built by addGrid is initialised from it.
    mPrototype = makePrototype();
    if (!mPrototype || !mPrototype->load(seedlingFile, scene, node)) {
        TDebugLog::instance()->write("<Field: load()> Loading seedling data FAILED");
        return false;
    }

    std::string path = platform::narrow(fieldFile);
    TCfgFile file;
    if (!file.load(fieldFile, false, "")) {
        TDebugLog::instance()->write("<Field: load()> Loading config file \"%s\" FAILED", path.c_str());
        return false;
    }
    TCfgFile::Section* section = file.getSectionAt(0);
    if (!section) {
        TDebugLog::instance()->write("<Field: load()> Unable to get section 0 from config file");
        return false;
    }
    EntryReader reader(*section);

    int models = reader.nextInt();
    if (endsEarly(reader, path))
        return false;
    if (models <= 0) {
        TDebugLog::instance()->write("<Field: load()> Number of seedling models = 0");
        return false;
    }
    for (int m = 0; m < models; ++m) {
        const std::string* modelPath = reader.next();
        if (endsEarly(reader, path))
            return false;
        // A path that fails the tree test creates no actor and is reported by the same branch as a
        // model that cannot be loaded.
        CTVActor* actor = platform::isPathInsideTree(*modelPath) ? scene->CreateActor(nullptr) : nullptr;
        if (!actor || !actor->LoadTVA(*modelPath, true, true)) {
            TDebugLog::instance()->write("<Field: load()> Loading model \"%s\" FAILED", modelPath->c_str());
            return false;
        }
        mModels.push_back(actor);
        attachToNode(actor, node, false);
        actor->SetColor(0xFFFFFFFFu, false);
        // The loaded models are patterns for the cells' duplicates, so they stay hidden
        // themselves.
        actor->Enable(false);

        bool blending = readModelFlag(reader);
        bool alphaTest = readModelFlag(reader);
        int reference = reader.nextInt();
        int ranges = reader.nextInt();
        if (endsEarly(reader, path))
            return false;
        actor->SetBlendingMode(blending ? 1 : 0);
        actor->SetAlphaTest(alphaTest, reference, true);
        // A count larger than the section can supply stops at the first missing entry, and a
        // negative one adds no range.
        for (int k = 0; k < ranges; ++k) {
            float start = reader.nextFloat();
            float end = reader.nextFloat();
            if (endsEarly(reader, path))
                return false;
            actor->AddAnimationRange(0, start, end, nullptr);
        }
    }

    int grids = reader.nextInt();
    if (endsEarly(reader, path))
        return false;
    if (grids <= 0) {
        TDebugLog::instance()->write("<Field: load()> Seedling grids = 0");
        return false;
    }
    // Grid origins in the file are relative to the node. Its position is read once, here, so the
    // cells do not follow later movement of the node.
    glm::vec3 nodePosition = node ? nodePositionOf(node) : glm::vec3(0.0f);
    for (int g = 0; g < grids; ++g) {
        int rows = reader.nextInt();
        int columns = reader.nextInt();
        // Kept for the messages below: the row count stands two entries before the flag, hence
        // flagIndex - 2.
        size_t flagIndex = reader.position();
        const std::string* flag = reader.next();
        glm::vec3 spacing, columnOffset, origin;
        for (glm::vec3* v : {&spacing, &columnOffset, &origin}) {
            v->x = reader.nextFloat();
            v->y = reader.nextFloat();
            v->z = reader.nextFloat();
        }
        if (endsEarly(reader, path))
            return false;
        if (*flag != "yes" && *flag != "no") {
            TDebugLog::instance()->write("<Field: load()> Invalid value at key %d",
                                         static_cast<int>(flagIndex));
            return false;
        }
        // Multiplied as long long because 70000 by 70000 is 4,900,000,000, which does not fit a
        // 32-bit int. A grid of 256 by 256 is exactly at the limit and passes.
        if (rows < 0 || columns < 0 || static_cast<long long>(rows) * columns > maxGridCells) {
            TDebugLog::instance()->write("<Field: load()> Invalid value at key %d",
                                         static_cast<int>(flagIndex - 2));
            return false;
        }
        addGrid(rows, columns, origin + nodePosition, spacing, columnOffset, *flag == "yes");
    }

    // The order of this array is the order of the entries in the file, so moving one pointer would
    // load values into the wrong fields.
    int* integers[] = {&mPerPurchase,   &mScaleMin,  &mScaleMax,          &mProductionMin,
                       &mProductionMax, &mSpeedBase, &mThirstIntervalMin, &mThirstIntervalMax};
    for (int* value : integers)
        *value = reader.nextInt();
    mThirstSpeed = reader.nextFloat();
    mDyingInterval = reader.nextInt();
    mSeedlingPrice = reader.nextInt();
    mFeedPrice = reader.nextInt();
    // The parameters are checked together at the end, so a short section can leave some of them
    // changed although load returns false.
    return !endsEarly(reader, path);
}

} // namespace game
