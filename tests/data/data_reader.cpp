/*
 * Maps the game's backslash paths onto the built tree and copies scripts into plain structs for
 * the data tests. gameDir() is the root of it all: resolve() appends to it, load() and imageSize()
 * go through resolve(), and existsExactly() walks down from it on its own. No result is cached, so
 * each load() reads its file again. A failed read or a missing key comes back as nullopt, null or
 * false, and the calling test decides how to report it.
 */
#include "tests/data/data_reader.h"

#include "framework/cfg_file.h"
#include "framework/scramble_key.h"
#include "platform/paths/paths.h"

#include <stb/stb_image.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace datatest {

const std::vector<SpriteScriptCount> kSpriteScripts = {
    {"Data\\Scripts\\Interface\\Bar sprites.dat", 4},
    {"Data\\Scripts\\Interface\\Order sprites.dat", 38},
    {"Data\\Scripts\\Interface\\Crop sprites.dat", 9},
    {"Data\\Scripts\\Interface\\Crop boar sprites.dat", 9},
    {"Data\\Scripts\\Interface\\Indicator sprites.dat", 9},
    {"Data\\Scripts\\Interface\\Buy sprites.dat", 9},
    {"Data\\Scripts\\Interface\\Feed sprites.dat", 9},
    {"Data\\Scripts\\Tutorial sprites.dat", 11},
    {"Data\\Scripts\\Game.dat", 4},
    {"Data\\Scripts\\Story.dat", 3},
    {"Data\\Scripts\\Menu\\Sprites.dat", 30},
    {"Data\\Scripts\\Shop Sprites.dat", 144},
};

const Section* Script::find(const std::string& name) const
{
    for (const Section& s : sections)
        if (s.name == name)
            return &s;
    return nullptr;
}

// Goes on into later sections of the same name when the first lacks the key, which find() followed
// by a search would not. The pointer leads into this Script and dies with it.
const Entry* Script::entry(const std::string& section, const std::string& key) const
{
    for (const Section& s : sections)
        if (s.name == section)
            for (const Entry& e : s.entries)
                if (e.key == key)
                    return &e;
    return nullptr;
}

std::filesystem::path gameDir()
{
    // parent_path() works on the text alone: "/x/Data" gives "/x", but "/x/Data/" with a closing
    // slash would give "/x/Data".
    return std::filesystem::path(SORVANE_DATA_DIR).parent_path();
}

std::filesystem::path resolve(const std::string& gamePath)
{
    std::string p = gamePath;
    for (char& c : p)
        if (c == '\\')
            c = '/';
    return gameDir() / p;
}

bool existsExactly(const std::string& gamePath)
{
    std::string p = gamePath;
    for (char& c : p)
        if (c == '\\')
            c = '/';
    // Compares names from the directory listing, since asking the file system for the path would
    // accept "data" for "Data" where case is ignored.
    std::filesystem::path at = gameDir();
    std::stringstream parts(p);
    std::string part;
    while (std::getline(parts, part, '/')) {
        if (part.empty())
            continue;
        bool found = false;
        std::error_code error;
        for (const auto& child : std::filesystem::directory_iterator(at, error))
            if (child.path().filename() == part) {
                found = true;
                break;
            }
        if (!found)
            return false;
        at /= part;
    }
    return std::filesystem::is_regular_file(at);
}

std::optional<Script> load(const std::string& gamePath, bool scrambled)
{
    // The game's own reader: positional entries, sections without entries dropped.
    zelc::file::TCfgFile file;
    const std::string key = scrambled ? std::string(zelc::file::kScrambleKey) : std::string();
    if (!file.load(platform::widen(resolve(gamePath).string()), false, key))
        return std::nullopt;
    Script script{gamePath, {}};
    for (const auto& section : file.mSections) {
        Section s{section.mName, {}};
        for (const auto& e : section.mEntries)
            s.entries.push_back({e.mKey, e.mValue});
        script.sections.push_back(s);
    }
    return script;
}

int toInt(const std::string& value)
{
    return std::atoi(value.c_str());
}

float toFloat(const std::string& value)
{
    return float(std::atof(value.c_str()));
}

std::optional<ImageSize> imageSize(const std::string& gamePath)
{
    int w = 0, h = 0, n = 0;
    // Reads the header only, so a size does not prove that the pixels decode.
    if (!stbi_info(resolve(gamePath).string().c_str(), &w, &h, &n))
        return std::nullopt;
    return ImageSize{w, h};
}

} // namespace datatest
