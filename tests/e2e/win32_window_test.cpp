/*
 * Checks the Win32-style window layer, built on SDL, against a real X server. The fixture
 * registers a window class whose procedure records the messages it gets, opens a 320 x 240 window
 * and finds the X window behind it. The tests then act from outside, through xdotool, a close
 * request or pushed SDL events, pump messages until the expected one is recorded, and compare the
 * record with the order and values Windows programs rely on. The message box test stands apart:
 * the box blocks its caller, so a second thread has to find and close it.
 */
#include "platform/win32/sdl_bridge.h"
#include "platform/win32/windows.h"
#include "tests/e2e/window_support.h"
#include "tests/e2e/x11_requests.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace testing_support;

namespace {

// Shared by the window procedure, which has no other way to reach the fixture, and the tests. It
// holds sent and dispatched messages alike; WM_QUIT goes to no window procedure, so tests look for
// it in the pumped MSG instead.
std::vector<MSG> gReceived;

LRESULT recordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    gReceived.push_back(MSG{hwnd, message, wParam, lParam, 0, {0, 0}});
    // WM_CLOSE stops here because the default handling would destroy the window; this way mHwnd
    // stays valid until TearDown, and the loop still gets its WM_QUIT.
    if (message == WM_CLOSE) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Compares the whole wParam. For mouse messages it holds the buttons and modifier keys that are
// down, so 0 asks for a message with none held.
bool received(UINT message, WPARAM wParam)
{
    return std::any_of(gReceived.begin(), gReceived.end(),
                       [&](const MSG& m) { return m.message == message && m.wParam == wParam; });
}

int count(UINT message)
{
    return static_cast<int>(std::count_if(gReceived.begin(), gReceived.end(),
                                          [&](const MSG& m) { return m.message == message; }));
}

using Message = std::pair<UINT, WPARAM>;

// The keyboard messages in arrival order, without the mouse and focus messages that may fall
// between them, so that a whole key sequence can be compared at once.
std::vector<Message> keyboardMessages()
{
    std::vector<Message> keys;
    for (const MSG& m : gReceived)
        if (m.message == WM_KEYDOWN || m.message == WM_KEYUP || m.message == WM_CHAR)
            keys.emplace_back(m.message, m.wParam);
    return keys;
}

// Prints plain numbers: a key down of the A key reads {256, 65}, WM_KEYDOWN being 0x100 and the
// key 0x41.
std::string describe(const std::vector<Message>& messages)
{
    std::string text;
    for (const Message& m : messages)
        text += "{" + std::to_string(m.first) + ", " + std::to_string(m.second) + "} ";
    return text;
}

class Win32WindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        gReceived.clear();
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = recordingProc;
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.lpszClassName = L"Window Test";
        ASSERT_NE(RegisterClassExW(&windowClass), 0);
        mHwnd = CreateWindowExW(0, L"Window Test", L"win32 window test", WS_OVERLAPPEDWINDOW, 100, 100, 320,
                                240, GetDesktopWindow(), nullptr, nullptr, nullptr);
        ASSERT_NE(mHwnd, nullptr);
        mXWindow = x11WindowOf(platform::win32::sdlWindowOf(mHwnd));
        ASSERT_NE(mXWindow, 0u);
    }

    void TearDown() override
    {
        // TearDown also runs after a failed assertion in SetUp, when there may be no window. The
        // window goes before its class, since a class still in use can't be unregistered, and the
        // next test registers the same name again.
        if (mHwnd)
            DestroyWindow(mHwnd);
        UnregisterClassW(L"Window Test", nullptr);
        MSG msg;
        // Drops what is still queued without dispatching it, so that no late message or WM_QUIT
        // reaches the next test.
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
    }

    // Shows the window and lets the X server's own focus events pass.
    void show()
    {
        ShowWindow(mHwnd, SW_SHOW);
        pumpFor(0.3);
        gReceived.clear();
    }

    void xdotool(const std::string& arguments)
    {
        bool ok = false;
        runCommand("xdotool " + arguments, &ok);
        ASSERT_TRUE(ok) << "xdotool " << arguments;
    }

    HWND mHwnd = nullptr;
    unsigned long mXWindow = 0;
};

TEST_F(Win32WindowTest, ShowingActivatesAndFocusesOnce)
{
    // The return value is the earlier visibility, not success: false here, true when the visible
    // window is hidden below.
    EXPECT_FALSE(ShowWindow(mHwnd, SW_SHOW)) << "was hidden";
    // Sent at once, as Windows does, in this order.
    ASSERT_EQ(gReceived.size(), 2u);
    EXPECT_EQ(gReceived[0].message, WM_ACTIVATE);
    EXPECT_EQ(LOWORD(gReceived[0].wParam), WA_ACTIVE);
    EXPECT_EQ(gReceived[1].message, WM_SETFOCUS);

    // The X server's focus event that follows is no second activation.
    pumpFor(0.5);
    // This test doesn't call show(), which empties the record, so these totals include the two
    // messages sent by ShowWindow itself.
    EXPECT_EQ(count(WM_ACTIVATE), 1);
    EXPECT_EQ(count(WM_SETFOCUS), 1);
    EXPECT_EQ(runCommand("xdotool getwindowfocus"), std::to_string(mXWindow))
        << "the X focus is the window's";
    EXPECT_EQ(runCommand("xdotool getwindowname " + std::to_string(mXWindow)), "win32 window test");

    EXPECT_TRUE(ShowWindow(mHwnd, SW_HIDE));
    EXPECT_TRUE(received(WM_ACTIVATE, WA_INACTIVE));
    EXPECT_EQ(count(WM_KILLFOCUS), 1);

    EXPECT_GT(GetSystemMetrics(SM_CXSCREEN), 0);
    EXPECT_GT(GetSystemMetrics(SM_CYSCREEN), 0);
}

