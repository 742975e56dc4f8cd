// A file named by what it holds now: its place on disk, size and time of change. The screens
// load the same files many times over; a file written anew in between gets a new key.
#pragma once

#include <string>
#include <string_view>

namespace tv::core {

// Empty when the file is not found.
std::string sourceKey(std::string_view path);

} // namespace tv::core
