// The frame time: milliseconds between the ends of two frames (present to present), smoothed
// over the last N frames when asked; 0 before the second frame. Tests can fix it.
#pragma once

#include <chrono>
#include <deque>

namespace tv::core {

class FrameClock {
public:
    using Clock = std::chrono::steady_clock;

    // Called when a frame has been presented.
    void presented() { presented(Clock::now()); }
    void presented(Clock::time_point now);
    void setSmoothing(bool enable, int frames);
    // A negative value measures again.
    void fix(float milliseconds) { mFixed = milliseconds; }
    float frameTime() const;

private:
    bool mHavePrevious = false;
    Clock::time_point mPrevious;
    std::deque<float> mSamples; // newest last
    bool mSmoothing = false;
    int mFrames = 1;
    float mFixed = -1.0f;
};

} // namespace tv::core
