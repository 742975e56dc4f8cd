/*
 * Checks on made-up times when a frame may be shown and when pacing turns itself on, so no test
 * sleeps or needs a display. A reset gives the period and the starting state. From then on
 * presentTime turns the time a frame is ready into the time to show it, and observeSwap collects
 * swap times that can make the pacer active.
 */
#include "platform/engine/gl/frame_pacer.h"

#include <gtest/gtest.h>

namespace {

using tv::gl::FramePacer;
using namespace std::chrono_literals;

constexpr FramePacer::Clock::duration kPeriod = 16ms;
const FramePacer::Clock::time_point kStart = FramePacer::Clock::time_point{} + 1000s;

TEST(FramePacer, InactiveNeverWaits)
{
    FramePacer pacer;
    pacer.reset(kPeriod, false);
    EXPECT_EQ(pacer.presentTime(kStart), kStart);
    EXPECT_EQ(pacer.presentTime(kStart + 1ms), kStart + 1ms);
}

TEST(FramePacer, FastFramesPresentOncePerPeriodOnTheCadence)
{
    FramePacer pacer;
    pacer.reset(kPeriod, true);
    EXPECT_EQ(pacer.presentTime(kStart), kStart);
    // Frames that take 2 ms still present a whole period apart, without drifting.
    EXPECT_EQ(pacer.presentTime(kStart + 2ms), kStart + kPeriod);
    EXPECT_EQ(pacer.presentTime(kStart + kPeriod + 2ms), kStart + 2 * kPeriod);
    // Ready at 47 ms, this frame still makes its slot at 48 ms.
    EXPECT_EQ(pacer.presentTime(kStart + 2 * kPeriod + 15ms), kStart + 3 * kPeriod);
}

TEST(FramePacer, ALateFramePresentsAtOnceAndTheCadenceStartsThere)
{
    FramePacer pacer;
    pacer.reset(kPeriod, true);
    pacer.presentTime(kStart);
    // The frame was due at 16 ms and comes at 53 ms. The next is due at 69 ms, a period after it,
    // not at 64 ms on the old cadence.
    const auto late = kStart + 3 * kPeriod + 5ms;
    EXPECT_EQ(pacer.presentTime(late), late);
    EXPECT_EQ(pacer.presentTime(late + 1ms), late + kPeriod);
}

TEST(FramePacer, SwapsFarFasterThanTheRefreshTurnPacingOn)
{
    FramePacer pacer;
    pacer.reset(kPeriod, false);
    auto now = kStart;
    for (int i = 0; i < 8; ++i, now += 1ms)
        pacer.observeSwap(now);
    EXPECT_FALSE(pacer.active()); // seven intervals are not enough to tell
    // The ninth swap completes the eighth interval of 1 ms, which is enough.
    pacer.observeSwap(now);
    EXPECT_TRUE(pacer.active());
}

TEST(FramePacer, SwapsThatWaitForTheDisplayKeepPacingOff)
{
    FramePacer pacer;
    pacer.reset(kPeriod, false);
    auto now = kStart;
    for (int i = 0; i < 30; ++i, now += kPeriod)
        pacer.observeSwap(now);
    EXPECT_FALSE(pacer.active());
}

} // namespace
