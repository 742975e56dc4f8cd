// The sound player over simulated frames: track changes with their cross-fade, the frozen
// machine at volume 0, the focus pause, and effects heard on the device.
#include "game/services/sound_player.h"

#include "tests/services/sound_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

using game::SoundPlayer;
using screens_test::SoundPlayerTest;
using screens_test::SoundScript;

namespace {

// Feeds the player frame times by hand and checks its timers, fade flags and volumes, so seconds
// of play pass without waiting for them. The tests write a sound script first and load the player
// from it, since the track list, play time and effect groups come from there. Time is then counted
// in steps of 100 ms, while what is audible is measured as the peak of the device's next mix.
// Where the player draws at random, a test seeds the generator, draws once itself to learn the
// outcome, and seeds it again so that the player repeats the draw.
class SoundPlayerUpdateTest : public SoundPlayerTest {
protected:
    // Two tracks (or another number) of `playTime` seconds' play time, the first one playing.
    void loadTracks(SoundPlayer& player, int tracks = 2, int playTime = 2)
    {
        SoundScript script;
        for (int i = 0; i < tracks; ++i)
            script.tracks.push_back(sound("Track" + std::to_string(i), 2.0));
        script.shortest = playTime;
        // The bounds differ by one so that the drawn play time comes out as the shorter one; the
        // step counts in the tests depend on that exact value.
        script.longest = playTime + 1;
        script.randomInterval = 1;
        script.groups = {{"Random", {{"r", sound("R")}}}};
        writeScript(script);
        ASSERT_TRUE(player.load());
        ASSERT_EQ(player.mTrackTime, playTime);
        ASSERT_EQ(player.mCurrentTrack, 0);
    }
};

// Walks one full change: the outgoing track fades to silence, the incoming one starts at volume 0
// and rises, and the two do not sound together.
TEST_F(SoundPlayerUpdateTest, ATrackChangeFadesOutThenFadesTheNextTrackIn)
{
    SoundPlayer player;
    loadTracks(player);
    auto& first = player.mMusic[0];
    auto& second = player.mMusic[1];

    // Two seconds of play, then the fade starts at the next frame.
    EXPECT_EQ(stepUntil(player, [&] { return player.mFadingOut; }), 21);
    // 20 steps bring the timer to 2000 ms, and the 21st sees the play time used up, resets the
    // timer and starts the fade.
    EXPECT_EQ(player.mTrackTimer, 0);
    EXPECT_EQ(player.mNextTrack, 1); // never the track that is playing
    EXPECT_FLOAT_EQ(player.mFadeVolume, 0.8f);

    // 0.2 volume units per second: halfway after two seconds.
    for (int i = 0; i < 20; ++i)
        player.update(0.1f, 100);
    // 20 steps of 0.1 s at 0.2 per second take 0.4 off 0.8. The tolerance covers the rounding that
    // adds up over the steps.
    EXPECT_NEAR(first->getVolume(), 0.4f, 1e-4f);
    EXPECT_TRUE(first->isPlaying());
    EXPECT_FALSE(second->isPlaying());

    int outSteps = stepUntil(player, [&] { return player.mFadingIn; });
    // The remaining 0.4 goes at 0.02 a step, so about 20 steps; rounding may move the end by one.
    EXPECT_NEAR(outSteps, 20, 1);
    EXPECT_FALSE(first->isPlaying());
    EXPECT_TRUE(second->isPlaying());
    EXPECT_FLOAT_EQ(second->getVolume(), 0.0f);
    EXPECT_EQ(player.mCurrentTrack, 0); // switches once the fade-in ends

    int inSteps = stepUntil(player, [&] { return !player.mFadingIn; });
    // The rise covers the whole 0.8 at 0.02 a step, hence 40 steps, twice what was left of the
    // fade-out above.
    EXPECT_NEAR(inSteps, 40, 1);
    EXPECT_EQ(player.mCurrentTrack, 1);
    EXPECT_FLOAT_EQ(second->getVolume(), 0.8f);
    EXPECT_FLOAT_EQ(player.mFadeVolume, 0.8f);
    EXPECT_FALSE(player.mFadingOut);

    // The next change waits the same play time again.
    EXPECT_EQ(stepUntil(player, [&] { return player.mFadingOut; }), 21);
}

TEST_F(SoundPlayerUpdateTest, TheNextTrackIsDrawnAtRandomAmongTheOthers)
{
    SoundPlayer player;
    SoundScript script;
    for (int i = 0; i < 4; ++i)
        script.tracks.push_back(sound("Track" + std::to_string(i), 2.0));
    script.shortest = 1;
    script.longest = 2;
    writeScript(script);
    ASSERT_TRUE(player.load());
    // The timer is set to the full play time of 1 s, so a single update starts each change. Every
    // round runs its cross-fade to the end, so the next seed starts from the track just reached.
    for (unsigned seed = 1; seed <= 8; ++seed) {
        std::srand(seed);
        int drawn = std::rand() % 4;
        // A draw that hits the playing track moves on to the following one and wraps at the end:
        // with track 3 playing, a drawn 3 gives (3 + 1) % 4 = 0.
        int expected = drawn == player.mCurrentTrack ? (drawn + 1) % 4 : drawn;
        // Seeding again rewinds the generator, so the player's draw in the update below gives the
        // same number as `drawn`. This holds as long as the track is the first thing that update
        // draws.
        std::srand(seed);
        player.mTrackTimer = 1000;
        player.update(0.1f, 100);
        ASSERT_TRUE(player.mFadingOut);
        EXPECT_EQ(player.mNextTrack, expected) << seed;
        EXPECT_NE(player.mNextTrack, player.mCurrentTrack);
        stepUntil(player, [&] { return !player.mFadingOut && !player.mFadingIn; });
        EXPECT_EQ(player.mCurrentTrack, expected);
    }
}

TEST_F(SoundPlayerUpdateTest, WithOneTrackTheSameTrackFadesOutAndBackIn)
{
    SoundPlayer player;
    loadTracks(player, 1);
    auto& only = player.mMusic[0];
    ASSERT_GT(stepUntil(player, [&] { return player.mFadingOut; }), 0);
    // With one track the step past the playing one wraps back to it: (0 + 1) % 1 = 0. The change
    // still runs, so the track has to be started again after its fade-out.
    EXPECT_EQ(player.mNextTrack, 0);
    ASSERT_GT(stepUntil(player, [&] { return player.mFadingIn; }), 0);
    EXPECT_TRUE(only->isPlaying());
    EXPECT_FLOAT_EQ(only->getVolume(), 0.0f);
    ASSERT_GT(stepUntil(player, [&] { return !player.mFadingIn; }), 0);
    EXPECT_TRUE(only->isPlaying());
    EXPECT_FLOAT_EQ(only->getVolume(), 0.8f);
}

TEST_F(SoundPlayerUpdateTest, MusicVolumeZeroFreezesTheMachineAndTheRandomEffects)
{
    SoundPlayer player;
    loadTracks(player);
    player.mRandomEffectsOn = true;
    for (int i = 0; i < 5; ++i)
        player.update(0.1f, 100);
    ASSERT_EQ(player.mTrackTimer, 500);
    ASSERT_EQ(player.mRandomTimer, 500);

    // 0.05 is low enough to count as off. The 100 steps that follow are 10 s, five times the play
    // time, so a timer that still ran would have started a fade.
    player.setMusicVolume(0.05f);
    for (int i = 0; i < 100; ++i)
        player.update(0.1f, 100);
    EXPECT_EQ(player.mTrackTimer, 500);
    EXPECT_EQ(player.mRandomTimer, 500);
    EXPECT_FALSE(player.mFadingOut);

    // Raised again, both go on where they stood.
    player.setMusicVolume(0.5f);
    player.update(0.1f, 100);
    EXPECT_EQ(player.mTrackTimer, 600);
    EXPECT_EQ(player.mRandomTimer, 600);
    // From 600 ms, 14 steps reach 2000 and the 15th starts the fade; a timer reset by the freeze
    // would need more.
    EXPECT_EQ(stepUntil(player, [&] { return player.mFadingOut; }), 15);
}

TEST_F(SoundPlayerUpdateTest, AVolumeChangeDuringAFadeContinuesFromTheNewVolume)
{
    SoundPlayer player;
    loadTracks(player);
    ASSERT_GT(stepUntil(player, [&] { return player.mFadingOut; }), 0);
    for (int i = 0; i < 10; ++i)
        player.update(0.1f, 100);
    // Ten steps have brought the fade from 0.8 down to 0.6. The new volume replaces that level:
    // 0.3 at 0.02 a step is 15 steps down and 15 up again, where going on from 0.6 would take 30
    // to reach silence.
    player.setMusicVolume(0.3f);
    EXPECT_FLOAT_EQ(player.mFadeVolume, 0.3f);
    EXPECT_NEAR(stepUntil(player, [&] { return player.mFadingIn; }), 15, 1);
    EXPECT_NEAR(stepUntil(player, [&] { return !player.mFadingIn; }), 15, 1);
    EXPECT_FLOAT_EQ(player.mMusic[1]->getVolume(), 0.3f);
}

TEST_F(SoundPlayerUpdateTest, LosingTheFocusKeepsThePositionUntilItIsRegained)
{
    SoundPlayer player;
    loadTracks(player);
    auto& track = player.mMusic[0];

    player.resumeMusic(); // no loss before: nothing
    EXPECT_TRUE(track->isPlaying());

    // A place away from the start tells a resumed track from a restarted one. The device goes on
    // playing until the pause, so the saved position is checked as a range.
    track->setPosition(10000);
    player.pauseMusic();
    EXPECT_TRUE(player.mPausedByFocus);
    EXPECT_FALSE(track->isPlaying());
    ASSERT_EQ(player.mPausedTracks.size(), 1u);
    int saved = player.mPausedTracks[0].mPosition;
    EXPECT_GE(saved, 10000);
    EXPECT_LT(saved, 10000 + 22050); // less than a second has played

    // A second loss keeps the first position.
    track->setPosition(0);
    // The track was rewound to 0 just before, so a pause that recorded it again would show as a
    // position of 0 or as a second entry.
    player.pauseMusic();
    ASSERT_EQ(player.mPausedTracks.size(), 1u);
    EXPECT_EQ(player.mPausedTracks[0].mPosition, saved);

    player.resumeMusic();
    EXPECT_TRUE(track->isPlaying());
    EXPECT_GE(track->getPosition(), saved);
    EXPECT_FALSE(player.mPausedByFocus);
    EXPECT_TRUE(player.mPausedTracks.empty());

    // Stopped by the test and not by a focus loss, the track must stay silent: a resume brings
    // back just what a pause has recorded.
    track->stop();
    player.resumeMusic(); // not paused by focus: nothing
    EXPECT_FALSE(track->isPlaying());
}

// A focus lost in the middle of a cross-fade stops what plays and brings back exactly that;
// once the fade is over one track plays, and the next loss silences it.
TEST_F(SoundPlayerUpdateTest, AFocusLostDuringAFadeInBringsBackExactlyWhatPlayed)
{
    SoundPlayer player;
    loadTracks(player);
    // Counts over all tracks, because during a fade-in `mCurrentTrack` still names the outgoing
    // one and says nothing about the track being heard.
    auto playing = [&] {
        int count = 0;
        for (auto& track : player.mMusic)
            count += track->isPlaying() ? 1 : 0;
        return count;
    };
    ASSERT_GT(stepUntil(player, [&] { return player.mFadingIn; }), 0);
    // Half a second raises the incoming track by 0.1 only, so the focus is lost well inside the
    // fade.
    player.update(0.5f, 500);
    ASSERT_TRUE(player.mMusic[1]->isPlaying());
    int position = player.mMusic[1]->getPosition();

    player.pauseMusic();
    EXPECT_EQ(playing(), 0) << "the incoming track plays on without the focus";
    player.resumeMusic();
    // One, not two: the outgoing track had already stopped when the fade-in began, and resuming
    // must not start it again.
    EXPECT_EQ(playing(), 1);
    EXPECT_TRUE(player.mMusic[1]->isPlaying());
    EXPECT_GE(player.mMusic[1]->getPosition(), position);
    EXPECT_LT(player.mMusic[1]->getPosition(), position + 22050);

    stepUntil(player, [&] { return !player.mFadingIn; });
    EXPECT_EQ(player.mCurrentTrack, 1);
    EXPECT_EQ(playing(), 1) << "two tracks loop together after the fade";
    player.pauseMusic();
    EXPECT_EQ(playing(), 0);
    player.resumeMusic();
    EXPECT_EQ(playing(), 1);
}

TEST_F(SoundPlayerUpdateTest, RandomEffectsPlayOnTheirIntervalOnlyWhenAllowed)
{
    SoundPlayer player;
    // A play time of 100 s keeps track changes out of the 41 frames, 4.1 s, that this test runs.
    loadTracks(player, 1, 100);
    player.mMusic[0]->stop(); // listen to the effects alone

    for (int i = 0; i < 30; ++i)
        player.update(0.1f, 100);
    EXPECT_EQ(player.mRandomTimer, 0); // not allowed: the timer stands
    EXPECT_EQ(peakOfNextMix(player), 0.0f);

    player.mRandomEffectsOn = true;
    for (int i = 0; i < 10; ++i)
        player.update(0.1f, 100);
    // The interval is 1 s, and reaching it is not enough: the effect starts on the frame after the
    // timer stands at 1000, the same rule as for the track timer.
    EXPECT_EQ(player.mRandomTimer, 1000);
    EXPECT_EQ(peakOfNextMix(player), 0.0f);

    player.update(0.1f, 100);
    EXPECT_EQ(player.mRandomTimer, 0);
    EXPECT_GT(peakOfNextMix(player), 0.1f);
}

TEST_F(SoundPlayerUpdateTest, TheRandomEffectIsDrawnFromItsGroup)
{
    SoundScript script;
    script.tracks = {sound("Track", 2.0)};
    script.shortest = 100;
    script.longest = 200;
    script.randomInterval = 1;
    // The empty group in front puts "Random" at index 1, so the player has to find it by name, and
    // a group without effects still keeps its place in the list.
    script.groups = {{"Menu", {}},
                     {"Random", {{"quiet", sound("Quiet", 0.5, 0.05)}, {"loud", sound("Loud", 0.5, 0.6)}}}};
    writeScript(script);
    // Effects at full volume leave the two amplitudes, 0.05 and 0.6, on either side of the limits
    // 0.1 and 0.4 that tell them apart.
    writeConfig("[Video mode]\nGamma=1.0\n\n[Audio]\nMusic=0.8\nEffect=1");
    SoundPlayer player;
    ASSERT_TRUE(player.load());
    player.mMusic[0]->stop();
    player.mRandomEffectsOn = true;

    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        std::srand(seed);
        // An odd draw picks index 1, the loud effect, and an even one index 0, the quiet one.
        bool loud = std::rand() % 2 == 1;
        std::srand(seed);
        player.mRandomTimer = 1000;
        player.update(0.1f, 100);
        float peak = peakOfNextMix(player);
        if (loud) {
            EXPECT_GT(peak, 0.4f) << seed;
        } else {
            EXPECT_LT(peak, 0.1f) << seed;
        }
        EXPECT_GT(peak, 0.0f) << seed;
        // The effects last half a second but the mix covers a fifth, so one left playing would be
        // heard in the next seed's measurement.
        for (const auto& effect : player.mEffectGroups[1].mEffects)
            effect.mEffect->stop();
    }
}

