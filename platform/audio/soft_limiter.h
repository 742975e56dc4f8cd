// The last stage of the mix: a peak limiter that pulls the gain down the moment many sounds
// together would pass full scale and lets it recover slowly, so the output never clips.
#pragma once

#include <cstddef>

namespace platform::audio {

class SoftLimiter {
public:
    // Peaks are held at this level; below it the signal passes untouched.
    static constexpr float kCeiling = 0.95f;

    explicit SoftLimiter(int rate = 48000);

    // Limits `frames` interleaved stereo frames in place.
    void process(float* frames, size_t count);

    float gain() const { return mGain; }

private:
    float mGain = 1.0f;
    float mRelease = 0.0f;
};

} // namespace platform::audio
