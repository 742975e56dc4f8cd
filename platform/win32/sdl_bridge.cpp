// The engine's side door to the windows: the calls of sdl_bridge.h.
#include "platform/win32/sdl_bridge.h"

#include "platform/win32/window_registry.h"

namespace platform::win32 {

SDL_Window* sdlWindowOf(HWND hwnd)
{
    HWND live = detail::liveWindow(hwnd);
    return live ? live->sdl : nullptr;
}

void setClientMapping(HWND hwnd, int logicalWidth, int logicalHeight, int x, int y, int width, int height)
{
    HWND live = detail::liveWindow(hwnd);
    if (!live)
        return;
    // A mapping without area would divide by zero: it means no mapping.
    if (logicalWidth <= 0 || logicalHeight <= 0 || width <= 0 || height <= 0) {
        live->mapping = ClientMapping{};
        return;
    }
    live->mapping = ClientMapping{true, logicalWidth, logicalHeight, x, y, width, height};
}

void clearClientMapping(HWND hwnd)
{
    if (HWND live = detail::liveWindow(hwnd))
        live->mapping = ClientMapping{};
}

void logicalClientSize(HWND hwnd, int& width, int& height)
{
    width = 0;
    height = 0;
    HWND live = detail::liveWindow(hwnd);
    if (!live)
        return;
    if (live->mapping.set) {
        width = live->mapping.logicalWidth;
        height = live->mapping.logicalHeight;
        return;
    }
    SDL_GetWindowSize(live->sdl, &width, &height);
}

} // namespace platform::win32
