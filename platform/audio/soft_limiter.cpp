#include "platform/audio/soft_limiter.h"

#include <algorithm>
#include <cmath>

namespace platform::audio {

namespace {

// Slow enough not to pump audibly on the waveform, quick enough to let a burst of effects go.
constexpr float kReleaseSeconds = 0.08f;

} // namespace

SoftLimiter::SoftLimiter(int rate)
{
    mRelease = 1.0f - std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(std::max(rate, 1))));
}

void SoftLimiter::process(float* frames, size_t count)
{
    float gain = mGain;
    for (size_t i = 0; i < count; ++i) {
        float& left = frames[2 * i];
        float& right = frames[2 * i + 1];
        // A broken decode must not poison the gain for good.
        if (!std::isfinite(left))
            left = 0.0f;
        if (!std::isfinite(right))
            right = 0.0f;
        float peak = std::max(std::fabs(left), std::fabs(right));
        float wanted = peak > kCeiling ? kCeiling / peak : 1.0f;
        // Attack at once (no sample may pass the ceiling), release along an exponential.
        if (wanted < gain)
            gain = wanted;
        else
            gain += (wanted - gain) * mRelease;
        left *= gain;
        right *= gain;
    }
    mGain = gain;
}

} // namespace platform::audio
