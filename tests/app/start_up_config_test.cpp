// Start-up's video mode: defaults written for a missing or incomplete "Config.dat", the values
// already there kept, the desktop rule for width 0, and the boxes when the file cannot be made.
#include "game/app/start_up_config.h"

#include "framework/cfg_file.h"
#include "tests/framework/log_capture.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

using testing_support::LogCapture;
using testing_support::TempDir;
using zelc::TVideoMode;
using zelc::file::TCfgFile;

namespace {

// Lists the names in file order with repeats kept, which lets the tests tell an appended section
// from an existing one.
std::vector<std::string> sectionNames(const std::filesystem::path& path)
{
    TCfgFile file;
    EXPECT_TRUE(file.load(path.wstring(), false, ""));
    std::vector<std::string> names;
    for (const auto& section : file.mSections)
        names.push_back(section.mName);
    return names;
}

} // namespace

TEST(StartUpConfig, MissingFileBecomesFullScreen800x600WithBothDefaultSections)
{
    LogCapture log;
    TempDir dir;
    // Only the folder exists; the file itself is left for the call to create.
    auto path = dir.path() / "Config.dat";
    TVideoMode mode;
    // Null means success; otherwise the result is the text for a message box.
    EXPECT_EQ(game::loadStartUpVideoMode(path.wstring(), mode), nullptr);

    EXPECT_EQ(mode.mWidth, 800);
    EXPECT_EQ(mode.mHeight, 600);
    EXPECT_EQ(mode.mColorsDepth, 32);
    EXPECT_TRUE(mode.mFullscreen);
    EXPECT_TRUE(mode.mVSync);
    EXPECT_EQ(mode.mAntialiasing, 0);
    EXPECT_EQ(mode.mTextureFilter, 1);
    EXPECT_FLOAT_EQ(mode.mGamma, 1.0f);
    // Reads the file back from disk, so defaults that were only put into mode would not pass.
    EXPECT_EQ(sectionNames(path), (std::vector<std::string>{"Video mode", "Audio"}));

    TCfgFile file;
    // An ASSERT, as the lines below index into what was loaded.
    ASSERT_TRUE(file.load(path.wstring(), false, ""));
    ASSERT_EQ(file.mSections[1].mEntries.size(), 2u);
    EXPECT_EQ(file.mSections[1].mEntries[0].mKey, "Music");
    EXPECT_EQ(file.mSections[1].mEntries[1].mValue, "0.8");
}

TEST(StartUpConfig, IncompleteSectionKeepsItsValuesAndGetsTheDefaultsAppended)
{
    LogCapture log;
    TempDir dir;
    // Only "Texture filter" is missing. Width 1024, Fullscreen 0 and Antialiasing 2 differ from
    // the defaults 800, on and 0, so a default overriding a present value would show.
    auto path = dir.write("Config.dat", "[Video mode]\nResolution width=1024\nResolution height=768\n"
                                        "Colors depth=32\nFullscreen=0\nVSync=0\nAntialiasing=2\nGamma=1.0\n"
                                        "[Audio]\nMusic=0.3\nEffect=0.4\n");
    TVideoMode mode;
    EXPECT_EQ(game::loadStartUpVideoMode(path.wstring(), mode), nullptr);

    EXPECT_EQ(mode.mWidth, 1024);
    EXPECT_FALSE(mode.mFullscreen);
    EXPECT_EQ(mode.mAntialiasing, 2);
    EXPECT_EQ(mode.mTextureFilter, 1) << "the missing key comes from the appended defaults";
    // One missing key appends both default sections, even though "Audio" was complete. The width
    // of 1024 checked above shows that the first section's values hold although another of the
    // same name follows.
    EXPECT_EQ(sectionNames(path), (std::vector<std::string>{"Video mode", "Audio", "Video mode", "Audio"}));
}

