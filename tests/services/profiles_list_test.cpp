/*
 * Exercises ProfilesList on real files in temporary folders that XDG_DATA_HOME points to. The
 * constructor reads that variable, so it must be set before a list is made; then a test loads,
 * selects, adds, resets or deletes and compares the sections in memory with the bytes on disk.
 * Lists planted by tests have bare LF line ends while saved ones have CR LF, so equality with the
 * planted text shows that the file was not rewritten, and equality with stored() shows that it
 * was. Log captures are opened just before the step whose messages matter.
 */
#include "game/services/profiles_list.h"

#include "platform/paths/paths.h"
#include "tests/framework/log_capture.h"
#include "tests/support/temp_dir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <sys/stat.h>

namespace fs = std::filesystem;
using game::ProfilesList;
using testing::HasSubstr;
using testing::Not;
using testing_support::LogCapture;
using testing_support::TempDir;

namespace {

// Binary mode keeps carriage returns visible to the comparisons. A file that cannot be opened
// gives an empty string, the same result as an empty file.
std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces earlier content byte for byte. The parent folder must already exist: an output stream
// does not create it, and a failed open is not reported.
void writeFile(const fs::path& path, const std::string& content)
{
    std::ofstream out(path, std::ios::binary);
    out << content;
}

// The bytes of a list the program saved: text, every LF stored as CR LF.
std::string stored(const std::string& text)
{
    return platform::addCarriageReturns(text);
}

// Builds one section without a final line end, so callers join sections with a blank line between
// them. The order is relied on: entry 0 holds the save file and entry 1 the last-used mark, and
// tests address them by position.
std::string profile(const std::string& name, const std::string& lastUsed)
{
    return "[" + name + "]\nSave file=" + name + "_save.dat\nLast used=" + lastUsed;
}

// Each test gets its own application-data folder, so the list's folder is fresh.
class ProfilesListTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The value is copied before setenv runs, since that call may invalidate the returned
        // pointer. Null stands for an unset variable and cannot be put into a std::string, so it
        // is remembered as empty.
        const char* old = std::getenv("XDG_DATA_HOME");
        mOldHome = old ? old : "";
        ::setenv("XDG_DATA_HOME", mHome.path().c_str(), 1);
    }
    // Also undoes the changes of tests that point the variable at a folder of their own.
    void TearDown() override { ::setenv("XDG_DATA_HOME", mOldHome.c_str(), 1); }

    // The native form of the folder that the list itself keeps in mFolder with backslashes.
    fs::path folder() const { return mHome.path() / "Sorvane"; }
    fs::path profilesFile() const { return folder() / "Profiles.dat"; }
    // A path in the wide form that addProfile() and resetCurrentSave() take. The file exists only
    // in tests that write it.
    std::wstring defaultSave() const { return platform::widen((mHome.path() / "Default.dat").string()); }

    // A list loaded from the given "Profiles.dat", with a saved game written for every profile.
    void loadList(ProfilesList& list, const std::string& profiles)
    {
        fs::create_directories(folder());
        writeFile(profilesFile(), profiles);
        // A failed assertion here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(list.load());
        // The names come from the sections just parsed, so this has to follow load(). The file is
        // named after the section, not after its save-file entry, so a test with other entries
        // writes those files itself.
        for (const auto& section : list.mFile.mSections)
            writeFile(folder() / (section.mName + "_save.dat"), "game of " + section.mName);
    }

    TempDir mHome;
    std::string mOldHome;
};

TEST_F(ProfilesListTest, FirstStartCreatesTheFolderAndAnEmptyList)
{
    ProfilesList list;
    // The folder ends in a separator, so a file name can be appended directly, as the next check
    // does.
    EXPECT_EQ(list.mFolder, platform::widen(mHome.path().string()) + L"\\Sorvane\\");
    EXPECT_EQ(list.mPath, list.mFolder + L"Profiles.dat");
    EXPECT_TRUE(fs::is_directory(folder()));

    // A missing list file is created empty and counts as success. Both indexes use -1 for "no
    // profile".
    ASSERT_TRUE(list.load());
    EXPECT_TRUE(fs::exists(profilesFile()));
    EXPECT_EQ(readFile(profilesFile()), "");
    EXPECT_TRUE(list.mFile.mSections.empty());
    EXPECT_EQ(list.mLastUsed, -1);
    EXPECT_EQ(list.mCurrent, -1);
}

