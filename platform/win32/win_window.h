// Window classes and windows over SDL2: one SDL window with OpenGL support per HWND.
// Behaviour that differs from Windows is noted at each call.
#pragma once

#include "platform/win32/win_types.h"

#include <cstdint>

// Window styles.
inline constexpr DWORD WS_OVERLAPPED = 0x00000000;
inline constexpr DWORD WS_POPUP = 0x80000000;
inline constexpr DWORD WS_VISIBLE = 0x10000000;
inline constexpr DWORD WS_CAPTION = 0x00C00000;
inline constexpr DWORD WS_SYSMENU = 0x00080000;
inline constexpr DWORD WS_THICKFRAME = 0x00040000;
inline constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
inline constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
inline constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
inline constexpr DWORD WS_EX_TOPMOST = 0x00000008;

// ShowWindow.
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOW = 5;

// SetWindowPos.
inline constexpr UINT SWP_NOSIZE = 0x0001;
inline constexpr UINT SWP_NOMOVE = 0x0002;
inline constexpr UINT SWP_NOZORDER = 0x0004;
inline constexpr UINT SWP_NOACTIVATE = 0x0010;
inline constexpr UINT SWP_SHOWWINDOW = 0x0040;
// The places in the z-order SetWindowPos can put a window in: above every window that is not
// "always on top", or back among them.
inline HWND const HWND_TOPMOST = reinterpret_cast<HWND>(static_cast<intptr_t>(-1));
inline HWND const HWND_NOTOPMOST = reinterpret_cast<HWND>(static_cast<intptr_t>(-2));

// GetSystemMetrics.
inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;

// The standard arrow cursor for LoadCursorW.
#define IDC_ARROW MAKEINTRESOURCEW(32512)

// A class is known by its name (letter case ignored); the instance handle is not compared.
// Fails with ERROR_CLASS_ALREADY_EXISTS for a name already registered.
ATOM RegisterClassExW(const WNDCLASSEXW* windowClass);
// Fails with ERROR_CLASS_HAS_WINDOWS while windows of the class exist.
BOOL UnregisterClassW(LPCWSTR className, HINSTANCE instance);

// The window is created hidden unless WS_VISIBLE is given; width and height are its client size
// (see AdjustWindowRectEx). WS_THICKFRAME makes it resizable, WS_POPUP borderless, WS_EX_TOPMOST
// keeps it above others. No creation messages are sent.
HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
// Closes the SDL window; messages still queued for it are dropped. No messages are sent.
BOOL DestroyWindow(HWND hwnd);

// SW_SHOW and SW_SHOWNORMAL show the window, raise it, give it the input focus and, as Windows
// does, call its window procedure with WM_ACTIVATE (WA_ACTIVE) and WM_SETFOCUS before returning,
// also where no window manager would report the focus. SW_HIDE hides it (WM_ACTIVATE WA_INACTIVE
// and WM_KILLFOCUS when it was active). Returns whether it was visible before.
BOOL ShowWindow(HWND hwnd, int command);
// Nothing to paint outside the engine's frames: checks the handle only.
BOOL UpdateWindow(HWND hwnd);
// Moves and sizes the window (the size is its client size). Unless SWP_NOZORDER is given,
// HWND_TOPMOST makes it "always on top" and HWND_NOTOPMOST clears that; any other z-order
// place changes nothing.
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags);
// The window manager draws the frame outside the SDL window, so the outer size of a window is its
// client size here: the rectangle is left as it is.
BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle);

// SM_CXSCREEN and SM_CYSCREEN: the desktop size of the first display; 0 when there is no display.
int GetSystemMetrics(int index);
// A handle standing for the desktop, accepted as a parent; it has no SDL window.
HWND GetDesktopWindow();
// There are no icon or cursor resources: both give a handle that stands for the request, and the
// window keeps the desktop's default icon and SDL's arrow cursor.
HICON LoadIconW(HINSTANCE instance, LPCWSTR name);
HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name);
