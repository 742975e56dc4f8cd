/*
 * Checks the text that EntryWriter appends to a string byte for byte, then parses it and reads it
 * back through EntryReader to show that both sides agree on the format. Number formatting is
 * tested twice: the short form keeps six significant digits, the exact form keeps enough to
 * restore the same float. The last two tests switch the global locale to one with a decimal comma,
 * because a saved game has to come out the same under any locale.
 */
#include "game/farm/saved/entry_writer.h"

#include "framework/cfg_file.h"
#include "game/farm/logistics/truck.h"
#include "game/farm/saved/entry_reader.h"
#include "platform/engine/engine.h"
#include "tests/support/saved_block.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <locale>

using game::EntryWriter;

namespace {

// A program-wide locale that writes a decimal comma and groups thousands.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

// Installs the comma locale for as long as the object lives. The destructor puts the earlier one
// back even when a failed ASSERT leaves the test early, so later tests are not affected.
class CommaLocale {
public:
    // The new std::locale takes ownership of the facet, so nothing here deletes it;
    // std::locale::global returns the locale it replaces.
    CommaLocale() : mSaved(std::locale::global(std::locale(std::locale::classic(), new CommaDecimals))) {}
    ~CommaLocale() { std::locale::global(mSaved); }

private:
    std::locale mSaved;
};

} // namespace

TEST(EntryWriter, WritesLinesAsTheReaderReadsThem)
{
    // Text already in the string must survive, since the writer appends.
    std::string text = "kept\n";
    EntryWriter out(text);
    out.section("Crop");
    out.entry("Int", -12);
    out.entry("Count", size_t{7});
    out.entry("Long", 5000000000LL);
    out.entry("Float", 2.5f);
    out.yesNo("Yes", true);
    out.yesNo("No", false);
    out.entry("Text", "Bob");
    out.blankLine();
    EXPECT_EQ(text,
              "kept\n[Crop]\nInt=-12\nCount=7\nLong=5000000000\nFloat=2.5\nYes=yes\nNo=no\nText=Bob\n\n");

    zelc::file::TCfgFile file;
    // Skips the five characters of "kept\n", so the parser starts at the section header.
    zelc::file::TCfgFile::parse(text.substr(5), file.mSections);
    ASSERT_EQ(file.mSections.size(), 1u);
    game::EntryReader reader(file.mSections[0]);
    EXPECT_EQ(reader.nextInt(), -12);
    EXPECT_EQ(reader.nextInt(), 7);
    // Steps over "Long": 5000000000 does not fit a 32-bit int.
    reader.next();
    EXPECT_EQ(reader.nextFloat(), 2.5f);
    EXPECT_TRUE(reader.nextYes());
    EXPECT_FALSE(reader.nextYes());
}

TEST(EntryWriter, FloatsTakeSixSignificantDigitsWithoutTrailingZeros)
{
    struct Case {
        float value;
        const char* text;
    };
    // 1234.5678 is rounded at the sixth digit to 1234.57, and 1.0e7 would need eight digits, so it
    // turns to an exponent.
    for (Case c : {Case{0.0f, "0"}, Case{1.0f, "1"}, Case{0.8f, "0.8"}, Case{-3.25f, "-3.25"},
                   Case{1234.5678f, "1234.57"}, Case{1.0e7f, "1e+07"}, Case{0.0001f, "0.0001"}})
        EXPECT_EQ(EntryWriter::floatText(c.value), c.text) << c.value;
}

// What the game must read back as it was (a meal's speed and progress): as short as the
// default where that is enough, and every float read back as itself.
TEST(EntryWriter, ExactFloatsReadBackAsThemselves)
{
    EXPECT_EQ(EntryWriter::exactFloatText(0.7f), "0.7");
    EXPECT_EQ(EntryWriter::exactFloatText(14.7f), "14.7");
    const float values[] = {13 * 0.1f, 1.0f / 3.0f, 1234.5678f, 14.700001f, 16777217.0f, 1.0e-30f, -2.0f / 7.0f};
    for (float value : values) {
        std::string text = EntryWriter::exactFloatText(value);
        EXPECT_EQ(static_cast<float>(std::atof(text.c_str())), value) << text;
        // Nine significant digits restore any float; with sign, point and a two-digit exponent, as
        // in "-1.23456789e-30", that makes 15 characters.
        EXPECT_LE(text.size(), 15u) << text;
    }
    EXPECT_NE(EntryWriter::exactFloatText(1.0f / 3.0f), EntryWriter::floatText(1.0f / 3.0f));
}

TEST(EntryWriter, NumbersIgnoreTheProgramsLocale)
{
    CommaLocale comma;
    std::string text;
    EntryWriter out(text);
    out.entry("Float", 1234.5f);
    out.entry("Int", 1234567);
    EXPECT_EQ(text, "Float=1234.5\nInt=1234567\n");
}

TEST(EntryWriter, TheTrucksFloatsIgnoreTheProgramsLocale)
{
    game::Truck truck;
    truck.mPath->AddNode(TV_3DVECTOR{1.5f, 0.0f, -2.25f});
    CommaLocale comma;
    std::string text = testing_support::savedBlock(truck);
    EXPECT_NE(text.find("Node pos x=1.5\nNode pos y=0\nNode pos z=-2.25\n"), std::string::npos) << text;
}
