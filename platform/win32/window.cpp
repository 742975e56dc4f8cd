// Window classes and windows: the calls of win_window.h.
#include "platform/paths/paths.h"
#include "platform/win32/win_system.h"
#include "platform/win32/win_window.h"
#include "platform/win32/window_registry.h"

#include <algorithm>
#include <cstdio>
#include <cwctype>

// Tokens for the icon and cursor requests: there are no resources to load.
struct HICON__ {
    // Holds 1 for the icon token and 2 for the cursor token; HCURSOR is an alias of HICON, so one
    // struct serves both.
    int kind;
};

using namespace platform::win32;

namespace {

// The name is copied into a string of its own, so the caller's WNDCLASSEXW and its text need not
// outlive registration.
struct WindowClass {
    std::wstring name;
    WNDPROC proc;
    ATOM atom;
};

// Built on first use. Adding or erasing a class can move the elements, so a pointer from findClass
// must not be kept across either.
std::vector<WindowClass>& classes()
{
    static std::vector<WindowClass> list;
    return list;
}

// A real string, not a numbered resource or atom standing in for one.
bool isString(LPCWSTR text)
{
    // MAKEINTRESOURCEW(101) yields a pointer with the value 101, which must not be read as text;
    // values below 0x10000, null among them, are refused here.
    return reinterpret_cast<ULONG_PTR>(text) >= 0x10000;
}

// Names of different length never match, as both ends are given to std::equal: "Game" equals
// "GAME" but not "Game2".
bool sameName(std::wstring_view a, std::wstring_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](wchar_t x, wchar_t y) { return std::towlower(x) == std::towlower(y); });
}

// Returns a pointer into the list, or null for an unknown name. A class atom passed in place of a
// name counts as unknown too.
WindowClass* findClass(LPCWSTR name)
{
    if (!isString(name))
        return nullptr;
    for (WindowClass& c : classes())
        if (sameName(c.name, name))
            return &c;
    return nullptr;
}

HWND checked(HWND hwnd)
{
    // The handle is looked up by its pointer value and not dereferenced, so one already destroyed
    // fails here instead of reading freed memory. The desktop handle fails as well, since it is
    // not in the list.
    HWND live = detail::liveWindow(hwnd);
    if (!live)
        detail::setLastError(ERROR_INVALID_WINDOW_HANDLE);
    return live;
}

} // namespace

