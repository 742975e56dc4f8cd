/*
 * Checks how a sprite script, a text file with one bracketed section per sprite, becomes the
 * factory's sprites. The fixture builds a game folder with a data tree and makes it the current
 * directory, since scripts name textures by relative path. Each test writes a script there, loads
 * it, and compares the sprites and the names, which share one index. A script that can't be opened
 * leaves earlier sprites alone, while a bad section or texture empties the whole factory. Failing
 * loads are also told apart by their exact log text.
 */
#include "framework/sprite_factory.h"
#include "platform/paths/paths.h"
#include "tests/framework/headless_screen.h"
#include "tests/framework/log_capture.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

using testing_support::fixture;
using testing_support::HeadlessScreen;
using testing_support::LogCapture;
using testing_support::TempDir;
using zelc::tv3du::TSpriteFactory;

namespace {

// Sprite scripts name their textures inside the data tree, relative to the game's folder.
std::string sheet()
{
    return "Data/Textures/sheet.png";
}

// Gives a section with all five required keys, where y stays 0 and the height 64. Optional keys
// such as a position go in `extra`, without a final newline, because one is added here.
std::string spriteSection(const std::string& name, const std::string& texture, int x, int width,
                          const std::string& extra = "")
{
    return "[" + name + "]\nTexture filename=" + texture + "\nTexture x=" + std::to_string(x) +
           "\nTexture y=0\nTexture width=" + std::to_string(width) + "\nTexture height=64\n" + extra + "\n";
}

// Runs in a game folder of its own, whose data tree holds the sheet.
class SpriteFactoryTest : public testing::Test {
protected:
    SpriteFactoryTest() : mOldCwd(std::filesystem::current_path())
    {
        std::filesystem::create_directories(mDir.path() / "Data/Textures");
        std::filesystem::copy_file(fixture("images/sheet.png"), mDir.path() / sheet());
        // The directory changes last, once the sheet is in place; from here on, relative texture
        // names resolve inside the temporary folder.
        std::filesystem::current_path(mDir.path());
    }
    // The body runs before the members are destroyed, so the process has left the folder by the
    // time mDir goes.
    ~SpriteFactoryTest() override { std::filesystem::current_path(mOldCwd); }

    // Each call writes the same file name, so load one script before writing the next.
    std::wstring script(const std::string& text)
    {
        return platform::widen(mDir.write("sprites.dat", text).string());
    }

