/*
 * Checks the table of best times through add(), load() and contains(), comparing the rows in
 * memory with the exact bytes of "HiScores.dat". Both ways in lead to the same state: at most ten
 * rows, fastest first, no name and time twice, and, unless the write fails, a file that holds just
 * those rows. An add that changes nothing and a load of a file already in order leave the file
 * alone. The fixture deletes that one file before and after each test, so tests that resolve to
 * the same user folder must not run at the same time.
 */
#include "game/screens/menu/hi_score.h"

#include "game/services/profiles_list.h"
#include "platform/paths/paths.h"
#include "tests/framework/log_capture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace fs = std::filesystem;
using game::HiScore;
using testing::HasSubstr;
using testing::Not;
using testing_support::LogCapture;

namespace {

// One row as the table stores it: text, every line ending in CR LF.
std::string row(const std::string& name, int h, int m, int s)
{
    // Numbers are written without padding, unlike the two-digit time text of a row.
    return "[" + name + "]\r\nH=" + std::to_string(h) + "\r\nM=" + std::to_string(m) +
           "\r\nS=" + std::to_string(s) + "\r\n\r\n";
}

// The table lives in the program's per-user folder; every test starts without "HiScores.dat".
class HiScoreTest : public testing::Test {
protected:
    void SetUp() override
    {
        mFolder = platform::resolvePath(game::ProfilesList::instance().mFolder);
        fs::create_directories(mFolder);
        fs::remove(file());
    }
    // The mode is put back because one test leaves the file read-only; where no file exists the
    // call simply fails and its result is not used.
    void TearDown() override
    {
        ::chmod(file().c_str(), 0644);
        fs::remove(file());
    }

