// A single-producer, single-consumer ring of stereo float frames: lock-free, and it never
// allocates after construction, so the audio callback can read (or write) it.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace platform::audio {

class FrameRing {
public:
    // Room for at least `minFrames` frames (rounded up to a power of two).
    explicit FrameRing(size_t minFrames)
    {
        size_t capacity = 1;
        while (capacity < minFrames)
            capacity <<= 1;
        mCapacity = capacity;
        mData.assign(capacity * 2, 0.0f);
    }

    size_t capacity() const { return mCapacity; }

    // Producer side.
    uint64_t writeIndex() const { return mWrite.load(std::memory_order_relaxed); }
    size_t freeFrames() const
    {
        uint64_t read = mRead.load(std::memory_order_acquire);
        return mCapacity - static_cast<size_t>(mWrite.load(std::memory_order_relaxed) - read);
    }
    // Writes as many of `count` frames as fit; returns how many did.
    size_t write(const float* frames, size_t count)
    {
        count = std::min(count, freeFrames());
        uint64_t write = mWrite.load(std::memory_order_relaxed);
        size_t start = static_cast<size_t>(write & (mCapacity - 1));
        size_t first = std::min(count, mCapacity - start);
        std::memcpy(&mData[start * 2], frames, first * 2 * sizeof(float));
        std::memcpy(&mData[0], frames + first * 2, (count - first) * 2 * sizeof(float));
        mWrite.store(write + count, std::memory_order_release);
        return count;
    }

    // Consumer side.
    size_t availableFrames() const
    {
        return static_cast<size_t>(mWrite.load(std::memory_order_acquire) -
                                   mRead.load(std::memory_order_relaxed));
    }
    // The next `count` readable frames (count <= availableFrames()) as up to two runs.
    void peek(size_t count, const float*& first, size_t& firstCount, const float*& second,
              size_t& secondCount) const
    {
        size_t start = static_cast<size_t>(mRead.load(std::memory_order_relaxed) & (mCapacity - 1));
        firstCount = std::min(count, mCapacity - start);
        first = &mData[start * 2];
        secondCount = count - firstCount;
        second = &mData[0];
    }
    void advance(size_t count)
    {
        mRead.store(mRead.load(std::memory_order_relaxed) + count, std::memory_order_release);
    }
    // Reads `count` frames (at most availableFrames()) into `out`; returns how many.
    size_t read(float* out, size_t count)
    {
        count = std::min(count, availableFrames());
        const float* first;
        const float* second;
        size_t firstCount, secondCount;
        peek(count, first, firstCount, second, secondCount);
        std::memcpy(out, first, firstCount * 2 * sizeof(float));
        std::memcpy(out + firstCount * 2, second, secondCount * 2 * sizeof(float));
        advance(count);
        return count;
    }
    // Drops everything written before `index` (a writeIndex() the producer published).
    void skipTo(uint64_t index)
    {
        if (index > mRead.load(std::memory_order_relaxed))
            mRead.store(index, std::memory_order_release);
    }
    void skipAll() { skipTo(mWrite.load(std::memory_order_acquire)); }

private:
    std::vector<float> mData;
    size_t mCapacity = 0;
    alignas(64) std::atomic<uint64_t> mWrite{0};
    alignas(64) std::atomic<uint64_t> mRead{0};
};

} // namespace platform::audio
