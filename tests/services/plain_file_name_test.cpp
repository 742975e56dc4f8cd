/*
 * Runs a table of names through isPlainFileName: a separator of either kind, two adjacent dots
 * even inside a name, an empty name and an overlong one are refused.
 */
#include "game/services/plain_file_name.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PlainFileName, OnlyANameWithoutPathPartsIsPlain)
{
    struct Case {
        std::string name;
        bool plain;
    };
    // The length limit lies between the two long rows: 254 characters pass, 255 do not.
    const Case cases[] = {
        {"Anna_save.dat", true},
        {"a b.dat", true},
        {".hidden", true},
        {std::string(254, 'x'), true},
        {"", false},
        {"..", false},
        {"../x.dat", false},
        {"x..dat", false},
        {"sub/x.dat", false},
        {"sub\\x.dat", false},
        {"/etc/passwd", false},
        {"C:\\x.dat", false},
        {std::string(255, 'x'), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(game::isPlainFileName(c.name), c.plain) << c.name;
}

} // namespace
