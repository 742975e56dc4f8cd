/*
 * Interpolates blackness linearly over elapsed time, which stops at the duration so that the end
 * value holds.
 */
#include "platform/engine/core/fade.h"

#include <algorithm>
#include <cmath>

namespace tv::core {

void Fade::start(float from, float to, float milliseconds)
{
    mFrom = from;
    mTo = to;
    mDuration = std::isfinite(milliseconds) ? std::max(milliseconds, 0.0f) : 0.0f;
    mElapsed = 0.0f;
}

void Fade::advance(float milliseconds)
{
    if (milliseconds > 0.0f)
        mElapsed = std::min(mElapsed + milliseconds, mDuration);
}

float Fade::blackness() const
{
    // A zero length jumps straight to the end and avoids dividing by zero.
    if (mDuration <= 0.0f)
        return mTo;
    return mFrom + (mTo - mFrom) * (mElapsed / mDuration);
}

} // namespace tv::core
