// The story on a 1280 x 720 headless screen: loading its three pages, the first visit (two pages,
// turned by a click or ten seconds), every later visit (the ending), and the way to the menu.
#include "game/screens/intro/story_state.h"

#include "tests/framework/recording_backend.h"
#include "tests/framework/recording_state.h"
#include "tests/screens/screen_fixture.h"

#include <gtest/gtest.h>

using game::StoryState;
using screens_test::buttonDown;
using screens_test::buttonUp;
using screens_test::ScreenTest;
using testing_support::RecordingState;
using zelc::MouseButton;
using zelc::tv3du::TSprite;

namespace {

const char* const unableToLoad = "<StoryState: resume()> Unable to load script\n";

// Builds one script section in the form resume() reads. The image path uses backslashes, while the
// fixture writes the file under forward slashes, so loading has to resolve one to the other. The
// 1024 x 700 size is what the scale and position figures of the entering test are worked from.
std::string page(int number, const std::string& image = "Data\\Images\\Story.png")
{
    return "[Page " + std::to_string(number) + "]\nTexture filename=" + image +
           "\nTexture x=0\nTexture y=0\nTexture width=1024\nTexture height=700\n\n";
}

class StoryStateTest : public ScreenTest {
protected:
    // The members exist before this body runs, so their addresses can be registered here. Nothing
    // is loaded or entered yet; each test picks its own start.
    StoryStateTest() : ScreenTest(1280, 720)
    {
        image("Data/Images/Story.png");
        write("Data/Scripts/Story.dat", page(1) + page(2) + page(3));
        mStory.addState(&mMenu, "Menu state");
        mStory.addState(&mStory, "Story state");
    }

    // Start-up's load step, then the change from the intro.
    void startAfterIntro()
    {
        ASSERT_TRUE(mStory.resume());
        mStory.changeState("Story state");
    }
    // Both arguments give the same 100 ms, once in seconds and once in milliseconds. A fade of 800
    // a second therefore moves alpha by 80 a frame, and ten seconds are 100 frames.
    void frames(int count)
    {
        for (int i = 0; i < count; ++i)
            mStory.update(0.1f, 100);
    }
    // Frames until the menu is current; the number of frames, or -1 after `limit`.
    int framesUntilMenu(int limit = 200)
    {
        // Counts the update that makes the change as well, so a result of 1 means the very next
        // frame. The default limit of 200 frames is 20 seconds, enough for a full page and its
        // fade-out.
        for (int i = 1; i <= limit; ++i) {
            frames(1);
            if (current() == &mMenu)
                return i;
        }
        return -1;
    }
    void click(MouseButton button = MouseButton::Left) { EXPECT_TRUE(mStory.handleEvent(buttonUp(button))); }
    // The reference points into mPages, which leaving the story empties, so take it afresh after
    // each visit.
    TSprite& pageSprite(int index) { return *mStory.mPages.getSprite(index); }
    zelc::TEventsListener* current() const { return zelc::gWindow.mStateManager.mCurrentState; }

