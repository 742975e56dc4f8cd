// The key of the scrambled data scripts and saved games: a build setting (SORVANE_SCRAMBLE_KEY),
// the same for both programs and the data build.
#pragma once

#include <string_view>

namespace zelc::file {

inline constexpr std::string_view kScrambleKey = SORVANE_SCRAMBLE_KEY;
static_assert(kScrambleKey.size() == 12, "the scramble key has 12 characters");

} // namespace zelc::file
