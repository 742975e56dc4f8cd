#include "platform/win32/window_registry.h"

#include "platform/win32/win_messages.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace platform::win32::detail {

namespace {

std::vector<std::unique_ptr<HWND__>>& records()
{
    static std::vector<std::unique_ptr<HWND__>> windows;
    return windows;
}

std::vector<HWND>& handles()
{
    static std::vector<HWND> list;
    return list;
}

} // namespace

bool videoStarted()
{
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

bool ensureVideo()
{
    // Closing the last window is a close request like any other, not the end of the program. SDL
    // reads this when a window closes, so it holds also when another layer started the video.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    if (videoStarted())
        return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        static bool reported = false;
        if (!reported)
            std::fprintf(stderr, "win32: cannot start SDL video: %s\n", SDL_GetError());
        reported = true;
        return false;
    }
    return true;
}

HWND liveWindow(HWND hwnd)
{
    if (!hwnd)
        return nullptr;
    const std::vector<HWND>& list = handles();
    return std::find(list.begin(), list.end(), hwnd) != list.end() ? hwnd : nullptr;
}

HWND windowOfSdlId(Uint32 sdlId)
{
    for (HWND hwnd : handles())
        if (hwnd->sdlId == sdlId)
            return hwnd;
    return nullptr;
}

HWND mainWindow()
{
    for (HWND hwnd : handles())
        if (hwnd->focused)
            return hwnd;
    return handles().empty() ? nullptr : handles().front();
}

const std::vector<HWND>& allWindows()
{
    return handles();
}

HWND addWindow(SDL_Window* sdl, WNDPROC proc, std::wstring className)
{
    auto record = std::make_unique<HWND__>();
    record->sdl = sdl;
    record->sdlId = SDL_GetWindowID(sdl);
    record->proc = proc;
    record->className = std::move(className);
    HWND hwnd = record.get();
    records().push_back(std::move(record));
    handles().push_back(hwnd);
    return hwnd;
}

void removeWindow(HWND hwnd)
{
    std::erase(handles(), hwnd);
    std::erase_if(records(), [hwnd](const std::unique_ptr<HWND__>& r) { return r.get() == hwnd; });
}

HWND desktopWindow()
{
    static HWND__ desktop;
    return &desktop;
}

WindowView viewOf(HWND hwnd)
{
    WindowView view;
    view.hwnd = hwnd;
    SDL_GetWindowPosition(hwnd->sdl, &view.left, &view.top);
    SDL_GetWindowSize(hwnd->sdl, &view.width, &view.height);
    view.mapping = hwnd->mapping;
    return view;
}

bool lookupWindow(Uint32 sdlId, WindowView& view)
{
    HWND hwnd = sdlId == 0 ? mainWindow() : windowOfSdlId(sdlId);
    if (!hwnd)
        return false;
    view = viewOf(hwnd);
    return true;
}

LRESULT sendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!liveWindow(hwnd) || !hwnd->proc)
        return 0;
    return hwnd->proc(hwnd, message, wParam, lParam);
}

void deactivate(HWND hwnd)
{
    if (liveWindow(hwnd) && hwnd->active) {
        hwnd->active = false;
        sendMessage(hwnd, WM_ACTIVATE, WA_INACTIVE, 0);
    }
    if (liveWindow(hwnd) && hwnd->focused) {
        hwnd->focused = false;
        sendMessage(hwnd, WM_KILLFOCUS, 0, 0);
    }
}

void activate(HWND hwnd)
{
    // A copy: a window procedure may destroy windows while it is called.
    std::vector<HWND> others = handles();
    for (HWND other : others)
        if (other != hwnd)
            deactivate(other);
    if (liveWindow(hwnd) && !hwnd->active) {
        hwnd->active = true;
        sendMessage(hwnd, WM_ACTIVATE, WA_ACTIVE, 0);
    }
    if (liveWindow(hwnd) && !hwnd->focused) {
        hwnd->focused = true;
        sendMessage(hwnd, WM_SETFOCUS, 0, 0);
    }
}

} // namespace platform::win32::detail
