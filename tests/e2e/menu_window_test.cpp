// The menu in a real window on the GL renderer, driven through the main loop's passes with input
// from the window system: a new player typed in (Alt with a letter types nothing), the game
// started into the real play state, and a screen size chosen in the options, after which the
// menu is laid out at the new size. Frames go to build/frames/menu and are checked.
#include "framework/events_listener.h"
#include "framework/screen2d.h"
#include "framework/sprite.h"
#include "framework/window.h"
#include "game/farm/view/game_camera.h"
#include "game/screens/intro/intro_state.h"
#include "game/screens/menu/menu_state.h"
#include "game/screens/play/play_state.h"
#include "game/screens/intro/story_state.h"
#include "game/services/profiles_list.h"
#include "game/services/sound_player.h"
#include "platform/engine/engine.h"
#include "platform/engine/engine_test_hooks.h"
#include "platform/paths/paths.h"
#include "tests/e2e/game_window.h"
#include "tests/e2e/gl_test_support.h"
#include "tests/e2e/window_support.h"
#include "tests/support/drawn_rect.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace fs = std::filesystem;
using gltest::pixel;
using gltest::Rgb;
using testing_support::readBytes;
using zelc::gWindow;
using zelc::tv3du::TSprite;
namespace panel = game::menu_panel;

namespace {

// The desktop size has to match the X server's screen, because frameRect works out from it where a
// full-screen frame lies and moveTo aims by that.
constexpr int desktopWidth = 1920;
constexpr int desktopHeight = 1200;

// Written to the player's folder before each test. Its size, 1280 x 800 in a window, differs from
// the 1024 x 768 full screen chosen later, so reading the file back shows whether the choice was
// stored.
const char* const defaultConfig =
    "[Video mode]\nResolution width=1280\nResolution height=800\nColors depth=32\n"
    "Fullscreen=0\nVSync=0\nAntialiasing=0\nTexture filter=1\nGamma=1.0\n\n"
    "[Audio]\nMusic=0.8\nEffects=0.8\n";

Rgb average(const gltest::Picture& picture, int x, int y, int half = 3)
{
    return testing_support::averageColour(picture, x, y, half);
}

class MenuWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        mWindow.enterGameFolder("menu");

        game::ProfilesList& profiles = game::ProfilesList::instance();
        profiles.mFolder = platform::widen(mUser.path().string() + "/");
        profiles.mPath = profiles.mFolder + L"Profiles.dat";
        mUser.write("Profiles.dat", "");
        mUser.write("Config.dat", defaultConfig);
        ASSERT_TRUE(profiles.load());
        profiles.mCurrent = -1;

