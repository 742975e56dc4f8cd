// The test for file names read from files a user can edit: only a plain name may be joined to
// a folder, so that a hand-edited "Profiles.dat" cannot reach files outside the per-user folder.
#pragma once

#include <string_view>

namespace game {

// True for a non-empty name without a path separator ('/' or '\'), without "..", and shorter
// than 255 characters (the longest file name the folder can hold).
bool isPlainFileName(std::string_view name);

} // namespace game