TEST_F(ProfilesListTest, AnExistingFolderIsNoFailure)
{
    fs::create_directories(folder());
    // The capture has to be open before the list is made, because the constructor creates the
    // folder and reports on it.
    LogCapture log;
    ProfilesList list;
    EXPECT_THAT(log.text(), Not(HasSubstr("Creating directory FAILED")));
    EXPECT_TRUE(list.load());
}

TEST_F(ProfilesListTest, AFolderThatCannotBeCreatedIsLoggedAndTheListDoesNotLoad)
{
    // A plain file where the per-user folder should be.
    writeFile(mHome.path() / "Sorvane", "x");
    LogCapture log;
    ProfilesList list;
    EXPECT_THAT(log.text(), HasSubstr("<ProfilesList> Creating directory FAILED"));
    EXPECT_FALSE(list.load());
    // The file in the way keeps its content; it is not replaced by a folder.
    EXPECT_EQ(readFile(mHome.path() / "Sorvane"), "x");
}

TEST_F(ProfilesListTest, WithoutAnApplicationDataFolderTheListDoesNotLoad)
{
    // A plain file where the application-data folder should be: the folder query fails.
    writeFile(mHome.path() / "file", "x");
    ::setenv("XDG_DATA_HOME", (mHome.path() / "file").c_str(), 1);
    LogCapture log;
    ProfilesList list;
    EXPECT_THAT(log.text(), HasSubstr("<ProfilesList: Construct()> Application data folder not found"));
    EXPECT_EQ(list.mFolder, L"");
    EXPECT_FALSE(list.load());
    // Without a folder even an add that has no default save to copy is refused.
    EXPECT_FALSE(list.addProfile(L"", "Bob"));
}

TEST_F(ProfilesListTest, TheOperatingSystemVersionReachesTheLog)
{
    LogCapture log;
    ProfilesList list;
    // Only the form is checked, digits around a dot, because the number itself depends on the
    // machine.
    EXPECT_THAT(log.text(),
                testing::ContainsRegex("<ProfilesList: Construct\\(\\)> OS version [0-9]+\\.[0-9]+"));
}

TEST_F(ProfilesListTest, TheLastUsedProfileIsTheFirstMarkedExactlyYes)
{
    struct Case {
        const char* what;
        std::string file;
        int lastUsed;
    };
    // The mark is the value of a section's second entry, compared exactly. In the single-entry row
    // A has "yes" in first place only, so the search goes on to B and gives 1; in the row with
    // keys x and y the second value is "yes", so A counts and gives 0.
    const Case cases[] = {
        {"the second marked", profile("A", "no") + "\n\n" + profile("B", "yes"), 1},
        {"two marked: the first wins", profile("A", "yes") + "\n\n" + profile("B", "yes"), 0},
        {"capital Yes", profile("A", "Yes"), -1},
        {"trailing blank", profile("A", "yes "), -1},
        {"y", profile("A", "y"), -1},
        {"no profiles", "", -1},
        {"a single entry is never last used", "[A]\nLast used=yes\n\n" + profile("B", "yes"), 1},
        {"keys are not looked at", "[A]\nx=A_save.dat\ny=yes", 0},
        {"CR LF line ends", "[A]\r\nSave file=A_save.dat\r\nLast used=yes\r\n", 0},
    };
    for (const Case& c : cases) {
        // The list is made before the file is written, because its constructor creates the folder
        // that writeFile() needs.
        ProfilesList list;
        writeFile(profilesFile(), c.file);
        ASSERT_TRUE(list.load()) << c.what;
        EXPECT_EQ(list.mLastUsed, c.lastUsed) << c.what;
        // Loading finds the last-used profile but makes none current; that takes a selection.
        EXPECT_EQ(list.mCurrent, -1) << c.what;
    }
}

