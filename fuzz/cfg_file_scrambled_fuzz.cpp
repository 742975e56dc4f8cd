// Fuzzes the reader of scrambled files (saved games, town and shop scripts): the input is the
// plain text, stored scrambled with the build's key and read back through the key.
#include "framework/cfg_file.h"
#include "framework/scramble_key.h"
#include "fuzz/fuzz_support.h"
#include "platform/paths/paths.h"

#include <algorithm>
#include <cstdint>

namespace {

std::string describe(const std::vector<zelc::file::TCfgFile::Section>& sections)
{
    std::string out;
    for (const auto& section : sections) {
        out += section.mName + '\x01';
        for (const auto& entry : section.mEntries)
            out += entry.mKey + '\x02' + entry.mValue + '\x03';
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz_support::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = fuzz_support::scratchPath("scrambled") + ".dat";
    const std::string key(zelc::file::kScrambleKey);
    std::string plain(reinterpret_cast<const char*>(data), size);
    std::string stored(size, '\0');
    zelc::file::TCfgFile::scramble(stored.data(), size, key, plain.data());
    fuzz_support::writeScratch(path, stored);

    zelc::file::TCfgFile config;
    bool loaded = config.load(platform::widen(path), false, key);

    // Descrambling gives exactly what parsing the plain text gives, CRs included; a file refused
    // for its many '=' is refused by both and loads nothing.
    std::vector<zelc::file::TCfgFile::Section> expected;
    bool parsed = true;
    if (!plain.empty()) {
        plain += '\n';
        plain.resize(std::min(plain.size(), plain.find('\0')));
        parsed = zelc::file::TCfgFile::parse(plain, expected);
    }
    if (loaded != parsed || describe(expected) != describe(config.mSections))
        std::abort();
    return 0;
}
