// The test build's cash key: keypad plus adds 500, nothing else does, and an overflow gives 0.
#include "game/testbuild/cash_key.h"

#include "game/farm/farm.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

struct CashKeyCase {
    const char* name;
    int key;
    int before;
    int after;
};

} // namespace

TEST(CashKey, AddsOnlyOnKeypadPlus)
{
    const CashKeyCase cases[] = {
        {"keypad plus adds 500", 0x6B, 120, 620},
        {"again, as an auto-repeat does", 0x6B, 620, 1120},
        {"main keyboard plus/equals does nothing", 0xBB, 120, 120},
        {"keypad minus does nothing", 0x6D, 120, 120},
        {"the largest sum that fits", 0x6B, INT_MAX - 500, INT_MAX},
        {"an overflow makes the cash 0", 0x6B, INT_MAX - 100, 0},
    };
    for (const CashKeyCase& c : cases) {
        game::Farm farm;
        farm.mCash = c.before;
        game::applyCashKey(farm, c.key);
        EXPECT_EQ(farm.mCash, c.after) << c.name;
    }
}
