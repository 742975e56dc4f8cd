// The pause menu on a 1920 x 1200 headless screen, owned by a stand-in play state: loading its
// buttons, opening and closing, the button under the pointer, clicks, and what the owner sees.
#include "game/screens/play/pause_menu.h"

#include "platform/engine/engine.h"
#include "platform/engine/engine_test_hooks.h"
#include "tests/framework/recording_backend.h"
#include "tests/screens/screen_fixture.h"

#include <gtest/gtest.h>

#include <functional>

using screens_test::buttonDown;
using screens_test::buttonUp;
using screens_test::keyDown;
using screens_test::keyUp;
using screens_test::mouseMove;
using screens_test::ScreenTest;
using zelc::MouseButton;

namespace {

// The path uses forward slashes, while the image values inside the script use backslashes. The
// tests that load successfully need both spellings to reach the same kind of file.
const char* const menuScript = "Data/Scripts/Pause Menu.dat";

// Counts the calls rather than setting a flag, so a test can tell one resume from a repeated one.
struct FakeFarm {
    int mResumed = 0;
    void resume() { ++mResumed; }
};

// The menu's open() is not what sets mPaused in these tests: openAsThePlayStateDoes() does, and
// the menu has to clear it when the fold is over.
struct FakeTown {
    bool mPaused = false;
    int mCropProductUpdates = 0;
    void updateCropProducts() { ++mCropProductUpdates; }
};

// What the play state offers its pause menu; quitting is the play state's own 300 ms fade-out.
struct FakePlayState {
    // Both pointers stay null in the load-failure test, whose menus are never opened or closed.
    // Any test that lets a fold finish must set them first.
    FakeFarm* mFarm = nullptr;
    FakeTown* mTown = nullptr;
    // Starts away from (-10, -10), so the position written when the menu closes shows up as a
    // change.
    glm::vec2 mMousePosition{30.0f, 40.0f};
    CTVGraphicEffect mFadeEffect;
    bool mQuitting = false;
    int mSaves = 0;
    // Saving succeeds every time here, so a click on the save button is expected to count one save
    // and fold the menu.
    bool saveAndTell()
    {
        ++mSaves;
        return true;
    }
    // Starts the fade and sets the flag but does not touch the menu. Folding after a click on quit
    // is therefore the menu's own doing.
    void quit()
    {
        mFadeEffect.FadeOut(300);
        mQuitting = true;
    }
};

using TestPauseMenu = game::PauseMenuOf<FakePlayState>;

// Three buttons of 480 x 120 pixels: 25 % x 10 % of the screen.
std::string buttons(int entries = 15, const std::string& secondImage = "Data\\Textures\\Pause\\Buttons.png")
{
    // A button is five consecutive entries in this order, so i / 5 gives the button and i % 5 the
    // key. For i = 7 that is button 1 and key "y", with the value 120.
    const char* keys[] = {"image", "x", "y", "width", "height"};
    std::string text = "[Pause menu]\n";
    // With 14 entries the last is i = 13, the width of the third button, which leaves that button
    // without a height.
    for (int i = 0; i < entries; ++i) {
        int button = i / 5;
        std::string value;
        switch (i % 5) {
        case 0:
            // Replacing the image of the middle button alone lets a load fail after one button has
            // already succeeded.
            value = button == 1 ? secondImage : "Data\\Textures\\Pause\\Buttons.png";
            break;
        case 1:
            value = "0";
            break;
        case 2:
            value = std::to_string(button * 120);
            break;
        case 3:
            value = "480";
            break;
        default:
            value = "120";
            break;
        }
        // The key names repeat for every button without an index, so only the order of the lines
        // tells the buttons apart.
        text += std::string("Button ") + keys[i % 5] + "=" + value + "\n";
    }
    return text;
}

class PauseMenuTest : public ScreenTest {
protected:
    // Writes a good image and script but does not load them, so a test can still replace or damage
    // either before calling load().
    PauseMenuTest() : ScreenTest(1920, 1200)
    {
        image("Data/Textures/Pause/Buttons.png");
        write(menuScript, buttons());
        mOwner.mFarm = &mFarm;
        mOwner.mTown = &mTown;
    }

