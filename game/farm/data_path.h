// Model paths read from the farm's data files stay inside the data tree below the working
// directory: no absolute path, no ".." component.
#pragma once

#include "platform/paths/paths.h"

#include <string>

namespace game {

inline bool isDataTreePath(const std::string& path)
{
    return platform::isPathInsideTree(path);
}

} // namespace game
