// Message boxes, the cursor, pauses, the millisecond clock, the per-user folder, file operations
// with their error codes, and the operating-system version, as the Windows calls of those names.
#pragma once

#include "platform/win32/win_types.h"

// MessageBoxW: the box always has a single OK button; the icon follows the type.
inline constexpr UINT MB_OK = 0x00000000;
inline constexpr UINT MB_ICONERROR = 0x00000010;
inline constexpr UINT MB_ICONSTOP = MB_ICONERROR;
inline constexpr UINT MB_ICONHAND = MB_ICONERROR;
inline constexpr UINT MB_ICONWARNING = 0x00000030;
inline constexpr UINT MB_ICONEXCLAMATION = MB_ICONWARNING;
inline constexpr UINT MB_ICONINFORMATION = 0x00000040;
inline constexpr int IDOK = 1;

// SHGetFolderPathW.
inline constexpr int CSIDL_APPDATA = 0x001A;

// GetLastError codes.
inline constexpr DWORD ERROR_SUCCESS = 0;
inline constexpr DWORD ERROR_FILE_NOT_FOUND = 2;
inline constexpr DWORD ERROR_PATH_NOT_FOUND = 3;
inline constexpr DWORD ERROR_ACCESS_DENIED = 5;
inline constexpr DWORD ERROR_NOT_ENOUGH_MEMORY = 8;
inline constexpr DWORD ERROR_GEN_FAILURE = 31;
inline constexpr DWORD ERROR_FILE_EXISTS = 80;
inline constexpr DWORD ERROR_INVALID_PARAMETER = 87;
inline constexpr DWORD ERROR_DISK_FULL = 112;
inline constexpr DWORD ERROR_INSUFFICIENT_BUFFER = 122;
inline constexpr DWORD ERROR_ALREADY_EXISTS = 183;
inline constexpr DWORD ERROR_INVALID_WINDOW_HANDLE = 1400;
inline constexpr DWORD ERROR_CANNOT_FIND_WND_CLASS = 1407;
inline constexpr DWORD ERROR_CLASS_ALREADY_EXISTS = 1410;
inline constexpr DWORD ERROR_CLASS_DOES_NOT_EXIST = 1411;
inline constexpr DWORD ERROR_CLASS_HAS_WINDOWS = 1412;

// OSVERSIONINFOW::dwPlatformId.
inline constexpr DWORD VER_PLATFORM_WIN32_NT = 2;

// Writes "caption: text" to standard error, then shows a dialog when a display is there (not on
// SDL's dummy or offscreen video drivers). A null caption is "Error", as on Windows. Returns IDOK.
int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);

// The cursor in desktop coordinates. Over a window with a client mapping (sdl_bridge.h) the part
// inside the window is given in the logical client area, so that a full-screen window reports the
// video mode's pixels as on Windows.
BOOL GetCursorPos(LPPOINT point);

void Sleep(DWORD milliseconds);
// Milliseconds of a monotonic clock (since the system started); wraps after 49.7 days.
DWORD timeGetTime();

// The error code of the last failing call of this layer on this thread.
DWORD GetLastError();

// CSIDL_APPDATA: $XDG_DATA_HOME when set to an absolute path, else $HOME/.local/share, written to
// path (MAX_PATH characters). Like Windows' application-data folder it exists afterwards: a missing
// one is created. E_INVALIDARG for any other folder, E_FAIL when it is too long or cannot be made.
HRESULT SHGetFolderPathW(HWND owner, int folder, HANDLE token, DWORD flags, LPWSTR path);

// Paths go through platform::resolvePath. One level is created; an existing file or folder of
// that name fails with ERROR_ALREADY_EXISTS, a missing parent with ERROR_PATH_NOT_FOUND.
BOOL CreateDirectoryW(LPCWSTR path, LPSECURITY_ATTRIBUTES security);
// The copy is written beside the target and renamed over it, so the target is never half-written.
// An existing target fails with ERROR_FILE_EXISTS when failIfExists is set, and with
// ERROR_ACCESS_DENIED when it is read-only. The copy gets ordinary file permissions.
BOOL CopyFileW(LPCWSTR existingPath, LPCWSTR newPath, BOOL failIfExists);
// ERROR_FILE_NOT_FOUND for a missing file, ERROR_ACCESS_DENIED for a folder.
BOOL DeleteFileW(LPCWSTR path);

// The kernel's version (uname): "6.1.0-18-amd64" gives 6.1, build 0. dwOSVersionInfoSize must be
// sizeof(OSVERSIONINFOW), else ERROR_INSUFFICIENT_BUFFER.
BOOL GetVersionExW(LPOSVERSIONINFOW info);