TEST_F(ProfilesListTest, SelectingMarksOnlyTheSelectedProfile)
{
    ProfilesList list;
    // A and B both start out marked. The first one wins, so mLastUsed is 0, and selecting A must
    // also clear the leftover mark on B.
    loadList(list, profile("A", "yes") + "\n\n" + profile("B", "yes") + "\n\n" + profile("C", "no"));
    list.select(list.mFile.mSections[static_cast<size_t>(list.mLastUsed)].mName);
    EXPECT_EQ(list.mCurrent, 0);
    EXPECT_EQ(list.mLastUsed, 0);
    ASSERT_TRUE(list.save());
    EXPECT_EQ(readFile(profilesFile()),
              stored(profile("A", "yes") + "\n\n" + profile("B", "no") + "\n\n" + profile("C", "no")));

    // Index 2 is C. The marks move in memory at once, from A to C, without a save in between.
    list.selectAt(2);
    EXPECT_EQ(list.mCurrent, 2);
    EXPECT_EQ(list.mLastUsed, 2);
    EXPECT_EQ(list.mFile.mSections[0].mEntries[1].mValue, "no");
    EXPECT_EQ(list.mFile.mSections[2].mEntries[1].mValue, "yes");

    list.selectAt(3); // past the end: nothing
    EXPECT_EQ(list.mCurrent, 2);
}

TEST_F(ProfilesListTest, SelectingAnUnlistedNameLeavesNoProfileCurrent)
{
    ProfilesList list;
    loadList(list, profile("Anna", "yes") + "\n\n" + profile("Bob", "no"));
    list.select("Anna");
    // Near misses: a prefix, another letter case, a trailing blank and an empty name. Selection
    // compares exactly, whereas exists() ignores letter case.
    for (const char* name : {"Ann", "anna", "Anna ", ""}) {
        // Anna is selected anew in each round, so that there is a current index to lose and a
        // "yes" to clear.
        list.select("Anna");
        list.select(name);
        EXPECT_EQ(list.mCurrent, -1) << name;
        // The index stays on Anna although no section carries the mark any more.
        EXPECT_EQ(list.mLastUsed, 0) << name;
        for (const auto& section : list.mFile.mSections)
            EXPECT_EQ(section.mEntries[1].mValue, "no") << name;
    }
}

TEST_F(ProfilesListTest, SelectingAProfileWithoutItsLastUsedEntryCompletesIt)
{
    ProfilesList list;
    // A has one entry and so no place for the mark. Selecting it appends the second entry, which
    // the saved text then shows as "Last used=yes".
    loadList(list, "[A]\nSave file=A_save.dat\n\n" + profile("B", "yes"));
    list.select("A");
    EXPECT_EQ(list.mCurrent, 0);
    ASSERT_TRUE(list.save());
    EXPECT_EQ(readFile(profilesFile()), stored(profile("A", "yes") + "\n\n" + profile("B", "no")));
}

// Removing a section moves the later ones down, so a current index above it has to drop by one:
// with C current at 2, deleting B at 1 leaves C current at 1.
TEST_F(ProfilesListTest, DeletingKeepsTheCurrentProfileCurrent)
{
    struct Case {
        int current;
        int deleted;
        int currentAfter;
        std::vector<std::string> namesAfter;
    };
    const Case cases[] = {
        {2, 1, 1, {"A", "C"}},                               // before the current one
        {1, 1, -1, {"A", "C"}},                              // the current one
        {0, 2, 0, {"A", "B"}},                               // after the current one
        {-1, 0, -1, {"B", "C"}}, {1, 3, 1, {"A", "B", "C"}}, // past the end: nothing
    };
    for (const Case& c : cases) {
        // Each row gets a fresh folder, because the deletion in the row before has removed files.
        TempDir home;
        ::setenv("XDG_DATA_HOME", home.path().c_str(), 1);
        fs::path dir = home.path() / "Sorvane";
        // Making the list creates the folder, so this comes before the list file and the saved
        // games are written.
        ProfilesList list;
        writeFile(dir / "Profiles.dat",
                  profile("A", "no") + "\n\n" + profile("B", "no") + "\n\n" + profile("C", "yes"));
        ASSERT_TRUE(list.load());
        for (const char* name : {"A", "B", "C"})
            writeFile(dir / (std::string(name) + "_save.dat"), name);
        // A row with -1 selects nothing, which is the state that load() leaves.
        if (c.current >= 0)
            list.selectAt(c.current);
        // Taken after the selection, which sets this index too, so that the check below sees the
        // effect of the deletion alone.
        int lastUsed = list.mLastUsed;

        list.deleteProfile(c.deleted);
        EXPECT_EQ(list.mCurrent, c.currentAfter) << c.deleted;
        EXPECT_EQ(list.mLastUsed, lastUsed) << c.deleted;
        std::vector<std::string> names;
        for (const auto& section : list.mFile.mSections)
            names.push_back(section.mName);
        EXPECT_EQ(names, c.namesAfter) << c.deleted;
        // A saved game shares the fate of its profile: the file is there exactly when the name is
        // still listed.
        for (const char* name : {"A", "B", "C"}) {
            bool listed = list.exists(name);
            EXPECT_EQ(fs::exists(dir / (std::string(name) + "_save.dat")), listed) << name;
        }
    }
}

