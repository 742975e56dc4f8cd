/*
 * Turns an order into saved-game lines and back, in two layouts. A writer and its reader share no
 * table of fields: they agree through the order of their calls alone, so a field added, moved or
 * dropped in one has to change at the same place in the other. The readers never look at the keys.
 * Loaders pass the saved count through savedOrderCountFits before they read that many orders.
 */
#include "game/farm/logistics/order_entries.h"

#include "framework/debug_log.h"
#include "game/farm/saved/entry_writer.h"

namespace game {

namespace {

int32_t stateNumber(const Order& order)
{
    return static_cast<int32_t>(order.mState);
}

} // namespace

void appendOrderEntries(EntryWriter& out, const Order& order)
{
    out.entry("Order UID", order.mUid);
    out.entry("Order state", stateNumber(order));
    out.entry("Order avail time", order.mAvailabilityTime);
    out.entry("Order elapsed time", order.mElapsedTime);
    out.entry("Order product type", order.mProductType);
    out.entry("Order products to collect", order.mProductsToCollect);
    out.entry("Order products collected", order.mProductsCollected);
}

void appendTownOrderEntries(EntryWriter& out, const Order& order)
{
    out.entry("State", stateNumber(order));
    out.entry("Availability time", order.mAvailabilityTime);
    out.entry("Elapsed time", order.mElapsedTime);
    out.entry("Product type", order.mProductType);
    out.entry("Products to collect", order.mProductsToCollect);
    out.entry("Products collected", order.mProductsCollected);
    out.entry("UID", order.mUid);
}

bool readOrderEntries(EntryReader& reader, Order& order)
{
    // Filled apart from the caller's order, so that a section ending halfway leaves no half-read
    // order behind.
    Order read;
    read.mUid = reader.nextInt();
    read.mState = static_cast<OrderState>(reader.nextInt());
    read.mAvailabilityTime = reader.nextInt();
    read.mElapsedTime = reader.nextInt();
    read.mProductType = reader.nextInt();
    read.mProductsToCollect = reader.nextInt();
    read.mProductsCollected = reader.nextInt();
    // One check after all seven reads; it relies on an earlier failure still showing here.
    if (reader.failed())
        return false;
    order = read;
    return true;
}

bool readTownOrderEntries(EntryReader& reader, Order& order)
{
    Order read;
    read.mState = static_cast<OrderState>(reader.nextInt());
    read.mAvailabilityTime = reader.nextInt();
    read.mElapsedTime = reader.nextInt();
    read.mProductType = reader.nextInt();
    read.mProductsToCollect = reader.nextInt();
    read.mProductsCollected = reader.nextInt();
    read.mUid = reader.nextInt();
    if (reader.failed())
        return false;
    order = read;
    return true;
}

// Tests the upper bound alone: a negative count passes, so the loaders check count >= 0 themselves
// before their loops.
bool savedOrderCountFits(const char* section, int count)
{
    if (count <= maxOpenOrders)
        return true;
    zelc::TDebugLog::instance()->write("<%s: load()> The saved \"%s\" section holds %d orders, more than the "
                                       "town ever opens (%d)",
                                       section, section, count, maxOpenOrders);
    return false;
}

} // namespace game