TEST_F(Win32WindowTest, RealKeysArriveAsKeyDownCharacterKeyUp)
{
    show();
    struct Case {
        const char* keys;
        std::vector<Message> expected;
    };
    // A key message carries the virtual key and WM_CHAR the character: 0x41 stands for both 'a'
    // and 'A', and only WM_CHAR tells them apart. Escape and BackSpace give control characters,
    // Delete and Left none.
    const Case cases[] = {
        {"a", {{WM_KEYDOWN, 0x41}, {WM_CHAR, 'a'}, {WM_KEYUP, 0x41}}},
        // xdotool lets go of Shift first.
        {"shift+a",
         {{WM_KEYDOWN, VK_SHIFT},
          {WM_KEYDOWN, 0x41},
          {WM_CHAR, 'A'},
          {WM_KEYUP, VK_SHIFT},
          {WM_KEYUP, 0x41}}},
        {"KP_Add", {{WM_KEYDOWN, VK_ADD}, {WM_CHAR, '+'}, {WM_KEYUP, VK_ADD}}},
        {"equal", {{WM_KEYDOWN, VK_OEM_PLUS}, {WM_CHAR, '='}, {WM_KEYUP, VK_OEM_PLUS}}},
        {"Escape", {{WM_KEYDOWN, VK_ESCAPE}, {WM_CHAR, 27}, {WM_KEYUP, VK_ESCAPE}}},
        {"BackSpace", {{WM_KEYDOWN, VK_BACK}, {WM_CHAR, 8}, {WM_KEYUP, VK_BACK}}},
        {"Delete", {{WM_KEYDOWN, VK_DELETE}, {WM_KEYUP, VK_DELETE}}},
        {"Left", {{WM_KEYDOWN, VK_LEFT}, {WM_KEYUP, VK_LEFT}}},
    };
    for (const Case& c : cases) {
        gReceived.clear();
        xdotool(std::string("key ") + c.keys);
        // Waits for the expected number of messages or more, then pumps a little longer, so that a
        // surplus message also makes the comparison fail.
        bool complete = pumpUntil([&] { return keyboardMessages().size() >= c.expected.size(); }, 5.0);
        pumpFor(0.05);
        EXPECT_TRUE(complete) << c.keys;
        EXPECT_EQ(keyboardMessages(), c.expected) << c.keys << ": got " << describe(keyboardMessages());
    }
}

TEST_F(Win32WindowTest, RealClicksArriveAtTheirClientPosition)
{
    show();
    xdotool("mousemove --window " + std::to_string(mXWindow) + " 40 30 click 1 click 3");
    // The right button's release is the last input sent, so once it is here the earlier ones are
    // too.
    ASSERT_TRUE(pumpUntil([] { return received(WM_RBUTTONUP, 0); }, 5.0));

    std::vector<UINT> buttons;
    for (const MSG& m : gReceived) {
        if (m.message == WM_LBUTTONDOWN || m.message == WM_LBUTTONUP || m.message == WM_RBUTTONDOWN ||
            m.message == WM_RBUTTONUP) {
            buttons.push_back(m.message);
            EXPECT_EQ(GET_X_LPARAM(m.lParam), 40);
            EXPECT_EQ(GET_Y_LPARAM(m.lParam), 30);
        }
    }
    EXPECT_EQ(buttons, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP}));
    auto move = std::find_if(gReceived.begin(), gReceived.end(),
                             [](const MSG& m) { return m.message == WM_MOUSEMOVE; });
    ASSERT_NE(move, gReceived.end());
    // Searched from the end, because the pointer may have crossed other points first. The check
    // above proves there is a move, so `last` can be dereferenced.
    auto last = std::find_if(gReceived.rbegin(), gReceived.rend(),
                             [](const MSG& m) { return m.message == WM_MOUSEMOVE; });
    EXPECT_EQ(GET_X_LPARAM(last->lParam), 40);
    EXPECT_EQ(GET_Y_LPARAM(last->lParam), 30);

    // Without --window these are screen coordinates, as GetCursorPos returns. Nothing is pumped in
    // between, so the position can't depend on a mouse message being handled.
    xdotool("mousemove 250 150");
    POINT cursor{};
    ASSERT_TRUE(GetCursorPos(&cursor));
    EXPECT_EQ(cursor.x, 250);
    EXPECT_EQ(cursor.y, 150);
}

