#include "game/farm/logistics/order_entries.h"

namespace game {

namespace {

void appendEntry(std::string& text, const char* key, int32_t value)
{
    text += key;
    text += std::to_string(value);
    text += '\n';
}

int32_t stateNumber(const Order& order)
{
    return static_cast<int32_t>(order.mState);
}

} // namespace

void appendOrderEntries(std::string& text, const Order& order)
{
    appendEntry(text, "Order UID=", order.mUid);
    appendEntry(text, "Order state=", stateNumber(order));
    appendEntry(text, "Order avail time=", order.mAvailabilityTime);
    appendEntry(text, "Order elapsed time=", order.mElapsedTime);
    appendEntry(text, "Order product type=", order.mProductType);
    appendEntry(text, "Order products to collect=", order.mProductsToCollect);
    appendEntry(text, "Order products collected=", order.mProductsCollected);
}

void appendTownOrderEntries(std::string& text, const Order& order)
{
    appendEntry(text, "State=", stateNumber(order));
    appendEntry(text, "Availability time=", order.mAvailabilityTime);
    appendEntry(text, "Elapsed time=", order.mElapsedTime);
    appendEntry(text, "Product type=", order.mProductType);
    appendEntry(text, "Products to collect=", order.mProductsToCollect);
    appendEntry(text, "Products collected=", order.mProductsCollected);
    appendEntry(text, "UID=", order.mUid);
}

bool readOrderEntries(EntryReader& reader, Order& order)
{
    Order read;
    read.mUid = reader.nextInt();
    read.mState = static_cast<OrderState>(reader.nextInt());
    read.mAvailabilityTime = reader.nextInt();
    read.mElapsedTime = reader.nextInt();
    read.mProductType = reader.nextInt();
    read.mProductsToCollect = reader.nextInt();
    read.mProductsCollected = reader.nextInt();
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

} // namespace game
