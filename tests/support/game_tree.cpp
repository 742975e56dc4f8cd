/*
 * Mirrors the built game's Data tree in another folder: linkDataTree recreates the folders and
 * passes each file to linkFile.
 */
#include "tests/support/game_tree.h"

namespace fs = std::filesystem;

namespace testing_support {

void linkFile(const fs::path& from, const fs::path& to)
{
    std::error_code error;
    fs::create_hard_link(from, to, error);
    // Hard links cannot cross file systems; then the file is copied.
    if (error)
        fs::copy_file(from, to);
}

void linkDataTree(const fs::path& target, const std::string& leftOut)
{
    const fs::path game = SORVANE_GAME_DIR;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(game / "Data")) {
        const fs::path relative = fs::relative(entry.path(), game);
        // generic_string uses forward slashes, as leftOut does.
        if (relative.generic_string() == leftOut)
            continue;
        if (entry.is_directory())
            fs::create_directories(target / relative);
        else
            linkFile(entry.path(), target / relative);
    }
}

} // namespace testing_support
