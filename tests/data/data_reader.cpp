#include "tests/data/data_reader.h"

#include <stb/stb_image.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace datatest {

const Section* Script::find(const std::string& name) const
{
    for (const Section& s : sections)
        if (s.name == name)
            return &s;
    return nullptr;
}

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

std::string scramble(std::string bytes, const std::string& key)
{
    const size_t period = key.size() + 1;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const size_t k = i % period;
        bytes[i] = static_cast<char>(bytes[i] ^ (k < key.size() ? key[k] : '\0'));
    }
    return bytes;
}

std::vector<Section> parse(const std::string& source)
{
    std::string text = source.substr(0, source.find('\0'));
    text += '\n';
    std::vector<Section> sections;
    size_t p = 0;
    for (;;) {
        const size_t open = text.find('[', p);
        if (open == std::string::npos)
            break;
        const size_t nextOpen = text.find('[', open + 1);
        const size_t limit = nextOpen == std::string::npos ? text.size() : nextOpen;
        const size_t close = text.find(']', open + 1);
        if (close == std::string::npos)
            break;
        Section s;
        s.name = text.substr(open + 1, close - open - 1);
        size_t keyStart = close;
        size_t eq = text.find('=', close);
        while (eq != std::string::npos && eq < limit) {
            size_t k = keyStart;
            for (size_t i = keyStart; i < eq; ++i)
                if (text[i] == '\n')
                    k = i + 1;
            const size_t lineEnd = text.find('\n', eq + 1);
            s.entries.push_back({text.substr(k, eq - k), text.substr(eq + 1, lineEnd - eq - 1)});
            keyStart = eq + 1;
            eq = text.find('=', eq + 1);
        }
        if (!s.entries.empty())
            sections.push_back(s);
        p = limit;
    }
    return sections;
}

std::optional<Script> load(const std::string& gamePath, bool scrambled)
{
    std::ifstream in(resolve(gamePath), std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::string text = bytes.str();
    if (scrambled) {
        text = scramble(text, SORVANE_SCRAMBLE_KEY);
    } else {
        std::string plain; // a plain file reads as text: CR LF is LF
        for (size_t i = 0; i < text.size(); ++i)
            if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
                plain += text[i];
        text = plain;
    }
    return Script{gamePath, parse(text)};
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
    if (!stbi_info(resolve(gamePath).string().c_str(), &w, &h, &n))
        return std::nullopt;
    return ImageSize{w, h};
}

} // namespace datatest
