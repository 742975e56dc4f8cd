/*
 * Formats each message into a fixed stack buffer before printing it, so text beyond 511 characters
 * is cut off.
 */
#include "platform/audio/audio_log.h"

#include <cstdarg>
#include <cstdio>

namespace platform::audio {

void logLine(const char* format, ...)
{
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    std::fprintf(stderr, "audio: %s\n", text);
}

} // namespace platform::audio
