// Loading the sound player from "Sound.dat" and "Config.dat", its volumes, and writing them back.
#include "game/services/sound_player.h"

#include "tests/framework/log_capture.h"
#include "tests/services/sound_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>

using game::SoundPlayer;
using screens_test::EffectLine;
using screens_test::GroupLine;
using screens_test::SoundPlayerTest;
using screens_test::SoundScript;
using testing::HasSubstr;
using testing::Not;
using testing_support::LogCapture;

namespace {

// Start tracks count from 1 in the script and from 0 in mCurrentTrack, so the 2 given here ends as
// index 1, and of the two streams only that one plays after load().
TEST_F(SoundPlayerTest, LoadingReadsTracksTimesGroupsAndVolumes)
{
    writeConfig("[Video mode]\nGamma=1.0\n\n[Audio]\nMusic=0.5\nEffect=0.3");
    SoundScript script;
    script.tracks = {sound("One"), sound("Two")};
    script.shortest = 30;
    script.longest = 40;
    script.startTrack = 2;
    script.randomInterval = 7;
    script.groups = {{"Menu", {{"Click", sound("Click")}, {"Key", sound("Key")}}},
                     {"Random", {{"Bird", sound("Bird")}}}};
    writeScript(script);

    SoundPlayer player;
    ASSERT_TRUE(player.load());
    ASSERT_EQ(player.mMusic.size(), 2u);
    EXPECT_EQ(player.mTrackTimeMin, 30);
    EXPECT_EQ(player.mTrackTimeMax, 40);
    // The play time is drawn from the shortest up to but not including the longest, so 30 to 39
    // here.
    EXPECT_GE(player.mTrackTime, 30);
    EXPECT_LT(player.mTrackTime, 40);
    EXPECT_EQ(player.mCurrentTrack, 1);
    EXPECT_EQ(player.mRandomInterval, 7);
    // "Random" is the second group, hence index 1. Having such a group does not switch the random
    // effects on.
    EXPECT_EQ(player.mRandomGroup, 1);
    EXPECT_FALSE(player.mRandomEffectsOn);

    ASSERT_EQ(player.mEffectGroups.size(), 2u);
    EXPECT_EQ(player.mEffectGroups[0].mName, "Menu");
    ASSERT_EQ(player.mEffectGroups[0].mEffects.size(), 2u);
    EXPECT_EQ(player.mEffectGroups[0].mEffects[1].mName, "Key");
    // The path stays as the script spells it, backslashes included; this spelling decides whether
    // two entries share an effect.
    EXPECT_EQ(player.mEffectGroups[0].mEffects[1].mFile, "Data\\Sounds\\Key.wav");

    EXPECT_FLOAT_EQ(player.mMusicVolume, 0.5f);
    EXPECT_FLOAT_EQ(player.mEffectsVolume, 0.3f);
    // The silent stream holds the volume and the repeat flag too, not only the one that plays.
    for (const auto& stream : player.mMusic) {
        EXPECT_FLOAT_EQ(stream->getVolume(), 0.5f);
        EXPECT_TRUE(stream->getRepeat());
    }
    EXPECT_FLOAT_EQ(player.mEffectGroups[1].mEffects[0].mEffect->getVolume(), 0.3f);
    EXPECT_FALSE(player.mMusic[0]->isPlaying());
    EXPECT_TRUE(player.mMusic[1]->isPlaying());
}

// Start tracks 1 to 3 name a track of this list. 0, 4 and -2 name none, and load() then draws one
// as rand() % 3.
TEST_F(SoundPlayerTest, TheStartTrackOutsideTheListIsRandom)
{
    struct Case {
        int startTrack;
        int seed;
        int expected; // -1: the random draw
    };
    const Case cases[] = {{1, 1, 0}, {3, 1, 2}, {0, 5, -1}, {4, 6, -1}, {-2, 7, -1}, {0, 8, -1}};
    for (const Case& c : cases) {
        SoundScript script;
        script.tracks = {sound("One"), sound("Two"), sound("Three")};
        script.startTrack = c.startTrack;
        writeScript(script);

        // The seed is set twice: first to work out the draw the player should make, then so that
        // load() meets the same sequence. Another rand() call in load() ahead of the track draw
        // would break the match.
        std::srand(static_cast<unsigned>(c.seed));
        std::rand(); // the play time is drawn first
        int expected = c.expected >= 0 ? c.expected : std::rand() % 3;
        std::srand(static_cast<unsigned>(c.seed));

        SoundPlayer player;
        ASSERT_TRUE(player.load()) << c.startTrack;
        EXPECT_EQ(player.mCurrentTrack, expected) << c.startTrack;
        // The chosen track is the one stream that load() starts.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(player.mMusic[static_cast<size_t>(i)]->isPlaying(), i == expected) << c.startTrack;
    }
}

// With both bounds at 5 the half-open range is empty. A remainder by longest minus shortest would
// divide by zero here, so the shortest time has to be taken without it.
TEST_F(SoundPlayerTest, EqualPlayTimeBoundsGiveTheShortestTime)
{
    SoundScript script;
    script.tracks = {sound("One")};
    script.shortest = 5;
    script.longest = 5;
    writeScript(script);
    SoundPlayer player;
    ASSERT_TRUE(player.load());
    EXPECT_EQ(player.mTrackTime, 5);
}

// Entries share an effect across groups as well as inside one: "a" in group A and "c" in group B
// name the same file.
TEST_F(SoundPlayerTest, EffectsNamingTheSameFileShareOneEffect)
{
    std::string shared = sound("Shared");
    SoundScript script;
    script.tracks = {sound("One")};
    script.groups = {{"A", {{"a", shared}, {"b", sound("Other")}}}, {"B", {{"c", shared}}}};
    writeScript(script);
    SoundPlayer player;
    ASSERT_TRUE(player.load());
    // References, not copies: a copied pointer would raise the use count checked below.
    const auto& first = player.mEffectGroups[0].mEffects[0].mEffect;
    const auto& second = player.mEffectGroups[1].mEffects[0].mEffect;
    EXPECT_EQ(first.get(), second.get());
    // Two owners, the two entries; after load() nothing else holds on to the effect.
    EXPECT_EQ(first.use_count(), 2);
    EXPECT_NE(first.get(), player.mEffectGroups[0].mEffects[1].mEffect.get());

    // The volume shows through the second entry because both point at one object.
    player.setEffectsVolume(0.4f);
    EXPECT_FLOAT_EQ(second->getVolume(), 0.4f);
}

// The two paths differ only in case. Both open the same file, yet they give two effects, since
// sharing goes by the string and not by the file it leads to.
TEST_F(SoundPlayerTest, FileStringsAreComparedExactly)
{
    // Only the file is wanted; the script below spells its path by hand.
    sound("Shared");
    SoundScript script;
    script.tracks = {sound("One")};
    script.groups = {{"A", {{"a", "Data\\Sounds\\Shared.wav"}, {"b", "data\\sounds\\shared.wav"}}}};
    writeScript(script);
    SoundPlayer player;
    ASSERT_TRUE(player.load());
    EXPECT_NE(player.mEffectGroups[0].mEffects[0].mEffect.get(),
              player.mEffectGroups[0].mEffects[1].mEffect.get());
}

// A missing effect does not fail the load, while a missing track does (see LoadFailures). Indexes
// given to playEffect count the effects that remain, so a dropped entry shifts those behind it.
TEST_F(SoundPlayerTest, AnEffectThatCannotBeOpenedIsDroppedAndLaterOnesMoveUp)
{
    SoundScript script;
    script.tracks = {sound("One")};
    script.groups = {{"A", {{"a", sound("A")}, {"gone", "Data\\Sounds\\Missing.wav"}, {"c", sound("C")}}},
                     {"Random", {{"gone", "Data\\Sounds\\Missing.wav"}}}};
    writeScript(script);
    LogCapture log;
    SoundPlayer player;
    ASSERT_TRUE(player.load());
    EXPECT_THAT(log.text(),
                HasSubstr("<SoundPlayer: load()> Loading \"Data\\Sounds\\Missing.wav\" file FAILED"));
    ASSERT_EQ(player.mEffectGroups[0].mEffects.size(), 2u);
    // "c" stood third in the script and moves from index 2 to 1.
    EXPECT_EQ(player.mEffectGroups[0].mEffects[1].mName, "c");
    // The random group stays, empty.
    EXPECT_EQ(player.mRandomGroup, 1);
    EXPECT_TRUE(player.mEffectGroups[1].mEffects.empty());
}

// The name must match in full and in case: "random" and "Randoms" do not count. Of the matches at
// 0 and 2 the later one wins.
TEST_F(SoundPlayerTest, TheLastGroupNamedRandomIsTheRandomGroup)
{
    SoundScript script;
    script.tracks = {sound("One")};
    script.groups = {{"Random", {}}, {"random", {}}, {"Random", {}}, {"Randoms", {}}};
    writeScript(script);
    SoundPlayer player;
    ASSERT_TRUE(player.load());
    EXPECT_EQ(player.mRandomGroup, 2);
}

// Each case makes load() return false, and the log shows at which step it gave up. A script
// without a section fails with no message from the player itself.
TEST_F(SoundPlayerTest, LoadFailures)
{
    struct Case {
        const char* what;
        std::string script;  // empty: no file
        const char* message; // null: no message of the player
    };
    std::string one = sound("One");
    // The keys N and T differ from those in the other tests; entries are read by their order, so
    // the names do not matter. The refused path has a message of its own, which tells it apart
    // from a file that fails to open.
    const Case cases[] = {
        {"no script", "", "<SoundPlayer: load()> Loading \"Data\\Scripts\\Sound.dat\" script FAILED"},
        {"no section", "no sections here", nullptr},
        {"a track that cannot be opened",
         "[S]\nN=2\nT=" + one + "\nT=Data\\Sounds\\Missing.wav\nmin=1\nmax=2\n",
         "<SoundPlayer: load()> Loading \"Data\\Sounds\\Missing.wav\" sound file FAILED"},
        {"a text file as a track", "[S]\nN=1\nT=Data\\Scripts\\Sound.dat\nmin=1\nmax=2\n",
         "<SoundPlayer: load()> Loading \"Data\\Scripts\\Sound.dat\" sound file FAILED"},
        {"a track outside the data tree", "[S]\nN=1\nT=/etc/passwd\nmin=1\nmax=2\n",
         "<SoundPlayer: load()> \"/etc/passwd\" lies outside the data tree, refused"},
    };
    for (const Case& c : cases) {
        // Takes away the script of the case before, so that an empty script really means no file.
        std::filesystem::remove(mRoot.path() / "Data/Scripts/Sound.dat");
        if (!c.script.empty())
            mRoot.write("Data/Scripts/Sound.dat", c.script);
        // A new capture for each case keeps an earlier message from satisfying a later check.
        LogCapture log;
        SoundPlayer player;
        EXPECT_FALSE(player.load()) << c.what;
        // HasSubstr and Not return different types, so one branch is spelled out as a Matcher to
        // give the conditional a common type.
        testing::Matcher<std::string> expected =
            c.message ? testing::Matcher<std::string>(HasSubstr(c.message)) : Not(HasSubstr("<SoundPlayer"));
        EXPECT_THAT(log.text(), expected) << c.what;
    }
}

// Every proper prefix of a valid entry list must be refused, wherever the cut falls: among the
// tracks, the times or the groups.
TEST_F(SoundPlayerTest, AScriptThatEndsEarlyFailsWithoutReadingPastItsEnd)
{
    SoundScript script;
    script.tracks = {sound("One"), sound("Two")};
    script.groups = {{"A", {{"a", sound("A")}, {"b", sound("B")}}}, {"Random", {{"r", sound("R")}}}};
    std::vector<std::string> entries = screens_test::scriptEntries(script);
    // Starts with the first entry alone and stops one short of the full list.
    for (size_t length = 1; length < entries.size(); ++length) {
        writeScriptEntries(
            std::vector<std::string>(entries.begin(), entries.begin() + static_cast<long>(length)));
        LogCapture log;
        SoundPlayer player;
        EXPECT_FALSE(player.load()) << length << " entries";
        EXPECT_THAT(log.text(),
                    HasSubstr("<SoundPlayer: load()> Loading \"Data\\Scripts\\Sound.dat\" script FAILED"))
            << length << " entries";
    }
    // The uncut list loads, which shows that the failures above came from the missing tail.
    writeScriptEntries(entries);
    SoundPlayer player;
    EXPECT_TRUE(player.load());
}

// "none" reads as 0 tracks, so the next entry is already taken as the shortest time. The load
// succeeds with empty lists, and the start track must not be drawn by a remainder of zero tracks.
// The 50 frames make five seconds, past the longest play time of 2.
TEST_F(SoundPlayerTest, CountsThatAreNoNumbersOrNegativeReadAsNothing)
{
    writeScriptEntries({"Tracks=none", "min=1", "max=2", "start=1", "interval=1", "Groups=-3"});
    SoundPlayer player;
    ASSERT_TRUE(player.load());
    EXPECT_TRUE(player.mMusic.empty());
    EXPECT_TRUE(player.mEffectGroups.empty());
    // Without music the machine has nothing to change; focus changes are harmless.
    for (int i = 0; i < 50; ++i)
        player.update(0.1f, 100);
    player.pauseMusic();
    player.resumeMusic();
    player.playEffect(0, 0);
}

// A missing or incomplete config does not fail the load; it is logged and both volumes stay at
// 0.8.
TEST_F(SoundPlayerTest, WithoutAReadableConfigTheVolumesStay)
{
    struct Case {
        const char* what;
        const char* config; // null: no file
        const char* message;
    };
    const Case cases[] = {
        {"no file", nullptr, "<SoundPlayer: load()> Loading config file \""},
        {"one section", "[Video mode]\nGamma=1.0", "holds no volumes"},
        {"one volume", "[Video mode]\nGamma=1.0\n\n[Audio]\nMusic=0.2", "holds no volumes"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(configFile());
        if (c.config)
            writeConfig(c.config);
        SoundScript script;
        script.tracks = {sound("One")};
        script.groups = {{"A", {{"a", sound("A")}}}};
        writeScript(script);
        LogCapture log;
        SoundPlayer player;
        ASSERT_TRUE(player.load()) << c.what;
        EXPECT_THAT(log.text(), HasSubstr(c.message)) << c.what;
        // The volumes are taken together or not at all: the last case offers 0.2 for the music,
        // and 0.8 still stands.
        EXPECT_FLOAT_EQ(player.mMusicVolume, 0.8f) << c.what;
        EXPECT_FLOAT_EQ(player.mEffectsVolume, 0.8f) << c.what;
        EXPECT_FLOAT_EQ(player.mMusic[0]->getVolume(), 0.8f) << c.what;
        // The effects keep the library's own volume.
        EXPECT_FLOAT_EQ(player.mEffectGroups[0].mEffects[0].mEffect->getVolume(), 1.0f) << c.what;
    }
}

// Both setters turn anything below 0.1 into 0, negative values included. There is no upper limit
// in the player: 1.5 is kept there, while the streams and effects stop at 1.
TEST_F(SoundPlayerTest, VolumesBelowATenthAreSilence)
{
    struct Case {
        float given;
        float kept;
    };
    const Case cases[] = {{0.05f, 0.0f}, {0.0999f, 0.0f}, {0.1f, 0.1f}, {-1.0f, 0.0f},
                          {0.8f, 0.8f},  {1.0f, 1.0f},    {1.5f, 1.5f}};
    SoundScript script;
    script.tracks = {sound("One"), sound("Two")};
    script.groups = {{"A", {{"a", sound("A")}}}};
    writeScript(script);
    SoundPlayer player;
    ASSERT_TRUE(player.load());
    // One player goes through the cases in turn, so the step from 0.0999 to 0.1 also shows that
    // silenced streams become audible again.
    for (const Case& c : cases) {
        player.setMusicVolume(c.given);
        player.setEffectsVolume(c.given);
        EXPECT_FLOAT_EQ(player.mMusicVolume, c.kept) << c.given;
        EXPECT_FLOAT_EQ(player.mFadeVolume, c.kept) << c.given;
        EXPECT_FLOAT_EQ(player.mEffectsVolume, c.kept) << c.given;
        // The streams and effects themselves hold 0 to 1.
        float heard = std::min(c.kept, 1.0f);
        for (const auto& stream : player.mMusic)
            EXPECT_FLOAT_EQ(stream->getVolume(), heard) << c.given;
        EXPECT_FLOAT_EQ(player.mEffectGroups[0].mEffects[0].mEffect->getVolume(), heard) << c.given;
    }
}

// The first two entries of the second section take the music and the effects volume, in this
// order. The other section, the key names and the entry behind them must come out unchanged.
TEST_F(SoundPlayerTest, SavingWritesBothVolumesIntoTheSecondSection)
{
    struct Case {
        float music;
        float effects;
        const char* musicText;
        const char* effectsText;
    };
    // The text is short decimal, without trailing zeros. 0.05 is saved as 0 because the setter has
    // already silenced it, and the last case reaches its values by float steps whose rounding must
    // not show in the file.
    const Case cases[] = {{0.8f, 0.3f, "0.8", "0.3"},
                          {1.0f, 0.0f, "1", "0"},
                          {0.5f, 0.05f, "0.5", "0"},
                          {0.8f - 0.1f, 0.8f + 0.1f + 0.1f, "0.7", "1"}};
    SoundScript script;
    script.tracks = {sound("One")};
    writeScript(script);
    for (const Case& c : cases) {
        // Keys are left as they stand; the section is found by position, whatever its name.
        writeConfig("[Video mode]\nResolution width=1024\n\n[Sound]\nM=0.1\nE=0.1\nOther=x");
        SoundPlayer player;
        ASSERT_TRUE(player.load());
        player.setMusicVolume(c.music);
        player.setEffectsVolume(c.effects);
        player.saveConfig();
        EXPECT_EQ(configText(), std::string("[Video mode]\nResolution width=1024\n\n[Sound]\nM=") +
                                    c.musicText + "\nE=" + c.effectsText + "\nOther=x");
    }
}

// Setting a volume changes the player alone; the file waits for saveConfig().
TEST_F(SoundPlayerTest, VolumesAreWrittenOnlyWhenSaved)
{
    SoundScript script;
    script.tracks = {sound("One")};
    writeScript(script);
    SoundPlayer player;
    ASSERT_TRUE(player.load());
    // Read after load(), so the comparison covers the setter only.
    std::string before = configText();
    player.setMusicVolume(0.3f);
    EXPECT_EQ(configText(), before);
}

// Three ways a save can fail: no file, no second section, and a file that cannot be written. Each
// leaves the disk as it was.
TEST_F(SoundPlayerTest, SavingWithoutAUsableConfigWritesNothing)
{
    SoundScript script;
    script.tracks = {sound("One")};
    writeScript(script);
    SoundPlayer player;
    ASSERT_TRUE(player.load());
    player.setMusicVolume(0.3f);

    // The config was there for load() and goes now; saveConfig() reads it afresh, and so logs the
    // same message as loading. It does not create a new file.
    std::filesystem::remove(configFile());
    {
        LogCapture log;
        player.saveConfig();
        EXPECT_THAT(log.text(), HasSubstr("<SoundPlayer: load()> Loading config file \""));
        EXPECT_FALSE(std::filesystem::exists(configFile()));
    }
    writeConfig("[Video mode]\nGamma=1.0");
    {
        player.saveConfig();
        EXPECT_EQ(configText(), "[Video mode]\nGamma=1.0");
    }
    writeConfig("[Video mode]\nGamma=1.0\n\n[Audio]\nMusic=0.8\nEffect=0.8");
    ::chmod(configFile().c_str(), 0444);
    {
        // The file can still be read and has both volumes, so it is the write that fails here, and
        // the old text must survive whole.
        LogCapture log;
        player.saveConfig();
        EXPECT_THAT(log.text(), HasSubstr("FAILED"));
        EXPECT_EQ(configText(), "[Video mode]\nGamma=1.0\n\n[Audio]\nMusic=0.8\nEffect=0.8");
    }
}

} // namespace
