// The inside of an audio device: its output, its mixer with a fixed table of voices the
// callback reads without locks, and the decoding thread of its streams.
#pragma once

#include "platform/audio/audio_output.h"
#include "platform/audio/frame_ring.h"
#include "platform/audio/sdl_audio_use.h"
#include "platform/audio/soft_limiter.h"
#include "platform/audio/stream_worker.h"
#include "platform/audio/voice.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::audio {

class DeviceCore final : public MixSource {
public:
    enum class Kind { Default, Silent, Manual };
    // Voices (streams and effects) that can be open at once on one device.
    static constexpr size_t kMaxVoices = 256;
    static constexpr int kSilentRate = 48000;

    // The default kind never fails: no SDL device gives a silent one.
    static std::shared_ptr<DeviceCore> open(Kind kind);
    ~DeviceCore() override;

    Kind kind() const { return mKind; }
    const std::string& name() const { return mName; }
    int rate() const { return mRate; }
    StreamWorker& worker() { return *mWorker; }

    // Game thread. False when the voice table is full.
    bool attach(std::shared_ptr<Voice> voice);
    // Game thread. The voice is released once the mixer can no longer be touching it.
    void detach(const Voice* voice);

    // Mixes every voice and limits the sum; the output's thread calls it, or a test on a
    // manual device.
    void render(float* out, size_t count) override;

    // Manual devices: waits until every playing stream has `count` frames decoded (or has
    // reached its end); false after `timeoutMs`.
    bool waitUntilBuffered(size_t count, int timeoutMs);

    // Tests: keeps the next `count` mixed frames for readCapture (the first call sizes it).
    void startCapture(size_t count);
    size_t readCapture(float* out, size_t maxCount);

private:
    explicit DeviceCore(Kind kind);
    void releaseRetired();

    struct Retired {
        std::shared_ptr<Voice> voice;
        uint64_t safeAfter;
    };

    const Kind mKind;
    std::string mName;
    int mRate = kSilentRate;
    SoftLimiter mLimiter;

    // Read by the mixer; written by the game thread, which also keeps the owners.
    std::array<std::atomic<Voice*>, kMaxVoices> mSlots{};
    std::atomic<size_t> mSlotsInUse{0};
    std::atomic<uint64_t> mMixCount{0};
    std::atomic<FrameRing*> mCaptureTap{nullptr};

    // Game thread only.
    std::array<std::shared_ptr<Voice>, kMaxVoices> mOwners{};
    std::vector<Retired> mRetired;
    std::unique_ptr<FrameRing> mCapture;

    std::unique_ptr<SdlAudioUse> mSdlAudio;
    std::unique_ptr<StreamWorker> mWorker;
    std::unique_ptr<AudioOutput> mOutput;
};

} // namespace platform::audio
