/*
 * Steps through a section's entries by index and converts their values. A failed read is final:
 * the position stays where it is and later reads give null, 0 or false. The section is held by
 * reference and must outlive the reader.
 */
#include "game/farm/saved/entry_reader.h"

#include <climits>
#include <cstdlib>

namespace game {

EntryReader::EntryReader(const zelc::file::TCfgFile::Section& section, size_t first)
    : mSection(section), mPosition(first)
{
}

const std::string* EntryReader::next()
{
    if (mFailed || mPosition >= mSection.mEntries.size()) {
        mFailed = true;
        return nullptr;
    }
    return &mSection.mEntries[mPosition++].mValue;
}

int EntryReader::nextInt()
{
    const std::string* value = next();
    return value ? toInt(*value) : 0;
}

int EntryReader::toInt(const std::string& text)
{
    // atoi's result, without its undefined behaviour for numbers out of range.
    long number = std::strtol(text.c_str(), nullptr, 10);
    // Where long is wider than int, 3000000000 arrives here whole and becomes 2147483647; where it
    // is not, strtol has already clamped it.
    if (number > INT_MAX)
        return INT_MAX;
    if (number < INT_MIN)
        return INT_MIN;
    return static_cast<int>(number);
}

float EntryReader::nextFloat()
{
    const std::string* value = next();
    return value ? static_cast<float>(std::atof(value->c_str())) : 0.0f;
}

bool EntryReader::nextYes()
{
    const std::string* value = next();
    return value && *value == "yes";
}

bool EntryReader::nextKeyIs(std::string_view key) const
{
    // Only looks ahead: a missing entry does not set the failure flag.
    return !mFailed && mPosition < mSection.mEntries.size() && mSection.mEntries[mPosition].mKey == key;
}

const std::string& EntryReader::lastKey() const
{
    static const std::string none;
    // The position can lie past the end when the reader was started there.
    if (mPosition == 0 || mPosition > mSection.mEntries.size())
        return none;
    return mSection.mEntries[mPosition - 1].mKey;
}

} // namespace game
