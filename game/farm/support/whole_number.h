// Float to int as a cast truncates, kept defined for values no int can hold (garbled saves,
// degenerate data): those clamp to the int range, and not-a-number gives 0.
#pragma once

#include <climits>
#include <cmath>

namespace game {

inline int truncateToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}

} // namespace game
