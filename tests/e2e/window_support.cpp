/*
 * Drives the message queue and child processes against steady-clock deadlines, and wraps a window
 * class for one test. Both pumps share one loop, the timed one simply passing a condition that
 * never holds.
 */
#include "tests/e2e/window_support.h"

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <sys/wait.h>
#include <thread>

namespace testing_support {

bool pumpUntil(const std::function<bool()>& done, double seconds, MSG* lastMessage)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        MSG msg{};
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
            // Written after the dispatch, and the break on WM_QUIT ends the batch, so done() sees
            // that message here before a later one overwrites it.
            if (lastMessage)
                *lastMessage = msg;
            if (msg.message == WM_QUIT)
                break;
        }
        // Asked before the deadline, so even a wait of zero seconds pumps and checks once.
        if (done())
            return true;
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        Sleep(5);
    }
}

void pumpFor(double seconds)
{
    pumpUntil([] { return false; }, seconds);
}

int waitForExit(pid_t pid, double seconds)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        // WNOHANG gives 0 while the child runs. An end by signal becomes 128 plus its number, so
        // SIGKILL (9) reads as 137.
        if (::waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return -1;
}

namespace {

LRESULT plainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

} // namespace

// Only the pointer is kept, so the name must outlive this object.
PlainWindowClass::PlainWindowClass(const wchar_t* name) : mName(name)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = plainProc;
    windowClass.lpszClassName = name;
    mRegistered = RegisterClassExW(&windowClass) != 0;
}

PlainWindowClass::~PlainWindowClass()
{
    if (mRegistered)
        UnregisterClassW(mName, nullptr);
}

HWND PlainWindowClass::open(int width, int height) const
{
    return CreateWindowExW(0, mName, L"Sorvane", WS_OVERLAPPEDWINDOW, 0, 0, width, height, nullptr, nullptr,
                           nullptr, nullptr);
}

} // namespace testing_support
