// The truck's data file ("Truck.dat": models, speeds, placement) and its saved-game section.
#include "framework/cfg_file.h"
#include "framework/debug_log.h"
#include "game/farm/crops/crop_catalogue.h"
#include "game/farm/logistics/order_entries.h"
#include "game/farm/logistics/truck.h"
#include "game/farm/saved/entry_reader.h"
#include "game/farm/saved/entry_writer.h"
#include "game/farm/support/engine_values.h"
#include "platform/paths/paths.h"

#include <cmath>

namespace game {

using zelc::TDebugLog;
using zelc::file::TCfgFile;

namespace {

// The cast accepts any number because the enum has a fixed underlying type, so the switch does the
// real check: 4 and 7 match no case and give false. A new state must be added to this list too, or
// a game saved in that state will not load.
bool knownState(int state)
{
    switch (static_cast<TruckState>(state)) {
    case TruckState::Idle:
    case TruckState::RidingToCrop:
    case TruckState::Loading:
    case TruckState::RidingToStorehouse:
    case TruckState::Unloading:
    case TruckState::LoadingBoar:
        return true;
    }
    return false;
}

// Reads three entries in the order x, y, z. Separate statements keep that order, which function
// arguments would not guarantee. A failed read is not reported here; the caller has to test
// reader.failed() afterwards.
glm::vec3 nextVec3(EntryReader& reader)
{
    glm::vec3 v;
    v.x = reader.nextFloat();
    v.y = reader.nextFloat();
    v.z = reader.nextFloat();
    return v;
}

} // namespace

// The models must come first: the saved section shows one of their actors, sets its path position
// and may replace the nodes of the path they were given. The first failure ends the load and
// leaves whatever was already filled in.
bool Truck::load(CTVScene* scene, Road* road, TCfgFile& save, const CropArray& crops)
{
    mRoad = road;
    mCrops = crops;
    return loadModels(scene) && loadSavedSection(save);
}

// Reads the data file strictly by position: a model count, a name, capacity and value for each
// model, a speed count, the speeds, then nine floats for position, rotation and scale. These three
// are shared by all models, so an upgrade appears in the same place.
bool Truck::loadModels(CTVScene* scene)
{
    std::wstring widePath = scriptsFolder + L"Truck.dat";
    std::string path = platform::narrow(widePath);
    TCfgFile file;
    if (!file.load(widePath, false, "")) {
        TDebugLog::instance()->write("<Truck: load()> Loading \"%s\" config file FAILED", path.c_str());
        return false;
    }
    const TCfgFile::Section* section = file.getSectionAt(0);
    if (!section || !scene)
        return false;
    // Logs and returns false, so a failing read can leave the method in a single statement.
    auto shortFile = [&]() {
        TDebugLog::instance()->write("<Truck: load()> \"%s\" ends before its last entry", path.c_str());
        return false;
    };

    EntryReader reader(*section);
    int count = reader.nextInt();
    if (reader.failed() || count < 0)
        return shortFile();
    for (int i = 0; i < count; ++i) {
        const std::string* model = reader.next();
        int capacity = reader.nextInt();
        int value = reader.nextInt();
        if (!model || reader.failed())
            return shortFile();
        // Surplus models are skipped only after their three entries have been read, which keeps
        // the reader in step with the speed count that follows. Of seven models in the file, the
        // last two are read and dropped.
        if (mModels.size() >= maxModels)
            continue;
        CTVActor* actor = scene->CreateActor();
        // The path test comes first, so a name that leads outside the tree never reaches
        // LoadTVA().
        if (!platform::isPathInsideTree(*model) || !actor->LoadTVA(*model, true, true)) {
            TDebugLog::instance()->write("<Truck: load()> Loading \"%s\" model FAILED", model->c_str());
            return false;
        }
        actor->SetColor(0xFFFFFFFF, false);
        // Each model starts hidden; loadSavedSection() later shows the one for the saved upgrade.
        actor->Enable(false);
        mModels.push_back(TruckModel{actor, capacity, value});
    }
    int speeds = reader.nextInt();
    if (reader.failed() || speeds < 0)
        return shortFile();
    // Stopping at the first failed read keeps a huge count in a short file from growing the list
    // to that size. The failure itself is reported by the check after the three vectors.
    for (int i = 0; i < speeds && reader.ok(); ++i)
        mSpeeds.push_back(reader.nextFloat());
    glm::vec3 position = nextVec3(reader);
    glm::vec3 rotation = nextVec3(reader);
    glm::vec3 scale = nextVec3(reader);
    if (reader.failed())
        return shortFile();

    // A first path of two nodes, so that the actors have one before any ride is restored. A
    // position of (10, 0, 20) gives nodes at (10, 0, 20) and (15, 0, 20). Saved nodes, if there
    // are any, replace both.
    mPath->AddNode(toTV(position));
    mPath->AddNode(toTV(position + glm::vec3(5.0f, 0.0f, 0.0f)));
    mPath->SetClosed(false);
    for (TruckModel& model : mModels) {
        model.mActor->SetPosition(position.x, position.y, position.z);
        model.mActor->SetRotation(rotation.x, rotation.y, rotation.z);
        model.mActor->SetScale(scale.x, scale.y, scale.z);
        // All models are given the same path by raw pointer, while mPath keeps ownership, so the
        // path has to outlive the actors' use of it. The zero speed keeps them standing until a
        // ride begins.
        model.mActor->SetPath(mPath.get(), true);
        model.mActor->SetPathSpeed(0.0f, false);
    }
    return true;
}

// Takes the entries by position, in exactly the order save() writes them, so the two methods must
// change together. Most members are set as they are read, and a section that ends early leaves the
// truck partly restored.
bool Truck::loadSavedSection(TCfgFile& save)
{
    const TCfgFile::Section* section = save.getSection("Truck");
    if (!section) {
        TDebugLog::instance()->write("<Truck: load()> Unable to get section from save file");
        return false;
    }
    auto shortSection = [](const char* what) {
        TDebugLog::instance()->write("<Truck: load()> The saved \"Truck\" section ends in %s", what);
        return false;
    };

    EntryReader reader(*section);
    mUpgrade = reader.nextInt();
    if (reader.failed())
        return shortSection("the upgrade");
    if (CTVActor* actor = currentActor())
        actor->Enable(true);

    int orders = reader.nextInt();
    if (reader.failed() || orders < 0)
        return shortSection("the orders");
    if (!savedOrderCountFits("Truck", orders))
        return false;
    // Orders are gathered aside and moved over once all have been read, so a list that breaks off
    // leaves mOrders as it was.
    OrderList loaded;
    for (int i = 0; i < orders; ++i) {
        Order order;
        if (!readOrderEntries(reader, order))
            return shortSection("the orders");
        // An order's elapsed time starts again at zero after loading, whatever its entries held.
        order.mElapsedTime = 0;
        loaded.push_back(order);
    }
    mOrders = std::move(loaded);

    int state = reader.nextInt();
    if (!knownState(state)) {
        // No update leaves a state it does not know: the truck would stand idle for ever.
        TDebugLog::instance()->write("<Truck: load()> The saved \"Truck\" section has an unknown state %d",
                                     state);
        return false;
    }
    mState = static_cast<TruckState>(state);
    mServedOrder = reader.nextInt();
    mCurrentCrop = reader.nextInt();
    mCurrBoxesLoaded = reader.nextInt();
    mTotalBoxesLoaded = reader.nextInt();
    mCanTakeBoars = reader.nextYes();
    mBoarsLoaded = reader.nextInt();
    int nodes = reader.nextInt();
    mSavedPathPosition = reader.nextFloat();
    if (reader.failed() || nodes < 0)
        return shortSection("the path");
    // With no saved nodes the two-node path from loadModels() stays; otherwise it is cleared
    // first, so that old and saved nodes do not mix.
    if (nodes > 0) {
        mPath->Clear();
        for (int i = 0; i < nodes && reader.ok(); ++i) {
            TV_3DVECTOR node;
            node.x = reader.nextFloat();
            node.y = reader.nextFloat();
            node.z = reader.nextFloat();
            // Checked after all three reads, so a node cut off after x or y is not added with
            // made-up coordinates.
            if (reader.ok())
                mPath->AddNode(node);
        }
    }
    mDirection = reader.nextInt();
    mCurrentStop = reader.nextInt();
    mDestinationStop = reader.nextInt();
    mLoadingTime = reader.nextInt();
    mUnloadingTime = reader.nextInt();
    mPrevUpgrade = reader.nextInt();
    if (reader.failed())
        return shortSection("its stops and timers");

    // Only these four states put the actor back at its saved place on the path; an idle or
    // unloading truck does not use the saved position. This has to follow the rebuilding of the
    // nodes, since the position refers to them.
    bool onPath = mState == TruckState::RidingToCrop || mState == TruckState::Loading ||
                  mState == TruckState::RidingToStorehouse || mState == TruckState::LoadingBoar;
    if (onPath) {
        if (CTVActor* actor = currentActor())
            actor->SetPathPosition(mSavedPathPosition);
    }
    return true;
}

// The order of the entries is the format, because loadSavedSection() reads them by position. Both
// lists are preceded by their counts, and the path position stands between the node count and the
// nodes: three nodes mean nine coordinate entries after it.
void Truck::save(EntryWriter& out) const
{
    out.section("Truck");
    out.entry("Upgrade", mUpgrade);
    out.entry("Orders num", static_cast<int>(mOrders.size()));
    for (const Order& order : mOrders)
        appendOrderEntries(out, order);
    out.entry("State", static_cast<int>(mState));
    out.entry("Riding for order", mServedOrder);
    out.entry("Current crop", mCurrentCrop);
    out.entry("Curr boxes loaded", mCurrBoxesLoaded);
    out.entry("Total boxes loaded", mTotalBoxesLoaded);
    out.yesNo("Can take boars", mCanTakeBoars);
    out.entry("Boars loaded", mBoarsLoaded);
    int nodes = mPath->GetNodeCount();
    out.entry("Road path nodes", nodes);
    CTVActor* actor = currentActor();
    // Written from the actor's live position, not from mSavedPathPosition, which loading fills
    // with the value from the last save. Without an actor it is 0, so the entry is still present
    // and later ones keep their places.
    out.entry("Current path node", actor ? actor->GetPathPosition() : 0.0f);
    for (int i = 0; i < nodes; ++i) {
        TV_3DVECTOR node = mPath->GetNode(i);
        out.entry("Node pos x", node.x);
        out.entry("Node pos y", node.y);
        out.entry("Node pos z", node.z);
    }
    out.entry("Direction", mDirection);
    out.entry("Current stop", mCurrentStop);
    out.entry("Destination stop", mDestinationStop);
    out.entry("Loading time elapsed", mLoadingTime);
    out.entry("Unloading time elapsed", mUnloadingTime);
    out.entry("Prev upgrade", mPrevUpgrade);
    out.blankLine();
}

} // namespace game
