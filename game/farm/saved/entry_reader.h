// Reads a configuration section's values by position, the way every data file and saved block
// of the farm is laid out, and never past its last entry.
#pragma once

#include "framework/cfg_file.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace game {

class EntryReader {
public:
    EntryReader(const zelc::file::TCfgFile::Section& section, size_t first = 0);

    // The next value, or null once the section has run out (which sets failed()).
    const std::string* next();
    // The standard text-to-number conversions: text that is not a number reads as 0.
    int nextInt();
    float nextFloat();
    // True only for exactly "yes".
    bool nextYes();
    // Whether the next entry is there and has this key: for entries that older saves lack.
    bool nextKeyIs(std::string_view key) const;
    // atoi's reading of a value, clamped to the int range.
    static int toInt(const std::string& text);

    // True while the last read found its entry.
    bool ok() const { return !mFailed; }
    bool failed() const { return mFailed; }
    // Position of the next entry to read; where a failed read stopped.
    size_t position() const { return mPosition; }
    // The key of the entry before position(), for log lines that name it.
    const std::string& lastKey() const;
    const zelc::file::TCfgFile::Section& section() const { return mSection; }

private:
    const zelc::file::TCfgFile::Section& mSection;
    size_t mPosition;
    bool mFailed = false;
};

} // namespace game