ATOM RegisterClassExW(const WNDCLASSEXW* windowClass)
{
    if (!windowClass || windowClass->cbSize != sizeof(WNDCLASSEXW) || !windowClass->lpfnWndProc ||
        !isString(windowClass->lpszClassName)) {
        detail::setLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (findClass(windowClass->lpszClassName)) {
        detail::setLastError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    // Atoms count up from 0xC000: the first class gets 0xC000, the second 0xC001. Unregistering
    // does not give a number back.
    static ATOM nextAtom = 0xC000;
    ATOM atom = nextAtom++;
    classes().push_back({windowClass->lpszClassName, windowClass->lpfnWndProc, atom});
    return atom;
}

BOOL UnregisterClassW(LPCWSTR className, HINSTANCE)
{
    WindowClass* c = findClass(className);
    if (!c) {
        detail::setLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    // A window is tied to its class by the name copied at creation, so the live windows are
    // compared by name.
    for (HWND hwnd : detail::allWindows()) {
        if (sameName(hwnd->className, c->name)) {
            detail::setLastError(ERROR_CLASS_HAS_WINDOWS);
            return FALSE;
        }
    }
    // Compares addresses, so exactly the entry found above goes; c must not be used afterwards.
    std::erase_if(classes(), [c](const WindowClass& other) { return &other == c; });
    return TRUE;
}

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND, HMENU, HINSTANCE, LPVOID)
{
    // The class is checked before video starts, so an unknown name fails without starting SDL.
    WindowClass* c = findClass(className);
    if (!c) {
        detail::setLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }
    if (!detail::ensureVideo()) {
        detail::setLastError(ERROR_GEN_FAILURE);
        return nullptr;
    }
    // Created hidden even for WS_VISIBLE: ShowWindow below does the showing, so that focus and
    // activation messages go along with it.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
    if (style & WS_THICKFRAME)
        flags |= SDL_WINDOW_RESIZABLE;
    // WS_CAPTION is two bits and both must be set. WS_OVERLAPPEDWINDOW keeps its frame, while a
    // plain WS_OVERLAPPED (0) has neither bit and becomes borderless. WS_POPUP drops the frame
    // even when a caption is asked for.
    if ((style & WS_POPUP) || (style & WS_CAPTION) != WS_CAPTION)
        flags |= SDL_WINDOW_BORDERLESS;
    if (exStyle & WS_EX_TOPMOST)
        flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    std::string title = isString(windowName) ? platform::narrow(windowName) : std::string();
    // The renderer may draw straight into the window: the depth of its own off-screen frames.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // Sizes of 0 or less become 1. The depth attribute has to be set before this call, because SDL
    // applies it when it creates the window.
    SDL_Window* sdl = SDL_CreateWindow(title.c_str(), x, y, std::max(width, 1), std::max(height, 1), flags);
    if (!sdl) {
        std::fprintf(stderr, "win32: cannot create the window \"%s\": %s\n", title.c_str(), SDL_GetError());
        detail::setLastError(ERROR_GEN_FAILURE);
        return nullptr;
    }
    // Characters come as SDL text events, which need text input on.
    SDL_StartTextInput();
    // Must come before ShowWindow, which accepts registered handles only and reaches the window
    // procedure through this record.
    HWND hwnd = detail::addWindow(sdl, c->proc, c->name);
    if (style & WS_VISIBLE)
        ShowWindow(hwnd, SW_SHOW);
    return hwnd;
}

BOOL DestroyWindow(HWND hwnd)
{
    if (!checked(hwnd))
        return FALSE;
    // The record is freed last: its SDL pointer is needed here, and the queue is cleared while the
    // handle still points to something. After removeWindow the handle is dangling.
    SDL_DestroyWindow(hwnd->sdl);
    detail::dropMessagesFor(hwnd);
    detail::removeWindow(hwnd);
    return TRUE;
}

BOOL ShowWindow(HWND hwnd, int command)
{
    if (!checked(hwnd))
        return FALSE;
    // Read before anything changes, since the result tells the earlier state.
    BOOL wasVisible = (SDL_GetWindowFlags(hwnd->sdl) & SDL_WINDOW_SHOWN) ? TRUE : FALSE;
    // Any command other than SW_HIDE shows the window.
    if (command == SW_HIDE) {
        SDL_HideWindow(hwnd->sdl);
        detail::deactivate(hwnd);
        return wasVisible;
    }
    SDL_ShowWindow(hwnd->sdl);
    SDL_RaiseWindow(hwnd->sdl);
    // Without a window manager nobody else hands out the focus; with one this is a request.
    SDL_SetWindowInputFocus(hwnd->sdl);
    // With window A active, showing B first tells A of WM_ACTIVATE (WA_INACTIVE) and WM_KILLFOCUS,
    // then B of WM_ACTIVATE (WA_ACTIVE) and WM_SETFOCUS. A window already active and focused gets
    // nothing again. A procedure may destroy hwnd during this call, so it is not touched
    // afterwards.
    detail::activate(hwnd);
    return wasVisible;
}

BOOL UpdateWindow(HWND hwnd)
{
    return checked(hwnd) ? TRUE : FALSE;
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags)
{
    if (!checked(hwnd))
        return FALSE;
    if (!(flags & SWP_NOSIZE)) {
        SDL_SetWindowSize(hwnd->sdl, std::max(width, 1), std::max(height, 1));
        // A sized window shows its client area one to one again: a letterbox mapping left from
        // a full-screen mode would make the engine take the old mode's size for the new one.
        hwnd->mapping = platform::win32::ClientMapping{};
    }
    if (!(flags & SWP_NOMOVE))
        SDL_SetWindowPosition(hwnd->sdl, x, y);
    if (!(flags & SWP_NOZORDER) && (insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST))
        SDL_SetWindowAlwaysOnTop(hwnd->sdl, insertAfter == HWND_TOPMOST ? SDL_TRUE : SDL_FALSE);
    // Kept as the last step because ShowWindow runs window procedures, which may destroy hwnd.
    // With SWP_NOACTIVATE the window is shown without being raised or focused, and no messages are
    // sent from here.
    if (flags & SWP_SHOWWINDOW) {
        if (flags & SWP_NOACTIVATE)
            SDL_ShowWindow(hwnd->sdl);
        else
            ShowWindow(hwnd, SW_SHOW);
    }
    return TRUE;
}

BOOL AdjustWindowRectEx(LPRECT rect, DWORD, BOOL, DWORD)
{
    if (!rect) {
        detail::setLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return TRUE;
}

int GetSystemMetrics(int index)
{
    if (index != SM_CXSCREEN && index != SM_CYSCREEN)
        return 0;
    SDL_DisplayMode mode;
    // Video has to be running before the display can be asked; the short circuit skips the query
    // when it could not start.
    if (!detail::ensureVideo() || SDL_GetDesktopDisplayMode(0, &mode) != 0)
        return 0;
    return index == SM_CXSCREEN ? mode.w : mode.h;
}

HWND GetDesktopWindow()
{
    return detail::desktopWindow();
}

HICON LoadIconW(HINSTANCE, LPCWSTR)
{
    // Static, so the handle stays valid until the program ends and repeated calls give the same
    // one.
    static HICON__ icon{1};
    return &icon;
}

HCURSOR LoadCursorW(HINSTANCE, LPCWSTR)
{
    static HICON__ cursor{2};
    return &cursor;
}
