/*
 * Sums are made in long long, so they are bounded before they narrow to int.
 */
#include "game/farm/farm.h"

#include <climits>

namespace game {

int Farm::boundedCash(long long cash, Overflow overflow)
{
    // Exactly INT_MAX passes unchanged.
    if (cash > INT_MAX)
        return overflow == Overflow::ToZero ? 0 : INT_MAX;
    return cash < 0 ? 0 : static_cast<int>(cash);
}

void Farm::addCash(long long amount, Overflow overflow)
{
    mCash = boundedCash(static_cast<long long>(mCash) + amount, overflow);
}

} // namespace game
