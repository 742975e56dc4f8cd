/*
 * Checks how Windows-style paths are mapped onto a case-sensitive file system, and how files are
 * opened, read and replaced through them. Most tests work on real files in a temporary folder that
 * is made the current directory, so relative paths start there. Replacing a file goes through a
 * neighbour with ".new" added, and several tests look at what remains of it after success, failure
 * or an interrupted save. The rest cover which paths count as inside the data tree and the
 * conversion of text and line ends.
 */
#include "platform/paths/paths.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace fs = std::filesystem;
using testing_support::TempDir;

namespace {

// The current directory belongs to the whole process, so tests of this kind cannot run side by
// side in one process. TearDown puts it back before the members are destroyed, so that the
// temporary folder is no longer the current one when it goes.
class PathsTest : public testing::Test {
protected:
    void SetUp() override
    {
        mRoot.write("Data/Scripts/camera.dat", "camera");
        mRoot.write("Data/Scripts/Pens/Apple.dat", "apple");
        mRoot.write("Data/Fonts/Board Font.fnt", "font");
        // Remembered before the switch, since afterwards the old directory could not be asked for.
        mOldCwd = fs::current_path();
        fs::current_path(mRoot.path());
    }
    void TearDown() override { fs::current_path(mOldCwd); }

    TempDir mRoot;
    fs::path mOldCwd;
};

struct ResolveCase {
    const char* given;
    const char* expected;
};

TEST_F(PathsTest, ResolvesWindowsStylePathsCaseInsensitively)
{
    // Each existing part takes the spelling found on disk. From the first part that is not found,
    // the rest keeps the given spelling with its backslashes turned into slashes, so a new file
    // can still be created in an existing folder.
    const ResolveCase cases[] = {
        {"data\\scripts\\camera.dat", "Data/Scripts/camera.dat"},
        {"Data\\Scripts\\Camera.DAT", "Data/Scripts/camera.dat"},
        {"DATA/SCRIPTS/PENS/apple.dat", "Data/Scripts/Pens/Apple.dat"},
        {"Data\\Fonts\\board font.fnt", "Data/Fonts/Board Font.fnt"},
        {".\\Data\\Scripts\\camera.dat", "Data/Scripts/camera.dat"},
        // A missing file keeps its spelling inside the folder that was found.
        {"data\\scripts\\New File.dat", "Data/Scripts/New File.dat"},
        // A missing folder keeps the spelling of everything from there on.
        {"data\\Missing\\Sub\\x.dat", "Data/Missing/Sub/x.dat"},
    };
    for (const ResolveCase& c : cases)
        EXPECT_EQ(platform::resolvePath(c.given), fs::path(c.expected)) << c.given;
}

TEST_F(PathsTest, ResolvesAbsolutePaths)
{
    // The backslashes are plain characters to std::filesystem here, so it is resolvePath that has
    // to split this tail into folders.
    std::string absolute = (mRoot.path() / "data\\scripts\\CAMERA.dat").string();
    EXPECT_EQ(platform::resolvePath(absolute), mRoot.path() / "Data/Scripts/camera.dat");
}

TEST_F(PathsTest, WidePathsResolveLikeNarrowOnes)
{
    EXPECT_EQ(platform::resolvePath(std::wstring(L"data\\scripts\\pens\\APPLE.dat")),
              fs::path("Data/Scripts/Pens/Apple.dat"));
}

TEST_F(PathsTest, CreatesANewFileInAFolderFoundCaseInsensitively)
{
    std::FILE* file = platform::wopenFile(L"data\\SCRIPTS\\Created.txt", L"wt");
    ASSERT_NE(file, nullptr);
    std::fputs("a\n", file);
    std::fclose(file);
    // Looking under the exact spelling shows that the file went into the existing folder rather
    // than a second one named SCRIPTS.
    EXPECT_TRUE(fs::exists("Data/Scripts/Created.txt"));
}

TEST_F(PathsTest, OpeningAFileInAMissingFolderFails)
{
    EXPECT_EQ(platform::openFile("Nowhere\\file.txt", "rb"), nullptr);
    // Opening for writing does not create missing folders either.
    EXPECT_EQ(platform::openFile("Nowhere\\file.txt", "wb"), nullptr);
}

TEST_F(PathsTest, ReadWholeFileReadsBytesAndFailsOnMissingFile)
{
    std::string bytes;
    ASSERT_TRUE(platform::readWholeFile("data\\scripts\\camera.dat", bytes));
    EXPECT_EQ(bytes, "camera");
    EXPECT_FALSE(platform::readWholeFile("data\\scripts\\none.dat", bytes));
}

TEST_F(PathsTest, WriteReplacingSwapsTheWholeFile)
{
    ASSERT_TRUE(platform::writeFileReplacing("data\\scripts\\camera.dat", "new content"));
    std::string bytes;
    ASSERT_TRUE(platform::readWholeFile("Data/Scripts/camera.dat", bytes));
    EXPECT_EQ(bytes, "new content");
    EXPECT_FALSE(fs::exists("Data/Scripts/camera.dat.new"));
}

// A kill during a save leaves "X.new"; the next save replaces it and never writes through a
// link found in its place.
TEST_F(PathsTest, WriteReplacingRemovesAStaleNewFileAndNeverFollowsALink)
{
    mRoot.write("outside.txt", "keep");
    mRoot.write("Data/Scripts/Pens/Apple.dat.new", "half of a save");
    // The link sits exactly where the replacement is first written. Writing through it would put
    // "new camera" into outside.txt, which is why that file is read back below.
    fs::create_symlink(mRoot.path() / "outside.txt", "Data/Scripts/camera.dat.new");
    ASSERT_TRUE(platform::writeFileReplacing("Data/Scripts/camera.dat", "new camera"));
    ASSERT_TRUE(platform::writeFileReplacing("Data/Scripts/Pens/Apple.dat", "new apple"));
    std::string bytes;
    ASSERT_TRUE(platform::readWholeFile("outside.txt", bytes));
    EXPECT_EQ(bytes, "keep");
    ASSERT_TRUE(platform::readWholeFile("Data/Scripts/camera.dat", bytes));
    EXPECT_EQ(bytes, "new camera");
    ASSERT_TRUE(platform::readWholeFile("Data/Scripts/Pens/Apple.dat", bytes));
    EXPECT_EQ(bytes, "new apple");
    // symlink_status looks at the link itself, so a link left dangling would be noticed too.
    EXPECT_FALSE(fs::exists(fs::symlink_status("Data/Scripts/camera.dat.new")));
    EXPECT_FALSE(fs::exists("Data/Scripts/Pens/Apple.dat.new"));
}

TEST_F(PathsTest, StaleNewFilesOfAFolderAreRemovedAndNothingElse)
{
    // Two of these count as leftovers. A bare ".new" has no file name in front of the ending, and
    // Kept.new is a folder, so both must stay.
    mRoot.write("Data/a.dat.new", "half");
    mRoot.write("Data/b.new", "half");
    mRoot.write("Data/.new", "not a replacement");
    fs::create_directory("Data/Kept.new");
    EXPECT_EQ(platform::removeStaleReplacements("data"), 2);
    EXPECT_FALSE(fs::exists("Data/a.dat.new"));
    EXPECT_FALSE(fs::exists("Data/b.new"));
    EXPECT_TRUE(fs::exists("Data/.new"));
    EXPECT_TRUE(fs::is_directory("Data/Kept.new"));
    EXPECT_TRUE(fs::exists("Data/Scripts/camera.dat"));
}

// /dev/zero once exhausted memory and a FIFO blocked the game for ever.
TEST_F(PathsTest, ReadersOpenOnlyRegularFilesUpToTheBound)
{
    // Opening a FIFO for reading normally waits for a writer, so a reader that opened it in the
    // plain way would hang this test instead of failing it.
    ASSERT_EQ(::mkfifo("Data/Scripts/fifo.dat", 0644), 0);
    {
        std::ofstream("Data/huge.dat") << "x";
    }
    // One byte over the limit must be refused and exactly the limit accepted; resizing reaches
    // those sizes without writing the content out.
    fs::resize_file("Data/huge.dat", platform::kMaxReadBytes + 1);
    mRoot.write("Data/bound.dat", "");
    fs::resize_file("Data/bound.dat", platform::kMaxReadBytes);
    struct Case {
        const char* path;
        const char* refusal;
    };
    const Case refused[] = {{"/dev/zero", "not a regular file"},
                            {"data\\scripts\\fifo.dat", "not a regular file"},
                            {"Data/Scripts", "a folder, not a file"},
                            {"Data/huge.dat", "larger than 64 MB"},
                            {"Data/none.dat", ""}};
    for (const Case& c : refused) {
        // Starting from "unset" shows that the reason is written on every refusal, including the
        // missing file, whose reason is empty.
        std::string bytes, refusal = "unset";
        EXPECT_FALSE(platform::readWholeFile(c.path, bytes, &refusal)) << c.path;
        EXPECT_EQ(refusal, c.refusal) << c.path;
        EXPECT_EQ(platform::openFile(c.path, "rt"), nullptr) << c.path;
    }
    std::string bytes;
    EXPECT_TRUE(platform::readWholeFile("Data/bound.dat", bytes));
    EXPECT_EQ(bytes.size(), platform::kMaxReadBytes);
    // Creating what is missing neither waits on a FIFO nor takes a device for a file.
    EXPECT_FALSE(platform::createIfMissing(L"Data/Scripts/fifo.dat"));
    EXPECT_FALSE(platform::createIfMissing(L"/dev/null"));
    // A missing regular file is the one case of the three that succeeds.
    EXPECT_TRUE(platform::createIfMissing(L"Data/new.dat"));
    EXPECT_TRUE(fs::is_regular_file("Data/new.dat"));
}

TEST_F(PathsTest, WriteReplacingLeavesAReadOnlyFileAlone)
{
    ::chmod("Data/Scripts/camera.dat", 0444);
    // Replacing a file by renaming needs permission on its folder, not on the file, so the
    // read-only mark has to be respected explicitly.
    EXPECT_FALSE(platform::writeFileReplacing("Data/Scripts/camera.dat", "x"));
    std::string bytes;
    ASSERT_TRUE(platform::readWholeFile("Data/Scripts/camera.dat", bytes));
    EXPECT_EQ(bytes, "camera");
}

TEST_F(PathsTest, WriteReplacingIntoAMissingFolderFailsAndLeavesNothing)
{
    EXPECT_FALSE(platform::writeFileReplacing("Nowhere/x.dat", "x"));
    EXPECT_FALSE(fs::exists("Nowhere"));
}

TEST(TextConversion, RoundTripsUnicode)
{
    // The characters take two, three and four bytes in UTF-8, so each longer form makes the round
    // trip.
    const std::wstring text = L"Gr\u00FC\u00DFe \u20AC \U0001F955";
    EXPECT_EQ(platform::widen(platform::narrow(text)), text);
    EXPECT_EQ(platform::narrow(L"plain"), "plain");
}

TEST(TextConversion, TruncatedUtf8BecomesReplacementCharacter)
{
    // E2 82 are the first two bytes of a three-byte character; together they become one
    // replacement character, not two.
    EXPECT_EQ(platform::widen("a\xE2\x82"), std::wstring(L"a\uFFFD"));
}

} // namespace

