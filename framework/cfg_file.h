// A sectioned key=value text file held whole in memory, optionally scrambled with a key. The
// reader of every data script, configuration file and saved game; callers read values by position.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace zelc::file {

class TCfgFile {
public:
    struct Entry {
        std::string mKey;
        std::string mValue;
    };
    struct Section {
        std::string mName;
        std::vector<Entry> mEntries;
    };

    virtual ~TCfgFile() = default;

    // Appends the file's sections to those already held. An empty key reads a plain file.
    // A missing file fails, or with createIfMissing is created empty and loads as true.
    bool load(const std::wstring& path, bool createIfMissing, const std::string& key);
    // Writes every section (scrambled when a key is given) through a new file renamed over the
    // old one. An empty path writes to the stored path; a given one becomes the stored path.
    bool save(const std::wstring& path, const std::string& key);

    // The first section of that exact name, or null.
    Section* getSection(const std::string& name);
    // The section at that position, or null past the end.
    Section* getSectionAt(size_t index);
    // The first entry with that key in any section of that name, in file order, or null.
    Entry* getEntry(const std::string& sectionName, const std::string& key);
    // Removes the first section of that exact name, if any.
    void removeSection(const std::string& name);

    // XORs `length` bytes with the key followed by its terminating zero, restarting at the first
    // key byte every key length + 1 bytes. Its own inverse; output and input may be the same.
    static void scramble(char* output, size_t length, const std::string& key, const char* input);

    // Appends the sections found in the text: the parser behind load, public for the saved-game
    // reader. False, appending nothing, when the entries would hold more than
    // kEntryBytesPerTextByte bytes per byte of text (plus kEntryBytesSlack): many '=' on a line.
    static bool parse(const std::string& text, std::vector<Section>& sections);
    static constexpr size_t kEntryBytesPerTextByte = 8;
    static constexpr size_t kEntryBytesSlack = 65536;
    // The file's text as save writes it, before scrambling.
    std::string toText() const;

    std::wstring mPath;
    std::vector<Section> mSections;
};

} // namespace zelc::file
