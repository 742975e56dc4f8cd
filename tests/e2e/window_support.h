// Helpers of the window tests: running X tools and other programs, and pumping the message queue
// until a condition.
#pragma once

#include "platform/win32/windows.h"
#include "tests/support/run_command.h"

#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace testing_support {

// Pumps and dispatches messages until done() holds or the seconds have passed; whether it held.
// A WM_QUIT taken on the way is kept in lastMessage.
bool pumpUntil(const std::function<bool()>& done, double seconds, MSG* lastMessage = nullptr);

// Pumps for a while, for messages that should not arrive.
void pumpFor(double seconds);

// The exit status once the child process has ended, or -1 (after killing it) when it is still
// running after the wait.
int waitForExit(pid_t pid, double seconds);

// A window class whose windows leave every message to the default handling, registered for
// one test and unregistered when it goes.
class PlainWindowClass {
public:
    explicit PlainWindowClass(const wchar_t* name);
    ~PlainWindowClass();
    PlainWindowClass(const PlainWindowClass&) = delete;
    PlainWindowClass& operator=(const PlainWindowClass&) = delete;

    bool registered() const { return mRegistered; }
    // A window of the class titled as the game's, at the top left; null when there is none.
    HWND open(int width, int height) const;

private:
    const wchar_t* mName;
    bool mRegistered = false;
};

} // namespace testing_support
