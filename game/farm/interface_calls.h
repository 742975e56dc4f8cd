// What the town and the farm tell the in-level interface: new and finished orders, the progress
// and ready-box count of order cards, and the crops' indicators. The interface implements it.
#pragma once

#include "game/farm/logistics/order.h"

namespace game {

class InterfaceCalls {
public:
    virtual ~InterfaceCalls() = default;

    // A card for a new (or loaded) order.
    virtual void addOrder(const Order& order) = 0;
    // The order was paid (reward > 0) or expired (reward 0); its card leaves.
    virtual void finishOrder(int uid, int reward) = 0;
    // Entries of the cards on screen, leaving ones included.
    virtual int visibleCardCount() const = 0;
    // The card findOrderCard gives for the UID: progress in percent, elapsed ms added.
    virtual void advanceFoundCard(int uid, float progress, int ms) = 0;
    // The first visible card of that UID that is not leaving: progress and elapsed ms added.
    virtual void advanceVisibleCard(int uid, float progress, int ms) = 0;
    // The first visible card of that UID that is not leaving shows `available` ready boxes.
    virtual void setVisibleCardAvailable(int uid, int available) = 0;
    virtual void setCropIndicator(int crop, float thirst) = 0;
    virtual void setBoarRaid(int crop, bool raid) = 0;
};

} // namespace game
