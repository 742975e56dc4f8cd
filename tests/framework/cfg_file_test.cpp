/*
 * Pins down the text format that TCfgFile reads and writes, plain or scrambled with a key,
 * together with its lookups and its treatment of the path. Most tests put a file into a temporary
 * folder, load it into a fresh TCfgFile and compare the sections as one string built by
 * describe(); the saving tests compare the raw bytes on disk instead. Loading appends to what the
 * object already holds, which is why a new object is used wherever only one file's content is
 * wanted. A successful load or save also leaves its path in mPath, which a later save with an
 * empty path writes to.
 */
#include "framework/cfg_file.h"
#include "framework/scramble_key.h"
#include "platform/paths/paths.h"
#include "tests/framework/log_capture.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

using testing_support::LogCapture;
using testing_support::TempDir;
using zelc::file::TCfgFile;

namespace {

// Binary mode keeps CR LF and scrambled bytes as they are on disk. A file that can't be opened
// reads as an empty string.
std::string readBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

std::wstring wide(const std::filesystem::path& path)
{
    return platform::widen(path.string());
}

// Sections rendered as "name{key=value|key=value}name{...}" for compact expectations.
std::string describe(const TCfgFile& config)
{
    std::string out;
    for (const TCfgFile::Section& section : config.mSections) {
        out += section.mName + "{";
        for (size_t i = 0; i < section.mEntries.size(); ++i) {
            if (i > 0)
                out += "|";
            out += section.mEntries[i].mKey + "=" + section.mEntries[i].mValue;
        }
        out += "}";
    }
    return out;
}

// The name becomes part of the test's name, so it is limited to letters and digits. The expected
// text is in the form describe() gives.
struct ParseCase {
    const char* name;
    std::string text;
    std::string expected;
};

// GoogleTest finds this by argument type and prints the case's name in its messages, rather than
// the raw bytes of the struct.
void PrintTo(const ParseCase& parseCase, std::ostream* out)
{
    *out << parseCase.name;
}

class CfgFileParse : public testing::TestWithParam<ParseCase> {};

TEST_P(CfgFileParse, LoadsPlainFileAsExpected)
{
    TempDir dir;
    auto path = dir.write("file.dat", GetParam().text);
    TCfgFile config;
    ASSERT_TRUE(config.load(wide(path), false, ""));
    EXPECT_EQ(describe(config), GetParam().expected);
}

// An entry's key starts after the previous '=' or at the line's start, and its value runs to the
// line's end. So "Save file=a==b_save.dat" gives three entries: "Save file" with "a==b_save.dat",
// "a" with "=b_save.dat", and an empty key with "b_save.dat". A header's closing bracket belongs
// to the rest of its line, hence the key "]x". The zero byte case passes its length, 24, because a
// string made from the bare literal would end at that byte and never hold the [C] section.
INSTANTIATE_TEST_SUITE_P(
    Consequences, CfgFileParse,
    testing::Values(ParseCase{"SimpleEntries", "[A]\nk=v\nj=w", "A{k=v|j=w}"},
                    ParseCase{"TextBeforeFirstSectionIgnored", "junk=1\n[A]\nk=v", "A{k=v}"},
                    ParseCase{"SectionWithoutEntriesVanishes", "[A]\n[B]\nk=v", "B{k=v}"},
                    ParseCase{"NothingTrimmed", "[A]\nk = v \n", "A{k = v }"},
                    ParseCase{"EqualsInValueGivesSecondEntry", "[A]\na=b=c", "A{a=b=c|b=c}"},
                    ParseCase{"EveryEqualsOfALineGivesAnEntry", "[A]\nSave file=a==b_save.dat\nk=v",
                              "A{Save file=a==b_save.dat|a==b_save.dat|=b_save.dat|k=v}"},
                    ParseCase{"EntryOnHeaderLineKeepsBracket", "[A]x=1\ny=2", "A{]x=1|y=2}"},
                    ParseCase{"UnclosedLastHeaderIgnored", "[A]\nk=v\n[B", "A{k=v}"},
                    ParseCase{"BracketInValueOpensSection", "[A]\nk=a[B]c\nj=w", "A{k=a[B]c}B{j=w}"},
                    ParseCase{"LinesWithoutEqualsSkipped", "[A]\nfree text\nk=v\n\nmore\nj=w", "A{k=v|j=w}"},
                    ParseCase{"CrLfReadAsLf", "[A]\r\nk=v\r\nj=w\r\n\r\n[B]\r\nx=y\r\n", "A{k=v|j=w}B{x=y}"},
                    ParseCase{"LoneCrKept", "[A]\nk=v\rw\n", "A{k=v\rw}"},
                    ParseCase{"NameMayHoldLineBreak", "[A\nB]\nk=v", "A\nB{k=v}"},
                    ParseCase{"DuplicatesKept", "[A]\nk=1\nk=2\n[A]\nk=3", "A{k=1|k=2}A{k=3}"},
                    ParseCase{"EmptyValue", "[A]\nk=\nj=w", "A{k=|j=w}"},
                    ParseCase{"TextEndsAtZeroByte", std::string("[A]\nk=v\n[B]\nx=y\0\n[C]\nz=1", 24),
                              "A{k=v}B{x=y}"},
                    ParseCase{"NoSectionAtAll", "k=v\nj=w\n", ""},
                    ParseCase{"UnclosedFirstHeader", "[A\nk=v", ""}),
    [](const testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

// Each '=' of a line makes an entry whose value runs to the line's end: 40,000 of them once
// held 800 MB of copies. Such a file is refused, plain or scrambled, and nothing is appended.
TEST(CfgFile, LineOfManyEqualsSignsFailsTheLoad)
{
    TempDir dir;
    auto good = dir.write("good.dat", "[Good]\nk=v");
    // Values of 39,999, 39,998 and so on down to 0 bytes add up to about 800 million, which is why
    // the load has to refuse the line before it builds the entries.
    const std::string garbled = "[A]\n" + std::string(40000, '=');
    for (const std::string& key : {std::string(), std::string(zelc::file::kScrambleKey)}) {
        SCOPED_TRACE(key.empty() ? "plain" : "scrambled");
        std::string stored = garbled;
        // The arguments are target, size, key and source. The target must already have its full
        // size, as only a bare pointer is passed; the copy made above provides that.
        if (!key.empty())
            TCfgFile::scramble(stored.data(), stored.size(), key, garbled.data());
        auto path = dir.write("garbled.dat", stored);
        LogCapture log;
        TCfgFile config;
        // A good file goes in first, so that the refused load can be seen to leave the existing
        // sections alone.
        ASSERT_TRUE(config.load(wide(good), false, ""));
        EXPECT_FALSE(config.load(wide(path), false, key));
        EXPECT_EQ(describe(config), "Good{k=v}");
        EXPECT_NE(log.text().find("\"" + path.string() + "\" holds too many '=' on one line"),
                  std::string::npos)
            << log.text();
    }
}

// A file with no text is a success with no sections, unlike a missing one, and its path is still
// stored.
TEST(CfgFile, EmptyFileLoadsWithoutSections)
{
    TempDir dir;
    auto path = dir.write("empty.dat", "");
    TCfgFile config;
    EXPECT_TRUE(config.load(wide(path), false, ""));
    EXPECT_TRUE(config.mSections.empty());
    EXPECT_EQ(config.mPath, wide(path));
}

// The second argument of load() asks for a missing file to be created. That makes an empty file
// and counts as success, but it doesn't make missing folders, so the last load fails even with the
// flag set.
TEST(CfgFile, MissingFileFailsOrIsCreatedEmpty)
{
    TempDir dir;
    auto path = dir.path() / "missing.dat";
    TCfgFile config;
    EXPECT_FALSE(config.load(wide(path), false, ""));
    EXPECT_FALSE(std::filesystem::exists(path));

    EXPECT_TRUE(config.load(wide(path), true, ""));
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(std::filesystem::file_size(path), 0u);
    EXPECT_EQ(config.mPath, wide(path));

    TCfgFile inMissingFolder;
    EXPECT_FALSE(inMissingFolder.load(wide(dir.path() / "no folder" / "x.dat"), true, ""));
}

// The create flag doesn't help when something other than a file has the name, and a failed load
// leaves mPath empty.
TEST(CfgFile, FolderInPlaceOfTheFileCannotBeOpened)
{
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "Profiles.dat");
    TCfgFile config;
    EXPECT_FALSE(config.load(wide(dir.path() / "Profiles.dat"), false, ""));
    EXPECT_FALSE(config.load(wide(dir.path() / "Profiles.dat"), true, ""));
    EXPECT_TRUE(config.mPath.empty());
}

// A FIFO once blocked the game for ever and /dev/zero filled its memory: both are refused
// with a log line, and never created over.
TEST(CfgFile, OnlyRegularFilesAreRead)
{
    TempDir dir;
    // Nothing ever writes to this FIFO, so a load that opened it for plain reading would wait for
    // ever: a regression here would show as a hanging test, not as a failed check.
    ASSERT_EQ(::mkfifo((dir.path() / "Profiles.dat").c_str(), 0644), 0);
    for (const std::string& path : {(dir.path() / "Profiles.dat").string(), std::string("/dev/zero")}) {
        LogCapture log;
        TCfgFile config;
        EXPECT_FALSE(config.load(platform::widen(path), true, "")) << path;
        EXPECT_FALSE(config.load(platform::widen(path), false, std::string(zelc::file::kScrambleKey)))
            << path;
        EXPECT_NE(log.text().find("<TCfgFile: load()> \"" + path + "\" refused: not a regular file"),
                  std::string::npos)
            << log.text();
    }
}

// Sections of the second file go after those of the first, while mPath keeps only the latest path.
// A save with an empty path would thus write both files' sections to b.dat.
TEST(CfgFile, LoadingTwiceAppendsSections)
{
    TempDir dir;
    auto first = dir.write("a.dat", "[A]\nk=v");
    auto second = dir.write("b.dat", "[B]\nx=y");
    TCfgFile config;
    ASSERT_TRUE(config.load(wide(first), false, ""));
    ASSERT_TRUE(config.load(wide(second), false, ""));
    EXPECT_EQ(describe(config), "A{k=v}B{x=y}");
    EXPECT_EQ(config.mPath, wide(second));
}

TEST(CfgFile, WindowsStylePathsResolve)
{
    TempDir dir;
    dir.write("Data/Scripts/Town.dat", "[Town]\nk=v");
    TCfgFile config;
    // Both the separators and the letter case differ from the file on disk, so the path has to be
    // resolved without regard to either.
    std::wstring path = wide(dir.path()) + L"\\data\\scripts\\town.dat";
    ASSERT_TRUE(config.load(path, false, ""));
    EXPECT_EQ(describe(config), "Town{k=v}");
}

// Entries are parted by a line break and sections by a blank line, and nothing follows the last
// entry. Callers work with LF only; the CR is added when a plain file is stored and taken out
// again when it is read.
TEST(CfgFile, SavesInTheDocumentedTextForm)
{
    TempDir dir;
    TCfgFile config;
    config.mSections = {{"Video mode", {{"Resolution width", "800"}, {"Resolution height", "600"}}},
                        {"Audio", {{"Music", "0.8"}}}};
    auto path = dir.path() / "Config.dat";
    ASSERT_TRUE(config.save(wide(path), ""));
    // Text, in which every LF is stored as CR LF.
    EXPECT_EQ(readBytes(path),
              "[Video mode]\r\nResolution width=800\r\nResolution height=600\r\n\r\n[Audio]\r\nMusic=0.8");
    EXPECT_EQ(config.mPath, wide(path));

    // An empty path writes to the stored one.
    config.mSections[1].mEntries[0].mValue = "0.5";
    ASSERT_TRUE(config.save(L"", ""));
    EXPECT_EQ(readBytes(path),
              "[Video mode]\r\nResolution width=800\r\nResolution height=600\r\n\r\n[Audio]\r\nMusic=0.5");
}

// The header's own line break is written even when no entry follows, so the file ends in "[B]" and
// CR LF. Loading drops such a section, so this is one case in which saving and loading doesn't
// give back the same sections.
TEST(CfgFile, SectionWithoutEntriesIsSavedAsHeaderAndLostOnLoad)
{
    TempDir dir;
    TCfgFile config;
    config.mSections = {{"A", {{"k", "v"}}}, {"B", {}}};
    auto path = dir.path() / "out.dat";
    ASSERT_TRUE(config.save(wide(path), ""));
    EXPECT_EQ(readBytes(path), "[A]\r\nk=v\r\n\r\n[B]\r\n");

    TCfgFile loaded;
    ASSERT_TRUE(loaded.load(wide(path), false, ""));
    EXPECT_EQ(describe(loaded), "A{k=v}");
}

TEST(CfgFile, RoundTripsPlainAndScrambled)
{
    TempDir dir;
    TCfgFile config;
    // The repeated "Apple" sections and the spaces around a key and a value are there because
    // loading must neither merge nor trim them.
    config.mSections = {{"Farm", {{"Cash", "1500"}, {"Level", "3"}}},
                        {"Apple", {{"Bought", "yes"}, {" spaced key ", " spaced value "}}},
                        {"Apple", {{"Grid", "0 1 2"}}}};
    for (const std::string& key : {std::string(), std::string(zelc::file::kScrambleKey)}) {
        SCOPED_TRACE(key.empty() ? "plain" : "scrambled");
        auto path = dir.path() / "round.dat";
        ASSERT_TRUE(config.save(wide(path), key));
        TCfgFile loaded;
        ASSERT_TRUE(loaded.load(wide(path), false, key));
        EXPECT_EQ(describe(loaded), describe(config));
    }
}

// The key is applied with a period of 13, one more than its 12 characters, and the thirteenth byte
// of each period stays plain: bytes 12, 25, 38 and so on. Changing the period would make existing
// scrambled files unreadable.
TEST(CfgFile, ScrambledFileLeavesEveryThirteenthByteAndKeepsCarriageReturns)
{
    TempDir dir;
    const std::string key(zelc::file::kScrambleKey);
    ASSERT_EQ(key.size(), 12u);
    TCfgFile config;
    config.mSections = {{"Town", {{"Orders", "12"}, {"Price of something long", "123456789"}}},
                        {"Shop", {{"Entry", "a fairly long value to cover several key periods"}}}};
    auto path = dir.path() / "Town.dat";
    ASSERT_TRUE(config.save(wide(path), key));

    const std::string plain = config.toText();
    const std::string stored = readBytes(path);
    // Equal sizes show that scrambled files are stored with bare LF; a CR added to each line, as
    // in plain files, would make the stored file longer than toText().
    ASSERT_EQ(stored.size(), plain.size());
    for (size_t i = 0; i < plain.size(); ++i) {
        if (i % 13 == 12)
            EXPECT_EQ(stored[i], plain[i]) << "byte " << i;
        else
            EXPECT_EQ(stored[i], static_cast<char>(plain[i] ^ key[i % 13])) << "byte " << i;
    }

    // Read byte for byte: a CR before the LF stays in the value.
    std::string withCr = "[S]\r\nk=v\r\nj=w";
    std::string scrambled(withCr.size(), '\0');
    TCfgFile::scramble(scrambled.data(), withCr.size(), key, withCr.data());
    auto crPath = dir.write("cr.dat", scrambled);
    TCfgFile loaded;
    ASSERT_TRUE(loaded.load(wide(crPath), false, key));
    EXPECT_EQ(describe(loaded), "S{k=v\r|j=w}");
}

// Source and target may be the same buffer. Each byte is combined with its key byte by XOR, so a
// second pass with the same key restores the text. With 12 key characters, bytes 12, 25 and 38
// stay as they were.
TEST(CfgFile, ScrambleIsItsOwnInverseInPlace)
{
    std::string data = "[Farm]\nCash=100\nLevel=1\n and some more text past two key lengths";
    const std::string original = data;
    TCfgFile::scramble(data.data(), data.size(), "abcdefghijkl", data.data());
    EXPECT_NE(data, original);
    EXPECT_EQ(data[12], original[12]);
    EXPECT_EQ(data[25], original[25]);
    EXPECT_EQ(data[38], original[38]);
    TCfgFile::scramble(data.data(), data.size(), "abcdefghijkl", data.data());
    EXPECT_EQ(data, original);
}

// Nothing in the file tells whether the key fits: load() still returns true, and the mismatch
// shows only in the section that can't be found.
TEST(CfgFile, WrongKeyDoesNotCrash)
{
    TempDir dir;
    TCfgFile config;
    config.mSections = {{"Farm", {{"Cash", "100"}}}};
    auto path = dir.path() / "save.dat";
    ASSERT_TRUE(config.save(wide(path), "abcdefghijkl"));
    TCfgFile loaded;
    EXPECT_TRUE(loaded.load(wide(path), false, "lkjihgfedcba"));
    EXPECT_EQ(loaded.getSection("Farm"), nullptr);
}

// Names are compared with their letter case, and the first match in file order wins. getEntry()
// goes on to later sections of the same name: "Gamma" comes from the second "Video mode", while
// "Resolution width" is 800 from the first, not 1024. The pointers returned lead into mSections
// itself, so none is used after a section has been removed.
TEST(CfgFile, LookupsFollowFileOrder)
{
    TempDir dir;
    auto path = dir.write("Config.dat", "[Video mode]\nResolution width=800\n\n[Audio]\nMusic=1\n\n"
                                        "[Video mode]\nGamma=1.5\nResolution width=1024");
    TCfgFile config;
    ASSERT_TRUE(config.load(wide(path), false, ""));

    ASSERT_NE(config.getSection("Audio"), nullptr);
    EXPECT_EQ(config.getSection("audio"), nullptr);
    EXPECT_EQ(config.getSection("Video mode"), &config.mSections[0]);
    EXPECT_EQ(config.getSectionAt(2), &config.mSections[2]);
    EXPECT_EQ(config.getSectionAt(3), nullptr);

    TCfgFile::Entry* gamma = config.getEntry("Video mode", "Gamma");
    ASSERT_NE(gamma, nullptr);
    EXPECT_EQ(gamma->mValue, "1.5");
    EXPECT_EQ(config.getEntry("Video mode", "Resolution width")->mValue, "800");
    EXPECT_EQ(config.getEntry("Audio", "Gamma"), nullptr);
    EXPECT_EQ(config.getEntry("Nowhere", "Gamma"), nullptr);

    // Only the first section of that name goes; the second stays with its entries. A name that
    // isn't there changes nothing.
    config.removeSection("Video mode");
    EXPECT_EQ(describe(config), "Audio{Music=1}Video mode{Gamma=1.5|Resolution width=1024}");
    config.removeSection("Missing");
    EXPECT_EQ(config.mSections.size(), 2u);
}

TEST(CfgFile, SaveReplacesTheFileWhole)
{
    TempDir dir;
    // The old content is longer than the new, so a save that wrote over the start without cutting
    // the file would leave a tail behind. The last check is that no "Profiles.dat.new" remains
    // next to it.
    auto path = dir.write("Profiles.dat", "[Old]\nk=a much longer old content that must not survive");
    TCfgFile config;
    config.mSections = {{"New", {{"k", "v"}}}};
    ASSERT_TRUE(config.save(wide(path), ""));
    EXPECT_EQ(readBytes(path), "[New]\r\nk=v");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "Profiles.dat.new"));
}

// On POSIX systems, renaming another file over this one needs write access to the folder only, so
// the file's own read-only mode has to be honoured by save() itself.
TEST(CfgFile, ReadOnlyFileIsNotReplaced)
{
    TempDir dir;
    auto path = dir.write("Config.dat", "[A]\nk=old");
    ::chmod(path.c_str(), 0444);
    TCfgFile config;
    config.mSections = {{"A", {{"k", "new"}}}};
    EXPECT_FALSE(config.save(wide(path), ""));
    EXPECT_EQ(readBytes(path), "[A]\nk=old");
    ::chmod(path.c_str(), 0644);
}

TEST(CfgFile, SaveIntoMissingFolderFails)
{
    TempDir dir;
    TCfgFile config;
    config.mSections = {{"A", {{"k", "v"}}}};
    EXPECT_FALSE(config.save(wide(dir.path() / "no folder" / "x.dat"), ""));
}

} // namespace
