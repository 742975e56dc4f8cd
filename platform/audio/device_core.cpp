/*
 * Mixes the attached voices into one limited stereo buffer and keeps each alive for as long as the
 * mixer may touch it. The game thread attaches and detaches voices through a table of atomic
 * slots, which render reads without a lock, on the output's thread or on the caller's for a manual
 * device. Each finished mix raises a counter, and a detached voice is let go only when that
 * counter shows that no mix can still hold its pointer. Opening settles the rate before the output
 * starts; closing ends mixing and decoding before the voices go.
 */
#include "platform/audio/device_core.h"

#include "platform/audio/audio_log.h"
#include "platform/audio/stream_voice.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace platform::audio {

DeviceCore::DeviceCore(Kind kind) : mKind(kind), mWorker(std::make_unique<StreamWorker>()) {}

std::shared_ptr<DeviceCore> DeviceCore::open(Kind kind)
{
    std::shared_ptr<DeviceCore> core(new DeviceCore(kind));
    if (kind == Kind::Default) {
        core->mOutput = openSdlOutput(*core);
        if (!core->mOutput)
            logLine("no audio output at all: playing on a silent device");
    }
    if (kind == Kind::Silent || (kind == Kind::Default && !core->mOutput))
        core->mOutput = openSilentOutput(*core, kSilentRate);
    // The name is tested because a default device may have fallen back to the silent output, which
    // needs this as well.
    if (kind != Kind::Default || core->mOutput->name() == "silent")
        core->mSdlAudio = std::make_unique<SdlAudioUse>();
    if (core->mOutput) {
        core->mRate = core->mOutput->rate();
        core->mName = core->mOutput->name();
    } else {
        core->mName = "manual";
    }
    // Must come before start, after which the output's thread may already be in render and using
    // the limiter.
    core->mLimiter = SoftLimiter(core->mRate);
    if (core->mOutput)
        core->mOutput->start();
    return core;
}

DeviceCore::~DeviceCore()
{
    // No mixing and no decoding from here on; then the voices may go, and their converters
    // go before SDL audio stops, which unloads the resampler they use.
    if (mOutput)
        mOutput->stop();
    mWorker.reset();
    for (std::shared_ptr<Voice>& owner : mOwners)
        owner.reset();
    mRetired.clear();
    mOutput.reset();
    mSdlAudio.reset();
}

bool DeviceCore::attach(std::shared_ptr<Voice> voice)
{
    releaseRetired();
    for (size_t i = 0; i < kMaxVoices; ++i) {
        if (mOwners[i] || mSlots[i].load(std::memory_order_relaxed))
            continue;
        // The slot is filled before the count grows, so a mixer that sees the new count also finds
        // the pointer. The count is never lowered; freed slots below it read as null and are used
        // again.
        mSlots[i].store(voice.get(), std::memory_order_seq_cst);
        mOwners[i] = std::move(voice);
        if (i >= mSlotsInUse.load(std::memory_order_relaxed))
            mSlotsInUse.store(i + 1, std::memory_order_seq_cst);
        return true;
    }
    logLine("more than %zu sounds open at once", kMaxVoices);
    return false;
}

void DeviceCore::detach(const Voice* voice)
{
    for (size_t i = 0; i < kMaxVoices; ++i) {
        if (mOwners[i].get() != voice)
            continue;
        mSlots[i].store(nullptr, std::memory_order_seq_cst);
        // Mixes run one after another: once the count has moved on from what it is now, the
        // mix that may have read the slot before it was cleared has returned.
        uint64_t now = mMixCount.load(std::memory_order_seq_cst);
        // If the count is 7 here, a mix still running is the eighth, and the voice may go once the
        // count reaches 8.
        mRetired.push_back({std::move(mOwners[i]), now + 1});
        break;
    }
    releaseRetired();
}

void DeviceCore::releaseRetired()
{
    uint64_t mixes = mMixCount.load(std::memory_order_seq_cst);
    // Runs only from attach and detach, so a retired voice waits for the next such call or for the
    // destructor, and render itself never frees one.
    std::erase_if(mRetired, [mixes](const Retired& retired) { return mixes >= retired.safeAfter; });
}

void DeviceCore::render(float* out, size_t count)
{
    std::fill(out, out + count * 2, 0.0f);
    size_t inUse = mSlotsInUse.load(std::memory_order_seq_cst);
    for (size_t i = 0; i < inUse; ++i) {
        if (Voice* voice = mSlots[i].load(std::memory_order_seq_cst))
            voice->mixInto(out, count);
    }
    mLimiter.process(out, count);
    if (FrameRing* tap = mCaptureTap.load(std::memory_order_acquire))
        tap->write(out, count);
    // Has to stay last: detach takes a higher count as proof that this mix is done with its
    // voices.
    mMixCount.fetch_add(1, std::memory_order_seq_cst);
}

bool DeviceCore::waitUntilBuffered(size_t count, int timeoutMs)
{
    if (mKind != Kind::Manual)
        return false;
    // More would wait for ever at the end of a sound, which is finished off only this near.
    count = std::min(count, StreamVoice::kEndMargin);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        bool ready = true;
        size_t inUse = mSlotsInUse.load(std::memory_order_seq_cst);
        for (size_t i = 0; i < inUse && ready; ++i) {
            if (Voice* voice = mSlots[i].load(std::memory_order_seq_cst))
                ready = voice->framesReady() >= count;
        }
        if (ready)
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        mWorker->wake();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

void DeviceCore::startCapture(size_t count)
{
    // Only the first call sets the size. Later ones keep the ring, which the mixer may be writing
    // to, and just drop its unread frames.
    if (!mCapture) {
        mCapture = std::make_unique<FrameRing>(count);
        mCaptureTap.store(mCapture.get(), std::memory_order_release);
    } else {
        mCapture->skipAll();
    }
}

size_t DeviceCore::readCapture(float* out, size_t maxCount)
{
    return mCapture ? mCapture->read(out, maxCount) : 0;
}

} // namespace platform::audio
