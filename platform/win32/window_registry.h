// The layer's own record behind a window handle, and the registry of windows and classes.
// Internal to platform/win32: everything here runs on the main thread.
#pragma once

#include "platform/win32/event_translation.h"
#include "platform/win32/last_error.h"
#include "platform/win32/win_types.h"

#include <SDL.h>

#include <string>
#include <vector>

// What a window handle points to.
struct HWND__ {
    SDL_Window* sdl = nullptr;
    Uint32 sdlId = 0;
    WNDPROC proc = nullptr;
    std::wstring className;
    bool active = false;  // last WM_ACTIVATE sent or queued was an activation
    bool focused = false; // last focus message was WM_SETFOCUS
    platform::win32::ClientMapping mapping;
};

namespace platform::win32::detail {

// Starts SDL's video on first use; false (with a line on standard error) when there is no display.
bool ensureVideo();
bool videoStarted();

// The handle when it names a live window of this layer, else null (also for the desktop).
HWND liveWindow(HWND hwnd);
HWND windowOfSdlId(Uint32 sdlId);
// The window with the focus, else the first window; null when there is none.
HWND mainWindow();
const std::vector<HWND>& allWindows();
HWND addWindow(SDL_Window* sdl, WNDPROC proc, std::wstring className);
void removeWindow(HWND hwnd);
HWND desktopWindow();

// The view of a window that event translation works with.
WindowView viewOf(HWND hwnd);
// Lookup for translateEvent over the live windows.
bool lookupWindow(Uint32 sdlId, WindowView& view);

// Calls the window procedure at once, as Windows' sent messages do; 0 for a dead window.
LRESULT sendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Makes the window active and focused, deactivating the others, and tells each procedure.
void activate(HWND hwnd);
void deactivate(HWND hwnd);

// Message queue side of a destroyed window.
void dropMessagesFor(HWND hwnd);

} // namespace platform::win32::detail
