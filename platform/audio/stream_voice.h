// A streamed sound: the decoding thread reads its file ahead into a ring of device frames and
// the mixer plays from the ring, so the file is never decoded whole and the mixer never waits.
#pragma once

#include "platform/audio/frame_ring.h"
#include "platform/audio/rate_converter.h"
#include "platform/audio/sound_file.h"
#include "platform/audio/voice.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform::audio {

// Every position request gets a new generation; the decoder and the mixer each tell which one
// they have reached, so frames decoded for an old position are never played.
class StreamVoice final : public Voice {
public:
    // About 0.7 s at 48 kHz: the decoding thread may be late that long before the music gaps.
    static constexpr size_t kRingFrames = 32768;
    // A sound without repeat is finished off when the mixer has no more than this left to play.
    static constexpr size_t kEndMargin = 8192;

    StreamVoice(std::unique_ptr<SoundFile> file, std::unique_ptr<RateConverter> converter);

    int sourceRate() const { return mSourceRate; }
    int64_t sourceFrames() const { return mSourceFrames; }

    // Game thread. Generations start at 1 (the file's start); 0 is never used.
    void requestPosition(int64_t frame, uint32_t generation);
    void setPlaying(bool playing) { mPlaying.store(playing, std::memory_order_release); }
    void setVolume(float volume) { mVolume.store(volume, std::memory_order_relaxed); }
    void setRepeat(bool repeat) { mRepeat.store(repeat, std::memory_order_relaxed); }
    // True when the mixer played generation `generation` to the end of the file.
    bool endedAt(uint32_t generation) const
    {
        return mEndedGeneration.load(std::memory_order_acquire) == generation;
    }
    // Device frames played since generation `generation` began; false before it began.
    bool playedSince(uint32_t generation, int64_t& frames) const;

    // Decoding thread: tops the ring up; true when it wrote anything.
    bool fill();

    // Mixer.
    void mixInto(float* out, size_t count) override;
    size_t framesReady() override;

private:
    void catchUpGeneration();
    void publishProgress();
    void restartAt(int64_t frame);
    bool decodeChunk();

    const int mSourceRate;
    const int64_t mSourceFrames;
    FrameRing mRing{kRingFrames};

    // Game thread -> decoder and mixer.
    std::atomic<int64_t> mRequestedFrame{0};
    std::atomic<uint32_t> mRequestedGeneration{1};
    std::atomic<bool> mPlaying{false};
    std::atomic<bool> mRepeat{false};
    std::atomic<float> mVolume{1.0f};

    // Decoder -> mixer: which generation the ring holds from which write index on, and the
    // generation whose last frame has been written (0 again when repeat came on in time).
    std::atomic<uint32_t> mDecodedGeneration{0};
    std::atomic<uint64_t> mGenerationStart{0};
    std::atomic<uint32_t> mEndOfFileGeneration{0};

    // Mixer -> game thread: generation (high 24 bits) and frames played in it (low 40 bits).
    std::atomic<uint64_t> mProgress{0};
    std::atomic<uint32_t> mEndedGeneration{0};

    // Decoding thread only.
    std::unique_ptr<SoundFile> mFile;
    std::unique_ptr<RateConverter> mConverter;
    std::vector<float> mDecoded;
    std::vector<float> mConverted;
    uint32_t mDecoderGeneration = 0;
    bool mFlushed = false;
    bool mEndPublished = false;
    bool mJustLooped = false;

    // Mixer only.
    uint32_t mMixerGeneration = 0;
    int64_t mPlayedFrames = 0;
    float mLastVolume = 1.0f;
    bool mSounding = false;
};

} // namespace platform::audio
