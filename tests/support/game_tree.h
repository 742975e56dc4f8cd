// The built game's files linked into a test's own folder, so that a test can leave one out or
// add its own beside them without touching the build.
#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

// A hard link where it can be (the game refuses files that lead outside its tree), else a copy.
void linkFile(const std::filesystem::path& from, const std::filesystem::path& to);

// The game's "Data" tree below `target`, without the file `leftOut` ("Data/..." or empty).
void linkDataTree(const std::filesystem::path& target, const std::string& leftOut = {});

} // namespace testing_support