        ASSERT_TRUE(mWindow.open(startMode()));
        mXWindow = mWindow.xWindow();
        ASSERT_NE(mXWindow, 0u);
        mDisplayModes = gWindow.mDisplayModes;
        xdo("mousemove --window " + std::to_string(mXWindow) + " 5 5");
    }

    virtual zelc::TVideoMode startMode() const { return {1280, 800, 32, false, false, 0, 1.0f, 1}; }

    void TearDown() override
    {
        // Runs even when SetUp or enterMenu failed half way, hence the null check on mMenu. The
        // game and the menu are unloaded while the window is still open, and the menu object is
        // deleted only after the window has closed.
        mPlay.unloadGame();
        delete mPlay.mCamera;
        mPlay.mCamera = nullptr;
        if (mMenu)
            mMenu->unload();
        mWindow.close();
        delete mMenu;
        // The profile list is one instance shared by the whole process, so what this test put in
        // it is cleared before the next one.
        game::ProfilesList& profiles = game::ProfilesList::instance();
        profiles.mFile.mSections.clear();
        profiles.mCurrent = profiles.mLastUsed = -1;
    }

    // The menu loaded as start-up loads it, registered with the other screens and entered.
    void enterMenu()
    {
        mMenu = new game::MenuState(&mPlay, &mIntro, &mStory);
        ASSERT_TRUE(mMenu->load());
        mMenu->mVideoChangePauseMs = 500;
        mMenu->addState(mMenu, "Menu state");
        mMenu->addState(&mPlay, "Play state");
        mMenu->addState(&mShop, "Shop state");
        mMenu->addState(&mStory, "Story state");
        mMenu->changeState("Menu state");
        // Being at rest is not enough here, since panels can be idle while hidden; the main panel
        // must also be on screen before its buttons have a position worth clicking.
        ASSERT_TRUE(passUntil([&] { return atRest() && mMenu->mPanels[panel::main].mHidden == 0; }));
        ASSERT_TRUE(passUntil([&] { return mMenu->mFade->IsFadeFinished(); }));
        passes(2);
    }
    bool atRest() const
    {
        // A panel waiting its turn or a video mode change still in progress counts as movement,
        // even if every panel happens to be idle at that moment.
        if (mMenu->mNextPanel >= 0 || mMenu->mVideoModeChanged)
            return false;
        for (const game::SlidingPanel& p : mMenu->mPanels)
            if (!p.mIdle)
                return false;
        return true;
    }

    void xdo(const std::string& arguments)
    {
        ASSERT_TRUE(testing_support::xdo(arguments)) << "xdotool " << arguments;
    }
    // Where the frame lies in the window: all of it when windowed, letterboxed in full screen.
    void frameRect(double& x, double& y, double& w, double& h) const
    {
        const zelc::TVideoMode& mode = gWindow.mVideoMode;
        x = y = 0.0;
        w = mode.mWidth;
        h = mode.mHeight;
        if (mode.mFullscreen) {
            // The smaller ratio keeps the whole frame on the desktop. For 1024 x 768 the ratios
            // are 1.875 and 1.5625, so the frame becomes 1600 x 1200 with a bar of 160 pixels on
            // the left and right and none above or below.
            double scale = std::min(double(desktopWidth) / mode.mWidth, double(desktopHeight) / mode.mHeight);
            w = mode.mWidth * scale;
            h = mode.mHeight * scale;
            x = (desktopWidth - w) / 2.0;
            y = (desktopHeight - h) / 2.0;
        }
    }
    // Takes percent of the frame, the unit of the sprites' positions, and turns it into window
    // pixels. In the 1280 x 800 window 95, 50 becomes 1216, 400; with 1024 x 768 in full screen 50
    // across becomes 160 + 800 = 960.
    void moveTo(float px, float py)
    {
        double x, y, w, h;
        frameRect(x, y, w, h);
        int wx = static_cast<int>(std::lround(x + px * w / 100.0));
        int wy = static_cast<int>(std::lround(y + py * h / 100.0));
        xdo("mousemove --window " + std::to_string(mXWindow) + " " + std::to_string(wx) + " " +
            std::to_string(wy));
        passes(3);
    }
    // Aims at the middle of the sprite where it stands now, so the panel must already have
    // stopped. It returns once the panels rest again, so calls can follow one another.
    void clickOn(int index, int sprite)
    {
        TSprite& s = mMenu->mPanels[index].mSprites[static_cast<size_t>(sprite)];
        moveTo(s.mX + s.getWidth() / 2.0f, s.mY + s.getHeight() / 2.0f);
        xdo("click 1");
        passes(3);
        ASSERT_TRUE(passUntil([&] { return atRest(); }));
    }
    void key(const std::string& name)
    {
        xdo("key " + name);
        passes(3);
    }

    void passes(int count)
    {
        // One pass at a time, so that the first one that ends the loop is reported with the screen
        // and the menu's flags as they were then. The message reads mMenu, so enterMenu has to
        // come first.
        for (int i = 0; i < count; ++i) {
            mLoopGoesOn = mWindow.passes(1);
            ASSERT_TRUE(mLoopGoesOn) << "in "
                                     << (gWindow.mStateManager.mCurrentState == &mPlay ? "play" : "menu")
                                     << " start " << mMenu->mStartGame << " quit " << mMenu->mQuit;
        }
    }
    bool passUntil(const std::function<bool()>& done, double seconds = 30.0)
    {
        // The limit is wall time, not game time. The condition is tested before the first pass, so
        // one that already holds costs no pass.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            passes(1);
            // A failed assertion in passes returns only from passes; without this check the wait
            // would go on failing until the deadline.
            if (!mLoopGoesOn)
                return false;
        }
        return true;
    }
    gltest::Picture frame(const std::string& name) { return mWindow.frame(name); }
    // The frame's pixel under a point of a sprite (fractions of its size) against the sprite's
    // own texture there.
    void expectSpriteDrawn(const gltest::Picture& shot, TSprite& sprite, float fx, float fy, const char* what)
    {
        // Scaled by the picture's own size, so the same fractions work at every screen size: 50
        // percent across is pixel 640 of 1280 or 512 of 1024.
        int x = static_cast<int>((sprite.mX + fx * sprite.getWidth()) * shot.width / 100.0f);
        int y = static_cast<int>((sprite.mY + fy * sprite.getHeight()) * shot.height / 100.0f);
        Rgb drawn = average(shot, x, y, 1);
        // The reference is the frame's left edge, halfway down, so no panel may cover that spot
        // when the picture is taken. A colour within 12 of it counts as nothing drawn.
        EXPECT_FALSE(gltest::near(drawn, average(shot, 2, shot.height / 2, 1), 12))
            << what << " at " << x << "," << y << " is the background's colour " << drawn;
        EXPECT_GT(drawn.r + drawn.g + drawn.b, 60) << what << " at " << x << "," << y;
    }
    // The brightest grey level along a horizontal line of screen percent.
    static int brightestAlong(const gltest::Picture& shot, float x0, float x1, float y)
    {
        int brightest = 0;
        int py = static_cast<int>(y * shot.height / 100.0f);
        for (int px = static_cast<int>(x0 * shot.width / 100.0f);
             px <= static_cast<int>(x1 * shot.width / 100.0f); ++px) {
            Rgb c = pixel(shot, px, py);
            // A pixel counts by its weakest channel, so only near-white passes a high limit: 255,
            // 200, 40 counts as 40, while white counts as 255. That tells the text from a bright
            // but coloured panel.
            brightest = std::max(brightest, std::min({c.r, c.g, c.b}));
        }
        return brightest;
    }
    // The background reaches every edge of the frame: no black border anywhere.
    static void expectBackgroundFills(const gltest::Picture& shot)
    {
        // In a 1280 x 800 frame these are columns 6 and 1273 on rows 8 and 640. A channel sum over
        // 150 is well above a black border.
        for (auto [fx, fy] :
             {std::pair{0.005, 0.01}, std::pair{0.995, 0.01}, std::pair{0.005, 0.8}, std::pair{0.995, 0.8}}) {
            Rgb c = average(shot, static_cast<int>(fx * shot.width), static_cast<int>(fy * shot.height), 1);
            EXPECT_GT(c.r + c.g + c.b, 150) << "at " << fx << "," << fy << ": " << c;
        }
    }

    testing_support::TempDir mUser;
    game::StoryState mStory;
    game::IntroState mIntro;
    // Takes the address of mStory, which is therefore declared above it.
    game::PlayState mPlay{&mStory};
    // Null until enterMenu creates it; the fixture owns it and TearDown deletes it.
    game::MenuState* mMenu = nullptr;
    testing_support::StandInState mShop;
    unsigned long mXWindow = 0;
    std::vector<zelc::TVideoMode> mDisplayModes;
    // The result of the last pass, kept for passUntil because passes itself returns nothing.
    bool mLoopGoesOn = true;
    // Declared last, so it is destroyed first, before the screens and the player's folder.
    testing_support::GameWindow mWindow;
};

