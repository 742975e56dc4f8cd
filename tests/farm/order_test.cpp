/*
 * Checks the order record, the numbering of its UIDs, the way copies of one order follow each
 * other, and the two saved forms. The town, the storehouse and the truck each hold their own copy,
 * matched by UID. Progress passes from the truck to the storehouse and from there to the town, so
 * takeTruckOrders has to run before takeStorehouseProgress for the town to see what the truck did.
 * The tests work on plain values and strings and need no farm world.
 */
#include "game/farm/logistics/order.h"
#include "game/farm/logistics/order_entries.h"

#include "framework/cfg_file.h"

#include <gtest/gtest.h>

#include <vector>

using game::Order;
using game::OrderList;
using game::OrderState;

namespace {

// The products collected are left at the record's own default, which the town test below expects
// to be 0.
Order order(int uid, OrderState state = OrderState::Waiting, int productType = 0)
{
    Order made;
    made.mUid = uid;
    made.mState = state;
    made.mAvailabilityTime = 30;
    made.mProductType = productType;
    made.mProductsToCollect = 2;
    return made;
}

// The list keeps the order of the UIDs given, duplicates included, because the searches tested
// here depend on positions.
OrderList withUids(const std::vector<int>& uids)
{
    OrderList orders;
    for (int uid : uids)
        orders.push_back(order(uid));
    return orders;
}

std::vector<int> uidsOf(const OrderList& orders)
{
    std::vector<int> uids;
    for (const Order& held : orders)
        uids.push_back(held.mUid);
    return uids;
}

// Compares all seven fields that the saved forms write, so a copy or a read that loses one of them
// fails.
bool sameRecord(const Order& a, const Order& b)
{
    return a.mUid == b.mUid && a.mState == b.mState && a.mAvailabilityTime == b.mAvailabilityTime &&
           a.mElapsedTime == b.mElapsedTime && a.mProductType == b.mProductType &&
           a.mProductsToCollect == b.mProductsToCollect && a.mProductsCollected == b.mProductsCollected;
}

} // namespace

TEST(OrderRecord, StateNumbersAreThoseOfSavedGames)
{
    // Saved games hold the state as a bare number, so renumbering the enum would give old saves
    // other states. Delivered is 5 and does not directly follow PickedUp.
    EXPECT_EQ(static_cast<int>(OrderState::Waiting), 0);
    EXPECT_EQ(static_cast<int>(OrderState::Ready), 1);
    EXPECT_EQ(static_cast<int>(OrderState::PickedUp), 2);
    EXPECT_EQ(static_cast<int>(OrderState::Delivered), 5);
}

TEST(OrderRecord, ProductNamesItsCrop)
{
    // Each crop has two neighbouring product numbers, the even one raw and the odd one processed.
    // Product 10 is therefore the raw product of crop 10 / 2 = 5, and 17 the processed product of
    // crop 8.
    struct Case {
        int product;
        int crop;
        bool processed;
    } cases[] = {{0, 0, false}, {1, 0, true}, {10, 5, false}, {17, 8, true}};
    for (const Case& c : cases) {
        Order o = order(0, OrderState::Waiting, c.product);
        EXPECT_EQ(game::orderedCrop(o), c.crop) << c.product;
        EXPECT_EQ(game::ordersProcessedProduct(o), c.processed) << c.product;
    }
}

