/*
 * Runs the Win32 file calls against real files in a temporary folder and checks three things: the
 * return value, the code from GetLastError and what std::filesystem finds on disk afterwards. The
 * fixture gives each test its own folder, and the paths go in as wide strings, partly with
 * backslashes and in another letter case. Failures are listed in tables of cases that one loop
 * runs, with the case's name in the message. The per-user folder tests also change environment
 * variables, which an object in each scope puts back.
 */
#include "platform/paths/paths.h"
#include "platform/win32/windows.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <sys/stat.h>

namespace fs = std::filesystem;
using testing_support::TempDir;

namespace {

// Reads in binary mode so that the bytes compare exactly. A file that can't be opened gives an
// empty string, so a missing file and an empty one look the same here.
std::string contentOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::wstring wide(const fs::path& path)
{
    return platform::widen(path.string());
}

class Win32FilesTest : public testing::Test {
protected:
    // The test framework builds a new fixture object for each test, so no test sees files that
    // another one made.
    TempDir mRoot;
};

TEST_F(Win32FilesTest, CopyCreatesAndReplacesOnlyWhenAsked)
{
    fs::path source = mRoot.write("Scripts/Default.dat", "default game");
    fs::path target = mRoot.path() / "Player1.sav";

    // A Windows-style source path, spelt in another case, finds the file.
    std::wstring windowsSource = wide(mRoot.path()) + L"\\SCRIPTS\\default.DAT";
    ASSERT_TRUE(CopyFileW(windowsSource.c_str(), wide(target).c_str(), TRUE));
    EXPECT_EQ(contentOf(target), "default game");

    // The target now differs from the source, so a refused copy can be told from one that went
    // through.
    mRoot.write("Player1.sav", "saved progress");
    EXPECT_FALSE(CopyFileW(wide(source).c_str(), wide(target).c_str(), TRUE));
    // The error code is read straight after the failing call, before another call can replace it.
    EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);
    EXPECT_EQ(contentOf(target), "saved progress");

    ASSERT_TRUE(CopyFileW(wide(source).c_str(), wide(target).c_str(), FALSE));
    EXPECT_EQ(contentOf(target), "default game");

    // Nothing is left beside the copies.
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(mRoot.path()))
        names.push_back(entry.path().filename().string());
    // A directory iterator promises no order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Player1.sav", "Scripts"}));
}

TEST_F(Win32FilesTest, CopyFailuresLeaveTheTargetAlone)
{
    fs::path source = mRoot.write("source.dat", "new");
    fs::path readOnly = mRoot.write("locked.sav", "kept");
    // Replaces the whole mode: no write permission is left for anyone.
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read);

    struct Case {
        const char* name;
        fs::path from;
        fs::path to;
        BOOL failIfExists;
        DWORD error;
    };
    // A missing last part of the path gives "file not found", a missing folder above it "path not
    // found". The flag is FALSE throughout, so a refusal can't come from the target merely
    // existing.
    const Case cases[] = {
        {"missing source", mRoot.path() / "missing.dat", mRoot.path() / "out.sav", FALSE,
         ERROR_FILE_NOT_FOUND},
        {"source in a missing folder", mRoot.path() / "nowhere" / "a.dat", mRoot.path() / "out.sav", FALSE,
         ERROR_PATH_NOT_FOUND},
        {"target in a missing folder", source, mRoot.path() / "nowhere" / "out.sav", FALSE,
         ERROR_PATH_NOT_FOUND},
        {"read-only target", source, readOnly, FALSE, ERROR_ACCESS_DENIED},
        {"folder as source", mRoot.path(), mRoot.path() / "out.sav", FALSE, ERROR_ACCESS_DENIED},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(CopyFileW(wide(c.from).c_str(), wide(c.to).c_str(), c.failIfExists)) << c.name;
        EXPECT_EQ(GetLastError(), c.error) << c.name;
    }
    // Checked after the loop because several cases name this same target: none of them may leave
    // even an empty file there.
    EXPECT_FALSE(fs::exists(mRoot.path() / "out.sav"));
    EXPECT_EQ(contentOf(readOnly), "kept");
}

TEST_F(Win32FilesTest, DeleteReportsWhatIsMissing)
{
    fs::path file = mRoot.write("Saves/Player1.sav", "x");
    std::wstring windowsPath = wide(mRoot.path()) + L"\\saves\\player1.SAV";
    ASSERT_TRUE(DeleteFileW(windowsPath.c_str()));
    EXPECT_FALSE(fs::exists(file));

    struct Case {
        const char* name;
        fs::path path;
        DWORD error;
    };
    // The first case relies on the deletion above. Its folder still exists, so the file is what is
    // missing, not the path.
    const Case cases[] = {
        {"deleted already", file, ERROR_FILE_NOT_FOUND},
        {"missing folder", mRoot.path() / "nowhere" / "x.sav", ERROR_PATH_NOT_FOUND},
        {"a folder", mRoot.path() / "Saves", ERROR_ACCESS_DENIED},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(DeleteFileW(wide(c.path).c_str())) << c.name;
        EXPECT_EQ(GetLastError(), c.error) << c.name;
    }
    EXPECT_TRUE(fs::is_directory(mRoot.path() / "Saves"));
}