TEST_F(MenuWindowTest, ANewPlayerIsTypedInAndTheGameStarts)
{
    enterMenu();
    gltest::Picture menu = frame("menu");
    expectBackgroundFills(menu);
    for (int i = 0; i < 5; ++i)
        expectSpriteDrawn(menu, mMenu->mPanels[panel::main].mSprites[static_cast<size_t>(i)], 0.5f, 0.5f,
                          "main panel button");

    // Play without a player asks for a name where the players' panel hangs.
    clickOn(panel::main, 0);
    ASSERT_TRUE(mMenu->mNameEntryActive);
    ASSERT_EQ(mMenu->mPanels[panel::newProfile].mHidden, 0);
    EXPECT_FLOAT_EQ(mMenu->mPanels[panel::newProfile].mX, mMenu->mPanels[panel::profiles].mX);
    moveTo(95.0f, 50.0f);
    key("S");
    key("a");
    key("alt+x");
    key("shift+period");
    key("m");
    key("space");
    key("7");
    // Seven presses leave four characters: Alt with x, the shifted period and the space must add
    // nothing.
    EXPECT_EQ(mMenu->mTypedName, "Sam7") << "only letters and digits, and none with Alt";
    passes(2);
    gltest::Picture typed = frame("name_entry");
    TSprite& field = mMenu->mPanels[panel::newProfile].mSprites[1];
    // The typed name is written in white over the middle of the field.
    EXPECT_GT(brightestAlong(typed, field.mX + 0.35f * field.getWidth(), field.mX + 0.65f * field.getWidth(),
                             field.mY + 0.6f * field.getHeight()),
              200)
        << "no white text on the name field";

    // Enter makes the player, fades out and loads the player's copy of the default game.
    key("Return");
    // The list was empty, so the new player is entry 0.
    ASSERT_EQ(game::ProfilesList::instance().mCurrent, 0);
    EXPECT_TRUE(fs::exists(mUser.path() / "Sam7_save.dat"));
    EXPECT_NE(readBytes(mUser.path() / "Profiles.dat").find("[Sam7]"), std::string::npos);
    ASSERT_TRUE(passUntil([&] { return gWindow.mStateManager.mCurrentState == &mPlay; }, 60.0));
    EXPECT_EQ(mPlay.mSoundPlayer, mMenu->mSoundPlayer);
    ASSERT_NE(mPlay.mFarm, nullptr);
    passes(1);
    gltest::Picture play = frame("play_first_frame");
    // The play state fades in from black; a few frames later the farm and its goal board show.
    ASSERT_TRUE(passUntil([&] { return mPlay.mFadeEffect.IsFadeFinished(); }));
    passes(20);
    gltest::Picture farm = frame("play_after_fade");
    Rgb middle = average(farm, farm.width / 2, farm.height / 2);
    // Two checks are needed: a black screen would pass the one against the menu's picture, and the
    // menu still showing would pass the one against black.
    EXPECT_FALSE(gltest::near(middle, Rgb{0, 0, 0}, 10)) << middle;
    EXPECT_FALSE(gltest::near(middle, average(menu, menu.width / 2, menu.height / 2), 10))
        << "still the menu's picture";
}

