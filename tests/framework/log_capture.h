// Points the debug log at a file of its own while a test runs, so parallel test processes
// never share "debug.txt", and gives the lines written meanwhile.
#pragma once

#include "framework/debug_log.h"

#include <cstdio>
#include <string>

namespace testing_support {

class LogCapture {
public:
    LogCapture()
    {
        zelc::TDebugLog* log = zelc::TDebugLog::instance();
        mSaved = log->mFile;
        mFile = std::tmpfile();
        log->mFile = mFile;
    }
    ~LogCapture()
    {
        zelc::TDebugLog::instance()->mFile = mSaved;
        if (mFile)
            std::fclose(mFile);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Everything logged since the capture began.
    std::string text() const
    {
        std::string all;
        if (!mFile)
            return all;
        long end = std::ftell(mFile);
        std::rewind(mFile);
        char buffer[4096];
        size_t got;
        while ((got = std::fread(buffer, 1, sizeof buffer, mFile)) > 0)
            all.append(buffer, got);
        std::fseek(mFile, end, SEEK_SET);
        return all;
    }

private:
    std::FILE* mSaved = nullptr;
    std::FILE* mFile = nullptr;
};

} // namespace testing_support
