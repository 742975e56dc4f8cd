/*
 * translateEvent drops the event types it does not handle, asks the lookup for the window
 * concerned and hands the event to the translate function for its kind. Those functions append to
 * one Output, which stamps each message with the same window and time, and the finished list is
 * moved out at the end. Mouse positions pass through clientPointOf before they are packed into a
 * message. AltTextFilter is the one part that remembers anything between events, so the caller
 * asks it first and skips the translation when it says no.
 */
#include "platform/win32/event_translation.h"

#include "platform/paths/paths.h"
#include "platform/win32/key_codes.h"
#include "platform/win32/win_messages.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform::win32 {

namespace {

// Key-message lParam: repeat count 1; bit 30 the previous key state, bit 31 set on release.
LPARAM keyLParam(bool down, bool repeat)
{
    // A first press gives 0x00000001, an auto-repeat 0x40000001 and a release 0xC0000001: a key
    // going up was down before, so a release sets both bits.
    DWORD bits = 1;
    if (!down || repeat)
        bits |= 1u << 30;
    if (!down)
        bits |= 1u << 31;
    return static_cast<LPARAM>(bits);
}

WPARAM buttonFlags(Uint32 state)
{
    WPARAM flags = 0;
    if (state & SDL_BUTTON_LMASK)
        flags |= MK_LBUTTON;
    if (state & SDL_BUTTON_RMASK)
        flags |= MK_RBUTTON;
    if (state & SDL_BUTTON_MMASK)
        flags |= MK_MBUTTON;
    return flags;
}

// Keeps the low 16 bits of each coordinate. Points from clientPointOf are never negative, so a
// client area up to 65536 pixels wide or high packs without loss.
LPARAM pointLParam(POINT p)
{
    return MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y));
}

// Adds the window's position to the client point, so subtracting left and top gives that client
// point back. A mapping is not undone: the result is in client units, not in window pixels.
POINT desktopPointOf(const WindowView& view, POINT client)
{
    return {view.left + client.x, view.top + client.y};
}

// Collects the messages of one event in the order they are added. Messages without a mouse
// position keep pt at 0, 0. take moves the list out, so it comes last.
class Output {
public:
    Output(HWND hwnd, DWORD time) : mHwnd(hwnd), mTime(time) {}
    void add(UINT message, WPARAM wParam, LPARAM lParam, POINT pt = {0, 0})
    {
        mMessages.push_back(MSG{mHwnd, message, wParam, lParam, mTime, pt});
    }
    std::vector<MSG> take() { return std::move(mMessages); }

private:
    HWND mHwnd;
    DWORD mTime;
    std::vector<MSG> mMessages;
};

void translateKey(const SDL_KeyboardEvent& key, Output& out)
{
    int vk = virtualKeyOf(key.keysym);
    // A key without a virtual-key code gives no message at all, so its control character is not
    // looked up either.
    if (vk == 0)
        return;
    bool down = key.type == SDL_KEYDOWN;
    LPARAM lParam = keyLParam(down, key.repeat != 0);
    out.add(down ? WM_KEYDOWN : WM_KEYUP, static_cast<WPARAM>(vk), lParam);
    if (down) {
        // The character follows its key down directly and shares its lParam, so a held Backspace
        // gives one WM_CHAR per repeat. Ordinary text is left to translateText.
        if (int c = controlCharacterOf(key.keysym))
            out.add(WM_CHAR, static_cast<WPARAM>(c), lParam);
    }
}

void translateText(const char* text, Output& out)
{
    // strnlen stops at the size of SDL's text buffer, so the read stays inside it even when no
    // terminator is found.
    std::wstring codePoints = widen(std::string_view(text, strnlen(text, SDL_TEXTINPUTEVENT_TEXT_SIZE)));
    for (wchar_t wc : codePoints) {
        auto c = static_cast<char32_t>(wc);
        // A code point above 0xFFFF becomes a surrogate pair, high half first. For 0x1F600 the
        // remainder is 0xF600, which gives 0xD800 + 0x3D = 0xD83D and 0xDC00 + 0x200 = 0xDE00.
        if (c >= 0x10000) {
            c -= 0x10000;
            out.add(WM_CHAR, 0xD800 + (c >> 10), 1);
            out.add(WM_CHAR, 0xDC00 + (c & 0x3FF), 1);
        } else {
            out.add(WM_CHAR, c, 1);
        }
    }
}

void translateButton(const SDL_MouseButtonEvent& button, const WindowView& view, Output& out)
{
    bool down = button.type == SDL_MOUSEBUTTONDOWN;
    UINT message;
    WPARAM flag;
    switch (button.button) {
    case SDL_BUTTON_LEFT:
        message = down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
        flag = MK_LBUTTON;
        break;
    case SDL_BUTTON_RIGHT:
        message = down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
        flag = MK_RBUTTON;
        break;
    case SDL_BUTTON_MIDDLE:
        message = down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
        flag = MK_MBUTTON;
        break;
    default:
        return;
    }
    POINT client = clientPointOf(view, button.x, button.y);
    out.add(message, down ? flag : 0, pointLParam(client), desktopPointOf(view, client));
}

