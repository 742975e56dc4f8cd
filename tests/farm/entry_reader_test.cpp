/*
 * Checks how EntryReader walks a section by position, converts its text and behaves at the end.
 * The keys k0, k1 and so on are made up by sectionOf, as the values are found by order alone.
 */
#include "game/farm/saved/entry_reader.h"

#include <gtest/gtest.h>

#include <climits>

using game::EntryReader;
using zelc::file::TCfgFile;

namespace {

TCfgFile::Section sectionOf(std::initializer_list<const char*> values)
{
    TCfgFile::Section section;
    section.mName = "S";
    int key = 0;
    for (const char* value : values)
        section.mEntries.push_back({"k" + std::to_string(key++), value});
    return section;
}

} // namespace

TEST(EntryReader, ReadsByPositionWithTheStandardConversions)
{
    TCfgFile::Section section = sectionOf({"12", "2.5", "yes", "Yes", "abc", "99999999999"});
    EntryReader reader(section);
    EXPECT_EQ(reader.nextInt(), 12);
    EXPECT_FLOAT_EQ(reader.nextFloat(), 2.5f);
    EXPECT_TRUE(reader.nextYes());
    // Only the lower-case "yes" counts as true; "Yes" reads as false without being an error.
    EXPECT_FALSE(reader.nextYes());
    EXPECT_EQ(reader.lastKey(), "k3");
    // Text without a number gives 0, and a number too large for an int stops at INT_MAX. Neither
    // marks the reader as failed.
    EXPECT_EQ(reader.nextInt(), 0);
    EXPECT_EQ(reader.nextInt(), INT_MAX);
    EXPECT_TRUE(reader.ok());
    EXPECT_EQ(reader.position(), 6u);
}

TEST(EntryReader, StopsAtTheEndOfTheSection)
{
    TCfgFile::Section section = sectionOf({"1"});
    EntryReader reader(section, 1);
    EXPECT_EQ(reader.next(), nullptr);
    EXPECT_TRUE(reader.failed());
    EXPECT_EQ(reader.nextInt(), 0);
    EXPECT_EQ(reader.position(), 1u);

    // A start beyond the last entry must fail like reading past the end does, with 0 as the value.
    EntryReader pastEnd(section, 7);
    EXPECT_EQ(pastEnd.nextInt(), 0);
    EXPECT_TRUE(pastEnd.failed());
}