    fs::path file() const { return mFolder / "HiScores.dat"; }
    // Binary reading keeps CR LF as it is. A missing file also gives an empty string, so tests
    // that care check exists() too.
    std::string fileText() const
    {
        std::ifstream in(file(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The temporary stream closes at the end of the statement, so the text is written out before a
    // load.
    void writeText(const std::string& text) const { std::ofstream(file(), std::ios::binary) << text; }

    // Ten rows Pn of n minutes, 1 to 10.
    void fill(HiScore& table) const
    {
        for (int n = 1; n <= 10; ++n)
            table.add("P" + std::to_string(n), 0, n, 0);
    }
    static std::vector<std::wstring> names(const HiScore& table)
    {
        std::vector<std::wstring> out;
        for (const auto& r : table.mRows)
            out.push_back(r.mName);
        return out;
    }

    fs::path mFolder;
};

TEST_F(HiScoreTest, AddingToAnEmptyTableWritesOneSection)
{
    HiScore table;
    table.add("Player1", 1, 2, 3);
    ASSERT_EQ(table.mRows.size(), 1u);
    EXPECT_EQ(table.mRows[0].mName, L"Player1");
    EXPECT_EQ(table.mRows[0].mTime, L"01:02:03");
    EXPECT_EQ(fileText(), "[Player1]\r\nH=1\r\nM=2\r\nS=3\r\n\r\n");
}

TEST_F(HiScoreTest, RowsStandFastestFirst)
{
    HiScore table;
    table.add("C", 1, 0, 0);
    table.add("A", 0, 0, 59);
    table.add("B", 0, 59, 0);
    // 58:59 is one second less than B's 59:00, so minutes must be compared before seconds.
    table.add("D", 0, 58, 59);
    EXPECT_EQ(names(table), (std::vector<std::wstring>{L"A", L"D", L"B", L"C"}));
    EXPECT_EQ(fileText(), row("A", 0, 0, 59) + row("D", 0, 58, 59) + row("B", 0, 59, 0) + row("C", 1, 0, 0));
}

TEST_F(HiScoreTest, AFullTableTakesOnlyATimeFasterThanItsSlowest)
{
    struct Case {
        const char* what;
        int minutes;
        bool enters;
        // The zero-based place the new row takes, used only if it enters.
        size_t newPlace;
    };
    const Case cases[] = {
        {"slower than all", 99, false, 0},
        {"as slow as the slowest", 10, false, 0},
        {"faster than all", 0, true, 0},
        {"in the middle", 5, true, 5}, // after P5's equal time
    };
    for (const Case& c : cases) {
        fs::remove(file());
        HiScore table;
        fill(table);
        std::string before = fileText();
        table.add("New", 0, c.minutes, 0);
        ASSERT_EQ(table.mRows.size(), 10u) << c.what;
        auto it = std::find_if(table.mRows.begin(), table.mRows.end(),
                               [](const auto& r) { return r.mName == L"New"; });
        EXPECT_EQ(it != table.mRows.end(), c.enters) << c.what;
        // The tenth row leaves exactly when the new one enters: 5 minutes go in behind P5 at index
        // 5 and push P10 out, while 10 minutes only tie with P10 and are refused.
        EXPECT_EQ(table.contains("P10", 0, 10, 0), !c.enters) << c.what;
        if (c.enters)
            EXPECT_EQ(static_cast<size_t>(it - table.mRows.begin()), c.newPlace) << c.what;
        else
            EXPECT_EQ(fileText(), before) << c.what << ": nothing to write";
        for (size_t i = 1; i < table.mRows.size(); ++i)
            EXPECT_LE(table.mRows[i - 1].mMinutes, table.mRows[i].mMinutes) << c.what;
    }
}

TEST_F(HiScoreTest, TheSameNameAndTimeIsAddedOnce)
{
    HiScore table;
    table.add("Anna", 0, 10, 0);
    // With the file deleted, any write by the second add would show as a new file.
    fs::remove(file());
    table.add("Anna", 0, 10, 0);
    EXPECT_EQ(table.mRows.size(), 1u);
    EXPECT_FALSE(fs::exists(file())) << "a duplicate must not rewrite the file";

    // Another name or another time is another row.
    table.add("anna", 0, 10, 0);
    table.add("Anna", 0, 10, 1);
    EXPECT_EQ(table.mRows.size(), 3u);
    EXPECT_TRUE(table.contains("anna", 0, 10, 0));
    EXPECT_FALSE(table.contains("Anna", 1, 10, 0));
}

TEST_F(HiScoreTest, EqualTimesOfTwoNamesStandTogether)
{
    HiScore table;
    table.add("A", 0, 5, 0);
    table.add("Z", 0, 1, 0);
    table.add("B", 0, 5, 0);
    ASSERT_EQ(table.mRows.size(), 3u);
    EXPECT_EQ(table.mRows[0].mName, L"Z");
    // Only the times are checked, so the order of A and B among equals is left open.
    EXPECT_EQ(table.mRows[1].mMinutes, 5);
    EXPECT_EQ(table.mRows[2].mMinutes, 5);
}

TEST_F(HiScoreTest, TimeTextsHaveTwoDigitsAtLeast)
{
    struct Case {
        int h, m, s;
        const wchar_t* text;
    };
    const Case cases[] = {
        {2, 9, 5, L"02:09:05"},    {0, 0, 0, L"00:00:00"},    {7, 5, 9, L"07:05:09"},
        {10, 59, 10, L"10:59:10"}, {100, 0, 5, L"100:00:05"},
    };
    for (const Case& c : cases) {
        HiScore table;
        table.add("P", c.h, c.m, c.s);
        EXPECT_EQ(table.mRows[0].mTime, c.text);
    }
}

TEST_F(HiScoreTest, LoadingAMissingFileCreatesItEmpty)
{
    HiScore table;
    ASSERT_TRUE(table.load());
    EXPECT_TRUE(table.mRows.empty());
    EXPECT_TRUE(fs::exists(file()));
    EXPECT_EQ(fileText(), "");
}

TEST_F(HiScoreTest, LoadingSortsDropsDuplicatesAndRewritesInTableOrder)
{
    // Four sections out of order with one repeated; three rows must remain.
    writeText(row("Slow", 2, 0, 0) + row("Fast", 0, 1, 2) + row("Fast", 0, 1, 2) + row("Mid", 1, 0, 0));
    HiScore table;
    ASSERT_TRUE(table.load());
    EXPECT_EQ(names(table), (std::vector<std::wstring>{L"Fast", L"Mid", L"Slow"}));
    EXPECT_EQ(table.mRows[0].mTime, L"00:01:02");
    EXPECT_EQ(fileText(), row("Fast", 0, 1, 2) + row("Mid", 1, 0, 0) + row("Slow", 2, 0, 0));
}

// More than ten rows in the file, in either order: the ten fastest stay, and the file is
// rewritten with just them.
TEST_F(HiScoreTest, AFileOfMoreThanTenRowsKeepsItsTenFastest)
{
    for (bool ascending : {true, false}) {
        std::string text;
        for (int n = 1; n <= 12; ++n) {
            // For n = 1 to 12 this gives 1 to 12 or 12 down to 1. In the second order the ten
            // places are taken by 12 to 3 first, so 2 and 1 must push out 12 and 11.
            int hours = ascending ? n : 13 - n;
            text += row("P" + std::to_string(hours), hours, 0, 0);
        }
        writeText(text);
        HiScore table;
        ASSERT_TRUE(table.load());
        ASSERT_EQ(table.mRows.size(), 10u);
        for (int n = 1; n <= 10; ++n)
            EXPECT_EQ(table.mRows[static_cast<size_t>(n - 1)].mName, L"P" + std::to_wstring(n))
                << (ascending ? "ascending" : "descending");
        std::string kept;
        for (int n = 1; n <= 10; ++n)
            kept += row("P" + std::to_string(n), n, 0, 0);
        EXPECT_EQ(fileText(), kept);
    }
}

TEST_F(HiScoreTest, AFileAlreadyInTableOrderIsNotWrittenAgain)
{
    writeText(row("Fast", 0, 1, 2) + row("Mid", 1, 0, 0));
    struct stat before {};
    ASSERT_EQ(::stat(file().c_str(), &before), 0);
    HiScore table;
    ASSERT_TRUE(table.load());
    struct stat after {};
    ASSERT_EQ(::stat(file().c_str(), &after), 0);
    // Putting a new file in place of the old one would normally give another inode number, so an
    // equal one speaks for no such save.
    EXPECT_EQ(after.st_ino, before.st_ino) << "the file was replaced";
    EXPECT_EQ(table.mRows.size(), 2u);
}

TEST_F(HiScoreTest, HandEditedRowsAreReadWithinTheirEntries)
{
    std::string longName(40, 'x');
    // The lines end in LF alone here. [Short] and [None] have fewer than three entries; in [Keys]
    // the first value, S=5, is read as the hours, which gives 5:00:00.
    writeText("[Short]\nH=1\nM=2\n\n[None]\n\n[Text]\nH=one\nM=2\nS=3\n\n[Keys]\nS=5\nH=0\nM=0\n\n[" +
              longName + "]\nH=0\nM=0\nS=9\n");
    HiScore table;
    LogCapture log;
    ASSERT_TRUE(table.load());
    // The short row is skipped; numbers are taken by position, text that is no number is 0.
    ASSERT_EQ(table.mRows.size(), 3u);
    EXPECT_THAT(log.text(), HasSubstr("\"Short\""));
    EXPECT_TRUE(table.contains("Keys", 5, 0, 0));
    EXPECT_TRUE(table.contains("Text", 0, 2, 3));
    // A name longer than a row holds is cut to 31 characters.
    EXPECT_EQ(table.mRows[0].mName, std::wstring(31, L'x'));
    // contains() has to cut its name in the same way, or the 40 letters would not match the 31
    // stored.
    EXPECT_TRUE(table.contains(longName, 0, 0, 9));
}

TEST_F(HiScoreTest, AFileThatCanBeNeitherReadNorCreatedFailsTheLoad)
{
    // Without the folder the file can be neither opened nor made, and load() has to report that
    // instead of starting an empty table.
    fs::remove_all(mFolder);
    HiScore table;
    LogCapture log;
    EXPECT_FALSE(table.load());
    EXPECT_THAT(log.text(), HasSubstr("<HiScore: load()> FAILED"));
    fs::create_directories(mFolder);
}

TEST_F(HiScoreTest, AFailedWriteKeepsTheOldFileAndTheRowInMemory)
{
    HiScore table;
    table.add("Old", 1, 0, 0);
    ::chmod(file().c_str(), 0444);
    // Capturing starts after the first add, so the failure found below belongs to the second.
    LogCapture log;
    table.add("New", 0, 1, 0);
    EXPECT_THAT(log.text(), HasSubstr("<HiScore: save()> FAILED"));
    EXPECT_EQ(fileText(), row("Old", 1, 0, 0));
    EXPECT_EQ(table.mRows.size(), 2u);
}

} // namespace
