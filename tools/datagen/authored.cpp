/*
 * Gathers the regular files under the source folder, then writes each through Output under its
 * relative path, scrambling three named scripts with the key. A failed directory walk ends the run
 * before anything is written. A single bad file is reported and skipped, so one run shows every
 * such failure and still returns false.
 */
#include "tools/datagen/authored.h"

#include "tools/datagen/scramble.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

namespace datagen {

bool isScrambledScript(const std::string& relative)
{
    return relative == "Scripts/Town.dat" || relative == "Scripts/Shop.dat" ||
           relative == "Scripts/Default.dat";
}

bool copyAuthored(Output& out, const std::filesystem::path& source, const std::string& key)
{
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (auto it = std::filesystem::recursive_directory_iterator(source, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file())
            files.push_back(it->path());
    }
    if (error) {
        out.fail("cannot read " + source.string() + ": " + error.message());
        return false;
    }
    // Directory iteration has no fixed order; sorting makes writes and messages come out alike on
    // each run.
    std::sort(files.begin(), files.end());
    bool ok = true;
    for (const auto& file : files) {
        const std::string relative = std::filesystem::relative(file, source).generic_string();
        if (relative == "README.txt")
            continue; // notes for the authors, not game data
        std::ifstream in(file, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        // An empty file sets the fail bit on bytes, not on in, so it is still copied.
        if (!in) {
            out.fail("cannot read " + file.string());
            ok = false;
            continue;
        }
        std::string text = bytes.str();
        if (isScrambledScript(relative)) {
            if (text.find('\r') != std::string::npos) {
                // Scrambled files are read byte for byte: a CR would end up inside the values.
                out.fail(relative + " has CR line ends; scrambled scripts need LF only");
                ok = false;
                continue;
            }
            text = scramble(text, key);
        }
        // The write stands first so that an earlier failure cannot short-circuit it.
        ok = out.write(relative, text) && ok;
    }
    return ok;
}

} // namespace datagen
