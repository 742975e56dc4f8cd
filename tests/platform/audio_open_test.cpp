// Opening devices, sources, sounds and effects: what gives a handle and what gives null.
#include "platform/audio/audio.h"
#include "tests/platform/audio_test_sounds.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace {

class AudioOpen : public testing::Test {
protected:
    testing_support::TempDir dir;
    // Declared after dir, so the fixture lets go of its device before the directory object is
    // destroyed.
    AdrDeviceRef device = AdrOpenDevice("manual");
};

TEST_F(AudioOpen, FilesThatAreNoSoundGiveNullHandles)
{
    std::string halfWav = dir.path() / "half.wav";
    audio_test::writeSine(halfWav, {}, 480.0, 0.5);
    // A RIFF header and a plain format chunk take 12 + 8 + 16 = 36 bytes, so a cut at 30 ends
    // inside the format description, before any sample.
    std::filesystem::resize_file(halfWav, 30);
    // A FIFO once blocked the open for ever; a device is no sound file either.
    std::string fifo = dir.path() / "Music.ogg";
    // Nothing ever writes to this FIFO, so an ordinary blocking open for reading would hang the
    // test instead of failing it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const std::string cases[] = {
        (dir.path() / "missing.ogg").string(),
        dir.write("notes.ogg", "This is a text file, not a sound.\n").string(),
        dir.write("empty.wav", "").string(),
        halfWav,
        dir.path().string(),
        fifo,
        "/dev/zero",
    };
    // The source is already null here, so the last two checks show that a failed open passes
    // through nested calls as a null handle, without a check in between.
    for (const std::string& path : cases) {
        EXPECT_EQ(AdrOpenSampleSource(path, 0), nullptr) << path;
        EXPECT_EQ(AdrOpenSound(device, AdrOpenSampleSource(path, 0), true), nullptr) << path;
        EXPECT_EQ(AdrOpenSoundEffect(device, AdrOpenSampleSource(path, 0), 0), nullptr) << path;
    }
}

TEST_F(AudioOpen, NullArgumentsAndUnknownKindsGiveNull)
{
    std::string tone = audio_test::writeSine(dir.path() / "tone.wav", {}, 480.0, 0.5);
    // Each call has one bad argument and valid ones otherwise, so a null result can only come from
    // that argument.
    EXPECT_EQ(AdrOpenSound(nullptr, AdrOpenSampleSource(tone, 0), true), nullptr);
    EXPECT_EQ(AdrOpenSound(device, nullptr, true), nullptr);
    EXPECT_EQ(AdrOpenSoundEffect(nullptr, AdrOpenSampleSource(tone, 0), 0), nullptr);
    EXPECT_EQ(AdrOpenSoundEffect(device, nullptr, 0), nullptr);
    EXPECT_EQ(AdrOpenSoundEffect(device, AdrOpenSampleSource(tone, 0), 1), nullptr);
    EXPECT_EQ(AdrOpenDevice("no such device"), nullptr);
}

// The game names its files the Windows way, in any letter case.
TEST_F(AudioOpen, WindowsStylePathsFindTheFile)
{
    audio_test::writeSine(dir.path() / "Data" / "Sounds" / "Theme.ogg",
                          {audio_test::Container::Ogg, 44100, 2, 4410}, 441.0, 0.5);
    // Only the tail has backslashes and changed case; the directory prefix keeps its forward
    // slashes, so the lookup has to cope with both separators in one path.
    std::string windowsPath = dir.path().string() + "\\data\\SOUNDS\\theme.OGG";
    EXPECT_NE(AdrOpenSound(device, AdrOpenSampleSource(windowsPath, 0), true), nullptr);
    EXPECT_NE(AdrOpenSoundEffect(device, AdrOpenSampleSource(windowsPath, 0), 0), nullptr);
}

// Opened once, a source can still make a second sound: the file is opened again for it.
TEST_F(AudioOpen, OneSourceMakesMoreThanOneSound)
{
    AdrSourceRef source =
        AdrOpenSampleSource(audio_test::writeSine(dir.path() / "tone.wav", {}, 480.0, 0.25).string(), 0);
    ASSERT_NE(source, nullptr);
    AdrStreamRef stream = AdrOpenSound(device, source, true);
    AdrEffectRef effect = AdrOpenSoundEffect(device, source, 0);
    ASSERT_NE(stream, nullptr);
    ASSERT_NE(effect, nullptr);
    stream->play();
    effect->play();
    std::vector<float> mix = audio_test::mixFrames(*device, 4800);
    // Both sounds start with the first mixed frame, so two sines of amplitude 0.25 add in phase to
    // 0.5, an RMS of about 0.354. If one were missing it would be 0.177, far outside the
    // tolerance. The 3800 frames are 38 whole periods of 100.
    EXPECT_NEAR(audio_test::rms(mix, 1000, 3800, 0), audio_test::sineRms(0.5), 0.002);
}

TEST_F(AudioOpen, VolumesAreHeldBetweenZeroAndOne)
{
    AdrStreamRef stream = AdrOpenSound(
        device, AdrOpenSampleSource(audio_test::writeSine(dir.path() / "t.wav", {}, 480.0, 0.5).string(), 0),
        true);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->getVolume(), 1.0f);
    // Pairs of the volume set and the volume read back. Exact comparison works because a value is
    // either kept as it is or replaced by the limit.
    const float cases[][2] = {{0.8f, 0.8f}, {1.5f, 1.0f}, {-0.2f, 0.0f}, {0.0f, 0.0f}};
    for (const auto& c : cases) {
        stream->setVolume(c[0]);
        EXPECT_EQ(stream->getVolume(), c[1]) << c[0];
    }
}

} // namespace
