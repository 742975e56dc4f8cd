#include "platform/audio/stream_voice.h"

#include <algorithm>

namespace platform::audio {

namespace {

constexpr size_t kDecodeFrames = 2048;
constexpr size_t kConvertFrames = 4096;
constexpr int kProgressFrameBits = 40;
constexpr uint64_t kProgressFrameMask = (uint64_t(1) << kProgressFrameBits) - 1;
constexpr uint32_t kProgressGenerationMask = 0xFFFFFF;

} // namespace

StreamVoice::StreamVoice(std::unique_ptr<SoundFile> file, std::unique_ptr<RateConverter> converter)
    : mSourceRate(file->rate()), mSourceFrames(file->frames()), mFile(std::move(file)),
      mConverter(std::move(converter))
{
    mDecoded.resize(kDecodeFrames * static_cast<size_t>(mFile->channels()));
    mConverted.resize(kConvertFrames * 2);
}

void StreamVoice::requestPosition(int64_t frame, uint32_t generation)
{
    mRequestedFrame.store(frame, std::memory_order_relaxed);
    mRequestedGeneration.store(generation, std::memory_order_release);
}

bool StreamVoice::playedSince(uint32_t generation, int64_t& frames) const
{
    uint64_t progress = mProgress.load(std::memory_order_acquire);
    if ((progress >> kProgressFrameBits) != (generation & kProgressGenerationMask))
        return false;
    frames = static_cast<int64_t>(progress & kProgressFrameMask);
    return true;
}

// ---- decoding thread

void StreamVoice::restartAt(int64_t frame)
{
    if (!mFile->seek(frame))
        mFile->seek(0);
    mConverter->clear();
    mFlushed = false;
    mEndPublished = false;
    mJustLooped = false;
}

// Feeds the converter one chunk of the file; at the end of the file a repeating stream goes on
// from the first frame in the same converter, so the loop has neither gap nor seam.
bool StreamVoice::decodeChunk()
{
    size_t got = mFile->read(mDecoded.data(), kDecodeFrames);
    if (got > 0) {
        mJustLooped = false;
        mFlushed = false;
        return mConverter->put(mDecoded.data(), got);
    }
    // A file that gives nothing even right after going back to its start would loop forever.
    if (mRepeat.load(std::memory_order_relaxed) && !mJustLooped && mFile->seek(0)) {
        mJustLooped = true;
        return true;
    }
    return false;
}

bool StreamVoice::fill()
{
    uint32_t requested = mRequestedGeneration.load(std::memory_order_acquire);
    if (requested != mDecoderGeneration) {
        restartAt(mRequestedFrame.load(std::memory_order_relaxed));
        mDecoderGeneration = requested;
        mGenerationStart.store(mRing.writeIndex(), std::memory_order_relaxed);
        mDecodedGeneration.store(requested, std::memory_order_release);
    }
    bool wrote = false;
    for (;;) {
        size_t room = mRing.freeFrames();
        if (room == 0)
            break;
        size_t ready = mConverter->available();
        if (ready > 0) {
            size_t got = mConverter->get(mConverted.data(), std::min({ready, room, kConvertFrames}));
            if (got == 0)
                break;
            mRing.write(mConverted.data(), got);
            wrote = true;
            // Repeat came on before the mixer reached the end: the sound goes on after all.
            if (mEndPublished) {
                mEndOfFileGeneration.store(0, std::memory_order_release);
                mEndPublished = false;
            }
            continue;
        }
        if (decodeChunk())
            continue;
        // The file ends here without repeat. Until the mixer comes near the end, repeat may
        // still come on and loop without a seam, since the converter keeps its state; near the
        // end the converter gives up the frames its resampler holds back. A sound that is not
        // playing yet is never finished off: repeat usually comes on between opening and play.
        if (!mFlushed) {
            if (!mPlaying.load(std::memory_order_acquire) || mRing.capacity() - room > kEndMargin)
                break;
            mConverter->finish();
            mFlushed = true;
            continue;
        }
        if (!mEndPublished) {
            mEndOfFileGeneration.store(mDecoderGeneration, std::memory_order_release);
            mEndPublished = true;
        }
        break;
    }
    return wrote;
}

// ---- mixer

void StreamVoice::catchUpGeneration()
{
    uint32_t decoded = mDecodedGeneration.load(std::memory_order_acquire);
    if (decoded == mMixerGeneration)
        return;
    // The start index read here may already be a later generation's; skipping to it is still
    // right, since all before it is stale, and that generation is caught up on the next call.
    mRing.skipTo(mGenerationStart.load(std::memory_order_relaxed));
    mMixerGeneration = decoded;
    mPlayedFrames = 0;
    publishProgress();
}

void StreamVoice::publishProgress()
{
    uint64_t generation = mMixerGeneration & kProgressGenerationMask;
    mProgress.store((generation << kProgressFrameBits) |
                        (static_cast<uint64_t>(mPlayedFrames) & kProgressFrameMask),
                    std::memory_order_release);
}

void StreamVoice::mixInto(float* out, size_t count)
{
    catchUpGeneration();
    float target = mVolume.load(std::memory_order_relaxed);
    // Until the decoder has reached the position asked for, the stream stays silent.
    bool current = mMixerGeneration == mRequestedGeneration.load(std::memory_order_acquire);
    if (!current || !mPlaying.load(std::memory_order_acquire) ||
        mEndedGeneration.load(std::memory_order_relaxed) == mMixerGeneration) {
        mSounding = false;
        return;
    }
    // A sound that starts begins at its volume; one that sounds glides to a new volume over
    // the buffer, so a change never steps mid-waveform.
    if (!mSounding)
        mLastVolume = target;
    mSounding = true;
    size_t n = std::min(count, mRing.availableFrames());
    const float* first;
    const float* second;
    size_t firstCount, secondCount;
    mRing.peek(n, first, firstCount, second, secondCount);
    float step = (target - mLastVolume) / static_cast<float>(count);
    float volume = mixScaled(out, first, firstCount, mLastVolume, step);
    mixScaled(out + firstCount * 2, second, secondCount, volume, step);
    mLastVolume = target;
    mRing.advance(n);
    mPlayedFrames += static_cast<int64_t>(n);
    publishProgress();
    if (n < count && mEndOfFileGeneration.load(std::memory_order_acquire) == mMixerGeneration &&
        mRing.availableFrames() == 0)
        mEndedGeneration.store(mMixerGeneration, std::memory_order_release);
}

size_t StreamVoice::framesReady()
{
    constexpr size_t kNeverDry = static_cast<size_t>(-1);
    catchUpGeneration();
    if (!mPlaying.load(std::memory_order_acquire))
        return kNeverDry;
    if (mMixerGeneration != mRequestedGeneration.load(std::memory_order_acquire))
        return 0;
    if (mEndedGeneration.load(std::memory_order_relaxed) == mMixerGeneration ||
        mEndOfFileGeneration.load(std::memory_order_acquire) == mMixerGeneration)
        return kNeverDry;
    return mRing.availableFrames();
}

} // namespace platform::audio
