// For the engine only: the SDL window behind a window handle, and how the frame lies in it.
// The framework and the game never include this header.
#pragma once

#include "platform/win32/handles.h"

struct SDL_Window;

namespace platform::win32 {

// The SDL window (created with OpenGL support) of a window handle; null for an unknown handle.
SDL_Window* sdlWindowOf(HWND hwnd);

// Where the engine draws the frame inside the window. The game sees a client area of
// logicalWidth x logicalHeight pixels; the frame is shown at (x, y, width, height) in window
// pixels (letterboxed full screen). Mouse positions in messages are mapped back through it.
// By default a window's client area is its own size, unscaled.
void setClientMapping(HWND hwnd, int logicalWidth, int logicalHeight, int x, int y, int width, int height);
void clearClientMapping(HWND hwnd);

// The window's logical client size as the game sees it (the mapping's, else the window's).
void logicalClientSize(HWND hwnd, int& width, int& height);

} // namespace platform::win32