TEST_F(MenuWindowTest, ASavedGameCutShortIsToldOverTheMenu)
{
    mUser.write("Profiles.dat", "[Tester]\nSave file=Tester_save.dat\nLast used=yes\n\n");
    std::string whole = readBytes("Data/Scripts/Default.dat");
    mUser.write("Tester_save.dat", whole.substr(0, whole.size() / 3));
    ASSERT_TRUE(game::ProfilesList::instance().load());
    enterMenu();
    ASSERT_TRUE(mMenu->mSavedGameDamaged);
    passes(2);
    ASSERT_TRUE(mMenu->mNotice.shown());
    gltest::Picture told = frame("damaged_save");
    Rgb band = average(told, told.width * 30 / 100, told.height * 19 / 100);
    // A dark band, drawn over the picture behind it.
    EXPECT_LT(band.r + band.g + band.b, 200) << "the notice's band: " << band;
    expectSpriteDrawn(told, mMenu->mPanels[game::menu_panel::main].mSprites[0], 0.5f, 0.5f, "play button");
}

TEST_F(MenuWindowTest, AScreenSizeIsChosenAndTheMenuLaidOutAtIt)
{
    // Xvfb reports only its desktop; a size below it is offered as a display would.
    bool listed = std::any_of(mDisplayModes.begin(), mDisplayModes.end(),
                              [](const zelc::TVideoMode& m) { return m.mWidth == 1024 && m.mHeight == 768; });
    // Added before enterMenu, because the test later looks for this size among the menu's rows.
    if (!listed)
        gWindow.mDisplayModes.push_back(zelc::TVideoMode{1024, 768, 32, true, true, 0, 1.0f, 0});
    mUser.write("Profiles.dat", "[Tester]\nSave file=Tester_save.dat\nLast used=yes\n\n");
    mUser.write("Tester_save.dat", readBytes("Data/Scripts/Default.dat"));
    // Loaded again to replace the empty list from SetUp; the player marked as last used becomes
    // current, so this menu starts with a player.
    ASSERT_TRUE(game::ProfilesList::instance().load());
    mUser.write("HiScores.dat", "[Tester]\nH=1\nM=5\nS=9\n\n[Anna]\nH=2\nM=0\nS=30\n\n");
    enterMenu();
    ASSERT_EQ(game::ProfilesList::instance().mCurrent, 0);

    // The best times rise from the bottom edge under the pointer.
    ASSERT_EQ(mMenu->mHiScore.mRows.size(), 2u);
    moveTo(50.0f, 99.5f);
    TSprite& drawer = *mMenu->mDrawerSprite;
    // Fully risen, the drawer's lower edge sits exactly on the bottom of the screen.
    EXPECT_NEAR(drawer.mY, 100.0f - drawer.getHeight(), 0.01f);
    passes(2);
    gltest::Picture times = frame("best_times");
    expectSpriteDrawn(times, drawer, 0.05f, 0.5f, "best-times drawer");
    // Each row's name on the left and its time on the right, in white, 4.25 % apart.
    float firstRow = drawer.mY + 0.12f * drawer.getHeight() + 1.5f;
    for (int row = 0; row < 2; ++row) {
        float y = firstRow + 4.25f * static_cast<float>(row);
        float left = drawer.mX + 0.1f * drawer.getWidth();
        float right = drawer.mX + 0.855f * drawer.getWidth();
        EXPECT_GT(brightestAlong(times, left, left + 5.0f, y), 200) << "no name on row " << row;
        EXPECT_GT(brightestAlong(times, right - 8.0f, right, y), 200) << "no time on row " << row;
        // The times end at a common right edge, so the strip just past it must hold no white.
        EXPECT_LT(brightestAlong(times, right + 1.0f, right + 3.0f, y), 200)
            << "time past its edge on row " << row;
    }
    // Where a third name would stand, 8.5 percent below the first row.
    EXPECT_LT(brightestAlong(times, drawer.mX + 0.1f * drawer.getWidth(),
                             drawer.mX + 0.5f * drawer.getWidth(), firstRow + 4.25f * 2.0f),
              200)
        << "a third row where the table has two";
    // Leaves the bottom edge, which called the drawer up, before any button is clicked.
    moveTo(95.0f, 50.0f);

    // The volumes as a player sees them: the tenths between the minus and plus buttons.
    clickOn(panel::main, 1);
    clickOn(panel::options, 0);
    passes(2);
    gltest::Picture volumes = frame("volumes");
    expectSpriteDrawn(volumes, mMenu->mPanels[panel::volumes].mSprites[1], 0.1f, 0.5f, "effects row");
    // The config gives both volumes as 0.8, shown in tenths as 8.
    EXPECT_EQ(mMenu->mVolumeTexts[0], L"8");
    // Kept in row order, so a text's index here is also the index of its sprite in the screen size
    // panel. The list is used again after the size has changed.
    std::vector<std::wstring> offered;
    for (const game::ResolutionEntry& entry : mMenu->mResolutions)
        offered.push_back(entry.mText);
    auto small = std::find(offered.begin(), offered.end(), L"1024x768x32");
    ASSERT_NE(small, offered.end());
    EXPECT_EQ(mMenu->mSelectedResolution, -1) << "1280x800 is no size of the table";

    clickOn(panel::main, 1);
    clickOn(panel::options, 1);
    ASSERT_EQ(mMenu->mPanels[panel::resolutions].mHidden, 0);
    passes(2);
    gltest::Picture rows = frame("screen_sizes");
    expectSpriteDrawn(rows, mMenu->mPanels[panel::resolutions].mSprites[0], 0.1f, 0.5f, "screen size row");

    clickOn(panel::resolutions, static_cast<int>(small - offered.begin()));
    EXPECT_EQ(gWindow.mVideoMode.mWidth, 1024);
    EXPECT_EQ(gWindow.mVideoMode.mHeight, 768);
    EXPECT_TRUE(gWindow.mVideoMode.mFullscreen);
    ASSERT_TRUE(passUntil([&] { return atRest() && mMenu->mPanels[panel::main].mHidden == 0; }));
    // Starts at 1 because panel 0 is the main one, which has just been found on screen.
    for (int i = 1; i < panel::count; ++i)
        EXPECT_EQ(mMenu->mPanels[i].mHidden, 1) << "panel " << i;
    passes(3);
    gltest::Picture laidOut = frame("menu_1024x768");
    // The picture has the size of the chosen mode, not of the desktop it is scaled to.
    EXPECT_EQ(laidOut.width, 1024);
    EXPECT_EQ(laidOut.height, 768);
    expectBackgroundFills(laidOut);
    for (int i = 0; i < 5; ++i)
        expectSpriteDrawn(laidOut, mMenu->mPanels[panel::main].mSprites[static_cast<size_t>(i)], 0.5f, 0.5f,
                          "main panel button at 1024x768");
    EXPECT_EQ(zelc::gScreen2D->mActualWidth, 1024.0f);
    zelc::TVideoMode stored;
    ASSERT_TRUE(stored.loadFromConfigFile(game::ProfilesList::instance().mFolder + L"Config.dat"));
    EXPECT_EQ(stored.mWidth, 1024);
    EXPECT_TRUE(stored.mFullscreen);

    // The pointer over the letterboxed frame reads the menu's own percent.
    TSprite& quit = mMenu->mPanels[panel::main].mSprites[4];
    float qx = quit.mX + quit.getWidth() / 2.0f;
    float qy = quit.mY + quit.getHeight() / 2.0f;
    moveTo(qx, qy);
    // Rounding to a whole window pixel costs at most half of one in 1600, about 0.03 percent, so a
    // miss of 0.3 means the bars or the scale were misjudged.
    EXPECT_NEAR(mMenu->mMouseX, qx, 0.3f);
    EXPECT_NEAR(mMenu->mMouseY, qy, 0.3f);
    // And the full desktop again.
    auto desktop = std::find(offered.begin(), offered.end(), L"1920x1200x32");
    // Depends on what the display reports, so this part is skipped where the size is not offered.
    if (desktop != offered.end()) {
        clickOn(panel::main, 1);
        clickOn(panel::options, 1);
        clickOn(panel::resolutions, static_cast<int>(desktop - offered.begin()));
        ASSERT_TRUE(passUntil([&] { return atRest() && mMenu->mPanels[panel::main].mHidden == 0; }));
        passes(3);
        gltest::Picture full = frame("menu_1920x1200");
        EXPECT_EQ(full.width, 1920);
        expectBackgroundFills(full);
        // The point is in percent, so it still marks the same button; at this size the scale is 1
        // and there are no bars.
        moveTo(qx, qy);
        EXPECT_NEAR(mMenu->mMouseX, qx, 0.3f);
    }
}

