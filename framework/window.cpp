/*
 * Opens one native window, starts the engine on it, and alternates between dispatching Win32
 * messages and stepping the current game state. The order of create matters: the window needs its
 * registered class, the engine starts on mHwnd, and the screen object's init comes after the
 * engine. The static window procedure reaches its object through gWindow, so messages and loop
 * share mActive, mQuit and the state manager. Messages are queued there as they arrive and handed
 * on by the next idle pass.
 */
#include "framework/window.h"

#include "framework/debug_log.h"
#include "framework/events_listener.h"
#include "framework/screen2d.h"
#include "platform/engine/engine.h"

#include <new>

namespace zelc {

TWindow gWindow;

namespace {

// Serves as the window class name too, so registering, creating and unregistering must all use
// this one string.
const wchar_t* const kTitle = L"Sorvane";
const WORD kIconResource = 101;
// The layer keeps no module handles: the class is known by its name alone.
const HINSTANCE kInstance = nullptr;

// The 2D filter follows the texture filter setting: 0, 1, 2 give 1, 2, 3; others change nothing.
void apply2DTextureFilter(int setting)
{
    if (setting < 0 || setting > 2)
        return;
    CTVScreen2DImmediate immediate;
    immediate.SetTextureFilter(setting + 1);
}

} // namespace

float frameStepSeconds(float frameTimeMilliseconds)
{
    auto seconds = static_cast<float>(static_cast<double>(frameTimeMilliseconds) * 0.001);
    // Written as a negated less-than because every comparison with NaN is false; a plain >= would
    // let NaN through. 16 ms stays 0.016, while 250 ms gives 0.25 and is cut to 0.1.
    if (!(seconds < 0.1f))
        seconds = 0.1f;
    if (seconds == 0.0f)
        seconds = 0.001f;
    return seconds;
}

TWindow::TWindow()
{
    // Filled by position, so the values must follow the field order of TVideoMode: gamma comes
    // before the texture filter.
    mVideoMode = TVideoMode{640, 480, 32, false, true, 0, 1.0f, 0};
    mDesktopMode = mVideoMode;
}

bool TWindow::setVideoMode(const TVideoMode& mode)
{
    // Before create there is nothing to switch: the mode is only stored, and createWindow and
    // initializeTV3D read it later. The branches compare the wanted mode with mVideoMode, which
    // must therefore still hold the running mode until the end.
    if (mHwnd && mEngine) {
        if (mode.mFullscreen) {
            if (!mEngine->SwitchFullscreen(mode.mWidth, mode.mHeight, mode.mColorsDepth, 0, mHwnd))
                return false;
        } else if (mVideoMode.mFullscreen) {
            SetWindowPos(mHwnd, nullptr, 0, 0, mode.mWidth, mode.mHeight, SWP_NOMOVE);
            if (!mEngine->InitWindowed(mHwnd, false))
                return false;
        } else {
            // The mode gives the client size, and the window must be larger by its frame. With
            // 8-pixel side borders a width of 800 becomes -8 to 808, hence right minus left, 816.
            RECT rect{0, 0, mode.mWidth, mode.mHeight};
            AdjustWindowRectEx(&rect, WS_OVERLAPPEDWINDOW, FALSE, 0);
            SetWindowPos(mHwnd, nullptr, 0, 0, rect.right - rect.left, rect.bottom - rect.top, SWP_NOMOVE);
            mEngine->SwitchWindowed();
        }
        // Windowed modes too: the engine's windowed start knows nothing of vsync.
        mEngine->SetVSync(mode.mVSync);
        // A count of 0 has to be passed on here, to switch off what an earlier mode turned on.
        mEngine->SetAntialiasing(mode.mAntialiasing != 0, mode.mAntialiasing);
        apply2DTextureFilter(mode.mTextureFilter);
        if (gScreen2D)
            gScreen2D->setActualResolution(mode.mWidth, mode.mHeight);
        // Takes the flag from the new mode, as mVideoMode still holds the old one.
        placeInZOrder(mode.mFullscreen);
    }
    mVideoMode = mode;
    TDebugLog::instance()->write("<TWindow: setVideoMode()> %dx%dx%d>", mode.mWidth, mode.mHeight,
                                 mode.mColorsDepth);
    return true;
}

bool TWindow::create()
{
    // destroy empties this object but does not delete it, so a later create finds and reuses it.
    if (!gScreen2D)
        gScreen2D = new TScreen2D;
    if (!registerWindowClass())
        return false;
    if (!createWindow())
        return false;
    if (!initializeTV3D())
        return false;
    gScreen2D->init();
    return true;
}

bool TWindow::registerWindowClass()
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = 0;
    windowClass.lpfnWndProc = &TWindow::windowProc;
    windowClass.hInstance = kInstance;
    windowClass.hIcon = LoadIconW(kInstance, MAKEINTRESOURCEW(kIconResource));
    windowClass.hIconSm = LoadIconW(kInstance, MAKEINTRESOURCEW(kIconResource));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // With no brush Windows does not erase the client area before painting, which leaves its
    // contents to the engine's frames.
    windowClass.hbrBackground = nullptr;
    windowClass.lpszMenuName = nullptr;
    windowClass.lpszClassName = kTitle;
    return RegisterClassExW(&windowClass) != 0;
}