TEST(StartUpConfig, CompleteFileIsLoadedAndLeftAsItWas)
{
    LogCapture log;
    TempDir dir;
    // All eight video keys are present, so nothing has to be added. Width 1280, depth 16 and
    // filter 2 also differ from the defaults 800, 32 and 1.
    const std::string text = "[Video mode]\nResolution width=1280\nResolution height=800\nColors depth=16\n"
                             "Fullscreen=0\nVSync=1\nAntialiasing=4\nTexture filter=2\nGamma=1.2\n"
                             "[Audio]\nMusic=0.5\nEffect=0.6\n";
    auto path = dir.write("Config.dat", text);
    TVideoMode mode;
    EXPECT_EQ(game::loadStartUpVideoMode(path.wstring(), mode), nullptr);
    EXPECT_EQ(mode.mWidth, 1280);
    EXPECT_EQ(mode.mColorsDepth, 16);
    EXPECT_EQ(mode.mTextureFilter, 2);
    // Still two sections: no defaults were appended.
    EXPECT_EQ(sectionNames(path).size(), 2u);
}

TEST(StartUpConfig, FolderThatCannotHoldTheFileGivesTheCreateBox)
{
    LogCapture log;
    TempDir dir;
    // The parent folder is never made, so the file can be neither read nor created.
    auto path = dir.path() / "missing folder" / "Config.dat";
    TVideoMode mode;
    const wchar_t* box = game::loadStartUpVideoMode(path.wstring(), mode);
    // Must stop the test on null, because building a std::wstring from a null pointer is
    // undefined.
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(std::wstring(box), L"Can't create config file");
}

TEST(StartUpConfig, WidthZeroMeansWindowedAtTheDesktopSize)
{
    // In order: width, height, depth, full screen, VSync, antialiasing, gamma, texture filter.
    // Each one differs from the expected value below, so a field the rule leaves alone is caught.
    TVideoMode mode{0, 720, 16, true, true, 8, 1.5f, 2};
    TVideoMode desktop;
    game::applyDesktopRule(mode, desktop, 1920, 1200);
    const TVideoMode expected{1920, 1200, 32, false, false, 0, 1.0f, 0};
    // The rule has to fill both records alike, not just the one whose width was 0.
    for (const TVideoMode* m : {&mode, &desktop}) {
        EXPECT_EQ(m->mWidth, expected.mWidth);
        EXPECT_EQ(m->mHeight, expected.mHeight);
        EXPECT_EQ(m->mColorsDepth, expected.mColorsDepth);
        EXPECT_FALSE(m->mFullscreen);
        EXPECT_FALSE(m->mVSync);
        EXPECT_EQ(m->mAntialiasing, 0);
        EXPECT_FLOAT_EQ(m->mGamma, 1.0f);
        EXPECT_EQ(m->mTextureFilter, 0);
    }
}

TEST(StartUpConfig, NonZeroWidthIsLeftAlone)
{
    TVideoMode mode{800, 600, 32, true, true, 0, 1.0f, 1};
    TVideoMode desktop;
    // A marker that is neither the mode's 800 nor the desktop's 1920, so any write to the record
    // shows.
    desktop.mWidth = 123;
    game::applyDesktopRule(mode, desktop, 1920, 1200);
    EXPECT_EQ(mode.mWidth, 800);
    EXPECT_TRUE(mode.mFullscreen);
    EXPECT_EQ(desktop.mWidth, 123);
}

