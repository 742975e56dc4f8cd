// The menu on the built data tree at 1920 x 1200 on the headless engine, with a per-user folder
// of the test's own: loading, the panels and their clicks, name entry, profiles, the options
// built from mode lists, the volumes and the way into the game.
#include "game/screens/menu/menu_state.h"

#include "framework/cfg_file.h"
#include "framework/scramble_key.h"
#include "framework/window.h"
#include "game/farm/view/game_camera.h"
#include "game/screens/intro/story_state.h"
#include "game/screens/play/play_state.h"
#include "game/services/profiles_list.h"
#include "game/services/sound_player.h"
#include "platform/engine/engine_test_hooks.h"
#include "platform/paths/paths.h"
#include "tests/framework/headless_screen.h"
#include "tests/framework/log_capture.h"
#include "tests/screens/play_world.h"
#include "tests/screens/screen_fixture.h"
#include "tests/support/temp_dir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

namespace fs = std::filesystem;
using game::AntialiasingEntry;
using game::MenuState;
using game::ProfilesList;
using game::ResolutionEntry;
using testing::HasSubstr;
using zelc::TVideoMode;
using zelc::tv3du::TSprite;
namespace panel = game::menu_panel;
using namespace screens_test;

namespace {

// The order matters: video settings are the first section and the volumes the first two entries of
// the second, which is where the volume test looks for them by index. Both volumes start at 0.8.
const char* const defaultConfig =
    "[Video mode]\nResolution width=800\nResolution height=600\nColors depth=32\n"
    "Fullscreen=1\nVSync=1\nAntialiasing=0\nTexture filter=1\nGamma=1.0\n\n"
    "[Audio]\nMusic=0.8\nEffects=0.8\n";

// A full-screen mode with vertical sync, no antialiasing and gamma 1. The default filter 0 matches
// none of the menu's quality choices, so tests that need a certain choice pass their own.
TVideoMode mode(int width, int height, int depth = 32, int filter = 0)
{
    return TVideoMode{width, height, depth, true, true, 0, 1.0f, filter};
}

// The built data tree as the working folder, the profile list pointed at the test's own folder.
class MenuTest : public testing::Test {
protected:
    // The window, its state manager and the profile list are global, so their values are copied
    // before the body changes them and put back by the destructor. The initialisers run in the
    // order of the members, so the headless screen and the user folder exist by then.
    MenuTest()
        : mOldCwd(fs::current_path()), mSavedStates(zelc::gWindow.mStateManager),
          mSavedModes(zelc::gWindow.mDisplayModes), mSavedMax(zelc::gWindow.mMaxAntialiasing)
    {
        fs::current_path(SORVANE_GAME_DIR);
        zelc::gWindow.mStateManager = zelc::TStateManager();
        ProfilesList& profiles = ProfilesList::instance();
        mSavedFolder = profiles.mFolder;
        mSavedPath = profiles.mPath;
        profiles.mFolder = platform::widen(mUser.path().string() + "/");
        profiles.mPath = profiles.mFolder + L"Profiles.dat";
        // Of these five the menu offers three, 800x600, 1024x768 and 1920x1200: one is 16 bits
        // deep and 1600x900 is not in the menu's table.
        zelc::gWindow.mDisplayModes = {mode(800, 600), mode(1024, 768), mode(1024, 768, 16), mode(1920, 1200),
                                       mode(1600, 900)};
        zelc::gWindow.mMaxAntialiasing = 0;
        // As start-up leaves the folder: an empty list and the default configuration.
        mUser.write("Config.dat", defaultConfig);
        // Only after the paths above are redirected, because this writes into and loads from the
        // test's folder.
        writeProfiles({});
    }
    ~MenuTest() override
    {
        // The menu goes first, while the screen, the folder and the global state it was built on
        // are still in place. Tests that delete it themselves must leave nullptr here.
        delete mMenu;
        ProfilesList& profiles = ProfilesList::instance();
        profiles.mFolder = mSavedFolder;
        profiles.mPath = mSavedPath;
        // The list outlives the fixture, so the test's profiles and selection must not stay in it.
        profiles.mFile.mSections.clear();
        profiles.mCurrent = profiles.mLastUsed = -1;
        zelc::gWindow.mDisplayModes = mSavedModes;
        zelc::gWindow.mMaxAntialiasing = mSavedMax;
        zelc::gWindow.mStateManager = mSavedStates;
        fs::current_path(mOldCwd);
    }

    // Profiles.dat with these profiles, each with the default game as its saved game.
    void writeProfiles(const std::vector<std::string>& names, int lastUsed = -1)
    {
        std::string text;
        for (size_t i = 0; i < names.size(); ++i) {
            text += "[" + names[i] + "]\nSave file=" + names[i] +
                    "_save.dat\nLast used=" + (static_cast<int>(i) == lastUsed ? "yes" : "no") + "\n\n";
            // Copied as stored bytes, so the saved game keeps its scrambled form.
            mUser.write(names[i] + "_save.dat", readBytes("Data/Scripts/Default.dat"));
        }
        mUser.write("Profiles.dat", text);
        ProfilesList& list = ProfilesList::instance();
        // Emptied first, so that a second call in the same test starts from the new file alone.
        list.mFile.mSections.clear();
        list.mCurrent = -1;
        ASSERT_TRUE(list.load());
    }