TEST_F(ProfilesListTest, DeletingOneOfTwoProfilesOfTheSameNameRemovesTheOneAsked)
{
    ProfilesList list;
    // The names are equal and only the save files differ, so the deletion has to go by index.
    // Searching by name would find first.dat before second.dat.
    loadList(list, "[A]\nSave file=first.dat\nLast used=no\n\n[A]\nSave file=second.dat\nLast used=no");
    writeFile(folder() / "first.dat", "1");
    writeFile(folder() / "second.dat", "2");
    list.deleteProfile(1);
    ASSERT_EQ(list.mFile.mSections.size(), 1u);
    EXPECT_EQ(list.mFile.mSections[0].mEntries[0].mValue, "first.dat");
    EXPECT_TRUE(fs::exists(folder() / "first.dat"));
    EXPECT_FALSE(fs::exists(folder() / "second.dat"));
}

TEST_F(ProfilesListTest, DeletingAProfileWhoseSavedGameIsMissingStillRemovesIt)
{
    ProfilesList list;
    loadList(list, profile("A", "no"));
    // With the file gone there is nothing to delete on disk, yet the section must still leave the
    // list.
    fs::remove(folder() / "A_save.dat");
    list.deleteProfile(0);
    EXPECT_TRUE(list.mFile.mSections.empty());
}

TEST_F(ProfilesListTest, AddingCopiesTheDefaultSaveAndAppendsAnUnmarkedProfile)
{
    writeFile(mHome.path() / "Default.dat", "new game");
    ProfilesList list;
    loadList(list, profile("A", "yes"));
    // A file left by an earlier profile of that name is replaced.
    writeFile(folder() / "Bob_save.dat", "old game");

    ASSERT_TRUE(list.addProfile(defaultSave(), "Bob"));
    EXPECT_EQ(readFile(folder() / "Bob_save.dat"), "new game");
    // The new section goes to the end with the mark "no" and is on disk already, without a
    // separate save() call.
    EXPECT_EQ(readFile(profilesFile()), stored(profile("A", "yes") + "\n\n" + profile("Bob", "no")));
    // Adding a profile does not select it.
    EXPECT_EQ(list.mCurrent, -1);
    EXPECT_TRUE(list.exists("Bob"));
}

TEST_F(ProfilesListTest, AddingWithoutADefaultSaveCopiesNothing)
{
    ProfilesList list;
    loadList(list, "");
    // An empty path means there is no default save. The add succeeds without a copy, and the new
    // section names Bob_save.dat all the same.
    ASSERT_TRUE(list.addProfile(L"", "Bob"));
    EXPECT_FALSE(fs::exists(folder() / "Bob_save.dat"));
    EXPECT_EQ(readFile(profilesFile()), stored(profile("Bob", "no")));
}

TEST_F(ProfilesListTest, AddingAnEmptyNameDoesNothing)
{
    writeFile(mHome.path() / "Default.dat", "new game");
    ProfilesList list;
    loadList(list, profile("A", "no"));
    LogCapture log;
    EXPECT_FALSE(list.addProfile(defaultSave(), ""));
    EXPECT_EQ(list.mFile.mSections.size(), 1u);
    // This is the name that an empty profile name would lead to.
    EXPECT_FALSE(fs::exists(folder() / "_save.dat"));
    EXPECT_EQ(readFile(profilesFile()), profile("A", "no"));
    // An empty name is turned down without a message.
    EXPECT_EQ(log.text(), "");
}