TEST_F(Win32WindowTest, MappedWindowReportsLogicalPositions)
{
    show();
    // A 640x480 client area shown on the whole 320x240 window.
    platform::win32::setClientMapping(mHwnd, 640, 480, 0, 0, 320, 240);
    int width = 0;
    int height = 0;
    platform::win32::logicalClientSize(mHwnd, width, height);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);

    xdotool("mousemove --window " + std::to_string(mXWindow) + " 160 120");
    ASSERT_TRUE(pumpUntil([] { return received(WM_MOUSEMOVE, 0); }, 5.0));
    auto last = std::find_if(gReceived.rbegin(), gReceived.rend(),
                             [](const MSG& m) { return m.message == WM_MOUSEMOVE; });
    // The window's 160 of 320 becomes 160 * 640 / 320 = 320, and 120 of 240 becomes 120 * 480 /
    // 240 = 240.
    EXPECT_EQ(GET_X_LPARAM(last->lParam), 320);
    EXPECT_EQ(GET_Y_LPARAM(last->lParam), 240);

    int left = 0;
    int top = 0;
    SDL_GetWindowPosition(platform::win32::sdlWindowOf(mHwnd), &left, &top);
    POINT cursor{};
    ASSERT_TRUE(GetCursorPos(&cursor));
    // The cursor is the window's corner plus the logical offset: with the corner at x = 100 it
    // reads 420, though the pointer is really at 260.
    EXPECT_EQ(cursor.x, left + 320);
    EXPECT_EQ(cursor.y, top + 240);

    platform::win32::clearClientMapping(mHwnd);
    platform::win32::logicalClientSize(mHwnd, width, height);
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 240);
}

TEST_F(Win32WindowTest, CloseRequestEndsTheLoopThroughWmQuit)
{
    show();
    ASSERT_TRUE(requestClose(mXWindow));
    MSG msg{};
    int passes = 0;
    // The pass limit also makes the condition true, so `ended` alone doesn't prove a WM_QUIT; the
    // check of msg.message does.
    bool ended = pumpUntil([&] { return msg.message == WM_QUIT || ++passes > 2000; }, 10.0, &msg);
    EXPECT_TRUE(ended);
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 0u);
    EXPECT_EQ(count(WM_CLOSE), 1) << "one close request, one WM_CLOSE";
}

TEST_F(Win32WindowTest, EventsBecomeMessagesInArrivalOrder)
{
    show();
    Uint32 id = SDL_GetWindowID(platform::win32::sdlWindowOf(mHwnd));
    SDL_Event events[4]{};
    // Pushed straight into SDL's queue, the events have a known order; the window id ties the key,
    // text and button to this window.
    events[0].key = {SDL_KEYDOWN, 0, id, SDL_PRESSED, 0, 0, 0, {SDL_SCANCODE_B, SDLK_b, KMOD_NONE, 0}};
    events[1].text.type = SDL_TEXTINPUT;
    events[1].text.windowID = id;
    events[1].text.text[0] = 'b';
    events[2].button = {SDL_MOUSEBUTTONDOWN, 0, id, 0, SDL_BUTTON_LEFT, SDL_PRESSED, 1, 0, 5, 6};
    events[3].type = SDL_QUIT;
    for (SDL_Event& e : events)
        ASSERT_EQ(SDL_PushEvent(&e), 1);

    MSG msg{};
    ASSERT_TRUE(pumpUntil([&] { return msg.message == WM_QUIT; }, 5.0, &msg));
    std::vector<UINT> order;
    for (const MSG& m : gReceived)
        if (m.message != WM_MOUSEMOVE)
            order.push_back(m.message);
    // SDL_QUIT arrives as WM_CLOSE, and recordingProc answers that with the WM_QUIT that ends the
    // wait.
    EXPECT_EQ(order, (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_LBUTTONDOWN, WM_CLOSE}));
}

TEST(Win32MessageBoxWindow, ShowsADialogUntilItIsClosed)
{
    // The dialog blocks this thread; another one closes it as a user would.
    std::atomic<bool> found{false};
    std::atomic<bool> closedOnRequest{false};
    std::thread user([&] {
        // One deadline covers both finding the dialog and waiting for it to vanish.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        unsigned long dialog = 0;
        while (!dialog && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            dialog = findTopLevelWindow("win32 box test");
        }
        if (!dialog)
            return;
        found = true;
        requestClose(dialog);
        while (findTopLevelWindow("win32 box test") && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        closedOnRequest = findTopLevelWindow("win32 box test") == 0;
        if (!closedOnRequest)
            killClientOf(dialog); // ends the dialog's wait, so the test does not hang
    });
    int result = MessageBoxW(nullptr, L"Loading menu data FAILED", L"win32 box test", MB_OK | MB_ICONERROR);
    // The flags are read only after the join, when the thread has set them for good.
    user.join();
    EXPECT_TRUE(found) << "no dialog";
    EXPECT_TRUE(closedOnRequest);
    // A box with just an OK button reports IDOK even when it is closed by its frame.
    EXPECT_EQ(result, IDOK);
}

} // namespace
