// How a whole saved game ends: the "Camera" section with its entry, then the "Game" section with
// its three. A file cut short ends elsewhere and is taken for damaged, never for finished.
#pragma once

#include "framework/cfg_file.h"

namespace game {

// The closing "Game" section of a whole saved game, or null when the file does not end so.
const zelc::file::TCfgFile::Section* savedGameEnd(const zelc::file::TCfgFile& save);

} // namespace game
