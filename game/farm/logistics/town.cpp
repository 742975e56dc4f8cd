/*
 * Makes orders, follows them to payment or expiry and keeps the counts. An order made here is
 * copied to the storehouse and from there to the truck, and its progress comes back by UID. An
 * update runs the generating timer, then takes progress from the storehouse and pays for what was
 * delivered, then ages the orders still Waiting or Ready. generateOrder chooses from the groups
 * built by updateCropProducts, which therefore has to run again when the available crops or their
 * machines change.
 */
#include "game/farm/logistics/town.h"

#include "game/farm/crops/crop.h"
#include "game/farm/interface_calls.h"
#include "game/farm/logistics/order_boxes.h"
#include "game/farm/logistics/storehouse.h"
#include "game/farm/products/magazine.h"
#include "game/farm/support/random_range.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace game {

namespace {

// Percent of the allowed time used up, from elapsed milliseconds and available seconds: 2000 ms of
// 8 s gives 25. The 1000.0 makes this a division of doubles; in whole numbers the quotient would
// be 0 until the time ran out.
float cardProgress(const Order& order)
{
    return static_cast<float>(order.mElapsedTime / (order.mAvailabilityTime * 1000.0) * 100.0);
}

} // namespace

Town::Town(InterfaceCalls* playerInterface) : mPlayerInterface(playerInterface)
{
    mCropProducts.reserve(cropCount);
}

Town::~Town() = default;

Crop* Town::crop(int index) const
{
    if (index < 0 || index >= cropCount)
        return nullptr;
    return mCrops[static_cast<size_t>(index)];
}

int Town::priceOf(const Order& order) const
{
    if (order.mProductType < 0 || order.mProductType >= static_cast<int>(mPrices.size()))
        return 0;
    return mPrices[static_cast<size_t>(order.mProductType)];
}

int Town::getFreeOrderUid() const
{
    return freeOrderUid(mOrders);
}

int Town::findOrder(int uid) const
{
    return game::findOrder(mOrders, uid);
}

void Town::clearOrders()
{
    mOrders.clear();
    mGenerateTime = 0;
}

// Builds one group per available crop: the raw product, and the processed one if the crop has its
// machine. The number of groups is also generateOrder's limit on visible cards.
void Town::updateCropProducts()
{
    mCropProducts.clear();
    for (int i = 0; i < cropCount; ++i) {
        Crop* c = crop(i);
        if (!c || !c->isAvailable())
            continue;
        std::vector<int> products{rawProduct(i)};
        if (c->hasProcessingMachine())
            products.push_back(processedProduct(i));
        mCropProducts.push_back(std::move(products));
    }
}

void Town::update(int ms)
{
    // The interval is in seconds, the timer in milliseconds, and the 64-bit product keeps a large
    // interval from overflowing. With an interval of 5 the timer grows to 5000 or more, and the
    // next update tries for an order. It restarts even when none could be placed.
    if (static_cast<int64_t>(mGenerateTime) < static_cast<int64_t>(mGenerateInterval) * 1000) {
        mGenerateTime += ms;
    } else {
        generateOrder();
        mGenerateTime = 0;
    }
    followStorehouseOrders(ms);
    ageOpenOrders(ms);
}

void Town::followStorehouseOrders(int ms)
{
    if (!mStorehouse)
        return;
    OrderList& storehouseOrders = mStorehouse->mOrders;
    size_t i = 0;
    while (i < storehouseOrders.size()) {
        // A copy, because removeOrder below erases this element while its UID is still needed.
        const Order shipped = storehouseOrders[i];
        // Only the truck's orders have progress to take; the walk for the town's copy is kept
        // for them, so that a frame stays linear in the open orders.
        if (shipped.mState != OrderState::PickedUp && shipped.mState != OrderState::Delivered) {
            ++i;
            continue;
        }
        int index = game::findOrder(mOrders, shipped.mUid);
        if (index < 0 || !takeStorehouseProgress(shipped, mOrders[static_cast<size_t>(index)])) {
            ++i;
            continue;
        }
        const Order& townCopy = mOrders[static_cast<size_t>(index)];
        if (mPlayerInterface)
            mPlayerInterface->advanceFoundCard(shipped.mUid, cardProgress(townCopy), ms);
        if (shipped.mState != OrderState::Delivered) {
            ++i;
            continue;
        }
        // Worked out before the erase, after which townCopy no longer refers to this order. At a
        // price of 40, three collected boxes pay 120.
        int amount = priceOf(townCopy) * townCopy.mProductsCollected;
        mToPay += amount;
        mStorehouse->removeOrder(shipped.mUid);
        if (mPlayerInterface)
            mPlayerInterface->finishOrder(shipped.mUid, amount);
        mOrders.erase(mOrders.begin() + index);
        mOrdersCompleted += 1;
        mGenerateTime = 0;
        // The next storehouse order has moved into place i.
    }
}

