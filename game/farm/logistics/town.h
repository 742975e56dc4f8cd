// The town: the farm's customer and the keeper of the level goals. It places timed orders for
// the bought crops' products, pays for delivered ones, lets unfilled ones expire and counts both.
#pragma once

#include "game/farm/crops/crop_array.h"
#include "game/farm/logistics/order.h"

#include <array>
#include <string>
#include <vector>

namespace zelc::file {
class TCfgFile;
}

namespace game {

class Crop;
class EntryWriter;
class InterfaceCalls;
class Storehouse;

class Town {
public:
    explicit Town(InterfaceCalls* playerInterface);
    virtual ~Town();

    bool load(zelc::file::TCfgFile& save, Storehouse* storehouse);
    // Appends the "[Town]" section.
    void save(EntryWriter& out) const;
    void update(int ms);
    bool generateOrder();
    int getFreeOrderUid() const;
    int findOrder(int uid) const;
    void clearOrders();
    void updateCropProducts();
    // The price of one box of the order's product; 0 for a type without a price.
    int priceOf(const Order& order) const;

    std::vector<int> mGoals;
    int mPlayerGoal = 0;
    CropArray mCrops{};
    std::vector<std::vector<int>> mCropProducts;
    OrderList mOrders;
    InterfaceCalls* mPlayerInterface = nullptr;
    Storehouse* mStorehouse = nullptr;
    int mGenerateInterval = 5;
    int mGenerateTime = 0;
    int mAvailabilityMin = 5;
    int mAvailabilityMax = 10;
    int mProductsMin = 1;
    int mReservedCount = 4;
    std::array<int, 18> mPrices{};
    int mBoarPrice = 0;
    int mToPay = 0;
    bool mPaused = false;
    int mOrdersCompleted = 0;
    int mOrdersFailed = 0;

private:
    bool loadData();
    bool loadSavedSection(zelc::file::TCfgFile& save);
    // Drops the storehouse's and the truck's copies of orders the town does not hold.
    void dropOrdersNotHeld();
    void followStorehouseOrders(int ms);
    void ageOpenOrders(int ms);
    Crop* crop(int index) const;
};

} // namespace game
