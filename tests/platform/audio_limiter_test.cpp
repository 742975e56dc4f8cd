// The limiter at the end of the mix: untouched below its ceiling, never above it, and back to
// full gain soon after a loud moment.
#include "platform/audio/soft_limiter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace {

using platform::audio::SoftLimiter;

std::vector<float> sine(size_t frames, double amplitude)
{
    std::vector<float> out(frames * 2);
    for (size_t i = 0; i < frames; ++i)
        out[i * 2] = out[i * 2 + 1] =
            static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * 440.0 * i / 48000.0));
    return out;
}

double peakOf(const std::vector<float>& frames)
{
    double most = 0.0;
    for (float x : frames)
        most = std::max(most, static_cast<double>(std::fabs(x)));
    return most;
}

TEST(AudioLimiter, PassesQuietSoundUntouched)
{
    SoftLimiter limiter(48000);
    std::vector<float> in = sine(4800, 0.9);
    std::vector<float> out = in;
    limiter.process(out.data(), 4800);
    EXPECT_EQ(out, in);
}

TEST(AudioLimiter, HoldsLoudSoundUnderTheCeilingAndRecovers)
{
    SoftLimiter limiter(48000);
    for (double amplitude : {1.2, 4.0, 16.0}) {
        std::vector<float> loud = sine(4800, amplitude);
        limiter.process(loud.data(), 4800);
        EXPECT_LE(peakOf(loud), SoftLimiter::kCeiling + 1e-6) << amplitude;
        // It limits, it does not mute.
        EXPECT_GT(peakOf(loud), SoftLimiter::kCeiling * 0.9) << amplitude;
    }
    // Half a second of quiet later the gain is back.
    std::vector<float> quiet = sine(24000, 0.5);
    limiter.process(quiet.data(), 24000);
    EXPECT_GT(limiter.gain(), 0.99f);
}

TEST(AudioLimiter, ABrokenSampleBecomesSilenceAndLeavesTheGainAlone)
{
    SoftLimiter limiter(48000);
    std::vector<float> frames = {std::numeric_limits<float>::quiet_NaN(),
                                 std::numeric_limits<float>::infinity(), 0.5f, -0.5f};
    limiter.process(frames.data(), 2);
    EXPECT_EQ(frames[0], 0.0f);
    EXPECT_EQ(frames[1], 0.0f);
    EXPECT_EQ(frames[2], 0.5f);
    EXPECT_EQ(limiter.gain(), 1.0f);
}

} // namespace
