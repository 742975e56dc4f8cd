/*
 * Turns present times into a frame time: presented() stores the gap since the previous call, and
 * frameTime() returns the fixed value if set, else the newest gap or the mean of those held.
 */
#include "platform/engine/core/frame_clock.h"

#include <algorithm>

namespace tv::core {

void FrameClock::presented(Clock::time_point now)
{
    if (mHavePrevious) {
        float ms = std::chrono::duration<float, std::milli>(now - mPrevious).count();
        mSamples.push_back(std::max(ms, 0.0f));
        // Keep enough samples for the largest smoothing window asked so far.
        while (static_cast<int>(mSamples.size()) > std::max(mFrames, 1))
            mSamples.pop_front();
    }
    mPrevious = now;
    mHavePrevious = true;
}

void FrameClock::setSmoothing(bool enable, int frames)
{
    mSmoothing = enable;
    // Turning smoothing off leaves a window of one, so older samples are dropped below. A request
    // for 0 frames becomes 1, and 5000 becomes 1000.
    mFrames = enable ? std::clamp(frames, 1, 1000) : 1;
    while (static_cast<int>(mSamples.size()) > mFrames)
        mSamples.pop_front();
}

float FrameClock::frameTime() const
{
    if (mFixed >= 0.0f)
        return mFixed;
    if (mSamples.empty())
        return 0.0f;
    if (!mSmoothing)
        return mSamples.back();
    float sum = 0.0f;
    for (float sample : mSamples)
        sum += sample;
    return sum / static_cast<float>(mSamples.size());
}

} // namespace tv::core
