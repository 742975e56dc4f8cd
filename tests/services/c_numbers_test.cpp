/*
 * Checks the text-to-number conversions against the C library's rules: leading blanks and a sign
 * are accepted, reading stops at the first character that does not fit, and text without a number
 * gives zero.
 */
#include "game/services/c_numbers.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

TEST(CNumbers, IntegersReadAsAtoiReadsThem)
{
    struct Case {
        const char* text;
        int value;
    };
    // Text beyond the int range stops at the nearest limit; plain atoi leaves that case undefined.
    const Case cases[] = {{"12", 12},
                          {"-7", -7},
                          {" +3", 3},
                          {"4x", 4},
                          {"x4", 0},
                          {"", 0},
                          {"1.9", 1},
                          {"99999999999", INT_MAX},
                          {"-99999999999", INT_MIN}};
    for (const Case& c : cases)
        EXPECT_EQ(game::textToInt(c.text), c.value) << c.text;
}

TEST(CNumbers, FractionsReadAsAtofReadsThem)
{
    EXPECT_FLOAT_EQ(game::textToFloat("0.8"), 0.8f);
    EXPECT_FLOAT_EQ(game::textToFloat(" 1"), 1.0f);
    EXPECT_FLOAT_EQ(game::textToFloat("0.5x"), 0.5f);
    EXPECT_FLOAT_EQ(game::textToFloat("loud"), 0.0f);
    // 1e99 fits a double but not a float, so the result is infinity, not the largest float.
    EXPECT_TRUE(std::isinf(game::textToFloat("1e99")));
}

} // namespace