namespace {

TEST(PathInsideTree, RefusesAbsolutePathsAndParentSteps)
{
    struct Case {
        const char* path;
        bool inside;
    };
    // A parent step counts when it is a whole part of the path, so "a..b" is an ordinary name.
    // "Data/.." is refused although it climbs no higher than where it began, and an empty path is
    // refused as well.
    const Case cases[] = {
        {"Data\\Models\\Cow.tva", true},
        {"Data/Models/Cow.tva", true},
        {"a..b\\c", true},
        {"", false},
        {"/etc/passwd", false},
        {"\\Data\\x", false},
        {"..\\x", false},
        {"Data\\..\\..\\x", false},
        {"Data/..", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::isPathInsideTree(c.path), c.inside) << c.path;
}

// A link inside the tree leads where it points: out of the tree is refused, within it not.
TEST_F(PathsTest, LinksOutOfTheTreeAreRefused)
{
    // This file lies beside Data, not under it, so a link from Data to it already leads out of the
    // tree.
    mRoot.write("secret.txt", "not data");
    fs::create_symlink(mRoot.path() / "secret.txt", "Data/Scripts/passwd.dat");
    fs::create_symlink("/etc/passwd", "Data/Scripts/etc.dat");
    fs::create_directory_symlink(mRoot.path(), "Data/Up");
    fs::create_symlink("camera.dat", "Data/Scripts/camera link.dat");
    fs::create_symlink(mRoot.path() / "Data", "Data link");
    struct Case {
        const char* path;
        bool inside;
    };
    // What counts is where the whole path ends up: through Up it leaves Data, yet coming back to
    // Data/Scripts/camera.dat is accepted. A missing file has no link to follow and is accepted by
    // its place.
    const Case cases[] = {
        {"Data\\Scripts\\passwd.dat", false},     {"data/scripts/ETC.dat", false},
        {"Data\\Up\\secret.txt", false},          {"Data\\Up\\Data\\Scripts\\camera.dat", true},
        {"Data\\Scripts\\camera link.dat", true}, {"Data link\\Scripts\\camera.dat", true},
        {"Data\\Scripts\\Missing.dat", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::isPathInsideTree(c.path), c.inside) << c.path;
}

TEST(TextMode, DropsCarriageReturnsOnlyBeforeLineFeeds)
{
    // The carriage return between b and c and the one at the very end have no line feed after
    // them, so both stay.
    std::string text = "a\r\nb\rc\r\n\r";
    platform::dropCarriageReturns(text);
    EXPECT_EQ(text, "a\nb\rc\n\r");
}

TEST(TextMode, StoresEveryLineFeedAsCarriageReturnLineFeed)
{
    EXPECT_EQ(platform::addCarriageReturns("[A]\nk=v\n\nx\r"), "[A]\r\nk=v\r\n\r\nx\r");
    // Text with bare line feeds survives being stored and read back unchanged.
    std::string text = platform::addCarriageReturns("a\nb\n");
    platform::dropCarriageReturns(text);
    EXPECT_EQ(text, "a\nb\n");
}

} // namespace
