// Converts a sound's float frames from its own rate and channel count to the device's stereo
// float frames, through SDL's audio stream (which resamples; libsndfile does not).
#pragma once

#include <cstddef>
#include <memory>

struct _SDL_AudioStream;

namespace platform::audio {

class RateConverter {
public:
    // Null, with a log line, when SDL cannot convert that format.
    static std::unique_ptr<RateConverter> create(int channels, int rate, int deviceRate);
    ~RateConverter();
    RateConverter(const RateConverter&) = delete;
    RateConverter& operator=(const RateConverter&) = delete;

    int channels() const { return mChannels; }

    // Takes `frames` frames of the source's channel count.
    bool put(const float* in, size_t frames);
    // Stereo frames ready to be taken.
    size_t available() const;
    // Takes up to `maxFrames` stereo frames into `out`; returns how many.
    size_t get(float* out, size_t maxFrames);
    // The input has ended: makes the resampler's last frames available (followed by a few
    // milliseconds of silence, which push them out of the resampler).
    void finish();
    // Forgets all input and output (after a seek).
    void clear();

private:
    RateConverter() = default;
    _SDL_AudioStream* mStream = nullptr;
    int mChannels = 0;
    int mRate = 0;
};

} // namespace platform::audio