bool TWindow::createWindow()
{
    DWORD style = WS_OVERLAPPEDWINDOW;
    DWORD exStyle = 0;
    // A popup has no frame, so the adjustment below leaves its rectangle at the mode's size.
    if (mVideoMode.mFullscreen) {
        style = WS_POPUP;
        exStyle = WS_EX_TOPMOST;
    }
    RECT rect{0, 0, mVideoMode.mWidth, mVideoMode.mHeight};
    AdjustWindowRectEx(&rect, style, FALSE, 0);
    // Centred by the client size, not by the adjusted one.
    int x = GetSystemMetrics(SM_CXSCREEN) / 2 - mVideoMode.mWidth / 2;
    // On a screen 1080 high, a mode 600 high starts at 540 - 300 = 240.
    int y = GetSystemMetrics(SM_CYSCREEN) / 2 - mVideoMode.mHeight / 2;
    mHwnd = CreateWindowExW(exStyle, kTitle, kTitle, style, x, y, rect.right - rect.left,
                            rect.bottom - rect.top, GetDesktopWindow(), nullptr, kInstance, nullptr);
    if (!mHwnd)
        return false;
    ShowWindow(mHwnd, SW_SHOW);
    UpdateWindow(mHwnd);
    return true;
}

bool TWindow::initializeTV3D()
{
    if (!mEngine) {
        mEngine = new (std::nothrow) CTVEngine;
        if (!mEngine) {
            destroy();
            return false;
        }
    }
    mEngine->SetDebugMode(true, true, false, false);
    mEngine->SetDebugFile("renderer_debug.log");

    bool started = false;
    // Colour depth and gamma are passed only to the full-screen start; the windowed one takes
    // neither.
    if (mVideoMode.mFullscreen) {
        started = mEngine->InitFullscreen(mVideoMode.mWidth, mVideoMode.mHeight, mVideoMode.mColorsDepth,
                                          true, mVideoMode.mVSync, 0, mVideoMode.mGamma, mHwnd);
    } else {
        // Before the start, so that the renderer begins with the mode's vsync.
        mEngine->SetVSync(mVideoMode.mVSync);
        started = mEngine->InitWindowed(mHwnd, true);
    }
    // destroy also removes the window and its class, so a failed start does not leave them behind.
    if (!started) {
        destroy();
        return false;
    }

    mEngine->GetViewport()->SetAutoResize(true);
    mEngine->GetViewport()->SetBackgroundColor(0);
    mEngine->SetAngleUnit(0);
    mEngine->SetTimeSmoothing(true, 10);
    if (mVideoMode.mAntialiasing != 0)
        mEngine->SetAntialiasing(true, mVideoMode.mAntialiasing);
    apply2DTextureFilter(mVideoMode.mTextureFilter);

    if (!mDeviceInfo) {
        mDeviceInfo = new (std::nothrow) CTVDeviceInfo;
        if (!mDeviceInfo) {
            TDebugLog::instance()->write(
                "<TWindow: initializeTV3D> Unable to allocate memory for CTVDeviceInfo object");
            return false;
        }
    }
    enumerateDisplayModes();
    return true;
}

// If 2 and 4 samples are supported but 8 and 16 are not, mMaxAntialiasing ends as 4. The list is
// cleared first, so a repeated call does not double it.
void TWindow::enumerateDisplayModes()
{
    mDisplayModes.clear();
    // Not reset first: ends as the last supported count, or keeps what it was.
    for (int samples : {2, 4, 8, 16})
        if (mDeviceInfo->IsAntialiasingSupported(samples, false))
            mMaxAntialiasing = samples;
    int count = mDeviceInfo->GetDisplayModeCount();
    for (int i = 0; i < count; ++i) {
        TV_DISPLAYMODE mode = mDeviceInfo->GetDisplayMode(i);
        mDisplayModes.push_back(TVideoMode{mode.width, mode.height, mode.depth, true, true, 0, 1.0f, 0});
    }
}