void translateWheel(const SDL_MouseWheelEvent& wheel, const WindowView& view, Output& out)
{
    // preciseY carries the fractions of smooth scrolling; when it is zero the whole-notch count is
    // used. Half a notch gives 60, one notch towards the user -120.
    float notches = wheel.preciseY != 0.0f ? wheel.preciseY : static_cast<float>(wheel.y);
    if (wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
        notches = -notches;
    long delta = std::lround(notches * WHEEL_DELTA);
    // The delta travels as a signed 16-bit value in the high word, so a larger one is clamped
    // instead of wrapping to the opposite direction. Zero, as from purely sideways scrolling,
    // sends nothing.
    delta = std::clamp(delta, -32768L, 32767L);
    if (delta == 0)
        return;
    // The wheel's lParam holds the cursor on the desktop, as on Windows.
    POINT desktop = desktopPointOf(view, clientPointOf(view, wheel.mouseX, wheel.mouseY));
    out.add(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(static_cast<SHORT>(delta))),
            MAKELPARAM(static_cast<WORD>(desktop.x), static_cast<WORD>(desktop.y)), desktop);
}

void translateWindowEvent(const SDL_WindowEvent& window, const WindowView& view, Output& out)
{
    switch (window.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        out.add(WM_ACTIVATE, WA_ACTIVE, 0);
        out.add(WM_SETFOCUS, 0, 0);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        out.add(WM_ACTIVATE, WA_INACTIVE, 0);
        out.add(WM_KILLFOCUS, 0, 0);
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
        // With a mapping set the program is told the logical size, the same space its mouse
        // positions are in, however large the real window becomes.
        int width = view.mapping.set ? view.mapping.logicalWidth : window.data1;
        int height = view.mapping.set ? view.mapping.logicalHeight : window.data2;
        out.add(WM_SIZE, SIZE_RESTORED, MAKELPARAM(static_cast<WORD>(width), static_cast<WORD>(height)));
        break;
    }
    case SDL_WINDOWEVENT_CLOSE:
        out.add(WM_CLOSE, 0, 0);
        break;
    default:
        break;
    }
}

// The SDL window an event belongs to; 0 for events of the whole program.
Uint32 windowIdOf(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return event.key.windowID;
    case SDL_TEXTINPUT:
        return event.text.windowID;
    case SDL_MOUSEMOTION:
        return event.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return event.button.windowID;
    case SDL_MOUSEWHEEL:
        return event.wheel.windowID;
    case SDL_WINDOWEVENT:
        return event.window.windowID;
    default:
        return 0;
    }
}

} // namespace

bool AltTextFilter::passes(const SDL_Event& event)
{
    if (event.type == SDL_KEYDOWN) {
        const Uint16 mod = event.key.keysym.mod;
        // Only a key down changes the flag; it then holds for all text up to the next key down.
        // Alt with F drops the text, and the next key pressed without Alt lets text through again.
        mAltKey = (mod & KMOD_ALT) && !(mod & KMOD_CTRL);
        return true;
    }
    return event.type != SDL_TEXTINPUT || !mAltKey;
}

POINT clientPointOf(const WindowView& view, int windowX, int windowY)
{
    int x = windowX;
    int y = windowY;
    int width = view.width;
    int height = view.height;
    const ClientMapping& m = view.mapping;
    // The shown size is the divisor below, so an empty mapping is passed over and the position
    // stays in window pixels.
    if (m.set && m.width > 0 && m.height > 0) {
        // Floor division, so that positions left of or above the frame stay outside it.
        auto scale = [](int offset, int logical, int shown) {
            // The product is formed in 64 bits so that it cannot overflow an int. With the frame
            // at x 100, shown 1600 wide for 800 logical, window x 500 gives 400 * 800 / 1600 =
            // 200.
            long long scaled = static_cast<long long>(offset) * logical;
            return static_cast<int>(scaled >= 0 ? scaled / shown : -((-scaled + shown - 1) / shown));
        };
        x = scale(windowX - m.x, m.logicalWidth, m.width);
        y = scale(windowY - m.y, m.logicalHeight, m.height);
        width = m.logicalWidth;
        height = m.logicalHeight;
    }
    // The last valid position is size - 1. The inner max keeps the upper bound at 0 for an empty
    // window, since std::clamp needs a range that is not reversed.
    return {std::clamp(x, 0, std::max(width - 1, 0)), std::clamp(y, 0, std::max(height - 1, 0))};
}

std::vector<MSG> translateEvent(const SDL_Event& event, const WindowLookup& lookup, DWORD time)
{
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
    case SDL_WINDOWEVENT:
    case SDL_QUIT:
        break;
    default:
        return {};
    }
    // SDL_QUIT carries no window, so it is looked up with id 0. An empty lookup, an unknown window
    // or a null handle ends here with no messages.
    WindowView view;
    if (!lookup || !lookup(windowIdOf(event), view) || !view.hwnd)
        return {};

    Output out(view.hwnd, time);
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        translateKey(event.key, out);
        break;
    case SDL_TEXTINPUT:
        translateText(event.text.text, out);
        break;
    case SDL_MOUSEMOTION: {
        POINT client = clientPointOf(view, event.motion.x, event.motion.y);
        out.add(WM_MOUSEMOVE, buttonFlags(event.motion.state), pointLParam(client),
                desktopPointOf(view, client));
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        translateButton(event.button, view, out);
        break;
    case SDL_MOUSEWHEEL:
        translateWheel(event.wheel, view, out);
        break;
    case SDL_WINDOWEVENT:
        translateWindowEvent(event.window, view, out);
        break;
    // A request to end the program (a signal, for one) is a close request to the main window.
    case SDL_QUIT:
        out.add(WM_CLOSE, 0, 0);
        break;
    default:
        break;
    }
    return out.take();
}

} // namespace platform::win32
