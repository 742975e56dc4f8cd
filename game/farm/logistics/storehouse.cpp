/*
 * Holds the depot's copies of orders between the town, which adds and removes them, and the truck,
 * which carries them out. Loading places the model, reads the saved orders and then creates the
 * truck, which is given the crops copied at the start. In an update, a Waiting order whose
 * magazine has enough boxes becomes Ready and a copy goes to the truck; the truck then takes its
 * step and its orders are matched with the list here. The copies are tied together by UID.
 */
#include "game/farm/logistics/storehouse.h"

#include "framework/cfg_file.h"
#include "framework/debug_log.h"
#include "game/farm/crops/crop.h"
#include "game/farm/crops/crop_catalogue.h"
#include "game/farm/logistics/order_boxes.h"
#include "game/farm/logistics/order_entries.h"
#include "game/farm/logistics/truck.h"
#include "game/farm/saved/entry_reader.h"
#include "game/farm/saved/entry_writer.h"
#include "game/farm/support/engine_values.h"
#include "platform/paths/paths.h"

namespace game {

using zelc::TDebugLog;
using zelc::file::TCfgFile;

Storehouse::Storehouse(CTVScene* scene) : mScene(scene) {}

// The truck is deleted by the farm's unload before the storehouse.
Storehouse::~Storehouse() = default;

// Storehouse.dat holds ten entries by position: the model's path, then three numbers each for
// position, rotation and scale.
bool Storehouse::loadModel()
{
    mNode = mScene->CreateNode();
    mMesh = mScene->CreateMesh();
    mMesh->AttachTo(TV_NODETYPE_NODE, mNode->GetIndex(), -1, true, false);

    std::wstring widePath = scriptsFolder + L"Storehouse.dat";
    std::string path = platform::narrow(widePath);
    TCfgFile file;
    if (!file.load(widePath, false, "")) {
        TDebugLog::instance()->write("<Storehouse: load()> Loading config file \"%s\" FAILED", path.c_str());
        return false;
    }
    const TCfgFile::Section* section = file.getSectionAt(0);
    if (!section) {
        TDebugLog::instance()->write("<Storehouse: load()> Unable to get main section in \"%s\" file",
                                     path.c_str());
        return false;
    }
    EntryReader reader(*section);
    const std::string* model = reader.next();
    float values[9];
    for (float& value : values)
        value = reader.nextFloat();
    // Has to precede the use of *model, which is good only when the first read succeeded.
    if (reader.failed()) {
        TDebugLog::instance()->write("<Storehouse: load()> \"%s\" holds %zu of its 10 entries", path.c_str(),
                                     section->mEntries.size());
        return false;
    }
    // The path comes from a data file, so it is held to the game's own tree before the engine is
    // asked to open it.
    if (!platform::isPathInsideTree(*model) || !mMesh->LoadTVM(*model, true, true)) {
        TDebugLog::instance()->write("<Storehouse: load()> Loading model \"%s\" FAILED", model->c_str());
        return false;
    }
    mNode->SetPosition(values[0], values[1], values[2]);
    mNode->SetRotation(values[3], values[4], values[5]);
    mNode->SetScale(values[6], values[7], values[8]);
    return true;
}

bool Storehouse::load(const CropArray& crops, TCfgFile& save, Road* road)
{
    mCrops = crops;
    if (!mScene || !loadModel())
        return false;

    const TCfgFile::Section* section = save.getSection("Storehouse");
    if (!section) {
        TDebugLog::instance()->write("<Storehouse: load()> Unable to get section from save file");
        return false;
    }
    EntryReader reader(*section);
    int count = reader.nextInt();
    // Collected apart and appended after the last order is read, so a section cut short adds
    // nothing to mOrders.
    OrderList orders;
    if (!savedOrderCountFits("Storehouse", count))
        return false;
    bool complete = reader.ok() && count >= 0;
    for (int i = 0; complete && i < count; ++i) {
        Order order;
        complete = readOrderEntries(reader, order);
        orders.push_back(order);
    }
    if (!complete) {
        TDebugLog::instance()->write(
            "<Storehouse: load()> The saved \"Storehouse\" section ends in its orders");
        return false;
    }
    mOrders.insert(mOrders.end(), orders.begin(), orders.end());

    // A truck that already exists is kept, and its load is not run again.
    if (!mTruck) {
        mTruck = new Truck();
        if (!mTruck->load(mScene, road, save, mCrops)) {
            TDebugLog::instance()->write("<Farm: load()> Loading truck data FAILED");
            return false;
        }
    }
    return true;
}

void Storehouse::save(EntryWriter& out) const
{
    out.section("Storehouse");
    out.entry("Orders num", mOrders.size());
    for (const Order& order : mOrders)
        appendOrderEntries(out, order);
    out.blankLine();
    if (mTruck)
        mTruck->save(out);
}

void Storehouse::update(int ms)
{
    for (Order& order : mOrders) {
        if (order.mState != OrderState::Waiting)
            continue;
        int crop = orderedCrop(order);
        if (crop < 0 || crop >= cropCount || !mCrops[static_cast<size_t>(crop)])
            continue;
        const Magazine* magazine = mCrops[static_cast<size_t>(crop)]->getMagazine();
        if (!magazine)
            continue;
        if (countProductBoxes(*magazine, ordersProcessedProduct(order), true) >= order.mProductsToCollect) {
            // Set before the copy is made: the truck starts on Ready orders, and a copy pushed as
            // Waiting would stay in its list unserved.
            order.mState = OrderState::Ready;
            if (mTruck)
                mTruck->mOrders.push_back(order);
        }
    }
    if (mTruck) {
        // The truck steps first, so that what it did in this frame is in its list when the two are
        // matched. The town's followStorehouseOrders then reads progress from mOrders.
        mTruck->update(ms);
        takeTruckOrders(mTruck->mOrders, mOrders);
    }
}

void Storehouse::removeOrder(int uid)
{
    int index = findOrder(mOrders, uid);
    if (index < 0)
        return;
    // The truck comes first, since the reference passed points into mOrders and the erase below
    // would end it.
    if (mTruck)
        mTruck->removeOrder(mOrders[static_cast<size_t>(index)]);
    mOrders.erase(mOrders.begin() + index);
}

} // namespace game
