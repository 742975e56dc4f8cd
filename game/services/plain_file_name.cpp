/*
 * Tests a name's length, then its separators, then dots in a row; "a..b" fails too.
 */
#include "game/services/plain_file_name.h"

namespace game {

bool isPlainFileName(std::string_view name)
{
    if (name.empty() || name.size() >= 255)
        return false;
    if (name.find_first_of("/\\") != std::string_view::npos)
        return false;
    return name.find("..") == std::string_view::npos;
}

} // namespace game
