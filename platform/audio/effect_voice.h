// A sound effect decoded whole, in the device's format, played from memory. Single instance:
// playing it while it plays starts it again from the beginning.
#pragma once

#include "platform/audio/voice.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace platform::audio {

class EffectVoice final : public Voice {
public:
    // `frames`: interleaved stereo at the device's rate.
    explicit EffectVoice(std::vector<float> frames);

    // Game thread.
    void play();
    void stop();
    void setVolume(float volume) { mVolume.store(volume, std::memory_order_relaxed); }
    size_t frameCount() const { return mCount; }

    void mixInto(float* out, size_t count) override;

private:
    const std::vector<float> mFrames;
    const size_t mCount;

    // Written by the game: each play or stop bumps the request; the mixer applies the latest.
    std::atomic<uint32_t> mRequest{0};
    std::atomic<bool> mWantPlaying{false};
    std::atomic<float> mVolume{1.0f};

    // Mixer only.
    uint32_t mSeenRequest = 0;
    bool mActive = false;
    size_t mCursor = 0;
    float mLastVolume = 1.0f;
};

} // namespace platform::audio
