/*
 * Keeps a list of ranges cut from file animations and moves one key frame position through the
 * selected range. reset() builds a range per clip and add() appends parts of existing ones. play()
 * sets the speed and lets advance() move the position, which counts from the range's start;
 * clipKeyFrame() adds that start back. Selecting a range or copying a list leaves the clock
 * stopped at 0.
 */
#include "platform/engine/core/animation_clock.h"

#include <algorithm>
#include <cmath>

namespace tv::core {

void AnimationClock::reset(const std::vector<float>& clipLengths)
{
    mRanges.clear();
    for (size_t i = 0; i < clipLengths.size(); ++i)
        mRanges.push_back({static_cast<int>(i), 0.0f, std::max(clipLengths[i], 0.0f), {}});
    mCurrent = 0;
    mKeyFrame = 0.0f;
    mSpeed = 1.0f;
    mLoop = true;
    mState = State::Stopped;
}

int AnimationClock::add(int source, float start, float end, std::string name)
{
    if (source < 0 || source >= count() || !std::isfinite(start) || !std::isfinite(end))
        return -1;
    const AnimationRange& from = mRanges[static_cast<size_t>(source)];
    // Offsets count from the source range and stay inside it: 5 to 100 within 10..50 gives 15..50.
    // An end before the start gives an empty range.
    float first = std::clamp(from.start + start, from.start, from.end);
    float last = std::clamp(from.start + end, first, from.end);
    mRanges.push_back({from.clip, first, last, std::move(name)});
    return count() - 1;
}

float AnimationClock::length(int index) const
{
    if (index < 0 || index >= count())
        return 0.0f;
    const AnimationRange& range = mRanges[static_cast<size_t>(index)];
    return range.end - range.start;
}

void AnimationClock::play(float speed)
{
    mSpeed = std::isfinite(speed) ? speed : 0.0f;
    mState = State::Playing;
}

void AnimationClock::pause()
{
    if (mState == State::Playing)
        mState = State::Paused;
}

void AnimationClock::stop()
{
    mState = State::Stopped;
    mKeyFrame = 0.0f;
}

bool AnimationClock::select(int index)
{
    if (index < 0 || index >= count())
        return false;
    mCurrent = index;
    mKeyFrame = 0.0f;
    mState = State::Stopped;
    return true;
}

void AnimationClock::setKeyFrame(float frame)
{
    if (!std::isfinite(frame))
        return;
    float last = length(mCurrent);
    mKeyFrame = std::clamp(frame, 0.0f, last);
    // Moving back from the end clears finished(), but playback resumes only with play().
    if (mState == State::Finished && mKeyFrame < last)
        mState = State::Stopped;
}

void AnimationClock::advance(float milliseconds)
{
    // The negated comparison also turns away NaN.
    if (mState != State::Playing || !(milliseconds > 0.0f))
        return;
    float last = length(mCurrent);
    // At speed 1, 100 ms moves 3 key frames.
    float frame = mKeyFrame + milliseconds * 0.001f * kKeyFramesPerSecond * mSpeed;
    if (mLoop) {
        if (last > 0.0f) {
            // fmod keeps the sign, so playing backwards needs the correction: with length 30, -2
            // becomes 28.
            frame = std::fmod(frame, last);
            if (frame < 0.0f)
                frame += last;
        } else {
            frame = 0.0f;
        }
        mKeyFrame = frame;
        return;
    }
    // Without looping, an empty range finishes on its first step.
    if (frame >= last) {
        mKeyFrame = last;
        mState = State::Finished;
    } else if (frame <= 0.0f && mSpeed < 0.0f) {
        mKeyFrame = 0.0f;
        mState = State::Finished;
    } else {
        mKeyFrame = frame;
    }
}

int AnimationClock::clip() const
{
    if (mCurrent < 0 || mCurrent >= count())
        return -1;
    return mRanges[static_cast<size_t>(mCurrent)].clip;
}

float AnimationClock::clipKeyFrame() const
{
    if (mCurrent < 0 || mCurrent >= count())
        return 0.0f;
    return mRanges[static_cast<size_t>(mCurrent)].start + mKeyFrame;
}

void AnimationClock::copyListFrom(const AnimationClock& other)
{
    mRanges = other.mRanges;
    mCurrent = other.mCurrent;
    mLoop = other.mLoop;
    mSpeed = 1.0f;
    mKeyFrame = 0.0f;
    mState = State::Stopped;
}

} // namespace tv::core
