// Message boxes, the cursor, pauses, the clock and the system version: calls of win_system.h.
#include "platform/paths/paths.h"
#include "platform/win32/win_system.h"
#include "platform/win32/window_registry.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <sys/utsname.h>
#include <thread>
#include <time.h>

using namespace platform::win32;

namespace {

// A null name, from an unset variable for instance, counts as not headless, so the caller goes on
// to its other checks.
bool isHeadlessDriver(const char* driver)
{
    return driver && (strcasecmp(driver, "dummy") == 0 || strcasecmp(driver, "offscreen") == 0);
}

// Decides whether a dialog could be seen without starting SDL's video, which makes it cheap to ask
// first in MessageBoxW. A driver already running settles the answer; before that, only the
// environment can tell.
bool displayForDialogs()
{
    if (detail::videoStarted())
        return !isHeadlessDriver(SDL_GetCurrentVideoDriver());
    // Tested before the display variables: a forced dummy driver shows nothing even where DISPLAY
    // is set.
    if (isHeadlessDriver(std::getenv("SDL_VIDEODRIVER")))
        return false;
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as unset.
    return (x && *x) || (wayland && *wayland);
}

Uint32 dialogFlags(UINT type)
{
    // The icon is a number in bits 4 to 7, not a set of flags: MB_ICONWARNING (0x30) contains the
    // bit of MB_ICONERROR (0x10), so the whole field is compared. A type of 0x31 gives 0x30, a
    // warning.
    switch (type & 0xF0) {
    case MB_ICONERROR:
        return SDL_MESSAGEBOX_ERROR;
    case MB_ICONWARNING:
        return SDL_MESSAGEBOX_WARNING;
    case MB_ICONINFORMATION:
        return SDL_MESSAGEBOX_INFORMATION;
    default:
        return 0;
    }
}

} // namespace

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type)
{
    std::string message = text ? platform::narrow(text) : std::string();
    std::string title = caption ? platform::narrow(caption) : std::string("Error");
    std::fprintf(stderr, "%s: %s\n", title.c_str(), message.c_str());
    std::fflush(stderr);
    // With SDL's video running the dialog is drawn by the same video driver as the windows.
    if (displayForDialogs() && detail::ensureVideo()) {
        HWND parent = detail::liveWindow(owner);
        if (SDL_ShowSimpleMessageBox(dialogFlags(type), title.c_str(), message.c_str(),
                                     parent ? parent->sdl : nullptr) != 0)
            std::fprintf(stderr, "win32: cannot show the message box: %s\n", SDL_GetError());
    }
    // The result is the same when no dialog was shown or SDL failed, so callers cannot learn from
    // it whether anyone saw the text.
    return IDOK;
}

BOOL GetCursorPos(LPPOINT point)
{
    if (!point) {
        detail::setLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *point = {0, 0};
    // The point is already zeroed here, so a caller that ignores FALSE reads (0, 0) and not stale
    // data.
    if (!detail::ensureVideo()) {
        detail::setLastError(ERROR_GEN_FAILURE);
        return FALSE;
    }
    int x = 0;
    int y = 0;
    SDL_GetGlobalMouseState(&x, &y);
    *point = {x, y};
    for (HWND hwnd : detail::allWindows()) {
        WindowView view = detail::viewOf(hwnd);
        // Right and bottom edges are exclusive: a window at left 100 with width 800 covers x from
        // 100 to 899.
        bool inside =
            x >= view.left && x < view.left + view.width && y >= view.top && y < view.top + view.height;
        // A window without a mapping does not end the search; the desktop position then stands
        // unless a later mapped window contains it.
        if (inside && view.mapping.set) {
            POINT client = clientPointOf(view, x - view.left, y - view.top);
            *point = {view.left + client.x, view.top + client.y};
            break;
        }
    }
    return TRUE;
}

void Sleep(DWORD milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

DWORD timeGetTime()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Widened to 64 bits before multiplying, so the seconds cannot overflow early: 12 s and
    // 345678901 ns give 12345.
    auto ms = static_cast<unsigned long long>(now.tv_sec) * 1000u +
              static_cast<unsigned long long>(now.tv_nsec) / 1000000u;
    // Keeps the low 32 bits. Unsigned differences stay right across the wrap: a start of
    // 4294967290 and an end of 5 are 11 ms apart.
    return static_cast<DWORD>(ms);
}

BOOL GetVersionExW(LPOSVERSIONINFOW info)
{
    if (!info) {
        detail::setLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (info->dwOSVersionInfoSize != sizeof(OSVERSIONINFOW)) {
        detail::setLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    utsname names{};
    if (uname(&names) != 0) {
        detail::setLastError(ERROR_GEN_FAILURE);
        return FALSE;
    }
    // "6.1.0-18-amd64": major, minor and build are the first three numbers.
    DWORD numbers[3] = {0, 0, 0};
    const char* p = names.release;
    for (DWORD& n : numbers) {
        char* end = nullptr;
        unsigned long value = std::strtoul(p, &end, 10);
        // No digits at this place: the numbers not yet read stay 0.
        if (end == p)
            break;
        n = static_cast<DWORD>(value);
        // Only a dot leads to another number, so "6.8-rc1" gives 6, 8 and 0.
        if (*end != '.')
            break;
        p = end + 1;
    }
    info->dwMajorVersion = numbers[0];
    info->dwMinorVersion = numbers[1];
    info->dwBuildNumber = numbers[2];
    info->dwPlatformId = VER_PLATFORM_WIN32_NT;
    info->szCSDVersion[0] = L'\0';
    return TRUE;
}