TEST_F(ProfilesListTest, AFailedCopyAddsNothing)
{
    ProfilesList list;
    loadList(list, profile("A", "no"));
    LogCapture log;
    // No test file of this name exists, so the copy fails. The profile must then be missing both
    // from memory and from the file.
    EXPECT_FALSE(list.addProfile(platform::widen((mHome.path() / "Missing.dat").string()), "Bob"));
    EXPECT_THAT(log.text(), HasSubstr("<ProfilesList: addProfile()> Copying default save FAILED"));
    EXPECT_FALSE(list.exists("Bob"));
    EXPECT_EQ(readFile(profilesFile()), profile("A", "no"));
}

TEST_F(ProfilesListTest, AFailedWriteOfTheListKeepsTheOldFileAndTheProfileInMemory)
{
    writeFile(mHome.path() / "Default.dat", "new game");
    ProfilesList list;
    loadList(list, profile("A", "no"));
    ::chmod(profilesFile().c_str(), 0444);

    // The list file is read-only by now, so the copy and the change in memory succeed and only the
    // final write fails. Neither of the first two steps is taken back.
    LogCapture log;
    EXPECT_FALSE(list.addProfile(defaultSave(), "Bob"));
    EXPECT_THAT(log.text(), HasSubstr("<ProfilesList: addProfile()> Save FAILED!"));
    EXPECT_TRUE(list.exists("Bob"));
    EXPECT_EQ(readFile(folder() / "Bob_save.dat"), "new game");
    // The old text is complete, so the failed write did not cut the file short.
    EXPECT_EQ(readFile(profilesFile()), profile("A", "no"));

    // Trying again meets the same obstacle, this time reported under save()'s own name.
    EXPECT_FALSE(list.save());
    EXPECT_THAT(log.text(), HasSubstr("<ProfilesList: save()> FAILED"));
    EXPECT_EQ(readFile(profilesFile()), profile("A", "no"));
}

TEST_F(ProfilesListTest, ResettingReplacesOnlyTheCurrentProfilesSavedGame)
{
    writeFile(mHome.path() / "Default.dat", "new game");
    ProfilesList list;
    loadList(list, profile("A", "no") + "\n\n" + profile("B", "no"));

    list.resetCurrentSave(defaultSave()); // no current profile: nothing
    EXPECT_EQ(readFile(folder() / "A_save.dat"), "game of A");
    EXPECT_EQ(readFile(folder() / "B_save.dat"), "game of B");

    list.select("B");
    list.resetCurrentSave(L""); // no default: nothing
    EXPECT_EQ(readFile(folder() / "B_save.dat"), "game of B");

    list.resetCurrentSave(defaultSave());
    EXPECT_EQ(readFile(folder() / "A_save.dat"), "game of A");
    EXPECT_EQ(readFile(folder() / "B_save.dat"), "new game");
    // Selecting B marked it "yes" in memory, yet the file still says "no": a reset copies a saved
    // game and does not write the list.
    EXPECT_EQ(readFile(profilesFile()), profile("A", "no") + "\n\n" + profile("B", "no"));

    LogCapture log;
    list.resetCurrentSave(platform::widen((mHome.path() / "Missing.dat").string()));
    EXPECT_THAT(log.text(), HasSubstr("<ProfilesList: addProfile()> Copying default save FAILED"));
    // B still holds the result of the earlier reset, so a copy that fails leaves the target alone.
    EXPECT_EQ(readFile(folder() / "B_save.dat"), "new game");
}

TEST_F(ProfilesListTest, TheCurrentSavePathIsInThePerUserFolder)
{
    ProfilesList list;
    loadList(list, profile("A", "no") + "\n\n" + profile("B", "no"));
    EXPECT_EQ(list.getCurrentSavePath(), L""); // no current profile
    list.select("B");
    // The path is first checked in the program's own form, then resolved to the native file it
    // stands for.
    EXPECT_EQ(list.getCurrentSavePath(), list.mFolder + L"B_save.dat");
    EXPECT_EQ(platform::resolvePath(list.getCurrentSavePath()), folder() / "B_save.dat");
}

