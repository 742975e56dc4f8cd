// The video mode the program starts in: "Config.dat" of the per-user folder, with its two
// default sections written when it is missing or incomplete, and the desktop rule for width 0.
#pragma once

#include "framework/video_mode.h"

#include <string>

namespace game {

// Loads the mode from `configPath` into `mode`, writing and reloading the defaults (full screen
// 800 x 600) when that fails. Null on success, else the text of the box start-up shows.
const wchar_t* loadStartUpVideoMode(const std::wstring& configPath, zelc::TVideoMode& mode);

// A loaded width of 0 means "the desktop": windowed at the desktop's size, no vsync, and the
// other fields at their plain values; `desktopMode` keeps that record too.
void applyDesktopRule(zelc::TVideoMode& mode, zelc::TVideoMode& desktopMode, int desktopWidth,
                      int desktopHeight);

} // namespace game
