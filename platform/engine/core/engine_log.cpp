#include "platform/engine/core/engine_log.h"

#include "platform/paths/paths.h"

namespace tv::core {

EngineLog::~EngineLog()
{
    if (mFile)
        std::fclose(mFile);
}

bool EngineLog::setFile(const std::string& name)
{
    if (mFile) {
        std::fclose(mFile);
        mFile = nullptr;
    }
    if (!mToFile)
        return true; // nothing asked to go to a file
    if (name.empty())
        return false;
    mFile = platform::openFile(name, "w");
    if (!mFile)
        return false;
    for (const std::string& line : mLines)
        std::fprintf(mFile, "%s\n", line.c_str());
    std::fflush(mFile);
    return true;
}

void EngineLog::write(const std::string& line)
{
    // A long run keeps only the recent lines in memory; the file keeps them all.
    constexpr size_t kKept = 4096;
    if (mLines.size() >= kKept)
        mLines.erase(mLines.begin(), mLines.begin() + kKept / 2);
    mLines.push_back(line);
    if (mFile && mToFile) {
        std::fprintf(mFile, "%s\n", line.c_str());
        std::fflush(mFile);
    }
}

} // namespace tv::core