TEST_F(ProfilesListTest, SaveFileNamesThatAreNotPlainFileNamesAreRefused)
{
    const char* names[] = {"../victim.dat", "..", "sub/victim.dat", "sub\\victim.dat", "..\\victim.dat", ""};
    for (const char* name : names) {
        TempDir home;
        ::setenv("XDG_DATA_HOME", home.path().c_str(), 1);
        fs::path dir = home.path() / "Sorvane";
        // The subfolder and both victim files really exist, so a name that got through would
        // overwrite or remove one of them and the checks below would notice.
        fs::create_directories(dir / "sub");
        writeFile(home.path() / "victim.dat", "keep");
        writeFile(dir / "sub" / "victim.dat", "keep");
        writeFile(home.path() / "Default.dat", "new game");
        writeFile(dir / "Profiles.dat", std::string("[Eve]\nSave file=") + name + "\nLast used=yes");

        ProfilesList list;
        ASSERT_TRUE(list.load());
        list.select("Eve");
        // One capture spans the path query, the reset and the deletion, so the message may come
        // from whichever of them refuses the name.
        LogCapture log;
        EXPECT_EQ(list.getCurrentSavePath(), L"") << name;
        list.resetCurrentSave(platform::widen((home.path() / "Default.dat").string()));
        list.deleteProfile(0);
        EXPECT_THAT(log.text(), HasSubstr("not a plain file name")) << name;
        EXPECT_EQ(readFile(home.path() / "victim.dat"), "keep") << name;
        EXPECT_EQ(readFile(dir / "sub" / "victim.dat"), "keep") << name;
        EXPECT_TRUE(list.mFile.mSections.empty()) << name; // the profile itself is still removed
    }
}

TEST_F(ProfilesListTest, AProfileWithoutEntriesHasNoSavedGame)
{
    // Made in memory: the file reader drops sections without entries.
    ProfilesList list;
    loadList(list, profile("A", "no"));
    // The section lands behind A, at index 1.
    list.mFile.mSections.push_back({"Empty", {}});
    list.select("Empty");
    EXPECT_EQ(list.mCurrent, 1);
    // Selecting completes a section that has one entry but adds nothing to one that has none.
    EXPECT_TRUE(list.mFile.mSections[1].mEntries.empty());
    LogCapture log;
    EXPECT_EQ(list.getCurrentSavePath(), L"");
    EXPECT_THAT(log.text(), HasSubstr("has no save file entry"));
    list.deleteProfile(1);
    EXPECT_EQ(list.mFile.mSections.size(), 1u);
    // Deleting a section that names no file must not touch the neighbour's saved game.
    EXPECT_TRUE(fs::exists(folder() / "A_save.dat"));
}

TEST_F(ProfilesListTest, NamesThatWouldMakeAnUnsafeFileNameAreNotAdded)
{
    ProfilesList list;
    loadList(list, "");
    // The file name would be "../x_save.dat", which leaves the folder. It is refused even though
    // no default save is given and nothing would be copied.
    EXPECT_FALSE(list.addProfile(L"", "../x"));
    EXPECT_FALSE(list.exists("../x"));
    EXPECT_EQ(readFile(profilesFile()), "");
}

// The path layer finds "bob_save.dat" as "Bob_save.dat": "bob" once replaced Bob's game.
TEST_F(ProfilesListTest, NamesAreUniqueIgnoringLetterCase)
{
    ProfilesList list;
    loadList(list, profile("Bob", "yes"));
    EXPECT_TRUE(list.exists("Bob"));
    EXPECT_TRUE(list.exists("bob"));
    EXPECT_TRUE(list.exists("BOB"));
    // The whole name has to match, not just its beginning.
    EXPECT_FALSE(list.exists("Bobby"));

    writeFile(mHome.path() / "Default.dat", "new game");
    LogCapture log;
    EXPECT_FALSE(list.addProfile(defaultSave(), "bob"));
    EXPECT_THAT(log.text(),
                HasSubstr("Save file name \"bob_save.dat\" is another profile's or the game's own"));
    EXPECT_EQ(readFile(folder() / "Bob_save.dat"), "game of Bob");
    EXPECT_EQ(list.mFile.mSections.size(), 1u);
    EXPECT_EQ(readFile(profilesFile()), profile("Bob", "yes")); // untouched
}

