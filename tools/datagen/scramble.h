// The byte scrambler of the game's scrambled scripts and saved games: XOR with the key and
// its terminating zero, so the key repeats every key length + 1 bytes.
#pragma once

#include <string>
#include <string_view>

namespace datagen {

// Scrambles (or unscrambles: the operation is its own inverse) a whole file's bytes.
std::string scramble(std::string_view bytes, std::string_view key);

} // namespace datagen
