/*
 * Turns text into an int or a float through strtol and strtof, clamping what an int cannot hold.
 */
#include "game/services/c_numbers.h"

#include <climits>
#include <cstdlib>

namespace game {

int textToInt(const std::string& text)
{
    long value = std::strtol(text.c_str(), nullptr, 10);
    // Where long has 32 bits, strtol has already stopped at these limits.
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

float textToFloat(const std::string& text)
{
    return std::strtof(text.c_str(), nullptr);
}

} // namespace game
