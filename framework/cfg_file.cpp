#include "framework/cfg_file.h"

#include "platform/paths/paths.h"

#include <cstdio>

namespace zelc::file {

bool TCfgFile::load(const std::wstring& path, bool createIfMissing, const std::string& key)
{
    std::string text;
    bool opened = false;
    if (std::FILE* file = platform::wopenFile(path, key.empty() ? L"rt" : L"rb")) {
        // A folder opens on Linux but cannot be read: it counts as a file that cannot be opened.
        opened = platform::readStream(file, text) || !text.empty();
        std::fclose(file);
    }
    if (!opened) {
        if (!createIfMissing)
            return false;
        // Append mode creates a missing file and never empties one that is only unreadable.
        std::FILE* created = platform::wopenFile(path, L"ab");
        if (!created)
            return false;
        std::fclose(created);
        mPath = path;
        return true;
    }
    mPath = path;
    // A file that reads short yields what could be read.
    if (text.empty())
        return true;

    if (!key.empty())
        scramble(text.data(), text.size(), key, text.data());
    else
        platform::dropCarriageReturns(text);
    text += '\n';
    size_t zero = text.find('\0');
    if (zero != std::string::npos)
        text.resize(zero);

    parse(text, mSections);
    return true;
}

void TCfgFile::parse(const std::string& text, std::vector<Section>& sections)
{
    const size_t end = text.size();
    size_t p = 0;
    for (;;) {
        size_t open = text.find('[', p);
        if (open == std::string::npos)
            return;
        size_t next = text.find('[', open + 1);
        if (next == std::string::npos)
            next = end;
        size_t close = text.find(']', open + 1);
        if (close == std::string::npos)
            return;

        Section section;
        section.mName = text.substr(open + 1, close - open - 1);
        // The first key starts at the ']' itself, so an entry on the header line keeps it.
        size_t keyStart = close;
        size_t equals = text.find('=', close + 1);
        while (equals != std::string::npos && equals < next) {
            size_t lastBreak = text.rfind('\n', equals);
            if (lastBreak != std::string::npos && lastBreak >= keyStart)
                keyStart = lastBreak + 1;
            size_t valueEnd = text.find('\n', equals + 1);
            if (valueEnd == std::string::npos)
                valueEnd = end;
            section.mEntries.push_back(
                {text.substr(keyStart, equals - keyStart), text.substr(equals + 1, valueEnd - equals - 1)});
            keyStart = equals + 1;
            equals = text.find('=', equals + 1);
        }
        if (!section.mEntries.empty())
            sections.push_back(std::move(section));
        p = next;
    }
}

std::string TCfgFile::toText() const
{
    std::string text;
    for (size_t s = 0; s < mSections.size(); ++s) {
        const Section& section = mSections[s];
        if (s > 0)
            text += "\n\n";
        text += "[" + section.mName + "]\n";
        for (size_t e = 0; e < section.mEntries.size(); ++e) {
            if (e > 0)
                text += '\n';
            text += section.mEntries[e].mKey + "=" + section.mEntries[e].mValue;
        }
    }
    return text;
}

bool TCfgFile::save(const std::wstring& path, const std::string& key)
{
    if (!path.empty())
        mPath = path;
    std::string text = toText();
    if (!key.empty())
        scramble(text.data(), text.size(), key, text.data());
    // Text mode on Linux stores LF as it is.
    return platform::writeFileReplacing(platform::narrow(mPath), text);
}

TCfgFile::Section* TCfgFile::getSection(const std::string& name)
{
    for (Section& section : mSections)
        if (section.mName == name)
            return &section;
    return nullptr;
}

TCfgFile::Section* TCfgFile::getSectionAt(size_t index)
{
    return index < mSections.size() ? &mSections[index] : nullptr;
}

TCfgFile::Entry* TCfgFile::getEntry(const std::string& sectionName, const std::string& key)
{
    for (Section& section : mSections) {
        if (section.mName != sectionName)
            continue;
        for (Entry& entry : section.mEntries)
            if (entry.mKey == key)
                return &entry;
    }
    return nullptr;
}

void TCfgFile::removeSection(const std::string& name)
{
    for (auto it = mSections.begin(); it != mSections.end(); ++it) {
        if (it->mName == name) {
            mSections.erase(it);
            return;
        }
    }
}

void TCfgFile::scramble(char* output, size_t length, const std::string& key, const char* input)
{
    // c_str() holds the terminating zero, so the key runs over length + 1 positions.
    const char* keyBytes = key.c_str();
    const size_t period = key.size() + 1;
    size_t k = 0;
    for (size_t i = 0; i < length; ++i) {
        output[i] = static_cast<char>(input[i] ^ keyBytes[k]);
        if (++k == period)
            k = 0;
    }
}

} // namespace zelc::file
