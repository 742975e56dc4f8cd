/*
 * Searches, edits and reconciles plain lists of orders held by the caller, keeping no state of its
 * own. All lookups are linear scans that settle on the first match. The functions that reconcile
 * copies each move data one way: whole records from truck to storehouse, but just state and
 * collected count from storehouse to town.
 */
#include "game/farm/logistics/order.h"

#include <algorithm>

namespace game {

int freeOrderUid(const OrderList& orders)
{
    // Restart the walk whenever the candidate is taken: lists hold a handful of orders.
    int candidate = 0;
    bool taken = true;
    while (taken) {
        taken = false;
        for (const Order& order : orders) {
            if (order.mUid == candidate) {
                // The new candidate may belong to an order already passed, so the scan starts
                // over. With UIDs 0, 2, 1 the candidate goes 0, 1, 2, 3, and the pass that finds
                // no 3 ends the loop.
                ++candidate;
                taken = true;
                break;
            }
        }
    }
    return candidate;
}

int findOrder(const OrderList& orders, int uid)
{
    for (size_t i = 0; i < orders.size(); ++i) {
        if (orders[i].mUid == uid)
            return static_cast<int>(i);
    }
    return -1;
}

bool removeOrder(OrderList& orders, int uid)
{
    int index = findOrder(orders, uid);
    if (index < 0)
        return false;
    orders.erase(orders.begin() + index);
    return true;
}

void takeTruckOrders(const OrderList& truck, OrderList& storehouse)
{
    for (const Order& truckCopy : truck) {
        for (Order& order : storehouse) {
            if (order.mUid == truckCopy.mUid)
                order = truckCopy;
        }
    }
}

bool takeStorehouseProgress(const Order& storehouseCopy, Order& townCopy)
{
    if (storehouseCopy.mState != OrderState::PickedUp && storehouseCopy.mState != OrderState::Delivered)
        return false;
    // The elapsed time is left out on purpose of the copy: the town's own clock value must
    // survive.
    townCopy.mState = storehouseCopy.mState;
    townCopy.mProductsCollected = storehouseCopy.mProductsCollected;
    return true;
}

void deliverLoadedOrders(OrderList& truck)
{
    for (Order& order : truck) {
        if (order.mProductsCollected == order.mProductsToCollect)
            order.mState = OrderState::Delivered;
    }
}

bool orderExpired(const Order& townCopy)
{
    // Reaching the limit counts as expired: 90 s of availability ends at exactly 90000 ms.
    if (townCopy.mState != OrderState::Waiting && townCopy.mState != OrderState::Ready)
        return false;
    // In 64 bits: a long availability time times 1000 does not fit an int.
    return static_cast<int64_t>(townCopy.mElapsedTime) >=
           static_cast<int64_t>(townCopy.mAvailabilityTime) * 1000;
}

} // namespace game
