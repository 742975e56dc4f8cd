/*
 * Runs a command through popen, reads its output to the end and only then collects the exit status
 * with pclose, so the child cannot block on a full pipe.
 */
#include "tests/support/run_command.h"

#include <array>
#include <cstdio>
#include <sys/wait.h>

namespace testing_support {

std::string runCommand(const std::string& command, bool* ok)
{
    std::string output;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) {
        if (ok)
            *ok = false;
        return output;
    }
    std::array<char, 256> buffer;
    size_t got;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        output.append(buffer.data(), got);
    int status = ::pclose(pipe);
    // Death by a signal counts as failure, like a non-zero exit code.
    if (ok)
        *ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    while (!output.empty() && output.back() == '\n')
        output.pop_back();
    return output;
}

} // namespace testing_support
