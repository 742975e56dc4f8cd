#include "framework/debug_log.h"

#include "platform/paths/paths.h"

#include <cstdarg>

namespace zelc {

TDebugLog* gDebugLog = nullptr;

TDebugLog* TDebugLog::instance()
{
    // Never freed: the C runtime closes the stream at exit, so late messages still land.
    if (!gDebugLog)
        gDebugLog = new TDebugLog;
    return gDebugLog;
}

void TDebugLog::write(const char* format, ...)
{
    if (!mFile) {
        mFile = platform::openFile("debug.txt", "w");
        if (!mFile)
            return;
    }
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(mFile, format, arguments);
    va_end(arguments);
    std::fputs("\n", mFile);
    std::fflush(mFile);
}

void TDebugLog::writeLastFile(const char* who)
{
    if (!mLastFile.empty())
        write("%s The last file read was \"%s\"", who, mLastFile.c_str());
}

} // namespace zelc