    // Members are built in this order and destroyed in reverse, so the engine exists before the
    // factory and outlives it. At 1920 x 1200 the screen scale is 1, which keeps sizes simple: 960
    // pixels are 50 percent of the width.
    HeadlessScreen mScreen{1920, 1200};
    TempDir mDir;
    std::filesystem::path mOldCwd;
    TSpriteFactory mFactory;
};

TEST_F(SpriteFactoryTest, MakesOneSpritePerSectionInFileOrder)
{
    // The second section lists Position y before Position x, so keys are found by name and not by
    // place. The first has no position and ends up at 0, 0.
    ASSERT_TRUE(mFactory.loadFromScript(
        script(spriteSection("Background", sheet(), 0, 960) +
               spriteSection("Play button", sheet(), 128, 256, "Position y=60\nPosition x=42.5"))));
    ASSERT_EQ(mFactory.mSprites.size(), 2u);
    EXPECT_EQ(mFactory.mNames, (std::vector<std::string>{"Background", "Play button"}));
    auto* background = mFactory.getSprite(0);
    auto* button = mFactory.getSprite(1);
    ASSERT_NE(background, nullptr);
    ASSERT_NE(button, nullptr);
    EXPECT_FLOAT_EQ(background->mX, 0.0f);
    EXPECT_FLOAT_EQ(background->mY, 0.0f);
    EXPECT_NEAR(background->mWidth, 50.0f, 1e-4f);
    EXPECT_FLOAT_EQ(button->mTextureX, 128.0f);
    EXPECT_FLOAT_EQ(button->mX, 42.5f);
    EXPECT_FLOAT_EQ(button->mY, 60.0f);
    // An index below zero or past the last sprite gives null.
    EXPECT_EQ(mFactory.getSprite(-1), nullptr);
    EXPECT_EQ(mFactory.getSprite(2), nullptr);
}

// A second load adds to the sprites of the first. A section without any keys is skipped and does
// not count as one that lacks required keys.
TEST_F(SpriteFactoryTest, LoadsAppendAndEmptySectionsVanish)
{
    ASSERT_TRUE(mFactory.loadFromScript(script(spriteSection("First", sheet(), 0, 10))));
    ASSERT_TRUE(mFactory.loadFromScript(
        script("[Empty]\n\n" + spriteSection("Second", sheet(), 20, 10) + "[Also empty]\n")));
    EXPECT_EQ(mFactory.mNames, (std::vector<std::string>{"First", "Second"}));
    EXPECT_FLOAT_EQ(mFactory.getSprite(1)->mTextureX, 20.0f);
}

// Values are looked up by section name, so both sprites read the same merged set. x = 5 and y = 6
// come from the first [Icon], which hides the 99 and 0 of the second; the width 30 and position 12
// exist only in the second and reach both sprites.
TEST_F(SpriteFactoryTest, SectionsOfOneNameReadTheFirstHolderOfEachKey)
{
    ASSERT_TRUE(mFactory.loadFromScript(script("[Icon]\nTexture filename=" + sheet() +
                                               "\nTexture x=5\nTexture y=6\n\n" +
                                               spriteSection("Icon", sheet(), 99, 30, "Position x=12"))));
    ASSERT_EQ(mFactory.mSprites.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        auto* sprite = mFactory.getSprite(i);
        EXPECT_FLOAT_EQ(sprite->mTextureX, 5.0f);
        EXPECT_FLOAT_EQ(sprite->mTextureY, 6.0f);
        EXPECT_FLOAT_EQ(sprite->mTextureWidth, 30.0f);
        EXPECT_FLOAT_EQ(sprite->mX, 12.0f);
    }
}

// The load fails before it touches the list, so the sprite from the earlier load stays.
TEST_F(SpriteFactoryTest, UnreadableScriptFailsAndKeepsTheSprites)
{
    ASSERT_TRUE(mFactory.loadFromScript(script(spriteSection("Kept", sheet(), 0, 10))));
    LogCapture log;
    std::wstring missing = platform::widen((mDir.path() / "Missing sprites.dat").string());
    EXPECT_FALSE(mFactory.loadFromScript(missing));
    EXPECT_EQ(log.text(), "TSpriteFactory: loadFromScript(): Unable to load a script file " +
                              platform::narrow(missing) + "\n");
    EXPECT_EQ(mFactory.mSprites.size(), 1u);
}

// One bad texture costs more than its own sprite: "Fine", read just before it, and "Earlier", from
// a load that succeeded, are gone as well.
TEST_F(SpriteFactoryTest, TextureThatFailsEmptiesTheFactory)
{
    ASSERT_TRUE(mFactory.loadFromScript(script(spriteSection("Earlier", sheet(), 0, 10))));
    std::string missing = "Data/Textures/Missing.png";
    LogCapture log;
    EXPECT_FALSE(mFactory.loadFromScript(
        script(spriteSection("Fine", sheet(), 0, 10) + spriteSection("Broken", missing, 0, 10))));
    EXPECT_EQ(log.text(), "TSpriteFactory: loadFromScript(): Unable to load texture " + missing +
                              " in sprite \"Broken\"\n");
    EXPECT_TRUE(mFactory.mSprites.empty());
    EXPECT_TRUE(mFactory.mNames.empty());
}

// "/etc/passwd" was opened and an outside PNG loaded as a sprite; a link inside the tree
// that leads out of it is refused as well.
TEST_F(SpriteFactoryTest, TexturesOutsideTheDataTreeAreRefused)
{
    // Both link names are relative and land in the temporary game folder, because the fixture has
    // made it the current directory.
    std::filesystem::create_symlink(fixture("images/sheet.png"), "Data/Textures/Outside.png");
    std::filesystem::create_directory_symlink(std::filesystem::path(fixture("images")), "Data/Elsewhere");
    // Five ways out of the tree: an absolute path to a real image, an absolute path to a file that
    // is no image, a climb through "..", a linked file, and a linked folder written with
    // backslashes. The expected message is the one about the tree, not the one for a texture that
    // fails to load.
    const std::string outside[] = {fixture("images/sheet.png"), "/etc/passwd", "Data/../../sheet.png",
                                   "Data/Textures/Outside.png", "Data\\Elsewhere\\sheet.png"};
    for (const std::string& texture : outside) {
        SCOPED_TRACE(texture);
        LogCapture log;
        EXPECT_FALSE(mFactory.loadFromScript(
            script(spriteSection("Fine", sheet(), 0, 10) + spriteSection("Away", texture, 0, 10))));
        EXPECT_EQ(log.text(), "TSpriteFactory: loadFromScript(): Texture " + texture +
                                  " of sprite \"Away\" lies outside the data tree\n");
        EXPECT_TRUE(mFactory.mSprites.empty());
    }
}

TEST_F(SpriteFactoryTest, SectionLackingARequiredKeyFailsTheLoad)
{
    const char* keys[] = {"Texture filename", "Texture x", "Texture y", "Texture width", "Texture height"};
    for (const char* key : keys) {
        SCOPED_TRACE(key);
        std::string section = spriteSection("Partial", sheet(), 0, 10);
        size_t at = section.find(std::string(key) + "=");
        // Cuts the whole line, from the start of the key through its newline, so the section stays
        // well formed and lacks just that one key.
        section.erase(at, section.find('\n', at) + 1 - at);
        LogCapture log;
        EXPECT_FALSE(mFactory.loadFromScript(script(spriteSection("Fine", sheet(), 0, 10) + section)));
        EXPECT_EQ(log.text(), std::string("TSpriteFactory: loadFromScript(): Missing key \"") + key +
                                  "\" in sprite \"Partial\"\n");
        EXPECT_TRUE(mFactory.mSprites.empty());
    }
}

} // namespace
