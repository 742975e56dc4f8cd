// Streamed sounds on a manual device: positions, repeat, the end of a sound, stop and play.
#include "platform/audio/audio.h"
#include "tests/platform/audio_test_sounds.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>

namespace {

using audio_test::Container;
using audio_test::SoundFormat;

class AudioStream : public testing::Test {
protected:
    AdrStreamRef open(const std::string& path)
    {
        AdrStreamRef stream = AdrOpenSound(device, AdrOpenSampleSource(path, 0), true);
        EXPECT_NE(stream, nullptr);
        return stream;
    }
    // A rising ramp at the device's rate: every frame tells where in the file it came from.
    std::string writeRamp(int frames)
    {
        return audio_test::writeSound(dir.path() / "ramp.wav", {Container::Wav, 48000, 2, frames},
                                      [frames](int i) { return 0.5f * static_cast<float>(i) / frames; });
    }
    static float rampAt(int frame, int frames) { return 0.5f * static_cast<float>(frame) / frames; }

    testing_support::TempDir dir;
    AdrDeviceRef device = AdrOpenDevice("manual");
};

struct AdvanceCase {
    const char* name;
    SoundFormat format;
    size_t mixed;
    int expected;
    int tolerance;
};

void PrintTo(const AdvanceCase& c, std::ostream* os)
{
    *os << c.name;
}

class AudioStreamAdvance : public AudioStream, public testing::WithParamInterface<AdvanceCase> {};

TEST_P(AudioStreamAdvance, PositionAdvancesByTheFramesPlayed)
{
    const AdvanceCase& param = GetParam();
    AdrStreamRef stream = open(audio_test::writeSine(dir.path() / "tone", param.format, 441.0, 0.5));
    ASSERT_NE(stream, nullptr);
    stream->setRepeat(true);
    stream->play();
    audio_test::mixFrames(*device, param.mixed);
    EXPECT_NEAR(stream->getPosition(), param.expected, param.tolerance);
    EXPECT_TRUE(stream->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(
    Files, AudioStreamAdvance,
    testing::Values(AdvanceCase{"wavAtDeviceRate", {Container::Wav, 48000, 2, 48000}, 12000, 12000, 0},
                    AdvanceCase{"oggAt44k", {Container::Ogg, 44100, 2, 44100}, 24000, 22050, 8},
                    AdvanceCase{"monoFlacAt22k", {Container::Flac, 22050, 1, 22050}, 24000, 11025, 8},
                    // 1.25 passes of a repeating file: the position wraps to its start.
                    AdvanceCase{"wrapsWithRepeat", {Container::Wav, 48000, 2, 4800}, 6000, 1200, 0}),
    [](const testing::TestParamInfo<AdvanceCase>& info) { return std::string(info.param.name); });

TEST_F(AudioStream, SetPositionThenGetReturnsItAndPlaysFromThere)
{
    constexpr int kFrames = 48000;
    AdrStreamRef stream = open(writeRamp(kFrames));
    ASSERT_NE(stream, nullptr);

    stream->setPosition(12345);
    EXPECT_EQ(stream->getPosition(), 12345);
    stream->play();
    EXPECT_EQ(stream->getPosition(), 12345);
    std::vector<float> mix = audio_test::mixFrames(*device, 1000);
    EXPECT_FLOAT_EQ(mix[0], rampAt(12345, kFrames));
    EXPECT_FLOAT_EQ(mix[999 * 2 + 1], rampAt(13344, kFrames));
    EXPECT_EQ(stream->getPosition(), 13345);

    // While playing, a new position takes over at once, also for what is heard next.
    stream->setPosition(100);
    EXPECT_EQ(stream->getPosition(), 100);
    mix = audio_test::mixFrames(*device, 10);
    EXPECT_FLOAT_EQ(mix[0], rampAt(100, kFrames));
    EXPECT_EQ(stream->getPosition(), 110);

    // Out of range positions are held to the file.
    stream->setPosition(-5);
    EXPECT_EQ(stream->getPosition(), 0);
}

// What the game does while its window is in the background: keep the position, stop, and
// later go back to the position and play on; the sound goes on from the very frame it left.
TEST_F(AudioStream, StopAndPlayAtTheSavedPositionGoesOnWhereItLeft)
{
    constexpr int kFrames = 48000;
    AdrStreamRef stream = open(writeRamp(kFrames));
    ASSERT_NE(stream, nullptr);
    stream->play();
    audio_test::mixFrames(*device, 3000);

    int saved = stream->getPosition();
    EXPECT_EQ(saved, 3000);
    stream->stop();
    EXPECT_FALSE(stream->isPlaying());
    std::vector<float> stopped = audio_test::mixFrames(*device, 2000);
    EXPECT_EQ(audio_test::peak(stopped, 0, 2000), 0.0);
    EXPECT_EQ(stream->getPosition(), saved);

    stream->setPosition(saved);
    stream->play();
    std::vector<float> resumed = audio_test::mixFrames(*device, 1000);
    for (int i = 0; i < 1000; i += 111)
        EXPECT_FLOAT_EQ(resumed[static_cast<size_t>(i) * 2], rampAt(saved + i, kFrames)) << "frame " << i;
}

TEST_F(AudioStream, WithoutRepeatItStopsAtTheEndAndPlaysAgainFromTheStart)
{
    constexpr int kFrames = 4800;
    AdrStreamRef stream = open(writeRamp(kFrames));
    ASSERT_NE(stream, nullptr);
    stream->play();
    std::vector<float> mix = audio_test::mixFrames(*device, 2 * kFrames);

    EXPECT_FLOAT_EQ(mix[(kFrames - 1) * 2], rampAt(kFrames - 1, kFrames));
    EXPECT_EQ(audio_test::peak(mix, kFrames, kFrames), 0.0);
    EXPECT_FALSE(stream->isPlaying());
    EXPECT_EQ(stream->getPosition(), 0);

    stream->play();
    EXPECT_TRUE(stream->isPlaying());
    mix = audio_test::mixFrames(*device, 100);
    EXPECT_FLOAT_EQ(mix[0], rampAt(0, kFrames));
    EXPECT_FLOAT_EQ(mix[99 * 2], rampAt(99, kFrames));
}

// The resampler holds frames back until the input ends; a sound without repeat still plays
// every one of them.
TEST_F(AudioStream, AResampledSoundPlaysToItsLastFrame)
{
    AdrStreamRef stream =
        open(audio_test::writeSound(dir.path() / "square.flac", {Container::Flac, 22050, 1, 4410},
                                    [](int i) { return (i / 50) % 2 ? 0.25f : -0.25f; }));
    ASSERT_NE(stream, nullptr);
    stream->play();
    std::vector<float> mix = audio_test::mixFrames(*device, 12000);
    size_t last = 0;
    for (size_t i = 0; i < 12000; ++i)
        if (std::fabs(mix[i * 2]) > 0.1f)
            last = i;
    EXPECT_NEAR(static_cast<double>(last), 9600.0, 8.0);
    EXPECT_FALSE(stream->isPlaying());
}

// Repeat switched on while the sound plays, before its end, still loops without a seam.
TEST_F(AudioStream, RepeatSwitchedOnWhilePlayingLoopsSeamlessly)
{
    // A second at the device's rate: its end lies well beyond what is decoded ahead.
    AdrStreamRef stream = open(audio_test::writeSine(dir.path() / "tone.wav", {}, 480.0, 0.5));
    ASSERT_NE(stream, nullptr);
    stream->play();
    std::vector<float> first = audio_test::mixFrames(*device, 1000);
    stream->setRepeat(true);
    std::vector<float> rest = audio_test::mixFrames(*device, 60000);
    first.insert(first.end(), rest.begin(), rest.end());
    EXPECT_LT(audio_test::sineResidual(first, 0, 61000, 2.0 * std::numbers::pi * 480.0 / 48000.0), 1e-5);
    EXPECT_TRUE(stream->isPlaying());
}

// A short sound opened well before repeat comes on: the decoder must not have finished it
// off while it was not yet playing.
TEST_F(AudioStream, RepeatSetLongAfterOpeningAShortSoundStillLoopsSeamlessly)
{
    AdrStreamRef stream = open(audio_test::writeSine(dir.path() / "short.wav", {Container::Wav, 48000, 2, 4800}, 480.0, 0.5));
    ASSERT_NE(stream, nullptr);
    // Give the decoding thread all the time it wants to reach the file's end.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    stream->setRepeat(true);
    stream->play();
    std::vector<float> mix = audio_test::mixFrames(*device, 20000);
    EXPECT_LT(audio_test::sineResidual(mix, 0, 20000, 2.0 * std::numbers::pi * 480.0 / 48000.0), 1e-5);
    EXPECT_TRUE(stream->isPlaying());
}

struct WrapCase {
    const char* name;
    SoundFormat format;
    double frequency;
    // How far the output may stray from a pure sine: the resampler and the lossy codec add a
    // little; skipping or repeating a single frame adds about 0.03.
    double tolerance;
};

void PrintTo(const WrapCase& c, std::ostream* os)
{
    *os << c.name;
}

class AudioStreamWrap : public AudioStream, public testing::WithParamInterface<WrapCase> {};

// Each file holds a whole number of periods, so a seamless loop is one unbroken sine.
TEST_P(AudioStreamWrap, RepeatWrapsWithoutGapOrClick)
{
    const WrapCase& param = GetParam();
    AdrStreamRef stream =
        open(audio_test::writeSine(dir.path() / "loop", param.format, param.frequency, 0.5));
    ASSERT_NE(stream, nullptr);
    stream->setRepeat(true);
    stream->play();
    // Three and a half passes of the file at the device's rate.
    size_t pass = static_cast<size_t>(param.format.frames) * 48000 / static_cast<size_t>(param.format.rate);
    size_t total = pass * 7 / 2;
    std::vector<float> mix = audio_test::mixFrames(*device, total);

    // Skip the resampler's first frames: the check covers the wraps, not the start.
    size_t from = 256;
    double omega = 2.0 * std::numbers::pi * param.frequency / 48000.0;
    EXPECT_LT(audio_test::sineResidual(mix, from, total - from, omega), param.tolerance);
    double sineStep = 0.5 * omega;
    EXPECT_LT(audio_test::largestStep(mix, from, total - from), sineStep + param.tolerance);
    for (size_t wrap = pass; wrap < total; wrap += pass)
        EXPECT_NEAR(audio_test::rms(mix, wrap - 480, 960, 0), audio_test::sineRms(0.5), 0.01)
            << "at " << wrap;
}

INSTANTIATE_TEST_SUITE_P(
    Files, AudioStreamWrap,
    testing::Values(WrapCase{"wavAtDeviceRate", {Container::Wav, 48000, 2, 4800}, 480.0, 1e-5},
                    WrapCase{"oggAt44k", {Container::Ogg, 44100, 2, 8800}, 441.0, 5e-3},
                    WrapCase{"monoFlacAt22k", {Container::Flac, 22050, 1, 4400}, 441.0, 1e-3}),
    [](const testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

TEST_F(AudioStream, AClosedStreamFallsSilentAndTheOthersPlayOn)
{
    std::string path = audio_test::writeSine(dir.path() / "tone.wav", {}, 480.0, 0.25);
    AdrStreamRef first = open(path);
    AdrStreamRef second = open(path);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    first->play();
    second->play();
    std::vector<float> both = audio_test::mixFrames(*device, 2048);
    EXPECT_NEAR(audio_test::rms(both, 1024, 1024, 0), audio_test::sineRms(0.5), 0.005);

    first.reset();
    std::vector<float> one = audio_test::mixFrames(*device, 2048);
    EXPECT_NEAR(audio_test::rms(one, 1024, 1024, 0), audio_test::sineRms(0.25), 0.005);

    // The stream keeps its device alive.
    device.reset();
    EXPECT_TRUE(second->isPlaying());
}

} // namespace
