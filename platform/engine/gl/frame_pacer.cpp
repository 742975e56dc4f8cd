/*
 * Chooses the time of each present from the previous one, and turns itself on when timed swaps
 * prove too quick for the period.
 */
#include "platform/engine/gl/frame_pacer.h"

namespace tv::gl {

void FramePacer::reset(Clock::duration period, bool active)
{
    *this = FramePacer{};
    if (period > Clock::duration::zero())
        mPeriod = period;
    mActive = active;
}

FramePacer::Clock::time_point FramePacer::presentTime(Clock::time_point now)
{
    if (!mActive)
        return now;
    if (!mHasLast) {
        mHasLast = true;
        mLast = now;
        return now;
    }
    const Clock::time_point target = mLast + mPeriod;
    if (now >= target) {
        mLast = now;
        return now;
    }
    // Storing the target, not the wake-up time, keeps delays from adding up: presents at 0, 5 and
    // 18 ms get 0, 16.667 and 33.334.
    mLast = target;
    return target;
}

void FramePacer::observeSwap(Clock::time_point now)
{
    if (mActive || mSamples >= kSamples) {
        mLastSwap = now;
        return;
    }
    if (mHasSwap) {
        ++mSamples;
        if (now - mLastSwap < mPeriod / 2)
            ++mFastSwaps;
        // Most swaps well inside one refresh: nothing is waiting for the display.
        if (mSamples == kSamples && mFastSwaps * 4 >= kSamples * 3)
            mActive = true;
    }
    mHasSwap = true;
    mLastSwap = now;
}

} // namespace tv::gl
