// The town's data file ("Town.dat", scrambled: goals, order timing, prices) and its saved-game
// section.
#include "framework/cfg_file.h"
#include "framework/debug_log.h"
#include "framework/scramble_key.h"
#include "game/farm/crops/crop_catalogue.h"
#include "game/farm/interface_calls.h"
#include "game/farm/logistics/order_entries.h"
#include "game/farm/logistics/storehouse.h"
#include "game/farm/logistics/town.h"
#include "game/farm/logistics/truck.h"
#include "game/farm/saved/entry_reader.h"
#include "game/farm/saved/entry_writer.h"

namespace game {

using zelc::TDebugLog;
using zelc::file::TCfgFile;

namespace {

} // namespace

// Expects a storehouse whose orders and truck are already loaded, as loadSavedSection ends by
// comparing them with the town's. If the data file fails, the saved section is not read.
bool Town::load(TCfgFile& save, Storehouse* storehouse)
{
    mStorehouse = storehouse;
    return loadData() && loadSavedSection(save);
}

// Reads the whole file into locals and sets the members after the last entry, so a short file
// changes nothing. Entries go by position: the goal count, the goals, five settings, 18 prices and
// the boar's price, which for 3 goals makes 1 + 3 + 5 + 18 + 1 = 28.
bool Town::loadData()
{
    TCfgFile file;
    if (!file.load(scriptsFolder + L"Town.dat", false, std::string(zelc::file::kScrambleKey))) {
        TDebugLog::instance()->write("<Town: load()> Loading \"Data\\Scripts\\Town.dat\" data file FAILED");
        return false;
    }
    TDebugLog::instance()->write("<Town: load()> Loading \"Data\\Scripts\\Town.dat\" data file SUCCESSFUL");
    const TCfgFile::Section* section = file.getSectionAt(0);
    // One exit for a file without a section and for one that runs out of entries.
    auto shortFile = []() {
        TDebugLog::instance()->write("<Town: load()> \"Data\\Scripts\\Town.dat\" ends before its last entry");
        return false;
    };
    if (!section)
        return shortFile();

    EntryReader reader(*section);
    int goals = reader.nextInt();
    std::vector<int> loadedGoals;
    // reader.ok() stops the loop when the count promises more goals than there are entries; a
    // count of 0 or less reads none.
    for (int i = 0; i < goals && reader.ok(); ++i)
        loadedGoals.push_back(reader.nextInt());
    int interval = reader.nextInt();
    int availabilityMin = reader.nextInt();
    int availabilityMax = reader.nextInt();
    int productsMin = reader.nextInt();
    int reserved = reader.nextInt();
    std::array<int, 18> prices{};
    for (int& price : prices)
        price = reader.nextInt();
    int boarPrice = reader.nextInt();
    if (reader.failed())
        return shortFile();

    // Goals are added to those already held, while the values below replace the old ones.
    mGoals.insert(mGoals.end(), loadedGoals.begin(), loadedGoals.end());
    mGenerateInterval = interval;
    mAvailabilityMin = availabilityMin;
    mAvailabilityMax = availabilityMax;
    mProductsMin = productsMin;
    mReservedCount = reserved;
    mPrices = prices;
    mBoarPrice = boarPrice;
    return true;
}

// Takes its values in the order save() writes them; the two have to change together.
bool Town::loadSavedSection(TCfgFile& save)
{
    const TCfgFile::Section* section = save.getSection("Town");
    if (!section) {
        TDebugLog::instance()->write("<Town: load()> Unable to get Town section");
        return false;
    }
    EntryReader reader(*section);
    int playerGoal = reader.nextInt();
    int generateTime = reader.nextInt();
    int toPay = reader.nextInt();
    int completed = reader.nextInt();
    int failed = reader.nextInt();
    int count = reader.nextInt();
    OrderList orders;
    // Too large a count is refused before a single order is read. The line after it covers what
    // this lets through: a count below 0 and a section that has already ended.
    if (!savedOrderCountFits("Town", count))
        return false;
    bool complete = reader.ok() && count >= 0;
    for (int i = 0; complete && i < count; ++i) {
        Order order;
        complete = readTownOrderEntries(reader, order);
        orders.push_back(order);
    }
    if (!complete) {
        TDebugLog::instance()->write("<Town: load()> The saved \"Town\" section ends before its last order");
        return false;
    }
    // No check can fail from here on, so a section that is refused leaves the members as they
    // were.
    mPlayerGoal = playerGoal;
    mGenerateTime = generateTime;
    mToPay = toPay;
    mOrdersCompleted = completed;
    mOrdersFailed = failed;
    for (const Order& order : orders) {
        mOrders.push_back(order);
        if (mPlayerInterface)
            mPlayerInterface->addOrder(order);
    }
    // Has to come last: it looks for UIDs in mOrders, which the loop above has just filled.
    dropOrdersNotHeld();
    return true;
}

void Town::dropOrdersNotHeld()
{
    // Only a damaged saved game holds such copies. Kept, one would be paid without a delivery
    // as soon as a new order reuses its UID.
    if (!mStorehouse)
        return;
    OrderList& shipped = mStorehouse->mOrders;
    for (size_t i = 0; i < shipped.size();) {
        int uid = shipped[i].mUid;
        if (findOrder(uid) >= 0) {
            ++i;
            continue;
        }
        TDebugLog::instance()->write("<Town: load()> The storehouse's order %d is not the town's: dropped",
                                     uid);
        // Drops the truck's copy as well. The index stays, since the next order has moved into its
        // place.
        mStorehouse->removeOrder(uid);
    }
    if (!mStorehouse->mTruck)
        return;
    // A second pass over the truck's own list, for orders the storehouse does not hold and the
    // first pass could not meet.
    Truck& truck = *mStorehouse->mTruck;
    for (size_t i = 0; i < truck.mOrders.size();) {
        // A copy, so that removeOrder is not handed a reference into the list it erases from.
        const Order order = truck.mOrders[i];
        if (findOrder(order.mUid) >= 0) {
            ++i;
            continue;
        }
        TDebugLog::instance()->write("<Town: load()> The truck's order %d is not the town's: dropped",
                                     order.mUid);
        truck.removeOrder(order);
    }
}

// The order count is the sixth value for loadSavedSection, which takes none for the blank line
// before it.
void Town::save(EntryWriter& out) const
{
    out.section("Town");
    out.entry("Player goal", mPlayerGoal);
    out.entry("Order generate time elapsed", mGenerateTime);
    out.entry("To pay", mToPay);
    out.entry("Orders completed", mOrdersCompleted);
    out.entry("Orders failed", mOrdersFailed);
    out.blankLine();
    out.entry("Orders num", static_cast<int>(mOrders.size()));
    for (const Order& order : mOrders)
        appendTownOrderEntries(out, order);
}

} // namespace game
