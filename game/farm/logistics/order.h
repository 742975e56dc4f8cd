// An order of the town for boxes of one product, and the rules by which the town's, the
// storehouse's and the truck's copies of the open orders are kept in step (matched by UID).
#pragma once

#include "game/farm/crops/crop_catalogue.h"

#include <cstdint>
#include <vector>

namespace game {

// The town keeps at most one open order per crop, so no saved list of orders holds more.
constexpr int maxOpenOrders = cropCount;

// Stored in saved games as these numbers; 3 and 4 are not used.
enum class OrderState : int32_t {
    Waiting = 0,
    Ready = 1,
    PickedUp = 2,
    Delivered = 5,
};

// A plain record copied by value.
struct Order {
    int32_t mUid = 0;
    OrderState mState = OrderState::Waiting;
    int32_t mAvailabilityTime = 0; // seconds
    int32_t mElapsedTime = 0;      // milliseconds, advanced in the town's copy only
    int32_t mProductType = 0;      // ProductType
    int32_t mProductsToCollect = 0;
    int32_t mProductsCollected = 0; // 0 until the truck loads the order
};
static_assert(sizeof(Order) == 7 * sizeof(int32_t), "an order is seven 32-bit integers");

// Open orders in insertion order; removal keeps the order of the rest.
using OrderList = std::vector<Order>;

// The crop whose products the order asks for.
inline int orderedCrop(const Order& order)
{
    return cropOfProduct(order.mProductType);
}
// Odd product types are a crop's processed product.
inline bool ordersProcessedProduct(const Order& order)
{
    return order.mProductType % 2 != 0;
}

// The smallest non-negative UID that no order of the list carries.
int freeOrderUid(const OrderList& orders);
// Index of the first order with that UID, -1 when there is none.
int findOrder(const OrderList& orders, int uid);
// Removes the first order with that UID (later ones move up); false when there is none.
bool removeOrder(OrderList& orders, int uid);

// The storehouse takes the truck's view: for each truck order in list order, every storehouse
// order with its UID is overwritten by the whole truck record.
void takeTruckOrders(const OrderList& truck, OrderList& storehouse);
// The town's copy follows the storehouse's only once the order is picked up or delivered:
// then it takes that state and the collected count, and the result is true.
bool takeStorehouseProgress(const Order& storehouseCopy, Order& townCopy);
// End of unloading: every order whose collected count equals its ordered count is delivered.
void deliverLoadedOrders(OrderList& truck);
// A town copy still waiting (or ready) whose time is up; picked-up orders never expire.
bool orderExpired(const Order& townCopy);

} // namespace game
