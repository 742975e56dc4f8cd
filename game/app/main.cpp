// Program entry of both programs: for now it opens the game's window and ends when it is closed.
#include "platform/win32/windows.h"

namespace {

LRESULT windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CLOSE) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

} // namespace

int main()
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = windowProc;
    windowClass.hIcon = LoadIconW(nullptr, MAKEINTRESOURCEW(101));
    windowClass.hIconSm = windowClass.hIcon;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = L"Sorvane";
    if (!RegisterClassExW(&windowClass))
        return 1;

    const int width = 640;
    const int height = 480;
    int x = GetSystemMetrics(SM_CXSCREEN) / 2 - width / 2;
    int y = GetSystemMetrics(SM_CYSCREEN) / 2 - height / 2;
    HWND hwnd = CreateWindowExW(0, L"Sorvane", L"Sorvane", WS_OVERLAPPEDWINDOW, x, y, width, height,
                                GetDesktopWindow(), nullptr, nullptr, nullptr);
    if (!hwnd) {
        MessageBoxW(nullptr, L"Can't create the window", nullptr, MB_OK | MB_ICONERROR);
        UnregisterClassW(L"Sorvane", nullptr);
        return 1;
    }
    ShowWindow(hwnd, SW_SHOW);
    UpdateWindow(hwnd);

    MSG msg{};
    while (msg.message != WM_QUIT) {
        if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        } else {
            Sleep(1); // nothing to draw yet
        }
    }
    DestroyWindow(hwnd);
    UnregisterClassW(L"Sorvane", nullptr);
    return 0;
}
