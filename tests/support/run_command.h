// Running another program from a test.
#pragma once

#include <string>

namespace testing_support {

// Runs a shell command; its standard output, without the last line break. ok is its success.
std::string runCommand(const std::string& command, bool* ok = nullptr);

} // namespace testing_support