// At a desktop of none of the nine sizes no screen size is selected: the quality choice still
// applies, to the mode the game runs in, and reaches "Config.dat".
TEST_F(MenuWindowTest, AQualityChoiceAppliesAtASizeOutsideTheTable)
{
    enterMenu();
    ASSERT_EQ(mMenu->mSelectedResolution, -1);
    clickOn(panel::main, 1);
    clickOn(panel::options, 2);
    ASSERT_EQ(mMenu->mPanels[panel::quality].mHidden, 0);
    const game::AntialiasingEntry chosen = mMenu->mAntialiasingChoices[2];
    clickOn(panel::quality, 2);
    ASSERT_TRUE(passUntil([&] { return atRest() && mMenu->mPanels[panel::main].mHidden == 0; }));
    passes(3);
    frame("quality_applied");
    EXPECT_EQ(gWindow.mVideoMode.mWidth, 1280);
    EXPECT_EQ(gWindow.mVideoMode.mTextureFilter, chosen.mTextureFilter);
    zelc::TVideoMode stored;
    ASSERT_TRUE(stored.loadFromConfigFile(game::ProfilesList::instance().mFolder + L"Config.dat"));
    EXPECT_EQ(stored.mWidth, 1280);
    EXPECT_EQ(stored.mHeight, 800);
    EXPECT_EQ(stored.mTextureFilter, chosen.mTextureFilter);
    EXPECT_EQ(stored.mAntialiasing, chosen.mAntialiasing);
}

