/*
 * Builds the saved text by appending to the caller's string, with numbers turned to text first and
 * then written by the one entry() that takes text. Keys and values go in unescaped, so a line
 * break inside one would split the entry.
 */
#include "game/farm/saved/entry_writer.h"

#include <cstdlib>
#include <locale>
#include <sstream>

namespace game {

void EntryWriter::section(std::string_view name)
{
    mText += '[';
    mText += name;
    mText += "]\n";
}

void EntryWriter::entry(std::string_view key, float value)
{
    entry(key, std::string_view(floatText(value)));
}

void EntryWriter::exactEntry(std::string_view key, float value)
{
    entry(key, std::string_view(exactFloatText(value)));
}

void EntryWriter::entry(std::string_view key, std::string_view value)
{
    mText += key;
    mText += '=';
    mText += value;
    mText += '\n';
}

void EntryWriter::yesNo(std::string_view key, bool value)
{
    entry(key, std::string_view(value ? "yes" : "no"));
}

void EntryWriter::endWithoutLineEnd()
{
    // Removes one line end at most, so a blank line written last leaves the entry's own line end
    // in place.
    if (!mText.empty() && mText.back() == '\n')
        mText.pop_back();
}

void EntryWriter::blankLine()
{
    mText += '\n';
}

namespace {

std::string floatTextWith(float value, int digits)
{
    std::ostringstream stream;
    // Another locale could write a decimal comma or group the digits.
    stream.imbue(std::locale::classic());
    stream.precision(digits);
    stream << value;
    return stream.str();
}

} // namespace

std::string EntryWriter::floatText(float value)
{
    return floatTextWith(value, 6);
}

std::string EntryWriter::exactFloatText(float value)
{
    // Nine significant digits tell every float apart; fewer do for most. Read back as the
    // reader does.
    for (int digits = 6; digits < 9; ++digits) {
        std::string text = floatTextWith(value, digits);
        // 0.1f stops at six digits; 16777216 needs eight, as six give 1.67772e+07, which is
        // 16777200.
        if (static_cast<float>(std::atof(text.c_str())) == value)
            return text;
    }
    return floatTextWith(value, 9);
}

} // namespace game
