/*
 * Checks that the debug log opens "debug.txt" in the working directory only when the first message
 * comes, empties it then, and writes each message as a flushed line. The fixture gives each test
 * an empty folder and its own TDebugLog, so the global instance stays out of it except in the last
 * test.
 */
#include "framework/debug_log.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace fs = std::filesystem;
using testing_support::TempDir;
using zelc::TDebugLog;

namespace {

std::string readText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

// Each test runs in its own working directory with a log object of its own.
class DebugLogTest : public testing::Test {
protected:
    void SetUp() override
    {
        mOldCwd = fs::current_path();
        fs::current_path(mDir.path());
    }
    void TearDown() override
    {
        // The stream is closed and the old working directory restored before mDir is destroyed, so
        // the folder is no longer in use by then.
        if (mLog.mFile)
            std::fclose(mLog.mFile);
        fs::current_path(mOldCwd);
    }

    TempDir mDir;
    fs::path mOldCwd;
    TDebugLog mLog;
};

TEST_F(DebugLogTest, FirstMessageEmptiesTheFileAndEachMessageIsOneFlushedLine)
{
    mDir.write("debug.txt", "last run's log\n");
    // The log object already exists here, so creating it has not touched the file.
    EXPECT_EQ(readText("debug.txt"), "last run's log\n");

    mLog.write("<TWindow: setVideoMode()> %dx%dx%d>", 800, 600, 32);
    // Flushed at once: readable before the stream closes.
    EXPECT_EQ(readText("debug.txt"), "<TWindow: setVideoMode()> 800x600x32>\n");

    mLog.write("TText: Can't open font file: %s", "Data\\Fonts\\Menu font.fnt");
    mLog.write("ends in a break\n");
    // A line break is added whatever the message ends in, hence the empty line after the last one.
    EXPECT_EQ(readText("debug.txt"), "<TWindow: setVideoMode()> 800x600x32>\n"
                                     "TText: Can't open font file: Data\\Fonts\\Menu font.fnt\n"
                                     "ends in a break\n\n");
}

TEST_F(DebugLogTest, NoMessageLeavesAnExistingLogUntouched)
{
    mDir.write("debug.txt", "last run's log\n");
    TDebugLog quiet;
    EXPECT_EQ(quiet.mFile, nullptr);
    EXPECT_EQ(readText("debug.txt"), "last run's log\n");
}

TEST_F(DebugLogTest, UnopenableLogDropsMessagesAndRetries)
{
    // A folder in the log's place cannot be opened as a file, for root too.
    fs::create_directory("debug.txt");
    mLog.write("dropped %d", 1);
    EXPECT_EQ(mLog.mFile, nullptr);

    fs::remove("debug.txt");
    // An mFile left null makes the next message try again; the dropped one is not written later.
    mLog.write("kept %d", 2);
    ASSERT_NE(mLog.mFile, nullptr);
    EXPECT_EQ(readText("debug.txt"), "kept 2\n");
}

TEST(DebugLog, InstanceIsMadeOnceAndStoredInTheGlobal)
{
    TDebugLog* log = TDebugLog::instance();
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(zelc::gDebugLog, log);
    EXPECT_EQ(TDebugLog::instance(), log);
}

} // namespace