    StoryState mStory;
    RecordingState mMenu{"menu"};
};

TEST_F(StoryStateTest, StartsEmptyOnTheFirstPage)
{
    EXPECT_FALSE(mStory.mLoaded);
    EXPECT_TRUE(mStory.mPages.mSprites.empty());
    EXPECT_EQ(mStory.mPage, 0);
    EXPECT_FALSE(mStory.mLeaving);
    EXPECT_EQ(mStory.mElapsed, 0);
    EXPECT_EQ(mStory.mSoundPlayer, nullptr);
}

TEST_F(StoryStateTest, ResumeLoadsThePagesOnlyOnce)
{
    ASSERT_TRUE(mStory.resume());
    EXPECT_TRUE(mStory.mLoaded);
    ASSERT_EQ(mStory.mPages.mSprites.size(), 3u);
    // With the script gone a second read would fail, as the next test shows, so a true result
    // proves that the loaded pages were kept.
    remove("Data/Scripts/Story.dat");
    EXPECT_TRUE(mStory.resume()) << "already loaded: the file is not read again";
    EXPECT_EQ(mStory.mPages.mSprites.size(), 3u);
}

TEST_F(StoryStateTest, ResumeFailsOnAMissingShortOrBrokenScript)
{
    struct Case {
        const char* name;
        std::string script; // empty: no file
    };
    // "\n" stands for the empty script because an empty string means no file. The last case has
    // all three sections and fails only through its image, and no case may keep the pages that did
    // load.
    const Case cases[] = {
        {"missing script", ""},
        {"empty script", "\n"},
        {"two pages", page(1) + page(2)},
        {"a page's image missing", page(1) + page(2, "Data\\Images\\Gone.png") + page(3)},
    };
    for (const Case& c : cases) {
        remove("Data/Scripts/Story.dat");
        if (!c.script.empty())
            write("Data/Scripts/Story.dat", c.script);
        // A fresh story is needed for each case, since a loaded one returns true without reading.
        StoryState story;
        // Every case logs the same message, so the search starts where the log stood before this
        // one.
        size_t logged = log().size();
        EXPECT_FALSE(story.resume()) << c.name;
        EXPECT_NE(log().find(unableToLoad, logged), std::string::npos) << c.name;
        EXPECT_FALSE(story.mLoaded) << c.name;
        EXPECT_TRUE(story.mPages.mSprites.empty()) << c.name;
    }
}

TEST_F(StoryStateTest, EnteringFadesThePageInFromTransparentAndCentresThePages)
{
    startAfterIntro();
    EXPECT_FALSE(zelc::gScreen2D->mScaling);
    EXPECT_EQ(mStory.mElapsed, 0);
    for (int i = 0; i < 3; ++i) {
        TSprite& sprite = pageSprite(i);
        EXPECT_FLOAT_EQ(sprite.mAlpha, 0.0f) << i;
        // Only page 0 is set fading in; the other two wait at alpha 0 with no direction until they
        // are shown.
        EXPECT_EQ(sprite.mFadeDirection, i == 0 ? 1 : 0) << i;
        if (i > 0) {
            EXPECT_EQ(sprite.mColor, 0x00FFFFFFu) << i;
        }
        // Scaled by page 0's size to 96 % x 99.9 % of the screen, centred.
        EXPECT_NEAR(sprite.mScaleX, 1.2f, 1e-5f) << i;
        // The scale is 1 + (screen - size) / screen: 1 + 256 / 1280 = 1.2 across and 1 + 20 / 720
        // = 1.0278 down. The page then covers 1228.8 of 1280 and 719.4 of 720 pixels.
        EXPECT_NEAR(sprite.mScaleY, 1.0f + 20.0f / 720.0f, 1e-5f) << i;
        // Positions are percentages of the screen: (100 - 96) / 2 = 2 across and (100 - 99.923) /
        // 2 = 0.0386 down.
        EXPECT_NEAR(sprite.mX, 2.0f, 1e-3f) << i;
        EXPECT_NEAR(sprite.mY, 0.03858f, 1e-3f) << i;
    }
    // Leaving frees the pages and clears mLoaded, so the next entry reads the script again, and it
    // turns the 2D screen's scaling back on.
    mStory.changeState("Menu state");
    EXPECT_TRUE(mStory.mPages.mSprites.empty());
    EXPECT_FALSE(mStory.mLoaded);
    EXPECT_TRUE(zelc::gScreen2D->mScaling);
}

TEST_F(StoryStateTest, AClickOnTheFirstPageShowsTheSecondAtOnce)
{
    startAfterIntro();
    // Three frames bring alpha to 240, short of 255, so the click falls inside the fade-in.
    frames(3);
    EXPECT_NEAR(pageSprite(0).mAlpha, 240.0f, 0.01f);
    click();
    EXPECT_EQ(mStory.mPage, 1);
    EXPECT_EQ(mStory.mElapsed, 0);
    EXPECT_FALSE(mStory.mLeaving);
    EXPECT_EQ(pageSprite(1).mFadeDirection, 1);
    EXPECT_FLOAT_EQ(pageSprite(1).mAlpha, 0.0f);
    EXPECT_NE(pageSprite(0).mFadeDirection, -1) << "the first page does not fade out";

    // Only the shown page is drawn.
    frames(1);
    auto drawn = testing_support::drawnIn(mScreen.engine(), [&] { EXPECT_TRUE(mStory.render()); });
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].colors[0] >> 24, 80u);
    EXPECT_NEAR(drawn[0].corners[1].x - drawn[0].corners[0].x, 1024.0f * 1.2f, 0.1f) << "no screen scale";
    EXPECT_EQ(current(), &mStory);
}

TEST_F(StoryStateTest, TenSecondsTurnEachPageThenTheMenuFollowsTheFadeOut)
{
    startAfterIntro();
    frames(99);
    EXPECT_EQ(mStory.mPage, 0) << "9900 ms";
    frames(1);
    EXPECT_EQ(mStory.mPage, 1) << "10000 ms";
    EXPECT_EQ(mStory.mElapsed, 0);
    frames(99);
    EXPECT_FALSE(mStory.mLeaving) << "page 1 after 9900 ms";
    frames(1);
    EXPECT_TRUE(mStory.mLeaving) << "page 1 after exactly 10000 ms";
    // The frame that reaches the limit only reverses the fade; alpha starts to fall with the next
    // one, which makes four frames to the menu.
    EXPECT_EQ(pageSprite(1).mFadeDirection, -1);
    // 255 alpha at 800 a second: 175, 95, 15, 0.
    EXPECT_EQ(framesUntilMenu(), 4);
    EXPECT_FALSE(mStory.mLeaving);
    EXPECT_EQ(mStory.mPage, 2) << "the next visit shows the ending";
    EXPECT_EQ(mMenu.journal().back(), "menu.enter(?)");
}

