#include "platform/win32/window_registry.h"

#include "platform/win32/win_messages.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <strings.h>

namespace platform::win32::detail {

namespace {

bool isWindowlessDriver(const char* driver)
{
    return strcasecmp(driver, "offscreen") == 0 || strcasecmp(driver, "dummy") == 0;
}

// SDL_VIDEODRIVER (or the hint of that name) lists the driver, among others or alone.
bool isDriverAskedFor(const char* driver)
{
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (!asked)
        return false;
    std::string list = asked;
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = std::min(list.find(',', start), list.size());
        if (strcasecmp(list.substr(start, end - start).c_str(), driver) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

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
    static bool reported = false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (!reported)
            std::fprintf(stderr, "win32: cannot start SDL video: %s\n", SDL_GetError());
        reported = true;
        return false;
    }
    // Without a display SDL falls back to a driver that shows nothing: a game nobody can see
    // would run until killed. Such a driver is for tests, which name it.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && isWindowlessDriver(driver) && !isDriverAskedFor(driver)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (!reported)
            std::fprintf(
                stderr,
                "win32: cannot start SDL video: no display could be opened (DISPLAY is \"%s\"), and the "
                "\"%s\" driver, which shows nothing, is used only when SDL_VIDEODRIVER names it\n",
                std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "", driver);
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
