/*
 * Plays a decoded effect from memory, steered by the game thread through atomics. Both play and
 * stop store the wanted state and then bump a request number with release order, so a mix that
 * sees the new number also sees the state. Several requests between two mixes count as one, the
 * last.
 */
#include "platform/audio/effect_voice.h"

#include <algorithm>

namespace platform::audio {

EffectVoice::EffectVoice(std::vector<float> frames) : mFrames(std::move(frames)), mCount(mFrames.size() / 2)
{
}

void EffectVoice::play()
{
    mWantPlaying.store(true, std::memory_order_relaxed);
    mRequest.fetch_add(1, std::memory_order_release);
}

void EffectVoice::stop()
{
    mWantPlaying.store(false, std::memory_order_relaxed);
    mRequest.fetch_add(1, std::memory_order_release);
}

void EffectVoice::mixInto(float* out, size_t count)
{
    float target = mVolume.load(std::memory_order_relaxed);
    uint32_t request = mRequest.load(std::memory_order_acquire);
    if (request != mSeenRequest) {
        mSeenRequest = request;
        mActive = mWantPlaying.load(std::memory_order_relaxed);
        mCursor = 0;
        mLastVolume = target;
    }
    if (!mActive)
        return;
    // With 100 frames left and a count of 512, only 100 are mixed and the voice goes idle.
    size_t n = std::min(count, mCount - mCursor);
    // A new volume glides in over the buffer, so it never steps mid-waveform.
    float step = (target - mLastVolume) / static_cast<float>(count);
    mixScaled(out, &mFrames[mCursor * 2], n, mLastVolume, step);
    mLastVolume = target;
    mCursor += n;
    if (mCursor >= mCount)
        mActive = false;
}

} // namespace platform::audio