TEST_F(StoryStateTest, AClickDuringTheFadeOutChangesNothing)
{
    startAfterIntro();
    click();
    // Five frames would add 400, so alpha stands at its cap of 255 when the second click starts
    // the fade-out.
    frames(5);
    click();
    EXPECT_TRUE(mStory.mLeaving);
    frames(1);
    float alpha = pageSprite(1).mAlpha;
    EXPECT_NEAR(alpha, 175.0f, 0.01f);
    click(MouseButton::Right);
    EXPECT_TRUE(mStory.mLeaving);
    EXPECT_EQ(mStory.mPage, 1);
    EXPECT_FLOAT_EQ(pageSprite(1).mAlpha, alpha);
    EXPECT_EQ(pageSprite(1).mFadeDirection, -1);
    EXPECT_EQ(framesUntilMenu(), 3);
    EXPECT_EQ(mStory.mPage, 2);
}

TEST_F(StoryStateTest, LeavingDuringAFadeInFadesOutFromWhereTheFadeStood)
{
    startAfterIntro();
    click();
    frames(1);
    EXPECT_NEAR(pageSprite(1).mAlpha, 80.0f, 0.01f);
    click();
    EXPECT_NEAR(pageSprite(1).mAlpha, 80.0f, 0.01f);
    // 80 - 80 = 0 after a single frame, where a full page would take four.
    EXPECT_EQ(framesUntilMenu(), 1);
}

TEST_F(StoryStateTest, OnlyLeftAndRightButtonReleasesTurnThePage)
{
    struct Case {
        const char* name;
        zelc::Event event;
        bool turns;
    };
    const Case cases[] = {
        {"left release", buttonUp(MouseButton::Left), true},
        {"right release", buttonUp(MouseButton::Right), true},
        {"middle release", buttonUp(MouseButton::Middle), false},
        {"left press", buttonDown(MouseButton::Left), false},
        {"key down", screens_test::keyDown(0x20), false},
        {"key up", screens_test::keyUp(0x1B), false},
        {"character", screens_test::charEvent(' '), false},
        {"wheel", screens_test::wheel(1), false},
        {"mouse move", screens_test::mouseMove(50, 50), false},
    };
    for (const Case& c : cases) {
        StoryState story;
        ASSERT_TRUE(story.resume());
        // Entered directly, without the state manager, so the local story never becomes the
        // current state and needs the matching onLeave() below before it goes.
        story.onEnter(nullptr);
        EXPECT_TRUE(story.handleEvent(c.event)) << c.name;
        EXPECT_EQ(story.mPage, c.turns ? 1 : 0) << c.name;
        story.onLeave(nullptr);
    }
}

TEST_F(StoryStateTest, EveryLaterVisitShowsTheEndingOnly)
{
    startAfterIntro();
    click();
    click();
    ASSERT_GT(framesUntilMenu(), 0);
    // Two more visits, not one, show that the page stays at 2 instead of counting on.
    for (int visit = 2; visit <= 3; ++visit) {
        mMenu.changeState("Story state");
        ASSERT_TRUE(mStory.mLoaded) << "visit " << visit;
        EXPECT_EQ(mStory.mPage, 2) << "visit " << visit;
        EXPECT_EQ(pageSprite(2).mFadeDirection, 1) << "visit " << visit;
        EXPECT_FLOAT_EQ(pageSprite(0).mAlpha, 0.0f) << "visit " << visit;
        click();
        EXPECT_TRUE(mStory.mLeaving) << "visit " << visit;
        ASSERT_GT(framesUntilMenu(), 0) << "visit " << visit;
        EXPECT_EQ(mStory.mPage, 2) << "visit " << visit;
    }
    // The ending also leaves by itself after ten seconds.
    mMenu.changeState("Story state");
    frames(100);
    EXPECT_TRUE(mStory.mLeaving);
    EXPECT_GT(framesUntilMenu(), 0);
}

TEST_F(StoryStateTest, APageScriptGoneOnALaterVisitGoesStraightToTheMenu)
{
    startAfterIntro();
    click();
    click();
    ASSERT_GT(framesUntilMenu(), 0);
    remove("Data/Scripts/Story.dat");
    size_t logged = log().size();
    mMenu.changeState("Story state");
    EXPECT_NE(log().find(unableToLoad, logged), std::string::npos);
    EXPECT_FALSE(mStory.mLoaded);
    // With no pages loaded, events and drawing must still return true and touch no sprite.
    EXPECT_TRUE(mStory.handleEvent(buttonUp(MouseButton::Left)));
    auto drawn = testing_support::drawnIn(mScreen.engine(), [&] { EXPECT_TRUE(mStory.render()); });
    EXPECT_TRUE(drawn.empty());
    // A failed entry does not change the state at once; the first update does.
    EXPECT_EQ(framesUntilMenu(), 1);
    EXPECT_TRUE(zelc::gScreen2D->mScaling);
}

} // namespace
