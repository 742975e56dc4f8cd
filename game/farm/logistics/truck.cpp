/*
 * Runs the truck as a state machine stepped by update: Idle chooses work, a ride ends in Loading,
 * LoadingBoar, Unloading or Idle again, and the three working states lead back to Idle. A Ready
 * order that fits comes first, then a waiting boar, then the way back to the storehouse.
 * mServedOrder is an index into mOrders, so whatever erases orders has to adjust it. Routes are
 * appended to one shared curve, mPath, which is cut down to two nodes at the storehouse. mUpgrade
 * selects model, capacity and speed together.
 */
#include "game/farm/logistics/truck.h"

#include "framework/debug_log.h"
#include "game/farm/crops/crop.h"
#include "game/farm/logistics/order_boxes.h"
#include "game/farm/logistics/road.h"
#include "game/farm/products/magazine.h"
#include "game/farm/support/engine_values.h"

#include <cmath>

namespace game {

using zelc::TDebugLog;

Truck::Truck() : mPath(std::make_unique<CTVPath>()), mPrevUpgrade(mUpgrade) {}

Truck::~Truck() = default;

CTVActor* Truck::currentActor() const
{
    if (mUpgrade < 0 || static_cast<size_t>(mUpgrade) >= mModels.size())
        return nullptr;
    return mModels[static_cast<size_t>(mUpgrade)].mActor;
}

int Truck::currentCapacity() const
{
    if (mUpgrade < 0 || static_cast<size_t>(mUpgrade) >= mModels.size())
        return 0;
    return mModels[static_cast<size_t>(mUpgrade)].mCapacity;
}

float Truck::currentSpeed() const
{
    if (mUpgrade < 0 || static_cast<size_t>(mUpgrade) >= mSpeeds.size())
        return 0.0f;
    return mSpeeds[static_cast<size_t>(mUpgrade)];
}

// Null when no order is served. The pointer goes into mOrders and is good only until that list
// next changes.
Order* Truck::servedOrder()
{
    if (mServedOrder < 0 || static_cast<size_t>(mServedOrder) >= mOrders.size())
        return nullptr;
    return &mOrders[static_cast<size_t>(mServedOrder)];
}

Crop* Truck::cropAt(int crop) const
{
    if (crop < 0 || crop >= cropCount)
        return nullptr;
    return mCrops[static_cast<size_t>(crop)];
}

Magazine* Truck::magazineOf(int crop)
{
    Crop* target = cropAt(crop);
    return target ? target->getMagazine() : nullptr;
}

// Tells whether the ride is over and, if so, puts the actor on the last node, whose index is one
// less than the node count.
bool Truck::clampPathPosition()
{
    if (!rideEnded())
        return false;
    // A long frame (the first after a switch away) carries the truck past the end of its
    // path: the ride ends on its last node all the same.
    CTVActor* actor = currentActor();
    int nodes = mPath->GetNodeCount();
    if (actor && nodes > 0)
        actor->SetPathPosition(static_cast<float>(nodes - 1));
    return true;
}

// The position counts nodes and is rounded up: on a path of 5 nodes, 3.6 becomes 4 and the ride
// goes on, while 4.2 becomes 5 and it is over. Without an actor the ride counts as over, so a
// riding state does not wait for a model that is not there.
bool Truck::rideEnded()
{
    CTVActor* actor = currentActor();
    if (!actor)
        return true;
    return std::ceil(actor->GetPathPosition()) >= static_cast<float>(mPath->GetNodeCount());
}

void Truck::stopDriving()
{
    if (CTVActor* actor = currentActor()) {
        actor->SetPathSpeed(0.0f, false);
        actor->StopAnimation();
    }
}

// findRoute appends to mPath and sets mDirection to the side of arrival, which the next route
// needs as its dir_. The state becomes RidingToCrop whatever the target, so a ride to the
// storehouse has to set its own state after this call.
void Truck::takePathTo(int dir_, int curr_, int where_)
{
    if (!mRoad || !mRoad->findRoute(dir_, curr_, where_, mDirection, mPath.get()))
        TDebugLog::instance()->write(
            "<Truck: takePathTo> FAILED! dir_ %d, curr_ %d, where_ %d, mDirection %d", dir_, curr_, where_,
            mDirection);
    mState = TruckState::RidingToCrop;
    mPath->SetClosed(false);
    if (CTVActor* actor = currentActor()) {
        actor->SetPathSpeed(currentSpeed(), true);
        actor->PlayAnimation(mAnimationSpeed);
    }
}

void Truck::updateIdle()
{
    // A capacity of 12 with 1 boar and 4 boxes leaves room for 7. An order for 8 is then passed
    // over and a later one for 6 taken, so the truck goes on collecting before it turns back.
    int room = currentCapacity() - mBoarsLoaded - mTotalBoxesLoaded;
    for (size_t i = 0; i < mOrders.size(); ++i) {
        const Order& order = mOrders[i];
        if (order.mState != OrderState::Ready || order.mProductsToCollect > room)
            continue;
        mServedOrder = static_cast<int>(i);
        int crop = orderedCrop(order);
        if (mCurrentStop == crop) {
            mState = TruckState::Loading;
        } else {
            mDestinationStop = crop;
            takePathTo(mDirection, mCurrentStop, crop);
        }
        return;
    }
    if (fetchWaitingBoar())
        return;
    if (mCurrentStop != StorehouseStop && mCurrentStop != -1) {
        mDestinationStop = StorehouseStop;
        takePathTo(mDirection, mCurrentStop, StorehouseStop);
        mState = TruckState::RidingToStorehouse;
    }
}

bool Truck::boarWaitsAt(int crop) const
{
    Crop* target = cropAt(crop);
    return target && target->mBoar.mWaitingForTruck;
}

bool Truck::fetchWaitingBoar()
{
    // A boar caught where no order takes the truck any more is fetched between orders, with
    // one place to spare as after a loading.
    if (mTotalBoxesLoaded + mBoarsLoaded >= currentCapacity() - 1)
        return false;
    // The lowest crop index with a waiting boar wins; reaching cropCount means there is none.
    int crop = 0;
    while (crop < cropCount && !boarWaitsAt(crop))
        ++crop;
    if (crop == cropCount)
        return false;
    // The orders already loaded are delivered at the storehouse whoever is served.
    mServedOrder = -1;
    if (mCurrentStop == crop) {
        mCurrentCrop = crop;
        mState = TruckState::LoadingBoar;
    } else {
        mDestinationStop = crop;
        takePathTo(mDirection, mCurrentStop, crop);
    }
    return true;
}

void Truck::updateLoading(int ms)
{
    Order* order = servedOrder();
    // The order may have been removed during loading. The timer is cleared so that the next
    // loading starts with a full step.
    if (!order) {
        mLoadingTime = 0;
        mState = TruckState::Idle;
        return;
    }
    mLoadingTime += ms;
    if (mLoadingTime < loadingStepMs)
        return;
    mLoadingTime = 0;
    order->mProductsCollected = order->mProductsToCollect;

    int crop = orderedCrop(*order);
    // Takes one ready box from a palette unless the order is full. A raw order asks all palettes
    // in one step: with three well-filled palettes, an order for 5 gets 3 boxes in the first step
    // and 2 in the second. When too few are ready, the state stays Loading and the next step tries
    // again.
    auto takeFirstReady = [&](CargoPalette& palette) {
        for (CargoBox& box : palette.mBoxes) {
            if (!boxIsReady(box))
                continue;
            if (mCurrBoxesLoaded != order->mProductsToCollect) {
                ++mTotalBoxesLoaded;
                ++mCurrBoxesLoaded;
                box.clear();
            }
            return;
        }
    };
    if (Magazine* magazine = magazineOf(crop)) {
        if (ordersProcessedProduct(*order)) {
            takeFirstReady(magazine->mProcessedPalette);
        } else {
            for (CargoPalette& palette : magazine->mPalettes)
                takeFirstReady(palette);
        }
    }

    if (mCurrBoxesLoaded == order->mProductsToCollect) {
        order->mState = OrderState::PickedUp;
        mCurrentCrop = crop;
        mCurrBoxesLoaded = 0;
        // A boar here is taken along if a place stays free beside it: with a capacity of 8, 6
        // boxes allow it and 7 do not.
        if (boarWaitsAt(crop) && mTotalBoxesLoaded < currentCapacity() - 1)
            mState = TruckState::LoadingBoar;
        else
            mState = TruckState::Idle;
    }
}

void Truck::arriveAtStorehouse()
{
    // Replaces the side of arrival that findRoute set: the next route starts with the storehouse
    // as its own fromDirection, so its ways out are looked up under its own index.
    mCurrentStop = mDirection = mDestinationStop;
    mState = TruckState::Unloading;
    if (CTVActor* actor = currentActor()) {
        actor->SetPathSpeed(0.0f, false);
        actor->SetPathPosition(0.0f);
        actor->StopAnimation();
    }
    // Read before Clear empties the path. It becomes node 0 of the new curve, matching the
    // position set above, and later routes are appended after the storehouse's node.
    TV_3DVECTOR last = mPath->GetNode(mPath->GetNodeCount() - 1);
    mPath->Clear();
    mPath->AddNode(last);
    glm::vec3 storehouse{0.0f};
    if (mRoad && mRoad->mWaypoints.size() > static_cast<size_t>(StorehouseStop))
        storehouse = mRoad->mWaypoints[static_cast<size_t>(StorehouseStop)].mPosition;
    mPath->AddNode(toTV(storehouse));
}

void Truck::update(int ms)
{
    switch (mState) {
    case TruckState::Idle:
        updateIdle();
        break;
    case TruckState::RidingToCrop:
        if (!clampPathPosition())
            break;
        // The served order was removed on the way. The ride was still driven to its end, so the
        // stop recorded below is where the truck really is.
        if (mAbort) {
            mState = TruckState::Idle;
            mAbort = false;
        } else if (servedOrder()) {
            mState = TruckState::Loading;
            servedOrder()->mState = OrderState::PickedUp;
        } else if (boarWaitsAt(mDestinationStop)) {
            mCurrentCrop = mDestinationStop;
            mState = TruckState::LoadingBoar;
        } else {
            // Recorded here because the break passes over the shared lines below.
            mCurrentStop = mDestinationStop;
            mState = TruckState::Idle;
            break;
        }
        mCurrentStop = mDestinationStop;
        stopDriving();
        break;
    case TruckState::Loading:
        updateLoading(ms);
        break;
    case TruckState::RidingToStorehouse:
        if (clampPathPosition())
            arriveAtStorehouse();
        break;
    case TruckState::Unloading:
        // The wait grows with the load; an empty truck has a threshold of 0 and is done on its
        // first update here.
        mUnloadingTime += ms;
        if (mUnloadingTime >= (mBoarsLoaded + mTotalBoxesLoaded) * 2) {
            mUnloadingTime = 0;
            mServedOrder = -1;
            deliverLoadedOrders(mOrders);
            mState = TruckState::Idle;
            mTotalBoxesLoaded = 0;
            // Lets collectBoars hand over the boars. mBoarsLoaded is not cleared here and goes on
            // taking up room until that call.
            mCanTakeBoars = true;
        }
        break;
    case TruckState::LoadingBoar:
        mLoadingTime += ms;
        if (mLoadingTime >= loadingStepMs) {
            mLoadingTime = 0;
            // reset() sets mCurrentCrop to -1, so a boar being loaded at that moment is not taken.
            if (mCurrentCrop != -1) {
                mBoarsLoaded += 1;
                takeBoar(mCurrentCrop);
            }
            mState = TruckState::Idle;
        }
        break;
    }
}

void Truck::takeBoar(int crop)
{
    if (Crop* target = cropAt(crop))
        target->mBoar.leaveWithTruck();
}

// Hands over the count once: the flag goes down here and up again at the next unloading or reset,
// so boars picked up on the following tour are not handed over on the road.
int Truck::collectBoars()
{
    if (!mCanTakeBoars)
        return 0;
    int boars = mBoarsLoaded;
    mBoarsLoaded = 0;
    mCanTakeBoars = false;
    return boars;
}

void Truck::removeOrder(const Order& order)
{
    int index = findOrder(mOrders, order.mUid);
    if (index < 0)
        return;
    // Compared before the erase below shifts the indexes. The ride is not broken off; update looks
    // at mAbort when it ends.
    if (mState == TruckState::RidingToCrop && index == mServedOrder)
        mAbort = true;
    mOrders.erase(mOrders.begin() + index);
    if (mServedOrder == index) {
        // Boxes loaded for an order that is gone count for no order any more.
        mServedOrder = -1;
        mCurrBoxesLoaded = 0;
    } else if (mServedOrder > index) {
        // With order 2 served and order 0 erased, the served one is now at 1.
        --mServedOrder;
    }
}

// Empties the truck but leaves its state, stop and path, so it stays where it is on the road.
void Truck::reset()
{
    mOrders.clear();
    mServedOrder = -1;
    mCurrentCrop = -1;
    mTotalBoxesLoaded = 0;
    mCanTakeBoars = true;
    mBoarsLoaded = 0;
    mAbort = true;
}

void Truck::upgrade()
{
    CTVActor* actor = currentActor();
    if (!actor)
        return;
    glm::vec3 position = actorPosition(actor);
    glm::vec3 rotation = actorRotation(actor);
    glm::vec3 scale = actorScale(actor);
    // Index 4 is the highest level, or the last loaded model if there are fewer. At the top the
    // same actor just gets its own placement back.
    if (mUpgrade < 4 && static_cast<size_t>(mUpgrade) + 1 < mModels.size()) {
        actor->Enable(false);
        ++mUpgrade;
        actor = currentActor();
        actor->Enable(true);
        actor->SetPath(mPath.get(), true);
    }
    actor->SetPosition(position.x, position.y, position.z);
    actor->SetRotation(rotation.x, rotation.y, rotation.z);
    actor->SetScale(scale.x, scale.y, scale.z);
}

} // namespace game
