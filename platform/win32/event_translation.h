// Turns one SDL event into the window messages Windows sends for the same input.
// Pure: what it needs to know of the windows comes through a lookup, so it runs without a display.
#pragma once

#include "platform/win32/win_types.h"

#include <SDL.h>

#include <functional>
#include <vector>

namespace platform::win32 {

// Where the engine shows the logical client area inside the window (sdl_bridge.h).
struct ClientMapping {
    bool set = false;
    int logicalWidth = 0;
    int logicalHeight = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// What translation needs to know of the window an event belongs to.
struct WindowView {
    HWND hwnd = nullptr;
    int left = 0; // the window's position on the desktop
    int top = 0;
    int width = 0; // its size in window pixels
    int height = 0;
    ClientMapping mapping;
};

// Fills the view of the window with this SDL id; id 0 asks for the window that has the focus (or
// the first window). False when there is none.
using WindowLookup = std::function<bool(Uint32 sdlWindowId, WindowView& view)>;

// The messages for one event, in the order Windows sends them; `time` goes into each. Key downs
// (auto-repeats too) carry the virtual key and are followed by the character Windows makes of
// control keys; text becomes one WM_CHAR per UTF-16 code unit; mouse messages carry the client
// position; the wheel gives 120 per notch. Events of unknown windows give nothing.
std::vector<MSG> translateEvent(const SDL_Event& event, const WindowLookup& lookup, DWORD time);

// Windows makes no character of Alt with a key (it sends a system key that is not translated),
// while SDL sends the key's text. Fed every event in arrival order, this drops the text that
// follows a key down with Alt held; Ctrl with Alt is AltGr, whose text stays.
class AltTextFilter {
public:
    // False for a text event that belongs to an Alt key combination.
    bool passes(const SDL_Event& event);

private:
    bool mAltKey = false;
};

// A position in window pixels as a client position: through the mapping when one is set, and
// clamped into the client area, since Windows reports no positions outside it.
POINT clientPointOf(const WindowView& view, int windowX, int windowY);

} // namespace platform::win32