void Town::ageOpenOrders(int ms)
{
    size_t i = 0;
    while (i < mOrders.size()) {
        Order& order = mOrders[i];
        if (order.mState != OrderState::Waiting && order.mState != OrderState::Ready) {
            ++i;
            continue;
        }
        // Tested before the time is added, so this frame's time is first judged on the next
        // update.
        if (!orderExpired(order)) {
            order.mElapsedTime += ms;
            if (mPlayerInterface)
                mPlayerInterface->advanceVisibleCard(order.mUid, cardProgress(order), ms);
            ++i;
            continue;
        }
        int uid = order.mUid;
        // Takes the order from the storehouse and, through it, from the truck, so that neither
        // goes on serving it.
        if (mStorehouse)
            mStorehouse->removeOrder(uid);
        if (mPlayerInterface)
            mPlayerInterface->finishOrder(uid, 0);
        mOrders.erase(mOrders.begin() + static_cast<std::ptrdiff_t>(i));
        mOrdersFailed += 1;
        mGenerateTime = 0;
    }
}

// Places at most one order a call, for the first group that passes the checks below. With no
// groups, 0 >= 0 ends it at once.
bool Town::generateOrder()
{
    int cards = mPlayerInterface ? mPlayerInterface->visibleCardCount() : 0;
    if (cards >= static_cast<int>(mCropProducts.size()))
        return false;

    for (const std::vector<int>& products : mCropProducts) {
        if (products.empty())
            continue;
        // One open order for any product of the group blocks the crop, so its raw and processed
        // products are not ordered side by side.
        bool ordered = std::any_of(mOrders.begin(), mOrders.end(), [&](const Order& open) {
            return std::find(products.begin(), products.end(), open.mProductType) != products.end();
        });
        if (ordered)
            continue;

        int product = products[static_cast<size_t>(std::rand()) % products.size()];
        Crop* c = crop(cropOfProduct(product));
        if (!c || !c->hasSeedlings())
            continue;
        int availability = randomInRange(mAvailabilityMin, mAvailabilityMax);

        const Magazine* magazine = c->getMagazine();
        // Odd product types are processed, even ones raw. An available palette counts for 4 boxes,
        // so three available raw palettes give a cap of 12.
        bool processed = product % 2 != 0;
        int cap = 0;
        if (magazine) {
            if (processed) {
                cap = magazine->mProcessedPalette.mAvailable ? 4 : 0;
            } else {
                for (const CargoPalette& palette : magazine->mPalettes)
                    cap += palette.mAvailable ? 4 : 0;
            }
        }
        // Also the way out for a crop without a magazine, so *magazine below is not reached with a
        // null pointer.
        if (cap == 0)
            continue;

        // A whole number from mProductsMin to cap, each equally likely; a data file whose
        // minimum exceeds the cap leaves no range to draw from and gets the minimum.
        int span = (cap - mProductsMin) * 10 + 10;
        // With a minimum of 1 and a cap of 4, span is 40: the draw runs from 10 to 49, and
        // dividing by 10 gives 1 to 4, ten draws for each.
        int value = mProductsMin;
        if (span > 0)
            value = (std::rand() % span + mProductsMin * 10) / 10;
        int filled = processed ? countProductBoxes(*magazine, true, false) : magazine->countFilledBoxes();
        // An order asks for at least half the cap and at least what is already filled: a draw of
        // 3, a cap of 8 and 5 filled boxes give 5.
        int count = std::max({value, cap / 2, filled});

        Order order;
        order.mUid = getFreeOrderUid();
        order.mState = OrderState::Waiting;
        order.mAvailabilityTime = availability;
        order.mElapsedTime = 0;
        order.mProductType = product;
        order.mProductsToCollect = count;
        order.mProductsCollected = 0;
        mOrders.push_back(order);
        if (mStorehouse)
            mStorehouse->mOrders.push_back(order);
        if (mPlayerInterface)
            mPlayerInterface->addOrder(order);
        return true;
    }
    return false;
}

} // namespace game
