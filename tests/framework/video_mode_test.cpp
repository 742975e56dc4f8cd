/*
 * Checks how TVideoMode moves between its fields and the "[Video mode]" section of a text config
 * file. Loading finds values by key name, while saving writes them by line position, so the order
 * of the keys matters to a save but not to a load. The tests write a Config.dat into a temporary
 * folder, load or save it, and compare the fields or the complete text afterwards. Failures are
 * told apart by the return value and the captured log.
 */
#include "framework/video_mode.h"
#include "platform/paths/paths.h"
#include "tests/framework/log_capture.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using testing_support::LogCapture;
using testing_support::TempDir;
using zelc::TVideoMode;

namespace {

// Tests cut and replace pieces of this text by searching for them, so "Fullscreen=1" and
// "Gamma=1.0" must stay spelled as they are. The audio section shows that a save leaves its
// neighbours alone.
const char* const kDefaults = "[Video mode]\nResolution width=800\nResolution height=600\nColors depth=32\n"
                              "Fullscreen=1\nVSync=1\nAntialiasing=0\nTexture filter=1\nGamma=1.0\n\n"
                              "[Audio]\nMusic=0.8\nEffects=1";

std::wstring wide(const std::filesystem::path& path)
{
    return platform::widen(path.string());
}

// The file as text mode reads it: the CR of each CR LF dropped.
std::string readText(const std::filesystem::path& path)
{
    // Binary mode hands over the CRs on every platform, so the explicit call below removes them
    // the same way everywhere.
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    std::string text = all.str();
    platform::dropCarriageReturns(text);
    return text;
}

// The keys stand in the reverse of the order in kDefaults, so a load by position would mix the
// values up.
TEST(VideoMode, ReadsEveryKeyByName)
{
    TempDir dir;
    auto path = dir.write("Config.dat", "[Video mode]\nGamma=1.2\nTexture filter=2\nAntialiasing=4\nVSync=0\n"
                                        "Fullscreen=1\nColors depth=16\nResolution height=768\n"
                                        "Resolution width=1024");
    TVideoMode mode;
    ASSERT_TRUE(mode.loadFromConfigFile(wide(path)));
    EXPECT_EQ(mode.mWidth, 1024);
    EXPECT_EQ(mode.mHeight, 768);
    EXPECT_EQ(mode.mColorsDepth, 16);
    EXPECT_TRUE(mode.mFullscreen);
    EXPECT_FALSE(mode.mVSync);
    EXPECT_EQ(mode.mAntialiasing, 4);
    EXPECT_EQ(mode.mTextureFilter, 2);
    EXPECT_FLOAT_EQ(mode.mGamma, 1.2f);
}

// A flag is true when atoi gives anything but 0, so "2" and "-1" count as on, while "yes" gives 0
// and is off. An empty value is also off, and its key still counts as present because the load
// succeeds.
TEST(VideoMode, FlagsReadAsAtoiNotZero)
{
    struct Case {
        const char* value;
        bool fullscreen;
    } cases[] = {{"1", true}, {"2", true}, {"-1", true}, {"0", false}, {"yes", false}, {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        TempDir dir;
        std::string text = kDefaults;
        // 12 is the length of "Fullscreen=1", so the old value goes together with its key.
        text.replace(text.find("Fullscreen=1"), 12, std::string("Fullscreen=") + c.value);
        auto path = dir.write("Config.dat", text);
        TVideoMode mode;
        ASSERT_TRUE(mode.loadFromConfigFile(wide(path)));
        EXPECT_EQ(mode.mFullscreen, c.fullscreen);
    }
}

// Unlike a missing key, a missing file leaves no log message, and the mode keeps its default width
// of 640.
TEST(VideoMode, MissingFileFailsSilently)
{
    TempDir dir;
    LogCapture log;
    TVideoMode mode;
    EXPECT_FALSE(mode.loadFromConfigFile(wide(dir.path() / "Config.dat")));
    EXPECT_EQ(log.text(), "");
    EXPECT_EQ(mode.mWidth, 640);
}

TEST(VideoMode, MissingKeyFailsAfterSettingTheOthers)
{
    TempDir dir;
    std::string text = kDefaults;
    // The 10 characters include the line feed before the key, so no empty line is left in its
    // place.
    text.erase(text.find("\nGamma=1.0"), 10);
    auto path = dir.write("Config.dat", text);
    LogCapture log;
    TVideoMode mode;
    // A value found neither in the file nor among the defaults, to show that the failed load
    // leaves the field alone.
    mode.mGamma = 2.5f;
    EXPECT_FALSE(mode.loadFromConfigFile(wide(path)));
    EXPECT_EQ(log.text(),
              "TVideoMode: loadFromConfigFile(): Error loading config file: " + path.string() + "\n");
    // A failed load is not undone: the fields whose keys were found already have their new values,
    // so after a false the mode is a mix of old and new.
    EXPECT_EQ(mode.mWidth, 800);
    EXPECT_EQ(mode.mHeight, 600);
    EXPECT_TRUE(mode.mFullscreen);
    EXPECT_EQ(mode.mTextureFilter, 1);
    EXPECT_FLOAT_EQ(mode.mGamma, 2.5f);
}

// The first section lacks Gamma, and the search goes on past the audio section to a second one of
// the same name.
TEST(VideoMode, KeyInALaterSectionOfTheSameNameIsFound)
{
    TempDir dir;
    std::string text = kDefaults;
    text.erase(text.find("\nGamma=1.0"), 10);
    text += "\n\n[Video mode]\nGamma=0.7";
    auto path = dir.write("Config.dat", text);
    TVideoMode mode;
    ASSERT_TRUE(mode.loadFromConfigFile(wide(path)));
    EXPECT_FLOAT_EQ(mode.mGamma, 0.7f);
}

TEST(VideoMode, StoresByPositionAndKeepsOtherSections)
{
    TempDir dir;
    auto path = dir.write("Config.dat", kDefaults);
    // The fields run gamma, then texture filter, but the file has them the other way round, so the
    // last two values swap places in the text below.
    TVideoMode mode{1280, 720, 16, false, true, 8, 1.0f, 2};
    ASSERT_TRUE(mode.saveToConfigFile(wide(path)));
    EXPECT_EQ(readText(path), "[Video mode]\nResolution width=1280\nResolution height=720\nColors depth=16\n"
                              "Fullscreen=0\nVSync=1\nAntialiasing=8\nTexture filter=2\nGamma=1\n\n"
                              "[Audio]\nMusic=0.8\nEffects=1");

    // Reading the file back shows that what a save writes is accepted by a load, including the
    // shortened gamma.
    TVideoMode back;
    ASSERT_TRUE(back.loadFromConfigFile(wide(path)));
    EXPECT_EQ(back.mWidth, 1280);
    EXPECT_EQ(back.mHeight, 720);
    EXPECT_EQ(back.mColorsDepth, 16);
    EXPECT_FALSE(back.mFullscreen);
    EXPECT_EQ(back.mAntialiasing, 8);
    EXPECT_EQ(back.mTextureFilter, 2);
    EXPECT_FLOAT_EQ(back.mGamma, 1.0f);
}

// General format drops trailing zeros and a bare decimal point, so 1.0 becomes "1" and 2.25 stays
// whole.
TEST(VideoMode, GammaIsWrittenInGeneralFormat)
{
    struct Case {
        float gamma;
        const char* text;
    } cases[] = {{1.0f, "Gamma=1"}, {1.2f, "Gamma=1.2"}, {0.5f, "Gamma=0.5"}, {2.25f, "Gamma=2.25"}};
    for (const Case& c : cases) {
        TempDir dir;
        auto path = dir.write("Config.dat", kDefaults);
        TVideoMode mode;
        mode.mGamma = c.gamma;
        ASSERT_TRUE(mode.saveToConfigFile(wide(path)));
        // The text up to the audio header is part of the search, since "Gamma=1" alone would also
        // match the start of "Gamma=1.2".
        EXPECT_NE(readText(path).find(std::string(c.text) + "\n\n[Audio]"), std::string::npos) << c.text;
    }
}

// Width and height are swapped in the file. The save puts 1024 on the first line, which is named
// height, and 768 on the second; the load by name then returns them exchanged.
TEST(VideoMode, StoreWritesUnderWhateverKeysStandThere)
{
    TempDir dir;
    auto path = dir.write("Config.dat", "[Video mode]\nResolution height=600\nResolution width=800\n"
                                        "Colors depth=32\nFullscreen=1\nVSync=1\nAntialiasing=0\n"
                                        "Texture filter=1\nGamma=1.0");
    TVideoMode mode{1024, 768, 32, true, true, 0, 1.0f, 1};
    ASSERT_TRUE(mode.saveToConfigFile(wide(path)));
    TVideoMode back;
    ASSERT_TRUE(back.loadFromConfigFile(wide(path)));
    EXPECT_EQ(back.mWidth, 768);
    EXPECT_EQ(back.mHeight, 1024);
}

// The two lines present are overwritten, and the six missing ones are added with their keys inside
// the section, before the empty line that separates it from the audio section.
TEST(VideoMode, StoreCompletesAShortSection)
{
    TempDir dir;
    auto path = dir.write("Config.dat", "[Video mode]\nResolution width=800\nResolution height=600\n\n"
                                        "[Audio]\nMusic=0.8");
    TVideoMode mode{1366, 768, 32, false, false, 2, 1.5f, 0};
    ASSERT_TRUE(mode.saveToConfigFile(wide(path)));
    EXPECT_EQ(readText(path), "[Video mode]\nResolution width=1366\nResolution height=768\nColors depth=32\n"
                              "Fullscreen=0\nVSync=0\nAntialiasing=2\nTexture filter=0\nGamma=1.5\n\n"
                              "[Audio]\nMusic=0.8");
}

// A save needs the section header to be there already; it does not add one, and the file keeps its
// content.
TEST(VideoMode, StoreWithoutSectionFailsAndLeavesTheFile)
{
    TempDir dir;
    auto path = dir.write("Config.dat", "[Audio]\nMusic=0.8");
    LogCapture log;
    TVideoMode mode;
    EXPECT_FALSE(mode.saveToConfigFile(wide(path)));
    EXPECT_EQ(readText(path), "[Audio]\nMusic=0.8");
    EXPECT_NE(log.text().find("TVideoMode: saveToConfigFile(): "), std::string::npos);

    // A missing file is created empty and then lacks the section too.
    auto missing = dir.path() / "New.dat";
    EXPECT_FALSE(mode.saveToConfigFile(wide(missing)));
    EXPECT_TRUE(std::filesystem::exists(missing));
}

} // namespace
