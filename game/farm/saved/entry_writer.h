// Writes the farm's saved blocks as "key=value" lines, the twin of EntryReader: integers in
// decimal, floats as a default text stream writes them in the classic locale, flags as yes/no.
#pragma once

#include <concepts>
#include <string>
#include <string_view>

namespace game {

class EntryWriter {
public:
    // Appends to `text`; the writer keeps a reference to it.
    explicit EntryWriter(std::string& text) : mText(text) {}

    // "[name]\n".
    void section(std::string_view name);
    // "key=value\n" with the value in decimal.
    template <typename T>
    requires std::integral<T> &&(!std::same_as<T, bool>)void entry(std::string_view key, T value)
    {
        entry(key, std::string_view(std::to_string(value)));
    }
    // "key=value\n" with up to six significant digits and no trailing zeros ("0.5", "1", "1e+07").
    void entry(std::string_view key, float value);
    // As entry(), with as many more digits (up to nine) as the value needs to read back as itself.
    void exactEntry(std::string_view key, float value);
    void entry(std::string_view key, std::string_view value);
    // "key=yes\n" or "key=no\n".
    void yesNo(std::string_view key, bool value);
    // An empty line, as the blocks are set apart.
    void blankLine();
    // Takes back the line end of the last entry, as a saved game ends.
    void endWithoutLineEnd();

    // A float as entry() writes it, whatever the program's global locale.
    static std::string floatText(float value);
    static std::string exactFloatText(float value);

private:
    std::string& mText;
};

} // namespace game
