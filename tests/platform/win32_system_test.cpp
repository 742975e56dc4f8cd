/*
 * Checks the Win32 system calls that need no real window: the message queue, window classes, the
 * clock, the version and message boxes. The tests work on state shared by the whole process, so
 * each takes back what it put there: the quit message is removed from the queue, the class is
 * unregistered and the video driver variable is restored.
 */
#include "platform/win32/windows.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/utsname.h>

namespace {

TEST(Win32Queue, QuitMessageEndsAMessageLoop)
{
    PostQuitMessage(3);
    MSG peeked{};
    // PM_NOREMOVE only looks, so the loop below must still find the same message.
    ASSERT_TRUE(PeekMessageW(&peeked, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(peeked.message, WM_QUIT) << "still there after a look";

    MSG msg{};
    int passes = 0;
    // The zeroed message isn't WM_QUIT, so the loop starts. It polls instead of waiting, and the
    // limit of 100 passes turns a lost quit message into a failed check, not a hang.
    while (msg.message != WM_QUIT && passes++ < 100)
        if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&msg);
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.hwnd, nullptr);
    // The exit code given to PostQuitMessage arrives in wParam.
    EXPECT_EQ(msg.wParam, 3u);
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) << "taken once";
}

// Registration gets a valid procedure this way; no window of the class is made here.
LRESULT ignoringProc(HWND, UINT, WPARAM, LPARAM)
{
    return 0;
}

TEST(Win32Classes, RegistryKnowsClassesByNameInAnyCase)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = ignoringProc;
    windowClass.lpszClassName = L"Registry Test";
    ATOM atom = RegisterClassExW(&windowClass);
    EXPECT_NE(atom, 0);

    windowClass.lpszClassName = L"REGISTRY test";
    EXPECT_EQ(RegisterClassExW(&windowClass), 0);
    EXPECT_EQ(GetLastError(), ERROR_CLASS_ALREADY_EXISTS);

    // The size is the only thing wrong with this record, as the name is new.
    windowClass.cbSize = 0;
    windowClass.lpszClassName = L"Other";
    EXPECT_EQ(RegisterClassExW(&windowClass), 0) << "wrong record size";
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);

    EXPECT_EQ(CreateWindowExW(0, L"Never registered", L"x", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr,
                              nullptr, nullptr, nullptr),
              nullptr);
    EXPECT_EQ(GetLastError(), ERROR_CANNOT_FIND_WND_CLASS);

    EXPECT_TRUE(UnregisterClassW(L"registry TEST", nullptr));
    // The first call, in yet another spelling, has removed the class, so its original name is
    // unknown too.
    EXPECT_FALSE(UnregisterClassW(L"Registry Test", nullptr));
    EXPECT_EQ(GetLastError(), ERROR_CLASS_DOES_NOT_EXIST);
}

TEST(Win32Clock, TimeGetTimeIsAMillisecondClock)
{
    DWORD start = timeGetTime();
    Sleep(30);
    // Unsigned subtraction stays right even if the clock wraps past its 32 bits between the two
    // readings.
    DWORD elapsed = timeGetTime() - start;
    EXPECT_GE(elapsed, 30u);
    EXPECT_LT(elapsed, 60000u) << "milliseconds, not a finer unit";
}

TEST(Win32Version, VersionIsTheKernelsRelease)
{
    utsname names{};
    ASSERT_EQ(uname(&names), 0);
    char* end = nullptr;
    unsigned long major = std::strtoul(names.release, &end, 10);
    // The first conversion stops at the dot, so the second starts one character later: "5.15.0"
    // gives 5, then 15.
    unsigned long minor = std::strtoul(end + 1, nullptr, 10);

    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof info;
    ASSERT_TRUE(GetVersionExW(&info));
    EXPECT_EQ(info.dwMajorVersion, major);
    EXPECT_EQ(info.dwMinorVersion, minor);

    OSVERSIONINFOW wrong{};
    wrong.dwOSVersionInfoSize = 4;
    EXPECT_FALSE(GetVersionExW(&wrong));
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
}

TEST(Win32MessageBox, TextGoesToStandardError)
{
    // SDL's dummy driver: no dialog to wait for here (the window tests show a real one).
    const char* old = std::getenv("SDL_VIDEODRIVER");
    // Copied before setenv, which may invalidate the old pointer; afterwards that pointer is only
    // compared with null.
    std::string oldDriver = old ? old : "";
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    testing::internal::CaptureStderr();
    EXPECT_EQ(MessageBoxW(nullptr, L"Can't create config file", L"Sorvane", MB_OK), IDOK);
    EXPECT_EQ(MessageBoxW(nullptr, L"Loading intro data failed \u00e9", nullptr, MB_OK | MB_ICONERROR), IDOK);
    std::string text = testing::internal::GetCapturedStderr();
    if (old)
        ::setenv("SDL_VIDEODRIVER", oldDriver.c_str(), 1);
    else
        ::unsetenv("SDL_VIDEODRIVER");
    // A null title becomes "Error", and U+00E9 comes out as the two UTF-8 bytes C3 A9.
    EXPECT_EQ(text, "Sorvane: Can't create config file\nError: Loading intro data failed \xC3\xA9\n");
}

} // namespace
