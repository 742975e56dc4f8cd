// Focus changes on the intro and the story: losing the window's focus stops the current music
// track once and keeps its place, regaining it plays on from there (also within one pass of the
// main loop); other cases change nothing.
#include "framework/state_manager.h"
#include "game/screens/intro/intro_state.h"
#include "game/screens/intro/story_state.h"

#include "tests/screens/screen_fixture.h"
#include "tests/services/sound_fixture.h"

#include <gtest/gtest.h>

#include <memory>

using game::SoundPlayer;
using screens_test::focusGained;
using screens_test::focusLost;

namespace {

class ScreenFocusTest : public screens_test::SoundPlayerTest {
protected:
    void SetUp() override
    {
        SoundPlayerTest::SetUp();
        screens_test::SoundScript script;
        script.tracks = {sound("Music", 2.0)};
        writeScript(script);
        // A fatal failure in SetUp() makes GoogleTest skip the test body, so no test indexes
        // mMusic after a failed load.
        ASSERT_TRUE(mPlayer.load());
    }

    // Both screens that take only focus changes from the sound's point of view.
    std::vector<std::unique_ptr<zelc::TEventsListener>> screens()
    {
        std::vector<std::unique_ptr<zelc::TEventsListener>> all;
        auto intro = std::make_unique<game::IntroState>();
        intro->setSoundPlayer(&mPlayer);
        all.push_back(std::move(intro));
        auto story = std::make_unique<game::StoryState>();
        story->setSoundPlayer(&mPlayer);
        all.push_back(std::move(story));
        return all;
    }

    // The screens are given a plain pointer to this player; they are locals of the test body and
    // so are gone before the fixture destroys it.
    SoundPlayer mPlayer;
};

TEST_F(ScreenFocusTest, LosingTheFocusTwicePausesOnceAndRegainingPlaysOnFromThere)
{
    for (auto& screen : screens()) {
        auto& track = mPlayer.mMusic[0];
        track->play();
        track->setPosition(20000);
        EXPECT_TRUE(screen->handleEvent(focusLost()));
        EXPECT_FALSE(track->isPlaying());
        EXPECT_TRUE(mPlayer.mPausedByFocus);
        ASSERT_EQ(mPlayer.mPausedTracks.size(), 1u);
        int saved = mPlayer.mPausedTracks[0].mPosition;
        EXPECT_GE(saved, 20000);

        track->setPosition(0);
        EXPECT_TRUE(screen->handleEvent(focusLost()));
        ASSERT_EQ(mPlayer.mPausedTracks.size(), 1u);
        EXPECT_EQ(mPlayer.mPausedTracks[0].mPosition, saved) << "the second loss keeps the first place";

        EXPECT_TRUE(screen->handleEvent(focusGained()));
        EXPECT_TRUE(track->isPlaying());
        EXPECT_GE(track->getPosition(), saved);
        EXPECT_FALSE(mPlayer.mPausedByFocus);
    }
}

TEST_F(ScreenFocusTest, GainingTheFocusWithoutALossDoesNothing)
{
    for (auto& screen : screens()) {
        auto& track = mPlayer.mMusic[0];
        // Stopped without a focus loss, so a gain that resumed the track regardless of
        // mPausedByFocus would show up below.
        track->stop();
        EXPECT_TRUE(screen->handleEvent(focusGained()));
        EXPECT_FALSE(track->isPlaying());
        EXPECT_FALSE(mPlayer.mPausedByFocus);
    }
}

// A focus lost and regained between two passes of the main loop: the music plays on.
TEST_F(ScreenFocusTest, AFocusRoundTripWithinOnePassLeavesTheMusicPlaying)
{
    // Hands the events on without entering the screen, which would load it.
    struct Forward : zelc::TEventsListener {
        zelc::TEventsListener* mScreen = nullptr;
        bool handleEvent(const zelc::Event& event) override { return mScreen->handleEvent(event); }
        bool update(float, int) override { return true; }
        bool render() override { return true; }
    };
    for (auto& screen : screens()) {
        Forward forward;
        forward.mScreen = screen.get();
        zelc::TStateManager manager;
        manager.addState(&forward, "Screen");
        manager.changeState("Screen");
        auto& track = mPlayer.mMusic[0];
        track->play();
        manager.queueMessage(WM_KILLFOCUS, 0, 0);
        manager.queueMessage(WM_SETFOCUS, 0, 0);
        EXPECT_TRUE(manager.dispatchEvents());
        EXPECT_TRUE(track->isPlaying()) << "the music is off while the window has the focus";
        EXPECT_FALSE(mPlayer.mPausedByFocus);
    }
}

TEST_F(ScreenFocusTest, WithoutASoundPlayerFocusChangesAreHarmless)
{
    game::IntroState intro;
    game::StoryState story;
    // The casts give the braced list one element type; two different pointer types would not
    // deduce.
    for (zelc::TEventsListener* screen :
         {static_cast<zelc::TEventsListener*>(&intro), static_cast<zelc::TEventsListener*>(&story)}) {
        EXPECT_TRUE(screen->handleEvent(focusLost()));
        EXPECT_TRUE(screen->handleEvent(focusGained()));
    }
    // Nothing in this test starts the track: it is expected to play since SetUp(), and screens
    // without a player must leave it so.
    EXPECT_TRUE(mPlayer.mMusic[0]->isPlaying());
}

} // namespace
