// Model paths read from the farm's data files stay inside the data tree below the working
// directory: no absolute path, no ".." component.
#pragma once

#include <string>

namespace game {

inline bool isDataTreePath(const std::string& path)
{
    if (path.empty() || path[0] == '/' || path[0] == '\\')
        return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string::npos)
            end = path.size();
        if (path.compare(start, end - start, "..") == 0)
            return false;
        start = end + 1;
    }
    return true;
}

} // namespace game
