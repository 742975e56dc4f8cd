// Shared by the fuzz targets: a scratch file per process that each input is written to.
#pragma once

#include "framework/debug_log.h"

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

// Failed loads log a line each: keep them off the disk.
inline void quietLog()
{
    zelc::TDebugLog::instance()->mFile = std::fopen("/dev/null", "w");
}

} // namespace fuzz_support
