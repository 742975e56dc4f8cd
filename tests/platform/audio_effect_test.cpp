// Sound effects on a manual device: one instance that restarts, stop, and many at once.
#include "platform/audio/audio.h"
#include "platform/audio/soft_limiter.h"
#include "tests/platform/audio_test_sounds.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using audio_test::Container;

class AudioEffect : public testing::Test {
protected:
    AdrEffectRef open(const std::string& path)
    {
        AdrEffectRef effect = AdrOpenSoundEffect(device, AdrOpenSampleSource(path, 0), 0);
        EXPECT_NE(effect, nullptr);
        return effect;
    }
    // Half a second of a rising ramp at the device's rate: each frame tells where it came from.
    std::string writeRamp()
    {
        return audio_test::writeSound(dir.path() / "ramp.wav", {Container::Wav, 48000, 2, kRampFrames},
                                      [](int i) { return rampAt(i); });
    }
    static float rampAt(int frame) { return 0.5f * static_cast<float>(frame) / kRampFrames; }
    static constexpr int kRampFrames = 24000;

    testing_support::TempDir dir;
    AdrDeviceRef device = AdrOpenDevice("manual");
};

TEST_F(AudioEffect, PlayingWhilePlayingStartsAgainFromTheBeginning)
{
    AdrEffectRef effect = open(writeRamp());
    ASSERT_NE(effect, nullptr);
    effect->play();
    std::vector<float> mix = audio_test::mixFrames(*device, 3000);
    EXPECT_FLOAT_EQ(mix[2999 * 2], rampAt(2999));

    effect->play();
    mix = audio_test::mixFrames(*device, 1000);
    EXPECT_FLOAT_EQ(mix[0], rampAt(0));
    EXPECT_FLOAT_EQ(mix[999 * 2 + 1], rampAt(999));
    // One instance: a restart does not add a second copy on top of the first.
    EXPECT_LE(audio_test::peak(mix, 0, 1000), rampAt(999) + 1e-6);
}

TEST_F(AudioEffect, StopSilencesItAndItPlaysToItsEndOnce)
{
    AdrEffectRef effect = open(writeRamp());
    ASSERT_NE(effect, nullptr);
    effect->play();
    audio_test::mixFrames(*device, 1000);
    effect->stop();
    std::vector<float> mix = audio_test::mixFrames(*device, 1000);
    EXPECT_EQ(audio_test::peak(mix, 0, 1000), 0.0);

    effect->play();
    mix = audio_test::mixFrames(*device, kRampFrames + 2000);
    EXPECT_FLOAT_EQ(mix[(kRampFrames - 1) * 2], rampAt(kRampFrames - 1));
    EXPECT_EQ(audio_test::peak(mix, kRampFrames, 2000), 0.0);
}

// Thirty-two effects at full volume, all in phase, sum to sixteen times full scale: the
// limiter holds them under full scale and the sound stays loud.
TEST_F(AudioEffect, ThirtyTwoAtFullVolumeStayWithinFullScale)
{
    std::string path =
        audio_test::writeSine(dir.path() / "tone.ogg", {Container::Ogg, 44100, 2, 22050}, 441.0, 0.5);
    std::vector<AdrEffectRef> effects;
    for (int i = 0; i < 32; ++i) {
        effects.push_back(open(path));
        ASSERT_NE(effects.back(), nullptr);
    }
    for (const AdrEffectRef& effect : effects)
        effect->play();
    std::vector<float> mix = audio_test::mixFrames(*device, 24000);

    EXPECT_LE(audio_test::peak(mix, 0, 24000), platform::audio::SoftLimiter::kCeiling + 1e-6);
    EXPECT_GT(audio_test::peak(mix, 1000, 20000), 0.9);
}

TEST_F(AudioEffect, EffectsAndStreamsMixTogether)
{
    std::string tone = audio_test::writeSine(dir.path() / "tone.wav", {}, 480.0, 0.2);
    AdrEffectRef effect = open(tone);
    AdrStreamRef stream = AdrOpenSound(device, AdrOpenSampleSource(tone, 0), true);
    ASSERT_NE(effect, nullptr);
    ASSERT_NE(stream, nullptr);
    effect->play();
    stream->play();
    std::vector<float> mix = audio_test::mixFrames(*device, 4800);
    EXPECT_NEAR(audio_test::rms(mix, 1000, 3800, 1), audio_test::sineRms(0.4), 0.002);
}

} // namespace
