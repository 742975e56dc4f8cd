// The town driving the real in-level interface through the calls it makes on it: an aging
// order's card takes its progress and time, an expired one leaves with the failure icon.
#include "game/farm/logistics/town.h"
#include "tests/screens/interface_fixture.h"

#include <gtest/gtest.h>

namespace {

using TownOnTheInterface = screens_test::InterfaceTest;

TEST_F(TownOnTheInterface, AnOpenOrdersCardRunsDownAndExpiresWithTheFailureIcon)
{
    game::Town town(&mInterface);
    town.mGenerateInterval = 1000; // no new orders during the test
    game::Order open = order(4, 6, 2);
    open.mAvailabilityTime = 2;
    town.mOrders.push_back(open);
    mInterface.addOrder(open);

    town.update(500);
    EXPECT_FLOAT_EQ(card(0).mProgress, 25.0f);
    EXPECT_EQ(card(0).mElapsedMs, 500);
    town.update(1500);
    EXPECT_EQ(card(0).mState, game::card_state::shown) << "the last millisecond still counts";
    town.update(16);
    EXPECT_EQ(card(0).mState, game::card_state::leaving);
    EXPECT_TRUE(mInterface.mResultLabels[0].mFailed);
    EXPECT_EQ(town.mOrdersFailed, 1);
}

} // namespace
