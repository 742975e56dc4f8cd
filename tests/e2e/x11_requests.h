// What a window manager would do to windows, for the window tests: find them by title, ask them
// to close, or cut their program off.
// Kept apart from the tests, since the X headers' macros clash with other code.
#pragma once

struct SDL_Window;

namespace testing_support {

// The X window behind an SDL window; 0 when it is not an X window.
unsigned long x11WindowOf(SDL_Window* window);

// Sends WM_DELETE_WINDOW to an X window, as a window manager does when the user closes it.
bool requestClose(unsigned long xWindow);

// A top-level window whose title (UTF-8 or not) is `name`; 0 when there is none.
unsigned long findTopLevelWindow(const char* name);

// Closes the X connection of the program that owns the window.
void killClientOf(unsigned long xWindow);

// What the window shows now, as read back from the X server, saved as an RGB PNG; false when the
// window cannot be read or the file not written.
bool saveWindowPng(unsigned long xWindow, const char* path);

} // namespace testing_support
