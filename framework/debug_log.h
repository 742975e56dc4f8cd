// The process-wide log "debug.txt" in the working directory: one formatted line per message,
// flushed at once, so the file is complete up to the last message if the program is killed.
#pragma once

#include <cstdio>
#include <string>

namespace zelc {

class TDebugLog {
public:
    // The one log object, made on first use.
    static TDebugLog* instance();

    // One printf-style line. The file is opened (and emptied) by the first message of the run;
    // when it cannot be opened the message is dropped and the next one tries again.
    void write(const char* format, ...) __attribute__((format(printf, 2, 3)));

    std::FILE* mFile = nullptr;
    // The last file the framework's readers (configuration files, fonts, textures) were asked
    // for: a start-up box names it beside the step that failed.
    void fileRead(const std::string& path) { mLastFile = path; }
    // After a failed load: a line naming that file, which the loaders' own lines may not.
    void writeLastFile(const char* who);
    std::string mLastFile;
};

extern TDebugLog* gDebugLog;

} // namespace zelc