TEST_F(SoundPlayerUpdateTest, AnEmptyRandomGroupPlaysNothing)
{
    SoundScript script;
    script.tracks = {sound("Track", 2.0)};
    // The named file does not exist, so the group ends up with nothing to draw from. Loading still
    // succeeds, and the timer starts over as if an effect had played.
    script.groups = {{"Random", {{"gone", "Data\\Sounds\\Missing.wav"}}}};
    writeScript(script);
    SoundPlayer player;
    ASSERT_TRUE(player.load());
    player.mMusic[0]->stop();
    player.mRandomEffectsOn = true;
    player.mRandomTimer = 1000;
    player.update(0.1f, 100);
    EXPECT_EQ(player.mRandomTimer, 0);
    EXPECT_EQ(peakOfNextMix(player), 0.0f);
}

TEST_F(SoundPlayerUpdateTest, EffectsPlayByGroupAndIndexInsideTheLists)
{
    SoundScript script;
    script.tracks = {sound("Track", 2.0)};
    script.groups = {{"A", {{"a", sound("A")}}}, {"B", {{"b0", sound("B0")}, {"b1", sound("B1")}}}};
    writeScript(script);
    SoundPlayer player;
    ASSERT_TRUE(player.load());
    player.mMusic[0]->stop();

    // Pairs of group and index: negative values, then one past the end of A, of the group list and
    // of B, then far outside. Each must be ignored without a sound.
    const int outside[][2] = {{-1, 0}, {0, -1}, {0, 1}, {2, 0}, {1, 2}, {100, 100}};
    for (const auto& pair : outside)
        player.playEffect(pair[0], pair[1]);
    EXPECT_EQ(peakOfNextMix(player), 0.0f);

    // Index 1 is valid here but was refused for group 0 above, so the limit is that of the chosen
    // group.
    player.playEffect(1, 1);
    EXPECT_GT(peakOfNextMix(player), 0.1f);
}

} // namespace