    MenuState& loaded()
    {
        // A raw pointer that the fixture's destructor deletes. A test that wants a second menu
        // must delete the first before calling this again.
        mMenu = new MenuState(nullptr, nullptr, nullptr);
        EXPECT_TRUE(mMenu->load()) << mLog.text();
        return *mMenu;
    }
    MenuState& entered()
    {
        MenuState& menu = loaded();
        menu.onEnter(nullptr);
        settle();
        return menu;
    }
    // Frames until every panel has stopped moving (and a requested panel has opened).
    void settle()
    {
        // At 20 ms a frame the limit is 8 seconds. Rest is tested before each update, so with
        // nothing moving no frame runs at all; tests that need a frame call update() themselves.
        for (int i = 0; i < 400; ++i) {
            // A panel can wait for others to fold before it opens. In between all may be idle, so
            // the waiting index counts as movement too.
            bool moving = mMenu->mNextPanel >= 0;
            for (const game::SlidingPanel& p : mMenu->mPanels)
                moving = moving || !p.mIdle;
            if (!moving)
                return;
            mMenu->update(0.02f, 20);
        }
        FAIL() << "the panels never came to rest";
    }
    bool open(int index) const { return mMenu->mPanels[index].mHidden == 0; }
    // A left click on the middle of a panel's sprite, then the panels at rest again.
    void click(int index, int sprite)
    {
        // Sprite positions and sizes share the percent units of the mouse events, so the middle
        // can be sent as it is.
        TSprite& s = mMenu->mPanels[index].mSprites[static_cast<size_t>(sprite)];
        clickAt(s.mX + s.getWidth() / 2.0f, s.mY + s.getHeight() / 2.0f);
    }
    void clickAt(float x, float y, zelc::MouseButton button = zelc::MouseButton::Left)
    {
        // The release event is given no position here; the menu acts on the last place the pointer
        // moved to, so the move must come first.
        mMenu->handleEvent(mouseMove(x, y));
        mMenu->handleEvent(buttonUp(button));
        settle();
    }
    void type(const std::string& text)
    {
        // Each byte becomes one character event. The cast keeps bytes from 0x80 up positive where
        // char is signed.
        for (char c : text)
            mMenu->handleEvent(charEvent(static_cast<unsigned char>(c)));
    }

