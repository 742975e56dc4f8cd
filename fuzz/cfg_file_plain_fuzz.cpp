// Fuzzes the reader of plain configuration files and data scripts: the bytes are a file on disk.
#include "framework/cfg_file.h"
#include "fuzz/fuzz_support.h"
#include "platform/paths/paths.h"

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz_support::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = fuzz_support::scratchPath("plain") + ".dat";
    fuzz_support::writeScratch(path, std::string_view(reinterpret_cast<const char*>(data), size));

    zelc::file::TCfgFile config;
    // Only a file of too many '=' on a line is refused, and then nothing is kept.
    if (!config.load(platform::widen(path), false, "") && !config.mSections.empty())
        std::abort();
    // The lookups readers make stay inside the lists.
    for (size_t i = 0; zelc::file::TCfgFile::Section* section = config.getSectionAt(i); ++i) {
        if (section->mEntries.empty())
            std::abort();
        config.getEntry(section->mName, section->mEntries.back().mKey);
        config.getSection(section->mName);
    }
    // Saving needs no file to show what it would write.
    (void)config.toText();
    return 0;
}
