// The two saved-game forms of an order: the storehouse's and the truck's ("Order UID=" first)
// and the town's (UID last), written as key=value lines and read back by position.
#pragma once

#include "game/farm/logistics/order.h"
#include "game/farm/saved/entry_reader.h"
#include "game/farm/saved/entry_writer.h"

namespace game {

// "Order UID=", "Order state=", "Order avail time=", "Order elapsed time=",
// "Order product type=", "Order products to collect=", "Order products collected=".
void appendOrderEntries(EntryWriter& out, const Order& order);
// "State=", "Availability time=", "Elapsed time=", "Product type=", "Products to collect=",
// "Products collected=", "UID=".
void appendTownOrderEntries(EntryWriter& out, const Order& order);

// Seven values in the order of the matching writer; false (order unchanged) when the section
// ends first.
bool readOrderEntries(EntryReader& reader, Order& order);
bool readTownOrderEntries(EntryReader& reader, Order& order);

// Whether a saved section's count of orders is one the town could have opened; when it is
// more, says so in the log for `section` (its name, as "Town").
bool savedOrderCountFits(const char* section, int count);

} // namespace game
