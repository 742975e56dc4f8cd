// Exact keys made of float bits, for telling vertices and corners apart by their attributes:
// -0 counts as 0, anything else only as itself.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace tv::core {

inline uint32_t floatBits(float value)
{
    if (value == 0.0f)
        value = 0.0f;
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

struct FloatBitsHash {
    template <size_t N> size_t operator()(const std::array<uint32_t, N>& key) const
    {
        uint64_t h = 1469598103934665603ull;
        for (uint32_t v : key)
            h = (h ^ v) * 1099511628211ull;
        return static_cast<size_t>(h ^ (h >> 29));
    }
};

} // namespace tv::core
