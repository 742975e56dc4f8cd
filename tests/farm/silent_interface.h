// An in-level interface that is told everything and shows nothing, for farms run where no
// interface is on screen (the shop, tests that only look at the farm).
#pragma once

#include "game/farm/interface_calls.h"

namespace farm_test {

class SilentInterface : public game::InterfaceCalls {
public:
    void addOrder(const game::Order&) override {}
    void finishOrder(int, int) override {}
    int visibleCardCount() const override { return 0; }
    void advanceFoundCard(int, float, int) override {}
    void advanceVisibleCard(int, float, int) override {}
    void setVisibleCardAvailable(int, int) override {}
    void setCropIndicator(int, float) override {}
    void setBoarRaid(int, bool) override {}
};

} // namespace farm_test