    // As the play state opens it: the menu unfolds, the farm and the town stop.
    void openAsThePlayStateDoes()
    {
        mMenu.open();
        mTown.mPaused = true;
    }
    // Frames of 100 ms until `done` holds; the number of frames, or -1 after `limit`.
    int framesUntil(const std::function<bool()>& done, int limit = 100)
    {
        // The condition is checked after each update, so one that already holds still costs a
        // frame and returns 1. With the default limit the wait covers 10 seconds of menu time.
        for (int i = 1; i <= limit; ++i) {
            mMenu.update(0.1f);
            if (done())
                return i;
        }
        // A menu that gets stuck ends here, and the callers' ASSERT_GT(..., 0) then fails instead
        // of the test hanging.
        return -1;
    }
    // A failed ASSERT leaves this helper but not the calling test, which carries on with a menu
    // that is not fully open.
    void openFully()
    {
        ASSERT_TRUE(mMenu.load());
        openAsThePlayStateDoes();
        ASSERT_GT(framesUntil([&] { return mMenu.mPanel.mHidden == 0 && mMenu.mPanel.mIdle; }), 0);
    }
    // Coordinates are percentages of the screen, like the sprite positions. The update after the
    // move is needed before mHovered is read or a click is sent.
    void pointAt(float x, float y)
    {
        EXPECT_TRUE(mMenu.handleEvent(mouseMove(x, y)));
        mMenu.update(0.1f);
    }
    bool folding() const { return mMenu.mPanel.mHiding; }

