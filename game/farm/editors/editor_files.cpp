/*
 * Holds both paths in one place, so that the editors' writers and the cleanup mean the same files.
 */
#include "game/farm/editors/editor_files.h"

#include "platform/paths/paths.h"

namespace game {

const char* const roadEditorFile = "Data\\Scripts\\Road.dat";
const char* const boarPathEditorFile = "Boar path.txt";

int removeEditorLeftovers()
{
    int removed = 0;
    // Each file is tried whatever the other gave, so the result is 0, 1 or 2.
    for (const char* file : {roadEditorFile, boarPathEditorFile})
        removed += platform::removeStaleReplacement(file) ? 1 : 0;
    return removed;
}

} // namespace game
