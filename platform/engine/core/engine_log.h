// The engine's own log ("renderer_debug.log"): device, driver, modes and every load failure.
// Lines are kept in memory too, and those logged before the file is named are written to it.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace tv::core {

class EngineLog {
public:
    EngineLog() = default;
    ~EngineLog();
    EngineLog(const EngineLog&) = delete;
    EngineLog& operator=(const EngineLog&) = delete;

    void setToFile(bool enable) { mToFile = enable; }
    // Opens (replacing) the file through the path layer while logging to a file is on; false
    // when it cannot be opened.
    bool setFile(const std::string& name);
    void write(const std::string& line);
    const std::vector<std::string>& lines() const { return mLines; }

private:
    std::FILE* mFile = nullptr;
    bool mToFile = true;
    std::vector<std::string> mLines;
};

} // namespace tv::core
