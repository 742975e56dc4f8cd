/*
 * Owns the player's cash, crops, road and storehouse, and carries them through loading, saving,
 * frame updates and teardown. load() builds the crops, then the road, then the storehouse, because
 * the storehouse is given both of the others; unload() removes the storehouse first. Parts that
 * already exist are kept by load(), so a fresh start needs unload() before it. In each frame the
 * crops run before the storehouse, and the interface is told of thirst, boar raids and boxes ready
 * for orders.
 */
#include "game/farm/farm.h"

#include "framework/cfg_file.h"
#include "framework/debug_log.h"
#include "game/farm/crops/crop.h"
#include "game/farm/crops/crop_catalogue.h"
#include "game/farm/crops/new_crop.h"
#include "game/farm/interface_calls.h"
#include "game/farm/logistics/order_boxes.h"
#include "game/farm/logistics/road.h"
#include "game/farm/logistics/storehouse.h"
#include "game/farm/logistics/truck.h"
#include "game/farm/products/magazine.h"
#include "game/farm/saved/entry_reader.h"
#include "game/farm/saved/entry_writer.h"
#include "platform/engine/engine.h"
#include "platform/paths/paths.h"

#include <algorithm>

namespace game {

using zelc::TDebugLog;
using zelc::file::TCfgFile;

bool Farm::loadCrops(TCfgFile& save, SoundPlayer* soundPlayer)
{
    for (int i = 0; i < cropCount; ++i) {
        // The slot is a reference, so a new crop belongs to the farm before its load is tried; if
        // that fails, unload() still finds and frees it. The index also selects the crop's name,
        // kind and type, so these tables must keep the same order.
        Crop*& slot = mCrops[static_cast<size_t>(i)];
        if (slot)
            continue;
        std::string name = platform::narrow(cropNames[static_cast<size_t>(i)]);
        slot = newCrop(i, cropKinds[static_cast<size_t>(i)], mScene);
        if (!slot) {
            TDebugLog::instance()->write("<Farm: load()> Creating player's crop \"%s\" FAILED", name.c_str());
            return false;
        }
        TDebugLog::instance()->write("<Farm: load()> Creating player's crop \"%s\" SUCCESSFUL", name.c_str());
        if (!slot->load(save, soundPlayer)) {
            TDebugLog::instance()->write("<Farm: load()> Loading player's crop \"%s\" FAILED", name.c_str());
            return false;
        }
        TDebugLog::instance()->write("<Farm: load()> Loading player's crop \"%s\" SUCCESSFUL", name.c_str());
    }
    return true;
}

bool Farm::load(TCfgFile& save, SoundPlayer* soundPlayer)
{
    const TCfgFile::Section* section = save.getSection("Farm");
    if (!section) {
        TDebugLog::instance()->write("<Farm: load()> Unable to find \"Farm\" section");
        return false;
    }
    EntryReader reader(*section);
    mCash = reader.nextInt();
    // No play leaves the cash below 0; a saved game that says so was edited or damaged.
    if (mCash < 0) {
        TDebugLog::instance()->write("<Farm: load()> The saved cash %d is negative: 0 used", mCash);
        mCash = 0;
    }
    if (!loadCrops(save, soundPlayer))
        return false;

    if (!mRoad) {
        // Stored before it is loaded, so that a road whose load fails is still freed by unload().
        mRoad = new Road();
        if (!mRoad->load()) {
            TDebugLog::instance()->write("<Farm: load()> Loading road data FAILED");
            return false;
        }
    }
    if (mStorehouse)
        return true;
    mStorehouse = new Storehouse(mScene);
    TDebugLog::instance()->write("<CFarm: load()> Creating player's storehouse SUCCESSFUL");
    if (!mStorehouse->load(mCrops, save, mRoad)) {
        TDebugLog::instance()->write("<CFarm: load()> Loading storehouse data FAILED");
        return false;
    }
    TDebugLog::instance()->write("<CFarm: load()> Loading storehouse data SUCCESSFUL");
    return true;
}

// Sections are looked up by name on loading, so leaving out an empty slot does not disturb the
// others; order matters inside a section.
void Farm::save(EntryWriter& out) const
{
    out.section("Farm");
    out.entry("Cash", mCash);
    out.blankLine();
    for (const Crop* crop : mCrops) {
        if (!crop)
            continue;
        crop->save(out);
        out.blankLine();
    }
    if (mStorehouse)
        mStorehouse->save(out);
}

// Sets each pointer back to null, which makes a second call harmless and lets load() build
// everything again.
void Farm::unload()
{
    if (mStorehouse) {
        // The truck is deleted separately and its pointer cleared before the storehouse goes, so
        // no dangling pointer is left while the storehouse is destroyed.
        delete mStorehouse->mTruck;
        mStorehouse->mTruck = nullptr;
        delete mStorehouse;
        mStorehouse = nullptr;
    }
    delete mRoad;
    mRoad = nullptr;
    for (Crop*& crop : mCrops) {
        if (!crop)
            continue;
        // release() runs while the crop is still whole, ahead of its destructor.
        crop->release();
        delete crop;
        crop = nullptr;
    }
}

void Farm::update(float dt, int ms)
{
    for (int i = 0; i < cropCount; ++i) {
        Crop* crop = mCrops[static_cast<size_t>(i)];
        if (!crop || !crop->isAvailable())
            continue;
        // A pause stops the crop itself, but the interface below still gets its thirst and raid
        // state.
        if (!mPaused)
            crop->update(dt, ms);
        if (mPlayerInterface) {
            mPlayerInterface->setCropIndicator(i, crop->getThirst());
            mPlayerInterface->setBoarRaid(i, crop->mBoar.isRaiding());
        }
    }
    if (mPaused || !mStorehouse)
        return;
    mStorehouse->update(ms);
    showReadyBoxes();
}

// Uses the storehouse without a check; update() calls it after making sure there is one.
void Farm::showReadyBoxes()
{
    if (!mPlayerInterface)
        return;
    for (const Order& order : mStorehouse->mOrders) {
        int count = 0;
        // A fully collected order counts its own products and no longer depends on the magazine.
        // Otherwise the boxes in the magazine count, up to the amount ordered: for an order of 6,
        // 9 boxes show as 6 and 4 as 4. An order whose crop cannot be found shows 0.
        if (order.mProductsCollected == order.mProductsToCollect) {
            count = order.mProductsCollected;
        } else {
            int crop = orderedCrop(order);
            Crop* target = crop >= 0 && crop < cropCount ? mCrops[static_cast<size_t>(crop)] : nullptr;
            const Magazine* magazine = target ? target->getMagazine() : nullptr;
            if (magazine)
                count = countProductBoxes(*magazine, ordersProcessedProduct(order), false);
        }
        mPlayerInterface->setVisibleCardAvailable(order.mUid, std::min(order.mProductsToCollect, count));
    }
}

void Farm::pause()
{
    mPaused = true;
    if (mStorehouse && mStorehouse->mTruck) {
        Truck& truck = *mStorehouse->mTruck;
        truck.mPrevUpgrade = truck.mUpgrade;
        if (CTVActor* actor = truck.currentActor()) {
            actor->PauseAnimation();
            // Stopping the animation does not stop the movement along the path, so the speed is
            // set to 0 as well.
            actor->SetPathSpeed(0.0f, false);
        }
    }
    for (Crop* crop : mCrops) {
        if (crop)
            crop->pauseAnimations();
    }
}

void Farm::resume()
{
    mPaused = false;
    if (mStorehouse && mStorehouse->mTruck) {
        Truck& truck = *mStorehouse->mTruck;
        bool riding =
            truck.mState == TruckState::RidingToCrop || truck.mState == TruckState::RidingToStorehouse;
        // A truck that is not riding is left standing. The speed is asked for again, since pause()
        // set it to 0 on the actor.
        if (CTVActor* actor = truck.currentActor(); actor && riding) {
            actor->PlayAnimation(truck.mAnimationSpeed);
            actor->SetPathSpeed(truck.currentSpeed(), true);
        }
    }
    for (Crop* crop : mCrops) {
        if (crop)
            crop->resumeAnimations();
    }
}

// An index that matches no slot, such as -1, deselects every crop.
void Farm::selectCrop(int index)
{
    mSelectedCrop = index;
    for (int i = 0; i < cropCount; ++i) {
        if (Crop* crop = mCrops[static_cast<size_t>(i)])
            crop->setSelected(i == index);
    }
}

void Farm::resetOrders()
{
    if (!mStorehouse)
        return;
    // The truck is reset while the orders still exist, so its reset() must not expect an empty
    // list.
    if (mStorehouse->mTruck)
        mStorehouse->mTruck->reset();
    mStorehouse->mOrders.clear();
}

} // namespace game
