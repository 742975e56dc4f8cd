// Shared by the fuzz targets: a scratch file per process that each input is written to.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unistd.h>

namespace fuzz_support {

inline std::string scratchPath(const char* name)
{
    const char* folder = std::getenv("TMPDIR");
    return std::string(folder ? folder : "/tmp") + "/sorvane-fuzz-" + name + "-" + std::to_string(::getpid());
}

// Plain stdio: the inputs are throw-away, so no flush to the disk per input.
inline void writeScratch(const std::string& path, std::string_view bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size())
        std::abort();
    std::fclose(file);
}

} // namespace fuzz_support
