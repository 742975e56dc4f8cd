// Message boxes, the cursor, pauses, the clock and the system version: calls of win_system.h.
#include "platform/paths/paths.h"
#include "platform/win32/win_system.h"
#include "platform/win32/window_registry.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <sys/prctl.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <thread>
#include <time.h>
#include <unistd.h>

using namespace platform::win32;

namespace {

// A null name counts as not headless, so an unset SDL_VIDEODRIVER leaves the decision to the
// display variables.
bool isHeadlessDriver(const char* driver)
{
    return driver && (strcasecmp(driver, "dummy") == 0 || strcasecmp(driver, "offscreen") == 0);
}

// Once video runs, the driver actually in use decides; before that the environment has to tell. An
// empty DISPLAY or WAYLAND_DISPLAY counts as unset.
bool displayForDialogs()
{
    if (detail::videoStarted())
        return !isHeadlessDriver(SDL_GetCurrentVideoDriver());
    if (isHeadlessDriver(std::getenv("SDL_VIDEODRIVER")))
        return false;
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

// The mask keeps only the icon bits of the type: a warning with Yes and No buttons is 0x34, which
// gives 0x30, the warning icon. The button bits are ignored.
Uint32 dialogFlags(UINT type)
{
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

// Shared between the signal handler and the waiting loop, hence a type that a handler may write
// and that the loop rereads on each pass.
volatile sig_atomic_t gBoxTerminated = 0;

void noteTermination(int)
{
    gBoxTerminated = 1;
}

// Process 0 means the caller's whole group. It is installed in the child after setpgid, so the
// game's own group is not hit.
void killOwnGroup(int)
{
    ::kill(0, SIGKILL);
}

// The box in a child process that leads a group of its own (SDL may fork its own helper into
// it): a SIGTERM to the game closes it, and when the game dies however it dies, the child's
// parent-death signal takes the whole group with it. False when no child could be made.
bool showBoxInChild(Uint32 flags, const std::string& title, const std::string& message)
{
    // Taken before the fork, so that the child can tell later whether its parent is still the
    // game.
    pid_t game = ::getpid();
    pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0) {
        ::setpgid(0, 0);
        struct sigaction death {};
        death.sa_handler = killOwnGroup;
        ::sigaction(SIGUSR1, &death, nullptr);
        ::signal(SIGTERM, SIG_DFL);
        ::prctl(PR_SET_PDEATHSIG, SIGUSR1);
        // If the game died before prctl took effect, no death signal will come; a changed parent
        // shows that case.
        if (::getppid() != game)
            ::_exit(0);
        if (SDL_ShowSimpleMessageBox(flags, title.c_str(), message.c_str(), nullptr) != 0)
            std::fprintf(stderr, "win32: cannot show the message box: %s\n", SDL_GetError());
        ::_exit(0);
    }
    ::setpgid(child, child);
    struct sigaction term {};
    struct sigaction previous {};
    term.sa_handler = noteTermination;
    // Cleared before the handler goes in, so that a SIGTERM during an earlier box does not close
    // this one.
    gBoxTerminated = 0;
    ::sigaction(SIGTERM, &term, &previous);
    for (;;) {
        int status = 0;
        // A blocking wait could miss a SIGTERM arriving just before it, so the loop polls every 20
        // ms.
        pid_t done = ::waitpid(child, &status, WNOHANG);
        if (done == child || (done < 0 && errno != EINTR))
            break;
        if (gBoxTerminated) {
            ::kill(-child, SIGKILL);
            ::waitpid(child, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::sigaction(SIGTERM, &previous, nullptr);
    // True means only that a child was made, even if its box failed or was killed; the caller then
    // shows no second one.
    return true;
}

} // namespace

// The text goes to stderr first, so it is there without a display too. Video is started only if a
// display seems present, and the box is shown in this process only when the fork failed. The
// result is IDOK in every case.
int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type)
{
    std::string message = text ? platform::narrow(text) : std::string();
    std::string title = caption ? platform::narrow(caption) : std::string("Error");
    std::fprintf(stderr, "%s: %s\n", title.c_str(), message.c_str());
    std::fflush(stderr);
    // With SDL's video running the dialog is drawn by the same video driver as the windows.
    if (displayForDialogs() && detail::ensureVideo() && !showBoxInChild(dialogFlags(type), title, message)) {
        HWND parent = detail::liveWindow(owner);
        if (SDL_ShowSimpleMessageBox(dialogFlags(type), title.c_str(), message.c_str(),
                                     parent ? parent->sdl : nullptr) != 0)
            std::fprintf(stderr, "win32: cannot show the message box: %s\n", SDL_GetError());
    }
    return IDOK;
}

// Over a mapped window the position is given as if the logical client area began at the window's
// corner. With the window at x 100 and 640 logical pixels shown 1440 wide from x 240, a cursor at
// 1060 is 960 in the window, 320 in the client area, and is reported as 420.
BOOL GetCursorPos(LPPOINT point)
{
    if (!point) {
        detail::setLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *point = {0, 0};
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
        bool inside =
            x >= view.left && x < view.left + view.width && y >= view.top && y < view.top + view.height;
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

// The monotonic clock ignores changes of the system time. The cast wraps to 0 after 2^32 ms, about
// 49.7 days, so compare times by unsigned subtraction.
DWORD timeGetTime()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    auto ms = static_cast<unsigned long long>(now.tv_sec) * 1000u +
              static_cast<unsigned long long>(now.tv_nsec) / 1000000u;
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
    // Here 6 and 1 are each followed by a dot, and 0 ends at the dash, which stops the loop.
    // Numbers not reached stay 0.
    for (DWORD& n : numbers) {
        char* end = nullptr;
        unsigned long value = std::strtoul(p, &end, 10);
        if (end == p)
            break;
        n = static_cast<DWORD>(value);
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