// A hand-edited save-file name that reaches one of the game's own files or a profile listed
// earlier is refused: a reset would copy the default game over it, a delete remove it.
TEST_F(ProfilesListTest, SaveFileNamesOfOtherFilesAreRefused)
{
    // The list, two other game files and Bob's saved game, partly in changed letter case, and a
    // name with the ending of an unfinished save.
    const char* names[] = {"PROFILES.DAT", "config.dat",   "HiScores.DAT",
                           "Bob_save.dat", "BOB_SAVE.DAT", "Profiles.dat.new"};
    for (const char* name : names) {
        TempDir home;
        ::setenv("XDG_DATA_HOME", home.path().c_str(), 1);
        fs::path dir = home.path() / "Sorvane";
        fs::create_directories(dir);
        const std::string profiles =
            profile("Bob", "no") + "\n\n[Eve]\nSave file=" + name + "\nLast used=yes";
        writeFile(dir / "Profiles.dat", profiles);
        writeFile(home.path() / "Default.dat", "new game");

        ProfilesList list;
        ASSERT_TRUE(list.load());
        // These are written after load() and before the first use of Eve's entry, so damage done
        // by the reset or the deletion shows up against known text.
        const std::map<std::string, std::string> kept = {{"Profiles.dat", profiles},
                                                         {"Config.dat", "[Video mode]\nGamma=1"},
                                                         {"HiScores.dat", "[Ann]\nH=0\nM=1\nS=2"},
                                                         {"Bob_save.dat", "game of Bob"}};
        for (const auto& [file, text] : kept)
            writeFile(dir / file, text);
        list.select("Eve");
        LogCapture log;
        EXPECT_EQ(list.getCurrentSavePath(), L"") << name;
        list.resetCurrentSave(platform::widen((home.path() / "Default.dat").string()));
        list.deleteProfile(1);
        EXPECT_THAT(log.text(), HasSubstr("is another profile's or the game's own, refused")) << name;
        // The text expected for Profiles.dat still includes Eve, because a deletion changes the
        // list in memory without saving it.
        for (const auto& [file, text] : kept)
            EXPECT_EQ(readFile(dir / file), text) << name << ": " << file;
        // Bob, listed first, keeps his saved game.
        list.select("Bob");
        EXPECT_EQ(list.getCurrentSavePath(), list.mFolder + L"Bob_save.dat") << name;
    }
}

// A kill during a save leaves "X.new" beside X; start-up removes them and keeps the files.
TEST_F(ProfilesListTest, StartUpRemovesTheNewFilesOfASaveCutShort)
{
    // A folder with the same ending has to stay. Only the two files count, which is why the log
    // says 2 and not 3.
    fs::create_directories(folder() / "Folder.new");
    writeFile(profilesFile(), profile("Ann", "yes"));
    writeFile(folder() / "Profiles.dat.new", "[Ann]\nSave fi");
    writeFile(folder() / "Ann_save.dat.new", "half a game");
    writeFile(folder() / "Ann_save.dat", "game of Ann");
    LogCapture log;
    // The constructor alone does the clean-up; load() is not called here.
    ProfilesList list;
    EXPECT_FALSE(fs::exists(folder() / "Profiles.dat.new"));
    EXPECT_FALSE(fs::exists(folder() / "Ann_save.dat.new"));
    EXPECT_TRUE(fs::is_directory(folder() / "Folder.new"));
    EXPECT_EQ(readFile(profilesFile()), profile("Ann", "yes"));
    EXPECT_EQ(readFile(folder() / "Ann_save.dat"), "game of Ann");
    EXPECT_THAT(log.text(), HasSubstr("Removed 2 unfinished file(s)"));
}

TEST(ProfilesListInstance, IsOneObject)
{
    // SoundPlayerTest depends on this: it finds the folder of Config.dat through the shared
    // object.
    EXPECT_EQ(&ProfilesList::instance(), &ProfilesList::instance());
}

} // namespace
