// The test build's cash key: keypad plus adds 500, nothing else does, and an overflow gives 0.
#include "game/testbuild/cash_key.h"

#include "framework/event.h"
#include "game/farm/farm.h"

#include <gtest/gtest.h>

#include <climits>

using zelc::Event;
using zelc::EventType;

namespace {

// The event starts zeroed, so whatever a case does not set is 0. Key codes and the '+' character
// go into the same integer field, and the type alone tells them apart.
Event key(EventType type, int code)
{
    Event event{};
    event.mType = type;
    event.mParam1.mInt = code;
    return event;
}

struct CashKeyCase {
    const char* name;
    Event event;
    int before;
    int after;
};

} // namespace

TEST(CashKey, AddsOnlyOnKeypadPlusKeyDown)
{
    // INT_MAX - 500 plus 500 lands exactly on INT_MAX, while INT_MAX - 100 would pass it by 400,
    // so these two rows stand on either side of the overflow rule.
    const CashKeyCase cases[] = {
        {"keypad plus adds 500", key(EventType::KeyDown, 0x6B), 120, 620},
        {"auto-repeat adds again", key(EventType::KeyDown, 0x6B), 620, 1120},
        {"key up does nothing", key(EventType::KeyUp, 0x6B), 120, 120},
        {"main keyboard plus/equals does nothing", key(EventType::KeyDown, 0xBB), 120, 120},
        {"keypad minus does nothing", key(EventType::KeyDown, 0x6D), 120, 120},
        {"a character event does nothing", key(EventType::Char, '+'), 120, 120},
        {"the largest sum that fits", key(EventType::KeyDown, 0x6B), INT_MAX - 500, INT_MAX},
        {"an overflow makes the cash 0", key(EventType::KeyDown, 0x6B), INT_MAX - 100, 0},
    };
    for (const CashKeyCase& c : cases) {
        // A new farm for each row: the second row's 620 is set here, not carried over from the
        // first.
        game::Farm farm;
        farm.mCash = c.before;
        game::applyCashKey(farm, c.event);
        EXPECT_EQ(farm.mCash, c.after) << c.name;
    }
}