// A value the game cannot run with falls back to the key's default, with a line naming the key,
// and the file then holds the value used; the other keys stay as they were.
TEST(StartUpConfig, UnusableValuesFallBackToTheDefaultsAndAreWrittenBack)
{
    // One row spoils one key: value goes into the file, used is the text expected in the log and
    // in the repaired file, and expected is the same value as read into the mode.
    struct Case {
        const char* key;
        const char* value;
        const char* used;
        int TVideoMode::*field; // null for gamma
        int expected;
    };
    // "6$0" begins with a digit but is no whole number, so reading just its leading 6 is not
    // enough. Depth 24 and antialiasing 3 lie between values accepted elsewhere in these tests (16
    // and 32, 2 and 4), so a plain range check would miss them. "nan" compares false with every
    // bound, which makes it slip through a test for too small or too large.
    const Case cases[] = {
        {"Resolution height", "6$0", "600", &TVideoMode::mHeight, 600},
        {"Resolution width", "3", "800", &TVideoMode::mWidth, 800},
        {"Resolution width", "-1", "800", &TVideoMode::mWidth, 800},
        {"Resolution width", "100000", "800", &TVideoMode::mWidth, 800},
        {"Resolution height", "-2147483648", "600", &TVideoMode::mHeight, 600},
        {"Colors depth", "24", "32", &TVideoMode::mColorsDepth, 32},
        {"Antialiasing", "3", "0", &TVideoMode::mAntialiasing, 0},
        {"Texture filter", "-2147483648", "1", &TVideoMode::mTextureFilter, 1},
        {"Texture filter", "3", "1", &TVideoMode::mTextureFilter, 1},
        {"Gamma", "nan", "1.0", nullptr, 0},
        {"Gamma", "0", "1.0", nullptr, 0},
        {"Gamma", "1e30", "1.0", nullptr, 0},
    };
    // Runs parallel to values, and is also the order in which the file is written, so entry i read
    // back belongs to keys[i].
    const char* keys[] = {"Resolution width", "Resolution height", "Colors depth", "Fullscreen",
                          "VSync",            "Antialiasing",      "Texture filter", "Gamma"};
    // Apart from VSync these differ from the defaults, so resetting a sound key would be noticed.
    const char* values[] = {"1024", "768", "16", "0", "1", "2", "2", "1.5"};
    for (const Case& c : cases) {
        LogCapture log;
        TempDir dir;
        std::string text = "[Video mode]\n";
        // The std::string makes this compare the text; two const char pointers would compare
        // addresses. For the row "Gamma", "nan" the first line is "Resolution width=1024" and the
        // last "Gamma=nan".
        for (int i = 0; i < 8; ++i)
            text += std::string(keys[i]) + "=" + (c.key == std::string(keys[i]) ? c.value : values[i]) + "\n";
        text += "\n[Audio]\nMusic=0.3\nEffect=0.4\n";
        dir.write("Config.dat", text);
        TVideoMode mode;
        ASSERT_EQ(game::loadStartUpVideoMode((dir.path() / "Config.dat").wstring(), mode), nullptr) << c.key;
        // A null member pointer must not be applied to mode, so the gamma rows take the float
        // check instead.
        if (c.field)
            EXPECT_EQ(mode.*(c.field), c.expected) << c.key << "=" << c.value;
        else
            EXPECT_FLOAT_EQ(mode.mGamma, 1.0f) << c.key << "=" << c.value;
        // For the row "Gamma", "nan" the log must contain: "Gamma"="nan" cannot be used, 1.0
        EXPECT_NE(log.text().find("\"" + std::string(c.key) + "\"=\"" + c.value + "\" cannot be used, " + c.used),
                  std::string::npos)
            << log.text();

        TCfgFile file;
        ASSERT_TRUE(file.load((dir.path() / "Config.dat").wstring(), false, ""));
        // Two sections, not four: a bad value is replaced in place, unlike a missing key, which
        // appends the defaults.
        ASSERT_EQ(file.mSections.size(), 2u) << c.key;
        // Compares the stored text. For the row "Resolution width", "3" entry 0 must read "800"
        // while entry 1 stays "768".
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(file.mSections[0].mEntries[static_cast<size_t>(i)].mValue,
                      c.key == std::string(keys[i]) ? c.used : values[i])
                << c.key << ": " << keys[i];
        // The repair rewrites the file, and the section after the repaired one has to survive
        // that.
        EXPECT_EQ(file.mSections[1].mEntries[1].mValue, "0.4");

        // Read again, the file gives the same mode and needs no repair.
        LogCapture again;
        TVideoMode reread;
        ASSERT_EQ(game::loadStartUpVideoMode((dir.path() / "Config.dat").wstring(), reread), nullptr);
        EXPECT_EQ(again.text().find("cannot be used"), std::string::npos) << c.key;
    }
}
