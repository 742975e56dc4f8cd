// The storehouse: the farm's depot model, its copies of the open orders, and the owner of the
// truck; each frame it hands the orders whose boxes are ready to the truck and runs it.
#pragma once

#include "game/farm/crops/crop_array.h"
#include "game/farm/logistics/order.h"

#include <string>

class CTVMesh;
class CTVNode;
class CTVScene;

namespace zelc::file {
class TCfgFile;
}

namespace game {

class EntryWriter;
class Road;
class Truck;

class Storehouse {
public:
    explicit Storehouse(CTVScene* scene);
    virtual ~Storehouse();
    Storehouse(const Storehouse&) = delete;
    Storehouse& operator=(const Storehouse&) = delete;

    bool load(const CropArray& crops, zelc::file::TCfgFile& save, Road* road);
    // Appends the "[Storehouse]" section and then the truck's.
    void save(EntryWriter& out) const;
    void update(int ms);
    void removeOrder(int uid);

    CTVScene* mScene = nullptr;
    CTVNode* mNode = nullptr;
    CTVMesh* mMesh = nullptr;
    Truck* mTruck = nullptr;
    CropArray mCrops{};
    OrderList mOrders;

private:
    bool loadModel();
};

} // namespace game