// A gap is filled before higher numbers are used: with 0, 1 and 3 open the next UID is 2. The last
// case shows why one pass is not enough. Walking {0, 4, 2, 1} once with a rising candidate gives 1
// after the 0 and 2 after the 1, but 2 was already passed and is taken. Starting over after each
// hit leads to 3.
TEST(OrderUids, NextUidIsTheSmallestFreeOne)
{
    struct Case {
        std::vector<int> open;
        int next;
    } cases[] = {
        {{}, 0},
        {{0, 1, 3}, 2},
        {{1, 2}, 0},
        // Taken numbers after the candidate in list order: the walk restarts each time.
        {{2, 1, 0}, 3},
        {{0, 4, 2, 1}, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(game::freeOrderUid(withUids(c.open)), c.next) << testing::PrintToString(c.open);
}

TEST(OrderUids, FindGivesTheFirstIndexOrMinusOne)
{
    // UID 4 is in the list twice, so the expected index 0 shows that the first match wins.
    OrderList orders = withUids({4, 7, 4});
    EXPECT_EQ(game::findOrder(orders, 4), 0);
    EXPECT_EQ(game::findOrder(orders, 7), 1);
    EXPECT_EQ(game::findOrder(orders, 5), -1);
    EXPECT_EQ(game::findOrder({}, 0), -1);
}

TEST(OrderUids, RemovalKeepsTheOrderOfTheRest)
{
    OrderList orders = withUids({3, 1, 2});
    EXPECT_TRUE(game::removeOrder(orders, 1));
    EXPECT_EQ(uidsOf(orders), (std::vector<int>{3, 2}));
    // Removing a UID that is no longer there returns false and leaves the list as it was.
    EXPECT_FALSE(game::removeOrder(orders, 1));
    EXPECT_EQ(uidsOf(orders), (std::vector<int>{3, 2}));
    // A removed UID is free again.
    EXPECT_EQ(game::freeOrderUid(orders), 0);
    // With 3, 2 and now 0 held, the UID 1 removed above is the smallest free one.
    orders.push_back(order(0));
    EXPECT_EQ(game::freeOrderUid(orders), 1);
}

TEST(OrderCopies, StorehouseTakesTheWholeTruckRecordByUid)
{
    OrderList storehouse = {order(0), order(1, OrderState::Ready), order(2)};
    // This copy differs from the storehouse's in state, products collected and elapsed time, so
    // copying only some of the fields would not pass. The neighbours with UIDs 0 and 2 are not in
    // the truck's list and must stay as built.
    Order truckCopy = order(1, OrderState::PickedUp);
    truckCopy.mProductsCollected = 2;
    truckCopy.mElapsedTime = 999;
    OrderList truck = {truckCopy};

    game::takeTruckOrders(truck, storehouse);
    EXPECT_TRUE(sameRecord(storehouse[1], truckCopy));
    EXPECT_TRUE(sameRecord(storehouse[0], order(0)));
    EXPECT_TRUE(sameRecord(storehouse[2], order(2)));
}

TEST(OrderCopies, TownFollowsOnlyOncePickedUp)
{
    struct Case {
        OrderState storehouseState;
        bool taken;
        OrderState townState;
    } cases[] = {
        {OrderState::Waiting, false, OrderState::Waiting},
        // The town's copy never shows Ready.
        {OrderState::Ready, false, OrderState::Waiting},
        {OrderState::PickedUp, true, OrderState::PickedUp},
        {OrderState::Delivered, true, OrderState::Delivered},
    };
    for (const Case& c : cases) {
        Order town = order(3);
        town.mElapsedTime = 1200;
        Order storehouse = order(3, c.storehouseState);
        storehouse.mProductsCollected = 2;
        // The storehouse's 0 stands against the town's 1200. Copying the whole record, as is done
        // from truck to storehouse, would reset the town's waiting time.
        storehouse.mElapsedTime = 0;
        // The result tells whether progress was taken, which is the case from PickedUp on.
        EXPECT_EQ(game::takeStorehouseProgress(storehouse, town), c.taken);
        EXPECT_EQ(town.mState, c.townState);
        EXPECT_EQ(town.mProductsCollected, c.taken ? 2 : 0);
        // Only the town's copy counts the waiting time.
        EXPECT_EQ(town.mElapsedTime, 1200);
    }
}

TEST(OrderStates, UnloadingDeliversEveryFullyLoadedOrder)
{
    Order loaded = order(0, OrderState::PickedUp);
    // Fully loaded means 2 of 2 products collected. The second order has collected none and is
    // still Ready, so unloading passes it by.
    loaded.mProductsCollected = loaded.mProductsToCollect;
    Order waitingForTheTruck = order(1, OrderState::Ready);
    OrderList truck = {loaded, waitingForTheTruck};
    game::deliverLoadedOrders(truck);
    EXPECT_EQ(truck[0].mState, OrderState::Delivered);
    EXPECT_EQ(truck[1].mState, OrderState::Ready);
}

TEST(OrderStates, OnlyWaitingAndReadyCopiesExpire)
{
    // Availability is in seconds and elapsed time in milliseconds, and the limit itself counts as
    // expired: 5 s are over at 5000 ms but not at 4999. An availability of 0 expires at once. In
    // the last case 3000000 s are 3000000000 ms, more than a 32-bit int can hold; a product
    // wrapped to a negative number would make the order look expired.
    struct Case {
        OrderState state;
        int availability;
        int elapsed;
        bool expired;
    } cases[] = {
        {OrderState::Waiting, 5, 4999, false},
        {OrderState::Waiting, 5, 5000, true},
        {OrderState::Ready, 5, 5000, true},
        {OrderState::PickedUp, 5, 1000000, false},
        {OrderState::Delivered, 5, 1000000, false},
        {OrderState::Waiting, 0, 0, true},
        // Times beyond what an int holds in milliseconds.
        {OrderState::Waiting, 3000000, 2147483647, false},
    };
    for (const Case& c : cases) {
        Order o = order(0, c.state);
        o.mAvailabilityTime = c.availability;
        o.mElapsedTime = c.elapsed;
        EXPECT_EQ(game::orderExpired(o), c.expired) << c.availability << " s, " << c.elapsed << " ms";
    }
}

TEST(OrderStates, AnOrderTravelsThroughTheThreeListsAndLeavesThemTogether)
{
    OrderList town, storehouse, truck;
    // The town creates it in its own list and the storehouse's.
    Order created = order(game::freeOrderUid(town), OrderState::Waiting, 7);
    town.push_back(created);
    storehouse.push_back(created);

    // The crop holds enough boxes: the storehouse copy becomes Ready and the truck gets a copy.
    storehouse[0].mState = OrderState::Ready;
    // The copy is made after the state change, so the truck starts with a Ready order.
    truck.push_back(storehouse[0]);
    game::takeStorehouseProgress(storehouse[0], town[0]);
    EXPECT_EQ(town[0].mState, OrderState::Waiting);

    // The truck loads it, then unloads it at the storehouse.
    truck[0].mProductsCollected = truck[0].mProductsToCollect;
    truck[0].mState = OrderState::PickedUp;
    // The truck's record goes to the storehouse first. Asked the other way round, the town would
    // still find Ready there and take nothing.
    game::takeTruckOrders(truck, storehouse);
    EXPECT_TRUE(game::takeStorehouseProgress(storehouse[0], town[0]));
    EXPECT_EQ(town[0].mState, OrderState::PickedUp);
    game::deliverLoadedOrders(truck);
    // Delivery is marked in the truck's list only, so both copying steps are needed again before
    // the town can see it.
    game::takeTruckOrders(truck, storehouse);
    game::takeStorehouseProgress(storehouse[0], town[0]);
    EXPECT_EQ(town[0].mState, OrderState::Delivered);
    EXPECT_EQ(town[0].mProductsCollected, 2);

    // Payment removes it everywhere, truck first.
    int uid = town[0].mUid;
    EXPECT_TRUE(game::removeOrder(truck, uid));
    EXPECT_TRUE(game::removeOrder(storehouse, uid));
    EXPECT_TRUE(game::removeOrder(town, uid));
    EXPECT_TRUE(truck.empty() && storehouse.empty() && town.empty());
}

TEST(OrderEntries, BothSavedFormsWriteTheirKeysInOrder)
{
    // The values follow the field order: UID, state, availability, elapsed time, product type,
    // products to collect, products collected.
    Order o{4, OrderState::PickedUp, 60, 1500, 9, 3, 3};
    std::string text;
    game::EntryWriter out(text);
    game::appendOrderEntries(out, o);
    EXPECT_EQ(text, "Order UID=4\nOrder state=2\nOrder avail time=60\nOrder elapsed time=1500\n"
                    "Order product type=9\nOrder products to collect=3\nOrder products collected=3\n");
    // The town's form has other keys and puts the UID last instead of first, so a block written in
    // one form cannot be read by position in the other.
    text.clear();
    game::appendTownOrderEntries(out, o);
    EXPECT_EQ(text, "State=2\nAvailability time=60\nElapsed time=1500\nProduct type=9\n"
                    "Products to collect=3\nProducts collected=3\nUID=4\n");
}

TEST(OrderEntries, EachFormReadsBackByPosition)
{
    const Order first{0, OrderState::Waiting, 45, 0, 16, 4, 0};
    const Order second{2, OrderState::Delivered, 30, 29999, 3, 1, 1};
    using Write = void (*)(game::EntryWriter&, const Order&);
    using Read = bool (*)(game::EntryReader&, Order&);
    // Pairs each writer with its own reader, so both forms go through the same checks.
    struct Form {
        Write write;
        Read read;
    } forms[] = {{game::appendOrderEntries, game::readOrderEntries},
                 {game::appendTownOrderEntries, game::readTownOrderEntries}};
    for (const Form& form : forms) {
        std::string text = "[Orders]\n";
        game::EntryWriter out(text);
        form.write(out, first);
        // Two orders stand back to back, so a reader that takes one entry too many or too few from
        // the first would read the second one shifted.
        form.write(out, second);
        std::vector<zelc::file::TCfgFile::Section> sections;
        zelc::file::TCfgFile::parse(text, sections);
        ASSERT_EQ(sections.size(), 1u);
        game::EntryReader reader(sections[0]);
        Order a, b;
        ASSERT_TRUE(form.read(reader, a));
        ASSERT_TRUE(form.read(reader, b));
        EXPECT_TRUE(sameRecord(a, first));
        EXPECT_TRUE(sameRecord(b, second));
        // A third order is past the end: refused, the record left alone.
        Order untouched = order(9);
        EXPECT_FALSE(form.read(reader, untouched));
        EXPECT_TRUE(sameRecord(untouched, order(9)));
    }
}

TEST(OrderEntries, ASectionThatEndsInsideAnOrderIsRefused)
{
    std::string text = "[Storehouse]\n";
    game::EntryWriter out(text);
    game::appendOrderEntries(out, Order{1, OrderState::Ready, 30, 0, 2, 2, 0});
    // Cuts off the last of the seven entries, so six can still be read before the section ends.
    text.erase(text.rfind("Order products collected="));
    std::vector<zelc::file::TCfgFile::Section> sections;
    zelc::file::TCfgFile::parse(text, sections);
    ASSERT_EQ(sections.size(), 1u);
    game::EntryReader reader(sections[0]);
    Order o = order(8);
    EXPECT_FALSE(game::readOrderEntries(reader, o));
    // The UID entry was there to be read, yet the record keeps its 8: a refused read does not
    // leave the UID of a half-read order behind.
    EXPECT_EQ(o.mUid, 8);
}
