// The files the developer editors write, outside the per-user folder: the road network and the
// boar's path. Both are replaced whole, through a ".new" file beside them.
#pragma once

namespace game {

// "Data\Scripts\Road.dat" and "Boar path.txt" in the working folder.
extern const char* const roadEditorFile;
extern const char* const boarPathEditorFile;

// Removes what an editor's write cut short left of them; how many files went.
int removeEditorLeftovers();

} // namespace game
