// The farm's random ranges over the C library's generator, so that a seeded game replays.
#pragma once

#include <cstdlib>

namespace game {

// A value in [min, max): min + rand() % (max - min). Equal bounds give min without a draw.
inline int randomInRange(int min, int max)
{
    if (max == min)
        return min;
    return min + std::rand() % (max - min);
}

} // namespace game