void TWindow::run()
{
    // Cleared because a WM_QUIT left from an earlier run would end the loop at once.
    mMsg = MSG{};
    LoopClock clock;
    // Equal readings make the first idle pass report 0 milliseconds.
    clock.mPrevious = clock.mCurrent = timeGetTime();
    while (mMsg.message != WM_QUIT) {
        // Idle work waits until the message queue is empty.
        if (messagePass())
            continue;
        if (!idlePass(clock))
            return;
    }
}

bool TWindow::messagePass()
{
    // Returns at once when nothing waits, unlike GetMessage. WM_QUIT counts as a message here; run
    // sees it in mMsg afterwards.
    if (!PeekMessageW(&mMsg, nullptr, 0, 0, PM_REMOVE))
        return false;
    TranslateMessage(&mMsg);
    DispatchMessageW(&mMsg);
    return true;
}

bool TWindow::idlePass(LoopClock& clock)
{
    // Runs while inactive too, so that focus and close messages still get through when updates and
    // frames have stopped.
    if (!mStateManager.dispatchEvents())
        return false;
    if (mActive && mEngine) {
        float seconds = frameStepSeconds(mEngine->GetFrameTime());
        // One pass behind: the time between the ends of the two idle passes before this one.
        int milliseconds = static_cast<int>(clock.mCurrent - clock.mPrevious);
        if (TEventsListener* state = mStateManager.mCurrentState)
            if (!state->update(seconds, milliseconds))
                return false;
        mEngine->BeginFrame(false);
        // Read again because update may have changed the current state; without a state the frame
        // is simply empty.
        if (TEventsListener* state = mStateManager.mCurrentState)
            if (!state->render())
                return false;
        mEngine->EndFrame();
    }
    // The WM_CLOSE queued together with mQuit was dispatched at the top of this pass, before the
    // loop is told to end.
    if (mQuit)
        PostQuitMessage(0);
    // If passes end at 1000, 1016 and 1049, the third is handed 16 and the fourth 33. The unsigned
    // subtraction stays right when timeGetTime wraps round to 0.
    clock.mPrevious = clock.mCurrent;
    clock.mCurrent = timeGetTime();
    return true;
}

void TWindow::placeInZOrder(bool fullscreen)
{
    if (mHwnd)
        SetWindowPos(mHwnd, fullscreen && mActive ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

LRESULT TWindow::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    TWindow& window = gWindow;
    switch (message) {
    case WM_ACTIVATE: {
        WORD state = LOWORD(wParam);
        // Set before placeInZOrder, which reads mActive to choose between topmost and not; the
        // focus cases keep the same order.
        window.mActive = state == WA_ACTIVE || state == WA_CLICKACTIVE;
        window.placeInZOrder(window.mVideoMode.mFullscreen);
        window.mStateManager.queueMessage(message, wParam, lParam);
        return 0;
    }
    case WM_SETFOCUS:
        window.mStateManager.queueMessage(message, wParam, lParam);
        window.mActive = true;
        window.placeInZOrder(window.mVideoMode.mFullscreen);
        return 0;
    case WM_KILLFOCUS:
        window.mStateManager.queueMessage(message, wParam, lParam);
        window.mActive = false;
        window.placeInZOrder(window.mVideoMode.mFullscreen);
        return 0;
    case WM_CLOSE:
        // Closing goes through the quit message, not through destroying the window here.
        window.mStateManager.queueMessage(message, wParam, lParam);
        window.mQuit = true;
        return 0;
    default:
        // Other messages are queued only while active; those the state manager does not take get
        // the default handling.
        if (window.mActive && window.mStateManager.queueMessage(message, wParam, lParam))
            return 0;
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

// Works on a partly built window and when called twice, since each part is checked and its pointer
// cleared. The engine goes before the window it draws in.
void TWindow::destroy()
{
    if (gScreen2D)
        gScreen2D->destroy();
    if (mDeviceInfo) {
        delete mDeviceInfo;
        mDeviceInfo = nullptr;
    }
    if (mEngine) {
        mEngine->Unload();
        delete mEngine;
        mEngine = nullptr;
    }
    if (mHwnd) {
        DestroyWindow(mHwnd);
        // Forgotten, so a second tear-down does not destroy it again.
        mHwnd = nullptr;
    }
    // Last, because Windows refuses to unregister a class while a window of it exists.
    UnregisterClassW(kTitle, kInstance);
}

} // namespace zelc
