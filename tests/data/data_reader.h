// Readers for the data test: the game's scripts loaded through its own TCfgFile (scrambled
// ones with the key), and the game's "Data\..." paths mapped onto the built tree with their
// exact spelling.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace datatest {

struct Entry {
    std::string key, value;
};

struct Section {
    std::string name;
    std::vector<Entry> entries;
};

struct Script {
    std::string path; // the game's path, for messages
    std::vector<Section> sections;

    const Section* find(const std::string& name) const;
    // The first entry with this key in any section of that name, as the sprite loader looks it up.
    const Entry* entry(const std::string& section, const std::string& key) const;
};

std::filesystem::path gameDir();
// "Data\Scripts\Town.dat" -> <game dir>/Data/Scripts/Town.dat
std::filesystem::path resolve(const std::string& gamePath);
// True when every part of the path exists with exactly this spelling.
bool existsExactly(const std::string& gamePath);

// Loaded through the game's TCfgFile; the town, shop and default game with the scramble key.
std::optional<Script> load(const std::string& gamePath, bool scrambled = false);

// Values read the way the game reads them: C conversions, text that is no number gives 0.
int toInt(const std::string& value);
float toFloat(const std::string& value);

struct ImageSize {
    int width = 0, height = 0;
};
std::optional<ImageSize> imageSize(const std::string& gamePath);

// Every sprite script of the tree with the number of sprites its screen reads.
struct SpriteScriptCount {
    const char* path;
    size_t count;
};
extern const std::vector<SpriteScriptCount> kSpriteScripts;

} // namespace datatest