    FakeFarm mFarm;
    FakeTown mTown;
    FakePlayState mOwner;
    // Declared after mOwner because it takes that address; being last, it is also destroyed before
    // the owner, the farm and the town.
    TestPauseMenu mMenu{&mOwner};
};

TEST_F(PauseMenuTest, StartsClosedWithThePanelsDefaults)
{
    EXPECT_EQ(mMenu.mOwner, &mOwner);
    EXPECT_FALSE(mMenu.mVisible);
    EXPECT_EQ(mMenu.mHovered, -1);
    EXPECT_EQ(mMenu.mPanel.mHidden, 1);
    EXPECT_TRUE(mMenu.mPanel.mIdle);
    EXPECT_FLOAT_EQ(mMenu.mPanel.mSpeed, 170.0f);
    for (auto* sprite : mMenu.mLoadSprites)
        EXPECT_EQ(sprite, nullptr);
}

TEST_F(PauseMenuTest, LoadHangsTheThreeButtonsCentredAboveTheTopEdge)
{
    ASSERT_TRUE(mMenu.load());
    ASSERT_EQ(mMenu.mPanel.mSprites.size(), 3u);
    // A button is 480 / 1920 = 25 % wide, so centring leaves (100 - 25) / 2 = 37.5 on each side.
    EXPECT_FLOAT_EQ(mMenu.mPanel.mX, 37.5f);
    EXPECT_FLOAT_EQ(mMenu.mPanel.mY, 0.0f);
    for (int i = 0; i < 3; ++i) {
        const auto& sprite = mMenu.mPanel.mSprites[i];
        EXPECT_NE(sprite.mTexture, 0) << i;
        // The three buttons share one image and differ by the row they start at: 0, 120 and 240.
        EXPECT_FLOAT_EQ(sprite.mTextureY, 120.0f * i) << i;
        EXPECT_FLOAT_EQ(sprite.mTextureWidth, 480.0f) << i;
        EXPECT_FLOAT_EQ(sprite.mTextureHeight, 120.0f) << i;
        EXPECT_FLOAT_EQ(sprite.mX, 37.5f) << i;
        EXPECT_FLOAT_EQ(sprite.mY, -10.0f) << i << ": folded, lower edge on the top of the screen";
    }
    for (auto* sprite : mMenu.mLoadSprites)
        EXPECT_EQ(sprite, nullptr) << "the loading sprites are gone";
    EXPECT_EQ(log().find("FAILED"), std::string::npos);
}

TEST_F(PauseMenuTest, LoadFailsWithItsMessage)
{
    struct Case {
        const char* name;
        std::function<void(PauseMenuTest&)> prepare;
        const char* message;
        // How many sprites the panel still holds after load() has returned false.
        size_t buttonsKept;
    };
    // Fourteen entries contain two whole buttons, yet none is kept, whereas a missing second image
    // leaves the first button in the panel. A section without entries gives the same message as no
    // section at all.
    const Case cases[] = {
        {"no file", [](PauseMenuTest& t) { t.remove(menuScript); },
         "<PauseMenu: load()> Loading config file FAILED\n", 0},
        {"no section", [](PauseMenuTest& t) { t.write(menuScript, ""); },
         "<PauseMenu: load()> Unable to get main section\n", 0},
        {"fourteen entries", [](PauseMenuTest& t) { t.write(menuScript, buttons(14)); },
         "<PauseMenu: load()> Loading sprite FAILED\n", 0},
        {"only an empty section", [](PauseMenuTest& t) { t.write(menuScript, "[Pause menu]\n"); },
         "<PauseMenu: load()> Unable to get main section\n", 0},
        {"second image missing",
         [](PauseMenuTest& t) { t.write(menuScript, buttons(15, "Data\\Textures\\Pause\\Gone.png")); },
         "<PauseMenu: load()> Loading sprite FAILED\n", 1},
        {"image cut short", [](PauseMenuTest& t) { t.truncatedImage("Data/Textures/Pause/Buttons.png"); },
         "<PauseMenu: load()> Loading sprite FAILED\n", 0},
    };
    for (const Case& c : cases) {
        // Restores both files before each case, since the previous one may have removed or damaged
        // them; prepare() then spoils one thing.
        image("Data/Textures/Pause/Buttons.png");
        write(menuScript, buttons());
        c.prepare(*this);
        FakePlayState owner;
        TestPauseMenu menu(&owner);
        // The log keeps growing and several cases expect the same message, so the search starts
        // where this case's output begins.
        size_t logged = log().size();
        EXPECT_FALSE(menu.load()) << c.name;
        EXPECT_NE(log().find(c.message, logged), std::string::npos) << c.name << ": " << log().substr(logged);
        // Buttons appended before the failure stay with the panel until the menu goes.
        EXPECT_EQ(menu.mPanel.mSprites.size(), c.buttonsKept) << c.name;
        for (auto* sprite : menu.mLoadSprites)
            EXPECT_EQ(sprite, nullptr) << c.name;
    }
}

TEST_F(PauseMenuTest, ClosedItLeavesEveryEventToThePlayScreen)
{
    ASSERT_TRUE(mMenu.load());
    // Includes the Escape release and the left release, the two events that can fold an open menu.
    const zelc::Event events[] = {keyUp(0x1B), keyDown(0x1B), buttonUp(MouseButton::Left), mouseMove(50, 5),
                                  screens_test::focusLost()};
    for (const zelc::Event& event : events)
        EXPECT_FALSE(mMenu.handleEvent(event)) << static_cast<int>(event.mType);
    mMenu.update(0.1f);
    EXPECT_EQ(mMenu.mHovered, -1) << "its own pointer did not move";
}

TEST_F(PauseMenuTest, OpenItTakesEveryEvent)
{
    openFully();
    // Pressing Escape is swallowed without closing the menu; it is the release that closes it. The
    // pointer has not been moved, so the final left release hits no button.
    const zelc::Event events[] = {keyDown(0x1B),
                                  keyUp(0x41),
                                  screens_test::charEvent('a'),
                                  buttonDown(MouseButton::Left),
                                  buttonUp(MouseButton::Right),
                                  buttonUp(MouseButton::Middle),
                                  screens_test::wheel(2),
                                  screens_test::focusLost(),
                                  screens_test::focusGained(),
                                  buttonUp(MouseButton::Left)}; // over no button
    for (const zelc::Event& event : events)
        EXPECT_TRUE(mMenu.handleEvent(event)) << static_cast<int>(event.mType);
    EXPECT_FALSE(folding()) << "none of these closes it";
    EXPECT_EQ(mOwner.mSaves, 0);
    EXPECT_FALSE(mOwner.mQuitting);
}

TEST_F(PauseMenuTest, EscapeFoldsItAndThePlayResumesOnlyWhenTheFoldEnds)
{
    openFully();
    EXPECT_TRUE(mMenu.mVisible);
    EXPECT_TRUE(mMenu.handleEvent(keyUp(0x1B)));
    EXPECT_TRUE(folding());
    mMenu.update(0.1f);
    // Taken one frame into the fold, so a second Escape that restarted or advanced it would show
    // in these two values.
    int current = mMenu.mPanel.mCurrent;
    float lastY = mMenu.mPanel.mSprites[2].mY;
    // Escape again while folding does nothing more; the menu still takes the input.
    EXPECT_TRUE(mMenu.handleEvent(keyUp(0x1B)));
    EXPECT_EQ(mMenu.mPanel.mCurrent, current);
    EXPECT_FLOAT_EQ(mMenu.mPanel.mSprites[2].mY, lastY);
    EXPECT_TRUE(mMenu.mVisible);
    EXPECT_EQ(mFarm.mResumed, 0);
    EXPECT_TRUE(mTown.mPaused);

    ASSERT_GT(framesUntil([&] { return mMenu.mPanel.mHidden == 1 && mMenu.mPanel.mIdle; }), 0);
    EXPECT_TRUE(mMenu.mVisible) << "closed by the update after the fold";
    EXPECT_EQ(mFarm.mResumed, 0);
    // This one update does all the closing work: it hides the menu, resumes the farm, unpauses the
    // town, updates the crop products and moves the owner's pointer.
    mMenu.update(0.1f);
    EXPECT_FALSE(mMenu.mVisible);
    EXPECT_EQ(mFarm.mResumed, 1);
    EXPECT_FALSE(mTown.mPaused);
    EXPECT_EQ(mTown.mCropProductUpdates, 1);
    // In percent, (-10, -10) lies outside the screen, so the owner's pointer no longer rests on
    // anything there.
    EXPECT_FLOAT_EQ(mOwner.mMousePosition.x, -10.0f);
    EXPECT_FLOAT_EQ(mOwner.mMousePosition.y, -10.0f);

    // Once closed, nothing more happens to the play state, and the input is the play screen's.
    mMenu.update(0.1f);
    // Still 1 after another update: the closing work runs once per fold, not on every frame while
    // closed.
    EXPECT_EQ(mFarm.mResumed, 1);
    EXPECT_EQ(mTown.mCropProductUpdates, 1);
    EXPECT_FALSE(mMenu.handleEvent(keyUp(0x1B)));
}

TEST_F(PauseMenuTest, TheButtonUnderThePointerIsTheFirstThatHoldsIt)
{
    openFully();
    // Unfolded: tops 0, 9.7 and 19.4, each 10 high and 25 wide from 37.5.
    float bottom = mMenu.mPanel.mSprites[2].mY + 10.0f;
    struct Case {
        float x;
        float y;
        int hovered;
    };
    // Edges count as inside, and the lowest index wins an overlap. At y = 10.0 both the first
    // button (0 to 10) and the second (9.7 to 19.7) match, giving 0; at 19.8 only the third is
    // left.
    const Case cases[] = {
        {37.5f, 0.0f, 0},  // top-left corner
        {62.5f, 5.0f, 0},  // right edge
        {50.0f, 9.8f, 0},  // where the first two overlap, the upper wins
        {62.5f, 10.0f, 0}, // bottom-right corner of the first
        {50.0f, 10.1f, 1},
        {50.0f, 19.5f, 1}, // overlap of the second and the third
        {50.0f, 19.8f, 2},
        {50.0f, bottom, 2}, // bottom edge of the last
        {50.0f, bottom + 0.01f, -1},
        {37.49f, 5.0f, -1},
        {62.51f, 5.0f, -1},
        {50.0f, -0.01f, -1},
    };
    for (const Case& c : cases) {
        pointAt(c.x, c.y);
        EXPECT_EQ(mMenu.mHovered, c.hovered) << c.x << ", " << c.y;
    }
    // Sizes are taken fresh: a button made wider is hit where it now reaches.
    mMenu.mPanel.mSprites[1].mScaleX = 2.0f;
    // x = 80 lies past the former right edge of 62.5, and y = 15 falls within the second button
    // alone, so the hit depends on the new width.
    pointAt(80.0f, 15.0f);
    EXPECT_EQ(mMenu.mHovered, 1);
}

TEST_F(PauseMenuTest, ALeftReleaseActsOnTheButtonUnderThePointer)
{
    struct Case {
        const char* name;
        float x;
        float y;
        zelc::Event click;
        int saves;
        bool quitting;
        bool closes;
    };
    const Case cases[] = {
        {"continue", 50.0f, 5.0f, buttonUp(MouseButton::Left), 0, false, true},
        {"save", 50.0f, 15.0f, buttonUp(MouseButton::Left), 1, false, true},
        {"quit", 50.0f, 25.0f, buttonUp(MouseButton::Left), 0, true, true},
        {"no button", 80.0f, 80.0f, buttonUp(MouseButton::Left), 0, false, false},
        {"save, right button", 50.0f, 15.0f, buttonUp(MouseButton::Right), 0, false, false},
        {"save, pressed only", 50.0f, 15.0f, buttonDown(MouseButton::Left), 0, false, false},
    };
    for (const Case& c : cases) {
        // A new owner and menu for each case keep saves, the quit flag and a started fold from
        // carrying over.
        FakePlayState owner;
        owner.mFarm = &mFarm;
        owner.mTown = &mTown;
        TestPauseMenu menu(&owner);
        ASSERT_TRUE(menu.load());
        menu.open();
        // Gives the panel up to 3 seconds to unfold. Running out is not reported here; it would
        // show in the click results below.
        for (int i = 0; i < 30 && !(menu.mPanel.mHidden == 0 && menu.mPanel.mIdle); ++i)
            menu.update(0.1f);
        menu.handleEvent(mouseMove(c.x, c.y));
        menu.update(0.1f);
        EXPECT_TRUE(menu.handleEvent(c.click)) << c.name;
        EXPECT_EQ(owner.mSaves, c.saves) << c.name;
        EXPECT_EQ(owner.mQuitting, c.quitting) << c.name;
        // Checked without another update: the click itself starts the fold, while mVisible stays
        // true until the fold has ended.
        EXPECT_EQ(menu.mPanel.mHiding, c.closes) << c.name;
        EXPECT_TRUE(menu.mVisible) << c.name;
        // A fade that was never started counts as finished, so this is false only after quit.
        EXPECT_EQ(owner.mFadeEffect.IsFadeFinished(), !c.quitting) << c.name;
        if (c.quitting)
            tv::test_hooks::advance(mScreen.engine(), 300.0f); // let the fade end for the next case
    }
}

TEST_F(PauseMenuTest, QuitFoldsTheMenuWhileThePlayScreensFadeRuns)
{
    openFully();
    pointAt(50.0f, 25.0f);
    ASSERT_EQ(mMenu.mHovered, 2);
    EXPECT_TRUE(mMenu.handleEvent(buttonUp(MouseButton::Left)));
    EXPECT_TRUE(mOwner.mQuitting);
    // The engine's clock drives the fade, and 299 ms leaves it one short of its 300.
    tv::test_hooks::advance(mScreen.engine(), 299.0f);
    EXPECT_FALSE(mOwner.mFadeEffect.IsFadeFinished());
    mMenu.update(0.1f);
    EXPECT_TRUE(folding());
    tv::test_hooks::advance(mScreen.engine(), 1.0f);
    EXPECT_TRUE(mOwner.mFadeEffect.IsFadeFinished()) << "300 ms";
    // A second click on quit while folding asks the play state again; the fold goes on.
    EXPECT_TRUE(mMenu.handleEvent(buttonUp(MouseButton::Left)));
    EXPECT_TRUE(folding());
    ASSERT_GT(framesUntil([&] { return !mMenu.mVisible; }), 0);
    // Closing resumes the farm after quit just as it does after continue.
    EXPECT_EQ(mFarm.mResumed, 1);
}

TEST_F(PauseMenuTest, TheTintAndTheColumnAreDrawnUnlessFoldedAway)
{
    ASSERT_TRUE(mMenu.load());
    // Runs render() and collects the 2D draws it makes, so each call gives the list for the menu's
    // present state.
    auto draw = [&] { return testing_support::drawnIn(mScreen.engine(), [&] { mMenu.render(); }); };
    EXPECT_TRUE(draw().empty()) << "closed";

    openAsThePlayStateDoes();
    mMenu.update(0.1f);
    auto drawn = draw();
    // One box for the tint and one texture for each of the three buttons.
    ASSERT_EQ(drawn.size(), 4u) << "unfolding";
    const tv::core::Draw2D& tint = drawn[0];
    EXPECT_EQ(tint.kind, tv::core::Draw2D::Kind::FilledBox);
    EXPECT_FLOAT_EQ(tint.corners[0].x, 0.0f);
    EXPECT_FLOAT_EQ(tint.corners[0].y, 0.0f);
    EXPECT_FLOAT_EQ(tint.corners[3].x, 1920.0f);
    EXPECT_FLOAT_EQ(tint.corners[3].y, 1200.0f);
    EXPECT_EQ(tint.colors[0], 0x99F6DD0Du);
    EXPECT_EQ(tint.colors[1], 0x99F6DD0Du);
    EXPECT_EQ(tint.colors[2], 0x00000000u);
    EXPECT_EQ(tint.colors[3], 0x00FFFFFFu);
    // The column over the tint, the last button first so each lies over the one below.
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(drawn[i].kind, tv::core::Draw2D::Kind::Texture) << i;
    // The third button starts at row 240 of the texture and the first at row 0, so these two
    // values prove the drawing order.
    EXPECT_FLOAT_EQ(drawn[1].uv[0].y, 240.0f / 512.0f);
    EXPECT_FLOAT_EQ(drawn[3].uv[0].y, 0.0f);

    ASSERT_GT(framesUntil([&] { return mMenu.mPanel.mHidden == 0 && mMenu.mPanel.mIdle; }), 0);
    // Folds through close() directly, without an event; the tint and the buttons must stay until
    // the fold is over.
    mMenu.close();
    mMenu.update(0.1f);
    EXPECT_EQ(draw().size(), 4u) << "folding";
    ASSERT_GT(framesUntil([&] { return !mMenu.mVisible; }), 0);
    EXPECT_TRUE(draw().empty()) << "folded";
}

} // namespace
