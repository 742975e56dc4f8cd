// The one application window and the engine behind it: creates both, switches video modes,
// runs the main loop that drives the current game state, and tears everything down.
#pragma once

#include "framework/state_manager.h"
#include "framework/video_mode.h"
#include "platform/win32/windows.h"

#include <vector>

class CTVEngine;
class CTVDeviceInfo;

namespace zelc {

// The frame step handed to the states: the engine's frame time in seconds, at most 0.1 (also
// for a value that is not a number), and 0.001 in place of 0.
float frameStepSeconds(float frameTimeMilliseconds);

class TWindow {
public:
    // The two clock readings of the main loop: the ends of the last two idle passes.
    struct LoopClock {
        DWORD mPrevious = 0;
        DWORD mCurrent = 0;
    };

    TWindow();
    ~TWindow() = default;
    TWindow(const TWindow&) = delete;
    TWindow& operator=(const TWindow&) = delete;

    // Applies the mode to the window and engine when they exist, then stores and logs it;
    // false (mode not stored) when the engine refuses the switch.
    bool setVideoMode(const TVideoMode& mode);
    // The screen object, window class, window and engine; false at the first step that fails.
    bool create();
    // The main loop; returns when a state returns false or the quit message arrives.
    void run();
    // Releases the screen object, the engine and the window.
    void destroy();

    bool registerWindowClass();
    bool createWindow();
    bool initializeTV3D();
    void enumerateDisplayModes();
    static LRESULT windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    // Full screen stays above other windows only while it has the focus: a player who switches
    // away sees what they switched to. Windowed modes are never on top.
    void placeInZOrder(bool fullscreen);

    // One pass of the loop that takes a waiting message and dispatches it; false when none waits.
    bool messagePass();
    // One idle pass: events to the state, then (while active) update, engine frame and render,
    // the quit request, and the clock; false ends the loop.
    bool idlePass(LoopClock& clock);

    HWND mHwnd = nullptr;
    MSG mMsg{};
    CTVEngine* mEngine = nullptr;
    CTVDeviceInfo* mDeviceInfo = nullptr;
    TVideoMode mVideoMode;
    bool mActive = false;
    bool mQuit = false;
    TStateManager mStateManager;
    std::vector<TVideoMode> mDisplayModes;
    TVideoMode mDesktopMode;
    int mMaxAntialiasing = 0;
};

extern TWindow gWindow;

} // namespace zelc