TEST_F(Win32FilesTest, CreateDirectoryMakesOneLevelAndReportsAnExistingOne)
{
    // The trailing backslash is part of the test: it must not count as another, nameless level.
    std::wstring folder = wide(mRoot.path()) + L"\\Sorvane\\";
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    EXPECT_TRUE(fs::is_directory(mRoot.path() / "Sorvane"));

    struct Case {
        const char* name;
        std::wstring path;
        DWORD error;
    };
    // Has to exist before the loop, as one case asks for a folder of this name.
    mRoot.write("file.txt", "");
    const Case cases[] = {
        {"the same again", folder, ERROR_ALREADY_EXISTS},
        {"in another case", wide(mRoot.path()) + L"\\SORVANE", ERROR_ALREADY_EXISTS},
        {"a file of that name", wide(mRoot.path() / "file.txt"), ERROR_ALREADY_EXISTS},
        {"two levels", wide(mRoot.path()) + L"\\a\\b", ERROR_PATH_NOT_FOUND},
        {"empty", L"", ERROR_PATH_NOT_FOUND},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(CreateDirectoryW(c.path.c_str(), nullptr)) << c.name;
        EXPECT_EQ(GetLastError(), c.error) << c.name;
    }
    // The "two levels" case must not make the upper folder on its way to failing.
    EXPECT_FALSE(fs::exists(mRoot.path() / "a"));
}

// Sets or unsets an environment variable for the life of the object.
class ScopedEnv {
public:
    // A null value unsets the variable. The old value is copied into a string before the change,
    // since setenv may make the pointer from getenv invalid. Only the name's pointer is kept, so
    // it must outlive the object; the callers pass literals.
    ScopedEnv(const char* name, const char* value) : mName(name)
    {
        if (const char* old = std::getenv(name))
            mOld = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv()
    {
        // The optional keeps "was not set" apart from "was set to an empty text", and each is
        // restored as it was.
        if (mOld)
            ::setenv(mName, mOld->c_str(), 1);
        else
            ::unsetenv(mName);
    }
    // A copy would restore the variable a second time, at the wrong moment.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* mName;
    std::optional<std::string> mOld;
};

TEST_F(Win32FilesTest, AppDataFolderFollowsXdgDataHomeThenHome)
{
    // The cases hold pointers into these strings, so the strings must stay alive and unchanged
    // until the loop ends.
    std::string xdg = (mRoot.path() / "xdg").string();
    std::string xdgWithSlash = xdg + "/";
    std::string home = (mRoot.path() / "home").string();
    struct Case {
        const char* name;
        const char* xdgDataHome;
        const char* homeValue;
        std::string expected;
    };
    const Case cases[] = {
        {"XDG_DATA_HOME", xdg.c_str(), home.c_str(), xdg},
        {"trailing slash dropped", xdgWithSlash.c_str(), home.c_str(), xdg},
        {"no XDG_DATA_HOME", nullptr, home.c_str(), home + "/.local/share"},
        {"empty XDG_DATA_HOME", "", home.c_str(), home + "/.local/share"},
        {"relative XDG_DATA_HOME is ignored", "relative/data", home.c_str(), home + "/.local/share"},
    };
    for (const Case& c : cases) {
        // Made inside the loop, so both variables are back to their old values before the next
        // case sets its own.
        ScopedEnv xdgEnv("XDG_DATA_HOME", c.xdgDataHome);
        ScopedEnv homeEnv("HOME", c.homeValue);
        // Starts with other text, so a call that writes nothing can't pass.
        wchar_t path[MAX_PATH] = L"garbage";
        ASSERT_EQ(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, 0, path), S_OK) << c.name;
        EXPECT_EQ(platform::narrow(path), c.expected) << c.name;
        // Like Windows' folder it is there, so the game can make its own folder inside.
        EXPECT_TRUE(fs::is_directory(c.expected)) << c.name;
    }
}

TEST_F(Win32FilesTest, AppDataFolderFailsCleanly)
{
    wchar_t path[MAX_PATH] = L"garbage";
    EXPECT_EQ(SHGetFolderPathW(nullptr, 0x0005, nullptr, 0, path), E_INVALIDARG) << "another folder";
    EXPECT_EQ(path[0], L'\0');

    // The last part alone has 300 characters, more than a buffer of MAX_PATH can take.
    std::string tooLong = (mRoot.path() / std::string(300, 'x')).string();
    ScopedEnv xdgEnv("XDG_DATA_HOME", tooLong.c_str());
    // The first call emptied the buffer; without new text the last check would pass even if this
    // call left it untouched.
    wcscpy(path, L"garbage");
    EXPECT_TRUE(FAILED(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, 0, path))) << "longer than MAX_PATH";
    EXPECT_EQ(path[0], L'\0');
}

} // namespace
