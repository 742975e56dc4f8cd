#include "game/farm/saved/entry_writer.h"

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
    if (!mText.empty() && mText.back() == '\n')
        mText.pop_back();
}

void EntryWriter::blankLine()
{
    mText += '\n';
}

std::string EntryWriter::floatText(float value)
{
    std::ostringstream stream;
    stream.imbue(std::locale::classic());
    stream << value;
    return stream.str();
}

} // namespace game