struct Size {
    int width, height;
};

// The panels a new player opens, at each size the players met: every sprite's visible
// part on the screen, the players' rows above the player board, the warning whole beside the
// name field and the volume's "10" clear of its buttons.
class MenuSizes : public MenuWindowTest, public testing::WithParamInterface<Size> {
protected:
    zelc::TVideoMode startMode() const override
    {
        return {GetParam().width, GetParam().height, 32, false, false, 0, 1.0f, 1};
    }
    std::string name(const std::string& what) const
    {
        return "sizes-" + std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height) + "-" +
               what;
    }
    // The sprite's visible part; the script's sprite of that place gives its texture.
    testing_support::ScreenRect shown(TSprite& sprite, int scriptIndex)
    {
        return testing_support::drawnRect(sprite,
                                          testing_support::spriteTexture(L"Data\\Scripts\\Menu\\Sprites.dat", scriptIndex));
    }
    void expectOnScreen(int index, int firstScript)
    {
        std::vector<TSprite>& sprites = mMenu->mPanels[index].mSprites;
        for (size_t i = 0; i < sprites.size(); ++i) {
            testing_support::ScreenRect rect = shown(sprites[i], firstScript + static_cast<int>(i));
            EXPECT_FALSE(rect.empty()) << "panel " << index << " sprite " << i;
            EXPECT_TRUE(testing_support::inside(rect, {0.0f, 0.0f, 100.0f, 100.0f}))
                << "panel " << index << " sprite " << i << " at " << rect.left << "," << rect.top << " to "
                << rect.right << "," << rect.bottom;
        }
    }
};

