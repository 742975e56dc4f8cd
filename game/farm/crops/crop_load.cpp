// Crop: the pen file, read by position, and the scene objects it describes.
#include "game/farm/crops/crop.h"

#include "framework/debug_log.h"
#include "game/farm/saved/entry_reader.h"
#include "game/farm/support/engine_values.h"
#include "game/farm/support/random_range.h"
#include "platform/paths/paths.h"

namespace game {

using zelc::TDebugLog;
using zelc::file::TCfgFile;

namespace {

// Entries before the boar's path nodes, and after them.
constexpr size_t entriesBeforePath = 77;
// After the path come four whole numbers for the attack and eat delay ranges, two eat speeds,
// three coordinates of the catch position and one spare value: 4 + 2 + 3 + 1 = 10.
constexpr size_t entriesAfterPath = 10;
// The node count is the last of the 77 fixed entries, directly before the nodes themselves.
constexpr size_t boarPathCountEntry = 76;
constexpr size_t pathFileLength = 255;

// The script files named in the pen file are used as wide strings of at most 255 characters.
// A script named by the pen file, or empty (which no load opens) when it lies outside the data tree.
std::wstring scriptPath(EntryReader& reader)
{
    // The pointer from next() is used without a null check here and in the loaders below; load()
    // runs penFileComplete first, so every entry they ask for exists.
    std::wstring path = platform::widen(*reader.next());
    if (path.size() > pathFileLength)
        path.resize(pathFileLength);
    // The check comes after the cut to 255 characters, so it judges the very path that is
    // returned.
    if (!platform::isPathInsideTree(platform::narrow(path))) {
        TDebugLog::instance()->write("<Crop: load()> Script \"%s\" lies outside the data tree, refused",
                                     platform::narrow(path).c_str());
        return {};
    }
    return path;
}

glm::vec3 nextVector(EntryReader& reader)
{
    // Three separate statements fix the reading order x, y, z. As arguments of one constructor
    // call the reads could run in any order and mix up the coordinates.
    glm::vec3 value;
    value.x = reader.nextFloat();
    value.y = reader.nextFloat();
    value.z = reader.nextFloat();
    return value;
}

// The pen file holds every entry its layout names, boar path included; logs when it does not.
bool penFileComplete(const TCfgFile::Section& pen, const std::string& path)
{
    size_t held = pen.mEntries.size();
    size_t needed = entriesBeforePath;
    // The node count can only be read when the section reaches it. A shorter section keeps needed
    // at 77 and fails the comparison below.
    if (held >= entriesBeforePath) {
        const TCfgFile::Entry& count = pen.mEntries[boarPathCountEntry];
        int nodes = EntryReader::toInt(count.mValue);
        // A negative count has to be refused before the cast to size_t, which would turn it into a
        // huge number.
        if (nodes < 0) {
            TDebugLog::instance()->write("<Crop: load()> In \"%s\", key \"%s\" value is incorrect",
                                         path.c_str(), count.mKey.c_str());
            return false;
        }
        // Each node takes three entries, so a path of 4 nodes needs 77 + 12 + 10 = 99 entries in
        // all.
        needed += 3 * static_cast<size_t>(nodes) + entriesAfterPath;
    }
    // Extra entries at the end are accepted; only a shortage fails the load.
    if (held >= needed)
        return true;
    TDebugLog::instance()->write("<Crop: load()> Section 0 of \"%s\" holds %zu of its %zu entries",
                                 path.c_str(), held, needed);
    return false;
}

bool loadMesh(CTVMesh* mesh, const std::string& path)
{
    // The tests run from left to right, so a null mesh or a path outside the data tree never
    // reaches LoadTVM.
    return mesh && platform::isPathInsideTree(path) && mesh->LoadTVM(path, true, true);
}

bool loadActor(CTVActor* actor, const std::string& path)
{
    return actor && platform::isPathInsideTree(path) && actor->LoadTVA(path, true, true);
}

// A palette model and its box model: loaded, logged, hidden; null each when it failed.
CTVMesh* loadPaletteModel(CTVScene* scene, const std::string& path)
{
    CTVMesh* mesh = scene->CreateMesh(nullptr);
    if (!loadMesh(mesh, path)) {
        TDebugLog::instance()->write("<Crop: load()> Loading palette model \"%s\" FAILED", path.c_str());
        return nullptr;
    }
    TDebugLog::instance()->write("<Crop: load()> Loading palette model \"%s\" SUCCESSFUL", path.c_str());
    mesh->Enable(false);
    mesh->SetBlendingMode(0, -1);
    return mesh;
}

CTVActor* loadBoxModel(CTVScene* scene, const std::string& path)
{
    CTVActor* actor = scene->CreateActor(nullptr);
    if (!loadActor(actor, path)) {
        TDebugLog::instance()->write("<Crop: load()> Loading box model \"%s\" FAILED", path.c_str());
        return nullptr;
    }
    TDebugLog::instance()->write("<Crop: load()> Loading box model \"%s\" SUCCESSFUL", path.c_str());
    actor->SetColor(0xFFFFFFFFu, false);
    actor->Enable(false);
    return actor;
}

struct PalettePlacement {
    glm::vec3 offset, rotation, scale, boxScale;
};

// Takes twelve entries in the order offset, rotation, scale, box scale, and moves the reader on to
// the next placement.
PalettePlacement nextPlacement(EntryReader& reader)
{
    PalettePlacement placement;
    placement.offset = nextVector(reader);
    placement.rotation = nextVector(reader);
    placement.scale = nextVector(reader);
    placement.boxScale = nextVector(reader);
    return placement;
}

} // namespace

bool Crop::load(TCfgFile& save, SoundPlayer* soundPlayer)
{
    mSoundPlayer = soundPlayer;
    std::wstring crop = platform::widen(name());
    // For the apple crop this gives Data\Scripts\Pens\Apple\Pen Apple.dat.
    std::wstring penPath = pensFolder + crop + L"\\Pen " + crop + L".dat";
    std::string narrowPath = platform::narrow(penPath);
    TCfgFile file;
    if (!file.load(penPath, false, "")) {
        TDebugLog::instance()->write("<Crop: load()> Loading \"%s\" config file FAILED", narrowPath.c_str());
        return false;
    }
    TCfgFile::Section* pen = file.getSectionAt(0);
    if (!pen) {
        TDebugLog::instance()->write("<Crop: load()> Unable to get main section from config file");
        return false;
    }
    // The whole layout is checked once before anything is built, because the loaders below read by
    // position and do not test for the end of the section.
    if (!penFileComplete(*pen, narrowPath))
        return false;
    // The order matters: loadPen creates and places the node whose position the next two steps add
    // to their offsets, and loadState switches on palettes and machines that must already be set
    // up. The first failure skips the remaining steps, but what was built before it stays in
    // place.
    return loadPen(*pen) && loadPalettes(*pen) && loadBoar(*pen) && loadState(save);
}

bool Crop::loadPen(const TCfgFile::Section& pen)
{
    // An existing node is reused, while the mesh is created anew on each call.
    if (!mNode)
        mNode = mScene->CreateNode(nullptr);
    mMesh = mScene->CreateMesh(nullptr);
    // The model hangs on the node, so position, rotation and scale are set on the node alone.
    mMesh->AttachTo(TV_NODETYPE_NODE, mNode->GetIndex(), -1, true, false);

    EntryReader reader(pen);
    mCameraTarget = nextVector(reader);
    glm::vec3 position = nextVector(reader);
    glm::vec3 rotation = nextVector(reader);
    glm::vec3 scale = nextVector(reader);
    mNode->SetPosition(position.x, position.y, position.z);
    mNode->SetRotation(rotation.x, rotation.y, rotation.z);
    mNode->SetScale(scale.x, scale.y, scale.z);

    const std::string model = *reader.next();
    if (!loadMesh(mMesh, model)) {
        TDebugLog::instance()->write("<Crop: load()> Loading crop model \"%s\" FAILED", model.c_str());
        return false;
    }
    mPenSize = reader.nextFloat();
    mMesh->SetBlendingMode(reader.nextYes() ? 1 : 0, -1);
    bool alphaTest = reader.nextYes();
    // The reference value is read even when alpha testing is off; skipping it would shift every
    // later entry of this reader by one.
    int reference = reader.nextInt();
    if (alphaTest)
        mMesh->SetAlphaTest(true, reference, true, -1);
    else
        mMesh->SetAlphaTest(false, 128, true, -1);

    // Both paths are read into variables first because the order in which call arguments are
    // evaluated is not fixed, and the field file must come before the seedling file.
    std::wstring fieldFile = scriptPath(reader);
    std::wstring seedlingFile = scriptPath(reader);
    if (!mField.load(mScene, mNode, fieldFile, seedlingFile)) {
        TDebugLog::instance()->write("<Crop: load()> Loading seedling field data FAILED");
        return false;
    }
    if (!mProcessingMachine.load(mScene, mNode, scriptPath(reader))) {
        TDebugLog::instance()->write("<Crop: load()> Loading processing machine data FAILED");
        return false;
    }
    if (!mProductionMachine.load(mScene, mNode, scriptPath(reader))) {
        TDebugLog::instance()->write("<Crop: load()> Loading production machine data FAILED");
        return false;
    }
    if (!mResourceMachine.load(mScene, mNode, scriptPath(reader))) {
        TDebugLog::instance()->write("<Crop: load()> Loading resource machine data FAILED");
        return false;
    }
    return true;
}

bool Crop::loadPalettes(const TCfgFile::Section& pen)
{
    // Entries 0 to 21 belong to loadPen: twelve numbers in four vectors, the model, the pen size,
    // three blending and alpha values and five script names. This start index must change with
    // them.
    EntryReader reader(pen, 22);
    CTVMesh* paletteModel = loadPaletteModel(mScene, *reader.next());
    if (!paletteModel)
        return false;
    mMagazine.setPaletteModels(paletteModel);
    CTVActor* boxModel = loadBoxModel(mScene, *reader.next());
    if (!boxModel)
        return false;
    mMagazine.setBoxModels(boxModel);

    CTVMesh* processedPaletteModel = loadPaletteModel(mScene, *reader.next());
    if (!processedPaletteModel)
        return false;
    mMagazine.setProcessedPaletteModel(processedPaletteModel);
    CTVActor* processedBoxModel = loadBoxModel(mScene, *reader.next());
    if (!processedBoxModel)
        return false;
    // The loaded actor stays hidden as a template, and each processed box gets its own duplicate
    // that plays its animation once instead of looping.
    for (CargoBox& box : mMagazine.mProcessedPalette.mBoxes) {
        box.mActor = processedBoxModel->Duplicate(nullptr);
        box.mActor->SetAnimationLoop(false);
    }

    // Palette offsets in the pen file are relative to the pen's node, so the node must already
    // have its final position.
    glm::vec3 node = nodePositionOf(mNode);
    for (CargoPalette& palette : mMagazine.mPalettes) {
        PalettePlacement placement = nextPlacement(reader);
        // Every palette starts as not available; loadState later switches on as many as the saved
        // game names.
        palette.setAvailable(false);
        palette.placeBoxes(placement.offset + node);
        palette.setRotation(placement.rotation);
        palette.setScale(placement.scale);
        palette.setBoxScale(placement.boxScale);
    }
    CargoPalette& processed = mMagazine.mProcessedPalette;
    // The processed palette's placement follows those of the raw palettes, so this read has to
    // stay after the loop.
    PalettePlacement placement = nextPlacement(reader);
    processed.setAvailable(false);
    processed.placeBoxes(placement.offset + node);
    if (processed.mMesh) {
        processed.mMesh->SetRotation(placement.rotation.x, placement.rotation.y, placement.rotation.z);
        processed.mMesh->SetScale(placement.scale.x, placement.scale.y, placement.scale.z);
    }
    processed.setBoxScale(placement.boxScale);
    return true;
}

bool Crop::loadBoar(const TCfgFile::Section& pen)
{
    // Four model names from entry 22 and four placements of twelve entries each end at entry 73,
    // so the boar begins at 22 + 4 + 48 = 74.
    EntryReader reader(pen, 74);
    const std::string model = *reader.next();
    CTVActor* actor = mScene->CreateActor(nullptr);
    if (!loadActor(actor, model)) {
        TDebugLog::instance()->write("<Crop: load()> Loading boar model failed");
        return false;
    }
    const std::string boxModel = *reader.next();
    CTVMesh* box = mScene->CreateMesh(nullptr);
    if (!loadMesh(box, boxModel)) {
        TDebugLog::instance()->write("<Crop: load()> Loading boar box model failed");
        return false;
    }
    actor->SetColor(0xFFFFFFFFu, false);
    actor->SetScale(0.7f, 0.7f, 0.7f);
    actor->SetBlendingMode(1);
    actor->Enable(false);
    // Both clips share one timeline: frames 1 to 285 are the meal and 286 to 329 the walk. The
    // returned ids are kept in the boar to select them later.
    int eatAnimation = actor->AddAnimationRange(0, 1.0f, 285.0f, nullptr);
    int walkAnimation = actor->AddAnimationRange(0, 286.0f, 329.0f, nullptr);
    box->SetScale(0.55f, 0.55f, 0.55f);
    box->Enable(false);

    mBoar.mSoundPlayer = mSoundPlayer;
    mBoar.mActor = actor;
    mBoar.mBox = box;
    // The boar keeps a pointer to this crop's own field. Crop cannot be copied, so the pointer
    // stays good for as long as the crop lives.
    mBoar.mField = &mField;
    mBoar.mEatAnimation = eatAnimation;
    mBoar.mWalkAnimation = walkAnimation;

    // penFileComplete has already refused a negative count and made sure that all the nodes are
    // present. A count of 0 gives an empty path.
    int nodes = reader.nextInt();
    CTVPath path;
    for (int i = 0; i < nodes; ++i) {
        glm::vec3 node = nextVector(reader);
        path.AddNode(toTV(node));
    }
    mBoar.setPath(path);

    mBoar.mAttackMin = reader.nextInt();
    mBoar.mAttackMax = reader.nextInt();
    mBoar.mEatDelayMin = reader.nextInt();
    mBoar.mEatDelayMax = reader.nextInt();
    // The first interval and delay are drawn at random from the ranges just read, so all four
    // limits have to be set before these two lines.
    mBoar.mAttackInterval = randomInRange(mBoar.mAttackMin, mBoar.mAttackMax);
    mBoar.mEatDelay = randomInRange(mBoar.mEatDelayMin, mBoar.mEatDelayMax);
    float eatSpeedMin = reader.nextFloat();
    float eatSpeedMax = reader.nextFloat();
    mBoar.randomEatDuration(eatSpeedMin, eatSpeedMax);
    // The catch position is stored relative to the node, unlike the path nodes above, which go
    // into the path exactly as read.
    mBoar.mCatchPosition = nextVector(reader) + nodePositionOf(mNode);
    reader.nextFloat(); // a spare value that nothing uses
    return true;
}

} // namespace game
