#include "framework/cfg_file.h"

#include "framework/debug_log.h"
#include "platform/paths/paths.h"

#include <cstdio>
#include <iterator>
#include <string_view>

namespace zelc::file {

bool TCfgFile::load(const std::wstring& path, bool createIfMissing, const std::string& key)
{
    TDebugLog::instance()->fileRead(platform::narrow(path));
    std::string text;
    std::string refusal;
    bool opened = false;
    if (std::FILE* file = platform::wopenFile(path, key.empty() ? L"rt" : L"rb", &refusal)) {
        opened = platform::readStream(file, text) || !text.empty();
        std::fclose(file);
    }
    if (!opened) {
        // A folder, a device, a FIFO or a huge file in its place is refused, never created over.
        if (!refusal.empty()) {
            TDebugLog::instance()->write("<TCfgFile: load()> \"%s\" refused: %s",
                                         platform::narrow(path).c_str(), refusal.c_str());
            return false;
        }
        if (!createIfMissing || !platform::createIfMissing(path))
            return false;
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

    if (!parse(text, mSections)) {
        TDebugLog::instance()->write("<TCfgFile: load()> \"%s\" holds too many '=' on one line, not loaded",
                                     platform::narrow(path).c_str());
        return false;
    }
    return true;
}

bool TCfgFile::parse(const std::string& text, std::vector<Section>& sections)
{
    const std::string_view all(text);
    const size_t end = all.size();
    // Every '=' makes an entry whose value runs to the end of its line, so a line of n '=' holds
    // about n copies of itself. Real files hold about one; far more is a garbled file.
    const size_t budget = kEntryBytesPerTextByte * end + kEntryBytesSlack;
    size_t held = 0;
    std::vector<Section> found;
    size_t p = 0;
    for (;;) {
        size_t open = all.find('[', p);
        if (open == std::string_view::npos)
            break;
        size_t next = all.find('[', open + 1);
        if (next == std::string_view::npos)
            next = end;
        size_t close = all.find(']', open + 1);
        if (close == std::string_view::npos)
            break;

        Section section;
        section.mName = all.substr(open + 1, close - open - 1);
        // The first key starts at the ']' itself, so an entry on the header line keeps it.
        size_t keyStart = close;
        // The LF that ends the line of the last '=' (or the ']'): later '=' on that line share it.
        size_t lineEnd = close;
        size_t equals = all.find('=', close + 1);
        while (equals != std::string_view::npos && equals < next) {
            if (equals > lineEnd) {
                size_t lastBreak = all.substr(keyStart, equals - keyStart).rfind('\n');
                if (lastBreak != std::string_view::npos)
                    keyStart += lastBreak + 1;
                lineEnd = all.find('\n', equals + 1);
                if (lineEnd == std::string_view::npos)
                    lineEnd = end;
            }
            held += (equals - keyStart) + (lineEnd - equals - 1);
            if (held > budget)
                return false;
            section.mEntries.push_back({std::string(all.substr(keyStart, equals - keyStart)),
                                        std::string(all.substr(equals + 1, lineEnd - equals - 1))});
            keyStart = equals + 1;
            equals = all.find('=', equals + 1);
        }
        if (!section.mEntries.empty())
            found.push_back(std::move(section));
        p = next;
    }
    sections.insert(sections.end(), std::make_move_iterator(found.begin()),
                    std::make_move_iterator(found.end()));
    return true;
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
    // A scrambled file is written byte for byte; a plain one as text, whose LF is CR LF.
    if (!key.empty())
        scramble(text.data(), text.size(), key, text.data());
    else
        text = platform::addCarriageReturns(text);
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