TEST_P(MenuSizes, EveryPanelAPlayerOpensStandsWholeOnTheScreen)
{
    mUser.write("Profiles.dat", "[Anna]\nSave file=Anna_save.dat\nLast used=yes\n\n[Ben]\nSave file=Ben_save.dat\n"
                                "Last used=no\n\n[Cara]\nSave file=Cara_save.dat\nLast used=no\n\n[Dan]\n"
                                "Save file=Dan_save.dat\nLast used=no\n\n");
    for (const char* player : {"Anna", "Ben", "Cara", "Dan"})
        mUser.write(std::string(player) + "_save.dat", readBytes("Data/Scripts/Default.dat"));
    ASSERT_TRUE(game::ProfilesList::instance().load());
    enterMenu();
    frame(name("main"));
    expectOnScreen(panel::main, 1);
    // A damaged saved game's notice, in the sky beside the buttons.
    mMenu->mNotice.show(game::damagedSaveNotice);
    passes(2);
    frame(name("damaged-save-notice"));
    mMenu->mNotice.clear();

    clickOn(panel::main, 3);
    ASSERT_EQ(mMenu->mPanels[panel::information].mHidden, 0);
    frame(name("how-to-play"));
    expectOnScreen(panel::information, 22);
    xdo("click 1");
    passes(3);
    ASSERT_TRUE(passUntil([&] { return atRest(); }));

    // Ten tenths of music: the widest text, between its two buttons.
    mMenu->mSoundPlayer->setMusicVolume(1.0f);
    mMenu->updateVolumeTexts();
    clickOn(panel::main, 1);
    clickOn(panel::options, 0);
    passes(2);
    frame(name("volumes"));
    expectOnScreen(panel::options, 6);
    expectOnScreen(panel::volumes, 23);
    ASSERT_EQ(mMenu->mVolumeTexts[0], L"10");
    TSprite& music = mMenu->mPanels[panel::volumes].mSprites[0];
    const float textWidth = mMenu->mFont->getWidth(L"10", 1.0f);
    const float textLeft = music.mX + 0.7f * music.getWidth() - 0.5f * textWidth;
    const float radius = 2000.0f / zelc::gScreen2D->mActualWidth * zelc::gScreen2D->mScaleX;
    EXPECT_GT(textLeft, mMenu->mVolumeDownX + radius) << "the minus button reaches the text";
    EXPECT_LT(textLeft + textWidth, mMenu->mVolumeUpX - radius) << "the plus button reaches the text";

    // The players: four names and an empty row, all above the player board the background
    // paints (from 440 of its 1200 lines down).
    clickOn(panel::main, 2);
    ASSERT_EQ(mMenu->mPanels[panel::profiles].mHidden, 0);
    passes(2);
    frame(name("players"));
    expectOnScreen(panel::profiles, 9);
    testing_support::ScreenRect lastRow = shown(mMenu->mPanels[panel::profiles].mSprites[4], 13);
    EXPECT_LT(lastRow.bottom, 440.0f / 1200.0f * 100.0f) << "the fifth row covers the player board";

    // A name that is taken: the warning stands whole right of the name field.
    clickOn(panel::profiles, 4);
    ASSERT_TRUE(mMenu->mNameEntryActive);
    moveTo(99.0f, 60.0f);
    key("B");
    key("e");
    key("n");
    key("Return");
    ASSERT_TRUE(mMenu->mNameWarning);
    ASSERT_TRUE(passUntil([&] { return atRest(); }));
    passes(2);
    frame(name("name-taken"));
    expectOnScreen(panel::newProfile, 16);
    testing_support::ScreenRect warning =
        shown(*mMenu->mWarningSprite, static_cast<int>(mMenu->mSprites.mSprites.size()) - 2);
    EXPECT_TRUE(testing_support::inside(warning, {0.0f, 0.0f, 100.0f, 100.0f}))
        << "the warning reaches " << warning.right << "," << warning.bottom;
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuSizes,
                         testing::Values(Size{800, 600}, Size{1280, 768}, Size{1280, 800}, Size{1920, 1200}),
                         [](const testing::TestParamInfo<Size>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

} // namespace
