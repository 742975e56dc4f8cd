// Paces presents to the display's refresh rate when the driver's swap does not wait for it
// (Mesa's software renderer), so a vsynced game does not spin a core at thousands of frames.
#pragma once

#include <chrono>

namespace tv::gl {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // Starts over with a refresh period; `active` when the driver is known not to synchronise.
    void reset(Clock::duration period, bool active);
    // Pacing is on: either known from the start or found out from the swaps' timing.
    bool active() const { return mActive; }
    Clock::duration period() const { return mPeriod; }

    // Before a present at `now`: the time to wait for (now itself when no wait is needed).
    // Keeps the cadence of one present per period; a late frame presents at once.
    Clock::time_point presentTime(Clock::time_point now);

    // After an unpaced present returned at `now`: swaps that keep coming far faster than the
    // refresh period show that the driver does not synchronise, and pacing turns on.
    void observeSwap(Clock::time_point now);

private:
    static constexpr int kSamples = 8;

    Clock::duration mPeriod{std::chrono::microseconds(16667)};
    bool mActive = false;
    bool mHasLast = false;
    Clock::time_point mLast{};
    bool mHasSwap = false;
    Clock::time_point mLastSwap{};
    int mSamples = 0;
    int mFastSwaps = 0;
};

} // namespace tv::gl