    testing_support::HeadlessScreen mScreen{1920, 1200};
    testing_support::TempDir mUser;
    testing_support::LogCapture mLog;
    MenuState* mMenu = nullptr;

private:
    fs::path mOldCwd;
    zelc::TStateManager mSavedStates;
    std::vector<TVideoMode> mSavedModes;
    int mSavedMax;
    std::wstring mSavedFolder;
    std::wstring mSavedPath;
};

TEST(MenuOptions, ResolutionsAreTheTableSizesOfDepth32InDisplayOrder)
{
    struct Case {
        const char* name;
        std::vector<TVideoMode> modes;
        std::vector<std::wstring> texts;
    };
    const Case cases[] = {
        {"none listed", {}, {}},
        {"only the desktop, as Xvfb reports", {mode(1920, 1200)}, {L"1920x1200x32"}},
        {"sizes off the table and 16 bits left out",
         {mode(640, 480), mode(1024, 768, 16), mode(1600, 900), mode(1280, 720)},
         {L"1280x720x32"}},
        {"display order kept, a twice-listed size offered twice",
         {mode(1920, 1080), mode(800, 600), mode(1920, 1080)},
         {L"1920x1080x32", L"800x600x32", L"1920x1080x32"}},
    };
    for (const Case& c : cases) {
        std::vector<ResolutionEntry> entries = game::resolutionsOf(c.modes);
        std::vector<std::wstring> texts;
        for (const ResolutionEntry& e : entries)
            texts.push_back(e.mText);
        EXPECT_EQ(texts, c.texts) << c.name;
    }
    std::vector<ResolutionEntry> listed = game::resolutionsOf({mode(800, 600), mode(1024, 768)});
    // The index is into the offered entries, and -1 means that the mode's size is not among them.
    EXPECT_EQ(game::resolutionIndexOf(listed, mode(1024, 768)), 1);
    EXPECT_EQ(game::resolutionIndexOf(listed, mode(640, 480)), -1);
}

TEST(MenuOptions, QualityChoicesFollowTheLargestSampleCount)
{
    struct Case {
        int max;
        int filters[3];
        int samples[3];
    };
    // Without antialiasing the three steps differ in filter: 1, 2, 3. With it the filter stops at
    // 2 and the last two steps use half and all of the samples: 8 gives 0, 4, 8. Half of 2 would
    // be a single sample, which counts as 0.
    const Case cases[] = {
        {0, {1, 2, 3}, {0, 0, 0}},
        {2, {1, 2, 2}, {0, 0, 2}},
        {4, {1, 2, 2}, {0, 2, 4}},
        {8, {1, 2, 2}, {0, 4, 8}},
    };
    for (const Case& c : cases) {
        std::vector<AntialiasingEntry> choices = game::antialiasingChoicesOf(c.max);
        ASSERT_EQ(choices.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(choices[i].mLabel, std::to_wstring(i + 1));
            EXPECT_EQ(choices[i].mTextureFilter, c.filters[i]) << c.max << " choice " << i;
            EXPECT_EQ(choices[i].mAntialiasing, c.samples[i]) << c.max << " choice " << i;
        }
    }
}

TEST(MenuOptions, TheSelectedQualityIsTheLastOfTheFilterElseTheNearest)
{
    std::vector<AntialiasingEntry> plain = game::antialiasingChoicesOf(0);
    std::vector<AntialiasingEntry> sampled = game::antialiasingChoicesOf(8);
    // With 8 samples the filters are 1, 2, 2, so filter 2 fits choices 1 and 2 and the last wins.
    // The plain filters 1, 2, 3 fit only at choice 1.
    EXPECT_EQ(game::antialiasingIndexOf(sampled, mode(1024, 768, 32, 2)), 2);
    EXPECT_EQ(game::antialiasingIndexOf(plain, mode(1024, 768, 32, 2)), 1);
    // No choice has filter 0, nor filter 3 when antialiasing is supported.
    EXPECT_EQ(game::antialiasingIndexOf(plain, mode(1024, 768, 32, 0)), 0);
    EXPECT_EQ(game::antialiasingIndexOf(sampled, mode(1024, 768, 32, 3)), 2);
    // The ends of the int range, as a damaged file can give them, without overflow.
    EXPECT_EQ(game::antialiasingIndexOf(plain, mode(1024, 768, 32, INT_MIN)), 0);
    // 3 is the filter nearest to INT_MAX. At the other end 1 - INT_MIN does not fit in an int, so
    // the distance cannot be a plain int subtraction.
    EXPECT_EQ(game::antialiasingIndexOf(plain, mode(1024, 768, 32, INT_MAX)), 2);
}

TEST(MenuOptions, VolumesCountInTruncatedTenths)
{
    EXPECT_EQ(game::volumeTenths(0.8f), 8);
    EXPECT_EQ(game::volumeTenths(0.5f), 5);
    // 0.7f is stored a little below 0.7, so its exact tenfold is under 7; the result must still be
    // 7 and not truncate to 6.
    EXPECT_EQ(game::volumeTenths(0.7f), 7);
    EXPECT_EQ(game::volumeTenths(0.85f), 8);
    EXPECT_EQ(game::volumeTenths(0.0f), 0);
    EXPECT_EQ(game::volumeTenths(1.0f), 10);
}

TEST(MenuOptions, RowsShowAtMostEightCharacters)
{
    EXPECT_EQ(game::profileRowText("Anna"), L"Anna");
    // The cut is made after decoding, in characters and not bytes: the accented name further down
    // keeps eight characters, which are ten bytes.
    EXPECT_EQ(game::profileRowText("Maximilian"), L"Maximili");
    EXPECT_EQ(game::profileRowText(""), L"");
    // Hand-edited names: letters beyond ASCII count as one character each, broken bytes too.
    EXPECT_EQ(game::profileRowText("\xC3\x89l\xC3\xA9onore123"), L"\u00C9l\u00E9onore");
    // The stray 0xFF and the lead byte 0xC3 with nothing after it each become one U+FFFD.
    EXPECT_EQ(game::profileRowText("ab\xFF\xC3"), L"ab\uFFFD\uFFFD");
    EXPECT_EQ(game::profileRowText("a b\tc"), L"a b\tc");
}

TEST_F(MenuTest, LoadFillsThePanelsAndHandsTheSoundPlayerOn)
{
    game::StoryState story;
    game::PlayState play(&story);
    mMenu = new MenuState(&play, nullptr, &story);
    // Its size is the second of the three offered and its filter 2 is the second plain choice, so
    // both selections below are 1.
    zelc::gWindow.mVideoMode = TVideoMode{1024, 768, 32, false, true, 0, 1.0f, 2};
    ASSERT_TRUE(mMenu->load()) << mLog.text();
    MenuState& menu = *mMenu;
    // Sprites per panel, in the order of the panel indices. The click tests address buttons by
    // their position in these lists, so a changed layout shows here first.
    const size_t sizes[] = {5, 3, 5, 2, 3, 1, 2, 3, 3, 3};
    for (int i = 0; i < panel::count; ++i)
        EXPECT_EQ(menu.mPanels[i].mSprites.size(), sizes[i]) << "panel " << i;
    ASSERT_EQ(menu.mResolutions.size(), 3u);
    EXPECT_EQ(menu.mSelectedResolution, 1);
    EXPECT_EQ(menu.mSelectedAntialiasing, 1);
    ASSERT_NE(menu.mSoundPlayer, nullptr);
    // One player is shared by pointer: the menu creates it, and unload() has to clear the copies
    // held by the other states.
    EXPECT_EQ(play.mSoundPlayer, menu.mSoundPlayer);
    EXPECT_EQ(story.mSoundPlayer, menu.mSoundPlayer);
    EXPECT_EQ(play.mBestTimes, &menu.mHiScore);
    EXPECT_EQ(menu.mWarningSprite, menu.mSprites.getSprite(28));
    EXPECT_EQ(menu.mDrawerSprite, menu.mSprites.getSprite(29));
    EXPECT_EQ(menu.mConfigPath, ProfilesList::instance().mFolder + L"Config.dat");
    EXPECT_THAT(mLog.text(), HasSubstr("<MenuState: load()> Loading sound player data SUCCESSFUL"));
    EXPECT_THAT(mLog.text(), HasSubstr("<MenuState: load()> ...End"));
    // Called while play and story still exist, since the fixture deletes the menu only after these
    // locals are gone. The second call below must find nothing left to do.
    menu.unload();
    EXPECT_EQ(menu.mSoundPlayer, nullptr);
    EXPECT_EQ(play.mSoundPlayer, nullptr);
    menu.unload();
}

TEST_F(MenuTest, AScriptShortOfItsSpritesFailsTheLoad)
{
    testing_support::TempDir data;
    fs::create_directories(data.path() / "Data/Scripts/Menu");
    std::string script = readBytes("Data/Scripts/Menu/Sprites.dat");
    // The first ten sections only.
    size_t cut = 0;
    // Cuts just before the start of a section, so what remains is well formed and only too short.
    for (int i = 0; i <= 10; ++i)
        cut = script.find('[', cut + 1);
    data.write("Data/Scripts/Menu/Sprites.dat", script.substr(0, cut));
    // The images stay reachable, so the load fails for the missing sprites and not for a missing
    // picture.
    fs::create_directory_symlink(fs::absolute("Data/Textures"), data.path() / "Data/Textures");
    fs::current_path(data.path());
    mMenu = new MenuState(nullptr, nullptr, nullptr);
    EXPECT_FALSE(mMenu->load());
    EXPECT_THAT(mLog.text(), HasSubstr("<MenuState: load()> Loading scripts FAILED"));
    // Left before the temporary folder is removed at the end of the test.
    fs::current_path(SORVANE_GAME_DIR);
}

TEST_F(MenuTest, TheLastUsedProfileIsSelectedAtLoadAndTheFinishedGameRead)
{
    writeProfiles({"Anna", "Bert"}, 1);
    // Bert's game is finished: the third entry of its last section says so.
    zelc::file::TCfgFile save;
    // Saved games are stored scrambled, so the change needs the key for both reading and writing.
    ASSERT_TRUE(save.load(ProfilesList::instance().mFolder + L"Bert_save.dat", false,
                          std::string(zelc::file::kScrambleKey)));
    ASSERT_GE(save.mSections.back().mEntries.size(), 3u);
    save.mSections.back().mEntries[2].mValue = "yes";
    ASSERT_TRUE(save.save(ProfilesList::instance().mFolder + L"Bert_save.dat",
                          std::string(zelc::file::kScrambleKey)));
    MenuState& menu = entered();
    EXPECT_EQ(ProfilesList::instance().mCurrent, 1);
    EXPECT_TRUE(menu.mSavedGameFinished);
    EXPECT_TRUE(open(panel::main));
    EXPECT_EQ(menu.mProfileNames[0], L"Anna");
    EXPECT_EQ(menu.mProfileNames[1], L"Bert");
    EXPECT_EQ(menu.mProfileNames[2], L"");

    // A missing saved game is not a finished one.
    ProfilesList::instance().selectAt(0);
    fs::remove(mUser.path() / "Anna_save.dat");
    // The flag is still true from Bert, so this shows that a missing file resets it.
    menu.checkSavedGame();
    EXPECT_FALSE(menu.mSavedGameFinished);
}

TEST_F(MenuTest, SevenProfilesShowTheFirstFiveAndLongNamesAreCut)
{
    writeProfiles({"A1", "B2", "C3", "D4", "Maximilian", "F6", "G7"});
    MenuState& menu = entered();
    EXPECT_EQ(menu.mProfileNames[3], L"D4");
    EXPECT_EQ(menu.mProfileNames[4], L"Maximili");
    EXPECT_TRUE(menu.render());

    // A hand-edited list whose saved-game name leaves the folder: shown, never played from.
    mUser.write("Profiles.dat",
                "[A name far too long for a row]\nSave file=../../escape.dat\nLast used=yes\n\n");
    ProfilesList::instance().mFile.mSections.clear();
    ProfilesList::instance().mCurrent = -1;
    ASSERT_TRUE(ProfilesList::instance().load());
    // The reference menu names a deleted object from here on; only again may be used.
    delete mMenu;
    mMenu = nullptr;
    MenuState& again = entered();
    EXPECT_EQ(again.mProfileNames[0], L"A name f");
    EXPECT_TRUE(again.render());
    EXPECT_FALSE(again.mSavedGameFinished);
    // The saved-game name would climb out of the user folder, so continueGame() refuses it and
    // logs why.
    EXPECT_TRUE(again.continueGame() == false);
    EXPECT_THAT(mLog.text(), HasSubstr("not a plain file name"));
}

TEST_F(MenuTest, PanelsUnfoldOnTheirButtonsAndFoldForTheNext)
{
    MenuState& menu = entered();
    struct Case {
        const char* name;
        int panel;
        int sprite;
        int opens;
        std::vector<int> closed;
    };
    // The cases run on one menu and build on each other: each starts with the panels the one
    // before left open, so their order cannot be changed.
    const Case cases[] = {
        {"options", panel::main, 1, panel::options, {}},
        {"volumes", panel::options, 0, panel::volumes, {}},
        {"resolutions after volumes", panel::options, 1, panel::resolutions, {panel::volumes}},
        {"quality after resolutions", panel::options, 2, panel::quality, {panel::resolutions}},
        {"profiles fold the options", panel::main, 2, panel::profiles, {panel::options, panel::quality}},
        {"an empty row opens the name entry", panel::profiles, 0, panel::newProfile, {}},
    };
    for (const Case& c : cases) {
        click(c.panel, c.sprite);
        EXPECT_TRUE(open(c.opens)) << c.name;
        for (int closed : c.closed)
            EXPECT_FALSE(open(closed)) << c.name << ": panel " << closed;
        EXPECT_TRUE(open(panel::main)) << c.name;
    }
    EXPECT_TRUE(menu.mNameEntryActive);
}

TEST_F(MenuTest, TheInformationClosesOnlyOnceOpenAndThenOnAnyClick)
{
    MenuState& menu = entered();
    // Not click(): that would settle the panels, and this test needs the picture while it is still
    // unfolding.
    menu.handleEvent(mouseMove(menu.mPanels[panel::main].mSprites[3].mX + 1.0f,
                               menu.mPanels[panel::main].mSprites[3].mY + 1.0f));
    menu.handleEvent(buttonUp(zelc::MouseButton::Left));
    menu.update(0.02f, 20);
    ASSERT_TRUE(menu.mInfoOpen);
    ASSERT_FALSE(menu.mPanels[panel::information].mIdle) << "the picture is unfolding";
    menu.handleEvent(buttonUp(zelc::MouseButton::Right));
    EXPECT_TRUE(menu.mInfoOpen) << "a click while it unfolds keeps it";
    settle();
    ASSERT_TRUE(open(panel::information));
    clickAt(1.0f, 99.0f, zelc::MouseButton::Right);
    EXPECT_FALSE(menu.mInfoOpen);
    EXPECT_FALSE(open(panel::information));
}

TEST_F(MenuTest, NameEntryTakesEightLettersOrDigitsOnly)
{
    MenuState& menu = entered();
    struct Case {
        const char* name;
        std::string typed;
        std::string kept;
    };
    // Typed names become file names such as Anna_save.dat, so dots and slashes must not get in:
    // "../x" leaves "x". The two bytes of an accented letter arrive as separate characters and
    // both are refused.
    const Case cases[] = {
        {"letters and digits", "Ann4", "Ann4"},        {"a ninth character", "ABCDEFGHI", "ABCDEFGH"},
        {"space and punctuation", "A b.c-d!", "Abcd"}, {"a path", "../x", "x"},
        {"non-ASCII", "\xC3\xA9t\xC3\xA9", "t"},
    };
    for (const Case& c : cases) {
        // Going back through the profiles opens the entry anew, with an empty name; otherwise the
        // second case would begin with "Ann4".
        click(panel::main, 2);
        click(panel::profiles, 0);
        ASSERT_TRUE(menu.mNameEntryActive) << c.name;
        type(c.typed);
        EXPECT_EQ(menu.mTypedName, c.kept) << c.name;
    }
    // Backspace takes one off; on an empty name, and Enter with none typed, nothing happens.
    menu.mTypedName = "A";
    // 8 is Backspace and 13 is Enter; both act on the key's release.
    menu.handleEvent(keyUp(8));
    EXPECT_EQ(menu.mTypedName, "");
    menu.handleEvent(keyUp(8));
    EXPECT_EQ(menu.mTypedName, "");
    menu.handleEvent(keyUp(13));
    EXPECT_TRUE(menu.mNameEntryActive);
    EXPECT_TRUE(ProfilesList::instance().mFile.mSections.empty());
    // Typing outside the entry does nothing.
    menu.mNameEntryActive = false;
    type("Z");
    EXPECT_EQ(menu.mTypedName, "");
}

TEST_F(MenuTest, AnExistingNameWarnsAndKeepsTheEntryOpenUntilANewOne)
{
    writeProfiles({"Anna"});
    MenuState& menu = entered();
    click(panel::main, 2);
    click(panel::profiles, 1);
    type("Anna");
    menu.handleEvent(keyUp(13));
    EXPECT_TRUE(menu.mNameWarning);
    EXPECT_TRUE(menu.mNameEntryActive);
    TSprite& field = menu.mPanels[panel::newProfile].mSprites[1];
    EXPECT_NEAR(menu.mWarningSprite->mX, field.mX + 1.01f * field.getWidth(), 1e-3f);
    EXPECT_EQ(ProfilesList::instance().mFile.mSections.size(), 1u);

    // "Anna" less one letter plus "x" gives "Annx", a free name, confirmed by the button this time
    // instead of Enter.
    menu.handleEvent(keyUp(8));
    type("x");
    click(panel::newProfile, 2);
    EXPECT_FALSE(menu.mNameWarning);
    EXPECT_FALSE(menu.mNameEntryActive);
    EXPECT_FALSE(open(panel::newProfile));
    ASSERT_EQ(ProfilesList::instance().mFile.mSections.size(), 2u);
    EXPECT_EQ(ProfilesList::instance().mCurrent, 1);
    EXPECT_EQ(menu.mProfileNames[1], L"Annx");
    EXPECT_TRUE(fs::exists(mUser.path() / "Annx_save.dat"));
    EXPECT_THAT(readBytes(mUser.path() / "Profiles.dat"), HasSubstr("[Annx]"));
    EXPECT_FALSE(menu.mStartGame) << "a profile made from its row starts nothing";
}

TEST_F(MenuTest, PlayWithoutAProfileAsksForANameAndThenStarts)
{
    MenuState& menu = entered();
    click(panel::main, 0);
    EXPECT_TRUE(open(panel::newProfile));
    // The entry opens at the place of the profile list, which is what makes the two overlap in a
    // later test.
    EXPECT_EQ(menu.mPanels[panel::newProfile].mX, menu.mPanels[panel::profiles].mX);
    // Remembers that Play asked for the name, so that the confirmed entry starts the game.
    EXPECT_TRUE(menu.mStartAfterEntry);
    type("Cleo");
    menu.handleEvent(keyUp(13));
    EXPECT_EQ(ProfilesList::instance().mCurrent, 0);
    EXPECT_TRUE(menu.mStartGame);
    EXPECT_FALSE(menu.mInputEnabled);
    EXPECT_FALSE(menu.mStartAfterEntry);
    EXPECT_EQ(readBytes(mUser.path() / "Cleo_save.dat"), readBytes("Data/Scripts/Default.dat"));

    // The fade runs its 300 ms; then the game is loaded, here into no play state at all, which
    // leaves the player in the menu, told so.
    menu.update(0.02f, 20);
    settle();
    // The fade is timed by the engine's clock, so the test moves that by 400 ms, past the 300.
    tv::test_hooks::advance(mScreen.engine(), 400.0f);
    bool result = true;
    for (int i = 0; i < 50 && result; ++i)
        result = menu.update(0.02f, 20);
    EXPECT_TRUE(result) << "a game that cannot be loaded never ends the program";
    EXPECT_FALSE(menu.mStartGame);
    EXPECT_TRUE(menu.mInputEnabled);
    EXPECT_TRUE(menu.mNotice.shown());
}

// Saved games that cannot be played, by how they are damaged: the menu stays and says so, the
// file stays as it was, and Play while the notice shows starts the default game in its place.
TEST_F(MenuTest, ADamagedSavedGameKeepsThePlayerInTheMenuAndAllowsANewGame)
{
    // Plain text, so that it can be cut at section names; each case is scrambled just before it is
    // written.
    std::string whole = screens_test::PlayWorld::defaultText();
    size_t truck = whole.find("[Truck]");
    size_t town = whole.find("[Town]");
    size_t fish = whole.find("[Fish]");
    ASSERT_NE(truck, std::string::npos);
    ASSERT_NE(town, std::string::npos);
    ASSERT_NE(fish, std::string::npos);
    struct Case {
        const char* name;
        std::string text;
        bool toldAtEntry; // seen before any load, by the end of the file
    };
    // The first case still has a proper end, so only loading finds the missing truck; the others
    // lack the end of the file and are reported on entering the menu. The explicit length in the
    // last one keeps the zero byte, where a plain literal would stop.
    const Case cases[] = {
        {"whole but without its truck", whole.substr(0, truck) + whole.substr(town), false},
        {"cut inside the truck", whole.substr(0, truck + 20), true},
        {"cut in the fish, whose third entry says yes", whole.substr(0, fish) + "[Fish]\nA=1\nB=1\nC=yes\n", true},
        {"cut inside the last value", whole.substr(0, whole.size() - 1), true},
        {"empty", "", true},
        {"garbled", std::string("\x01\xff[\x00\x7f]=\n\n\x80", 9), true},
    };
    // A real play state under its own name, so that a game that loads does change the state.
    game::PlayState play(nullptr);
    zelc::gWindow.mStateManager.addState(&play, "Play state");
    writeProfiles({"Anna"}, 0);
    fs::path savePath = mUser.path() / "Anna_save.dat";
    mMenu = new MenuState(&play, nullptr, nullptr);
    ASSERT_TRUE(mMenu->load()) << mLog.text();
    zelc::gWindow.mStateManager.addState(mMenu, "Menu state");
    MenuState& menu = *mMenu;
    // Runs the start of a game to its end: the panels come to rest, the clock passes the fade, and
    // frames follow until mStartGame drops. The result is that of the last update(), false if the
    // program would end. The panels are settled again only if the menu is still the current state.
    auto leave = [&] {
        settle();
        tv::test_hooks::advance(mScreen.engine(), 400.0f);
        bool result = true;
        for (int i = 0; i < 20 && result && menu.mStartGame; ++i)
            result = menu.update(0.02f, 20);
        if (zelc::gWindow.mStateManager.mCurrentState == mMenu)
            settle();
        return result;
    };
    for (const Case& c : cases) {
        std::string stored = c.text;
        // Scrambled in place, with input and output in the same buffer, because the menu reads
        // saved games in that form.
        zelc::file::TCfgFile::scramble(stored.data(), stored.size(), std::string(zelc::file::kScrambleKey),
                                       stored.data());
        mUser.write("Anna_save.dat", stored);
        // Entering again makes the menu check the new file; the flags and the notice of the case
        // before must not carry over.
        zelc::gWindow.mStateManager.changeState("Menu state");
        settle();
        // Damage outranks the finished mark: the fish case has yes as the third entry of its last
        // section and still is not a finished game.
        EXPECT_FALSE(menu.mSavedGameFinished) << c.name;
        EXPECT_EQ(menu.mSavedGameDamaged, c.toldAtEntry) << c.name;
        EXPECT_EQ(menu.mNotice.shown(), c.toldAtEntry) << c.name;
        // Damage that entering cannot see costs one Play to find out: the load fails and the menu
        // returns with the notice.
        if (!c.toldAtEntry) {
            click(panel::main, 0);
            EXPECT_TRUE(leave()) << c.name << ": the program goes on";
            EXPECT_TRUE(menu.mSavedGameDamaged) << c.name;
            EXPECT_THAT(mLog.text(), HasSubstr("The saved game could not be loaded, kept as it is"));
        }
        EXPECT_EQ(zelc::gWindow.mStateManager.mCurrentState, mMenu) << c.name;
        EXPECT_EQ(menu.mNotice.mText, game::damagedSaveNotice) << c.name;
        EXPECT_TRUE(menu.mInputEnabled) << c.name;
        EXPECT_TRUE(open(panel::main)) << c.name;
        EXPECT_EQ(play.mFarm, nullptr) << c.name;
        EXPECT_EQ(readBytes(savePath), stored) << c.name << ": the saved game is kept";

        // Play while the notice shows: the default game, which then becomes the saved game.
        click(panel::main, 0);
        EXPECT_TRUE(leave()) << c.name;
        EXPECT_EQ(zelc::gWindow.mStateManager.mCurrentState, &play) << c.name;
        EXPECT_NE(play.mFarm, nullptr) << c.name;
        EXPECT_EQ(readBytes(savePath), readBytes("Data/Scripts/Default.dat")) << c.name;
        EXPECT_FALSE(menu.mNotice.shown()) << c.name;
        play.unloadGame();
        play.reset();
    }
    // The menu holds a pointer to play, a local that ends before the fixture's destructor runs, so
    // it is deleted here.
    delete mMenu;
    mMenu = nullptr;
    // The camera is freed by hand and the pointer cleared, so that play keeps no address of it.
    delete play.mCamera;
    play.mCamera = nullptr;
}

TEST_F(MenuTest, AProfileThatCannotBeAddedLeavesTheMenuWithTheEntryClosed)
{
    MenuState& menu = entered();
    click(panel::main, 0);
    ASSERT_TRUE(menu.mNameEntryActive);
    // The profile list has no folder to keep the new game in.
    fs::remove_all(mUser.path());
    type("Dora");
    menu.handleEvent(keyUp(13));
    settle();
    EXPECT_FALSE(menu.mStartGame);
    EXPECT_TRUE(menu.mInputEnabled);
    EXPECT_FALSE(menu.mNameEntryActive);
    EXPECT_FALSE(menu.mStartAfterEntry);
    EXPECT_FALSE(open(panel::newProfile));
    EXPECT_EQ(ProfilesList::instance().mCurrent, -1);
    EXPECT_THAT(mLog.text(),
                HasSubstr("<MenuState: confirmProfileName()> Profile \"Dora\" could not be added"));
    EXPECT_TRUE(menu.update(0.02f, 20));
}

TEST_F(MenuTest, AnAbandonedEntryStillStartsTheGameOnTheNextName)
{
    MenuState& menu = entered();
    click(panel::main, 0);
    click(panel::main, 1); // options instead
    EXPECT_FALSE(open(panel::newProfile));
    // Folding the entry does not cancel the wish to play. A name entered from a profile row
    // normally starts nothing, but with this flag still set it does.
    EXPECT_TRUE(menu.mStartAfterEntry);
    click(panel::main, 2);
    click(panel::profiles, 0);
    type("Emil");
    menu.handleEvent(keyUp(13));
    EXPECT_TRUE(menu.mStartGame);
}

// Play without a profile hangs the name entry at the profile list's anchor; the list opened
// after it lies beneath the entry, and only the entry's confirm takes the click on it.
TEST_F(MenuTest, ConfirmClickedOverTheProfileRowsCreatesThePlayer)
{
    MenuState& menu = entered();
    click(panel::main, 0);
    click(panel::main, 2);
    ASSERT_TRUE(open(panel::profiles));
    click(panel::profiles, 0);
    ASSERT_TRUE(open(panel::newProfile));
    type("Fritz");
    TSprite& confirm = menu.mPanels[panel::newProfile].mSprites[2];
    float x = confirm.mX + confirm.getWidth() / 2.0f;
    float y = confirm.mY + confirm.getHeight() / 2.0f;
    // Guards the test's own premise: if the layout moved the button off the rows, the click would
    // prove nothing about which panel takes it.
    bool overARow = false;
    for (TSprite& row : menu.mPanels[panel::profiles].mSprites)
        overARow = overARow || (row.mX <= x && x <= row.mX + row.getWidth() && row.mY <= y &&
                                y <= row.mY + row.getHeight());
    ASSERT_TRUE(overARow) << "the layout a player meets: the confirm lies over a profile row";
    clickAt(x, y);
    EXPECT_EQ(ProfilesList::instance().mCurrent, 0);
    EXPECT_TRUE(ProfilesList::instance().exists("Fritz"));
    EXPECT_TRUE(menu.mStartGame);
}

TEST_F(MenuTest, AFinishedGameAsksForANewOne)
{
    writeProfiles({"Anna"}, 0);
    std::wstring savePath = ProfilesList::instance().mFolder + L"Anna_save.dat";
    MenuState& menu = entered();
    struct Case {
        const char* name;
        int answer;
        bool starts;
    };
    // No comes first, because yes starts the game and turns input off.
    for (const Case& c : {Case{"no folds the question", 2, false}, Case{"yes starts anew", 1, true}}) {
        menu.mSavedGameFinished = true;
        // A marker text: it survives the answer no and is replaced by the default game on yes.
        mUser.write("Anna_save.dat", "changed");
        click(panel::main, 0);
        ASSERT_TRUE(open(panel::newGame)) << c.name;
        click(panel::newGame, c.answer);
        EXPECT_FALSE(open(panel::newGame)) << c.name;
        EXPECT_EQ(menu.mStartGame, c.starts) << c.name;
        EXPECT_EQ(readBytes(platform::resolvePath(savePath)) == readBytes("Data/Scripts/Default.dat"),
                  c.starts)
            << c.name;
    }
}

TEST_F(MenuTest, SelectAndDeleteAProfile)
{
    writeProfiles({"Anna", "Bert", "Cleo"}, 0);
    MenuState& menu = entered();
    click(panel::main, 2);
    click(panel::profiles, 2);
    ASSERT_TRUE(open(panel::profileActions));
    click(panel::profileActions, 0);
    EXPECT_EQ(ProfilesList::instance().mCurrent, 2);
    EXPECT_FALSE(open(panel::profiles));
    EXPECT_THAT(readBytes(mUser.path() / "Profiles.dat"),
                HasSubstr("[Cleo]\r\nSave file=Cleo_save.dat\r\nLast used=yes"));

    click(panel::main, 2);
    click(panel::profiles, 1);
    click(panel::profileActions, 1);
    EXPECT_TRUE(open(panel::profiles)) << "the rows stay open";
    EXPECT_FALSE(open(panel::profileActions));
    // Cleo moves up from row 2 to row 1, and mCurrent follows from 2 to 1, so the same player
    // stays selected.
    EXPECT_EQ(menu.mProfileNames[1], L"Cleo");
    EXPECT_EQ(menu.mProfileNames[2], L"");
    EXPECT_FALSE(fs::exists(mUser.path() / "Bert_save.dat"));
    EXPECT_EQ(ProfilesList::instance().mCurrent, 1);
}

TEST_F(MenuTest, VolumeButtonsStepByTenthsBetweenZeroAndOne)
{
    MenuState& menu = entered();
    click(panel::main, 1);
    click(panel::options, 0);
    ASSERT_TRUE(menu.render());
    game::SoundPlayer& sound = *menu.mSoundPlayer;
    TSprite& music = menu.mPanels[panel::volumes].mSprites[0];
    TSprite& effects = menu.mPanels[panel::volumes].mSprites[1];
    auto press = [&](TSprite& row, bool up) {
        // Both rows share the x of the two buttons; the height alone tells music from effects.
        clickAt(up ? menu.mVolumeUpX : menu.mVolumeDownX, row.mY + 0.58f * row.getHeight());
    };
    struct Case {
        const char* name;
        float start;
        bool music;
        bool up;
        float after;
        const wchar_t* text;
    };
    // Steps are counted in whole tenths: 0.8 is 8, down one is 7, stored as 0.7 and shown as "7".
    // At 0 and 10 a step outwards has no effect.
    const Case cases[] = {
        {"music down from 0.8", 0.8f, true, false, 0.7f, L"7"},
        {"music up from 0.8", 0.8f, true, true, 0.9f, L"9"},
        {"music down at 0", 0.0f, true, false, 0.0f, L"0"},
        {"music up at 1", 1.0f, true, true, 1.0f, L"10"},
        {"effects down from 0.5", 0.5f, false, false, 0.4f, L"4"},
        {"effects up at 1", 1.0f, false, true, 1.0f, L"10"},
    };
    for (const Case& c : cases) {
        sound.mMusicVolume = sound.mEffectsVolume = c.start;
        press(c.music ? music : effects, c.up);
        EXPECT_FLOAT_EQ(c.music ? sound.mMusicVolume : sound.mEffectsVolume, c.after) << c.name;
        EXPECT_EQ(menu.mVolumeTexts[c.music ? 0 : 1], c.text) << c.name;
    }
    // Ten steps up from 0 land on 1.0 and no further.
    sound.mMusicVolume = 0.0f;
    for (int i = 0; i < 12; ++i)
        press(music, true);
    EXPECT_FLOAT_EQ(sound.mMusicVolume, 1.0f);
    // Each change is written at once, however the player leaves the menu afterwards.
    auto writtenVolumes = [&] {
        std::vector<zelc::file::TCfgFile::Section> sections;
        zelc::file::TCfgFile::parse(readBytes(mUser.path() / "Config.dat"), sections);
        // -1 lies outside the range of a volume, so a file without these entries fails the
        // comparison instead of being read past its end.
        if (sections.size() < 2 || sections[1].mEntries.size() < 2)
            return std::pair(-1.0, -1.0);
        // Read as the sound player reads them.
        return std::pair(std::atof(sections[1].mEntries[0].mValue.c_str()),
                         std::atof(sections[1].mEntries[1].mValue.c_str()));
    };
    // The effects are 1.0 from the last case above, which started both volumes there.
    EXPECT_EQ(writtenVolumes(), std::pair(1.0, 1.0));
    sound.mMusicVolume = 0.1f;
    press(music, false);
    EXPECT_EQ(writtenVolumes(), std::pair(0.0, 1.0)) << "the muted music is lost";
}

// A desktop of none of the table's sizes (1280 x 800) lists no screen size: the quality still
// applies, to the mode the game runs in, and reaches "Config.dat".
TEST_F(MenuTest, AQualityChoiceWithoutAListedResolutionAppliesToTheCurrentMode)
{
    zelc::gWindow.mVideoMode = TVideoMode{1280, 800, 32, true, true, 0, 1.0f, 1};
    MenuState& menu = entered();
    menu.mVideoChangePauseMs = 0;
    // This is the situation under test: -1 must not be used as an index into the resolutions.
    ASSERT_EQ(menu.mSelectedResolution, -1);
    click(panel::main, 1);
    click(panel::options, 2);
    click(panel::quality, 2);
    EXPECT_EQ(menu.mSelectedAntialiasing, 2);
    EXPECT_TRUE(menu.mVideoModeChanged);
    const TVideoMode& now = zelc::gWindow.mVideoMode;
    EXPECT_EQ(now.mWidth, 1280);
    EXPECT_EQ(now.mHeight, 800);
    EXPECT_TRUE(now.mFullscreen);
    // Choice 2 without antialiasing is filter 3 with 0 samples, so the change from filter 1 shows.
    EXPECT_EQ(now.mTextureFilter, menu.mAntialiasingChoices[2].mTextureFilter);
    TVideoMode stored;
    ASSERT_TRUE(stored.loadFromConfigFile(ProfilesList::instance().mFolder + L"Config.dat"));
    EXPECT_EQ(stored.mWidth, 1280);
    EXPECT_EQ(stored.mTextureFilter, menu.mAntialiasingChoices[2].mTextureFilter);
    EXPECT_EQ(stored.mAntialiasing, menu.mAntialiasingChoices[2].mAntialiasing);
}

TEST_F(MenuTest, AResolutionIsAppliedSavedAndTheMenuLaidOutAgain)
{
    // Starts in a window, so the check for full screen below sees a change made by the menu.
    zelc::gWindow.mVideoMode = TVideoMode{1920, 1200, 32, false, true, 0, 1.0f, 2};
    MenuState& menu = entered();
    menu.mVideoChangePauseMs = 0;
    click(panel::main, 1);
    click(panel::options, 1);
    ASSERT_TRUE(open(panel::resolutions));
    ASSERT_EQ(menu.mResolutions[1].mText, L"1024x768x32");
    TSprite& row = menu.mPanels[panel::resolutions].mSprites[1];
    // Sent without settle(), so no frame runs before mVideoModeChanged is checked; the next frame
    // clears it.
    menu.handleEvent(mouseMove(row.mX + 1.0f, row.mY + row.getHeight() / 2.0f));
    menu.handleEvent(buttonUp(zelc::MouseButton::Left));
    EXPECT_EQ(menu.mSelectedResolution, 1);
    EXPECT_TRUE(menu.mVideoModeChanged);
    const TVideoMode& now = zelc::gWindow.mVideoMode;
    EXPECT_EQ(now.mWidth, 1024);
    EXPECT_EQ(now.mHeight, 768);
    EXPECT_TRUE(now.mFullscreen);
    // The filter comes from the quality already selected, not from the listed mode, whose filter
    // is 0.
    EXPECT_EQ(now.mTextureFilter, 2);
    TVideoMode stored;
    ASSERT_TRUE(stored.loadFromConfigFile(menu.mConfigPath));
    EXPECT_EQ(stored.mWidth, 1024);
    EXPECT_TRUE(stored.mFullscreen);
    EXPECT_THAT(readBytes(mUser.path() / "Config.dat"), HasSubstr("[Audio]"));

    // The next idle frame lays the menu out again with only the main panel open.
    menu.update(0.02f, 20);
    settle();
    EXPECT_FALSE(menu.mVideoModeChanged);
    EXPECT_TRUE(open(panel::main));
    for (int i = 1; i < panel::count; ++i)
        EXPECT_FALSE(open(i)) << i;
}

TEST_F(MenuTest, TheDrawerRisesUnderThePointerAndFoldsThePanels)
{
    MenuState& menu = entered();
    click(panel::main, 1);
    TSprite& drawer = *menu.mDrawerSprite;
    float height = drawer.getHeight();
    // At rest a tenth of its height stands above the lower edge, which is at 100.
    EXPECT_NEAR(drawer.mY, 100.0f - 0.1f * height, 1e-3f);
    menu.handleEvent(mouseMove(50.0f, 99.5f));
    EXPECT_NEAR(drawer.mY, 100.0f - height, 1e-3f);
    settle();
    EXPECT_FALSE(open(panel::options));
    menu.handleEvent(mouseMove(5.0f, 50.0f));
    EXPECT_NEAR(drawer.mY, 100.0f - 0.1f * height, 1e-3f);
}

TEST_F(MenuTest, EscapeEndsTheProgramAndQuitFadesOutFirst)
{
    MenuState& menu = entered();
    // The name entry is open, so this shows that Escape is not held back by typing.
    click(panel::main, 0);
    ASSERT_TRUE(menu.mNameEntryActive);
    // A false from handleEvent() ends the program. Only the release of Escape does it, not the
    // press.
    EXPECT_FALSE(menu.handleEvent(keyUp(27)));
    EXPECT_TRUE(menu.handleEvent(keyDown(27)));

    // Differs from the 0.8 in the file, so finding 0.3 there proves the write.
    menu.mSoundPlayer->mMusicVolume = 0.3f;
    click(panel::main, 4);
    EXPECT_TRUE(menu.mQuit);
    EXPECT_FALSE(menu.mInputEnabled);
    EXPECT_THAT(readBytes(mUser.path() / "Config.dat"), HasSubstr("0.3")) << "quit writes the volumes";
    EXPECT_TRUE(menu.update(0.02f, 20)) << "the fade runs first";
    tv::test_hooks::advance(mScreen.engine(), 400.0f);
    EXPECT_FALSE(menu.update(0.02f, 20));
}

} // namespace
