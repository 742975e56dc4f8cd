// The video mode's values that the game can run with. One out of range (a hand-edited or
// damaged "Config.dat") falls back to the value start-up writes for a missing key.
#pragma once

#include "framework/video_mode.h"

#include <string>

namespace game {

// Puts each unusable field of `mode` back to its default, logging the key, and writes the
// values used over those keys in the file at `configPath` (logged when that fails).
void repairVideoModeValues(const std::wstring& configPath, zelc::TVideoMode& mode);

} // namespace game
