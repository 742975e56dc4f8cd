#include "platform/win32/event_translation.h"
#include "platform/win32/win_messages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using platform::win32::ClientMapping;
using platform::win32::translateEvent;
using platform::win32::WindowView;

namespace {

// The handles are made-up numbers that are only compared, never followed. They differ so that a
// test can tell which window a message went to.
const HWND kWindow = reinterpret_cast<HWND>(std::uintptr_t{0x1000});
const HWND kFocusWindow = reinterpret_cast<HWND>(std::uintptr_t{0x2000});
// The builders put this id in their events, and the window lookup below knows no other id except
// 0.
constexpr Uint32 kWindowId = 7;

// Leaves out the window and the time: the time is checked for all messages in expectTranslations,
// the window in a test of its own.
struct Expected {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

bool operator==(const Expected& e, const MSG& m)
{
    return e.message == m.message && e.wParam == m.wParam && e.lParam == m.lParam;
}

// Prints the numbers in decimal while the tables mostly use hex: a key code of 0x41 shows up as
// 65.
std::string describe(const std::vector<MSG>& messages)
{
    std::string text;
    for (const MSG& m : messages)
        text += "{" + std::to_string(m.message) + ", " + std::to_string(m.wParam) + ", " +
                std::to_string(m.lParam) + "} ";
    return text.empty() ? "(none)" : text;
}

// A 640x480 window at (100, 200) on the desktop; id 0 asks for the focused one.
struct FakeWindows {
    // Left at its default, positions pass through unscaled; the letterbox test fills it in.
    ClientMapping mapping;
    int width = 640;
    int height = 480;
    bool operator()(Uint32 id, WindowView& view) const
    {
        // For an unknown id the view is left untouched and false is returned, which must lead to
        // no messages.
        if (id != kWindowId && id != 0)
            return false;
        view.hwnd = id == 0 ? kFocusWindow : kWindow;
        view.left = 100;
        view.top = 200;
        view.width = width;
        view.height = height;
        view.mapping = mapping;
        return true;
    }
};

// The key's position (code) and its meaning in the layout (sym) are separate arguments, so a test
// can let them disagree as they do on a non-US keyboard.
SDL_Event key(Uint32 type, SDL_Scancode code, SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0)
{
    SDL_Event e{};
    e.key.type = type;
    e.key.windowID = kWindowId;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    return e;
}

SDL_Event down(SDL_Scancode code, SDL_Keycode sym, Uint16 mod = KMOD_NONE)
{
    return key(SDL_KEYDOWN, code, sym, mod);
}

SDL_Event text(const char* utf8)
{
    SDL_Event e{};
    e.text.type = SDL_TEXTINPUT;
    e.text.windowID = kWindowId;
    // Longer text is cut, which leaves the last byte of the buffer for the terminating zero.
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    return e;
}

SDL_Event motion(int x, int y, Uint32 state = 0)
{
    SDL_Event e{};
    e.motion.type = SDL_MOUSEMOTION;
    e.motion.windowID = kWindowId;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.state = state;
    return e;
}

SDL_Event button(Uint32 type, Uint8 which, int x, int y)
{
    SDL_Event e{};
    e.button.type = type;
    e.button.windowID = kWindowId;
    e.button.button = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// The whole notches and the precise value are given separately, because a fine wheel can report 0
// whole notches together with 0.5.
SDL_Event wheel(int y, float preciseY, Uint32 direction = SDL_MOUSEWHEEL_NORMAL)
{
    SDL_Event e{};
    e.wheel.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = kWindowId;
    e.wheel.y = y;
    e.wheel.preciseY = preciseY;
    e.wheel.direction = direction;
    // A fixed cursor position inside the window, from which the desktop position in the wheel
    // messages is worked out.
    e.wheel.mouseX = 10;
    e.wheel.mouseY = 20;
    return e;
}

SDL_Event windowEvent(Uint8 event, int data1 = 0, int data2 = 0)
{
    SDL_Event e{};
    e.window.type = SDL_WINDOWEVENT;
    e.window.windowID = kWindowId;
    e.window.event = event;
    e.window.data1 = data1;
    e.window.data2 = data2;
    return e;
}

// The low word of a key message's lParam is the repeat count, 1 here.
constexpr LPARAM kDownBits = 1;
// Bit 30 says that the key was down already, which marks an auto-repeat.
constexpr LPARAM kRepeatBits = 1 | (1 << 30);
// Bits 31 and 30 with a count of 1: the key is being released, and it was down before.
constexpr LPARAM kUpBits = static_cast<LPARAM>(0xC0000001u);

// Packs x into the low word and y into the high word: (110, 220) gives 220 * 65536 + 110 =
// 14418030.
LPARAM xy(int x, int y)
{
    return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
}

// The signed step goes into the high word: -120 becomes 0xFF88, so wParam is 0xFF880000. The low
// word, for held keys and buttons, stays 0.
WPARAM wheelDelta(int delta)
{
    return MAKEWPARAM(0, static_cast<WORD>(static_cast<SHORT>(delta)));
}

struct Case {
    const char* name;
    SDL_Event event;
    std::vector<Expected> expected;
};

void expectTranslations(const std::vector<Case>& cases, const FakeWindows& windows = {})
{
    for (const Case& c : cases) {
        std::vector<MSG> got = translateEvent(c.event, windows, 1234);
        // The sizes are compared first and guard the loop, so a missing or extra message fails the
        // case without an index past the end.
        bool same = got.size() == c.expected.size();
        for (size_t i = 0; same && i < got.size(); ++i)
            same = c.expected[i] == got[i];
        EXPECT_TRUE(same) << c.name << ": got " << describe(got);
        for (const MSG& m : got)
            EXPECT_EQ(m.time, 1234u) << c.name;
    }
}

// A letter's code comes from the layout; only where the layout gives no Latin letter does the
// key's position decide, so sym 0x444 at the Q position gives 0x51. Shift doesn't change the code.
// Printable characters are absent here because they come with SDL's text events. Control
// characters have no text event, so the key down must supply their WM_CHAR.
TEST(Win32Translation, KeysGiveVirtualKeysAndControlCharacters)
{
    // Ctrl with a letter types the letter's place in the alphabet: C is 0x43, less 0x40 gives 3.
    // With Alt held too the keys may stand for AltGr, so no control character is typed.
    expectTranslations({
        {"letter a", down(SDL_SCANCODE_A, SDLK_a), {{WM_KEYDOWN, 0x41, kDownBits}}},
        {"shift with a stays the letter's code",
         down(SDL_SCANCODE_A, SDLK_a, KMOD_LSHIFT),
         {{WM_KEYDOWN, 0x41, kDownBits}}},
        {"letters follow the layout", down(SDL_SCANCODE_Q, SDLK_a), {{WM_KEYDOWN, 0x41, kDownBits}}},
        {"letter position on a layout without that letter",
         down(SDL_SCANCODE_Q, 0x444),
         {{WM_KEYDOWN, 0x51, kDownBits}}},
        {"digit 1", down(SDL_SCANCODE_1, SDLK_1), {{WM_KEYDOWN, 0x31, kDownBits}}},
        {"digit 0", down(SDL_SCANCODE_0, SDLK_0), {{WM_KEYDOWN, 0x30, kDownBits}}},
        {"keypad plus", down(SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS), {{WM_KEYDOWN, 0x6B, kDownBits}}},
        {"main plus and equals", down(SDL_SCANCODE_EQUALS, SDLK_EQUALS), {{WM_KEYDOWN, 0xBB, kDownBits}}},
        {"shifted main plus",
         down(SDL_SCANCODE_EQUALS, SDLK_EQUALS, KMOD_LSHIFT),
         {{WM_KEYDOWN, 0xBB, kDownBits}}},
        {"keypad minus", down(SDL_SCANCODE_KP_MINUS, SDLK_KP_MINUS), {{WM_KEYDOWN, 0x6D, kDownBits}}},
        {"keypad 5", down(SDL_SCANCODE_KP_5, SDLK_KP_5), {{WM_KEYDOWN, 0x65, kDownBits}}},
        {"left", down(SDL_SCANCODE_LEFT, SDLK_LEFT), {{WM_KEYDOWN, 37, kDownBits}}},
        {"up", down(SDL_SCANCODE_UP, SDLK_UP), {{WM_KEYDOWN, 38, kDownBits}}},
        {"right", down(SDL_SCANCODE_RIGHT, SDLK_RIGHT), {{WM_KEYDOWN, 39, kDownBits}}},
        {"down", down(SDL_SCANCODE_DOWN, SDLK_DOWN), {{WM_KEYDOWN, 40, kDownBits}}},
        {"insert", down(SDL_SCANCODE_INSERT, SDLK_INSERT), {{WM_KEYDOWN, 45, kDownBits}}},
        {"delete types nothing", down(SDL_SCANCODE_DELETE, SDLK_DELETE), {{WM_KEYDOWN, 46, kDownBits}}},
        {"F1", down(SDL_SCANCODE_F1, SDLK_F1), {{WM_KEYDOWN, 0x70, kDownBits}}},
        {"right shift", down(SDL_SCANCODE_RSHIFT, SDLK_RSHIFT), {{WM_KEYDOWN, 0x10, kDownBits}}},
        {"left control", down(SDL_SCANCODE_LCTRL, SDLK_LCTRL), {{WM_KEYDOWN, 0x11, kDownBits}}},
        {"enter",
         down(SDL_SCANCODE_RETURN, SDLK_RETURN),
         {{WM_KEYDOWN, 13, kDownBits}, {WM_CHAR, 13, kDownBits}}},
        {"keypad enter",
         down(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER),
         {{WM_KEYDOWN, 13, kDownBits}, {WM_CHAR, 13, kDownBits}}},
        {"escape",
         down(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE),
         {{WM_KEYDOWN, 27, kDownBits}, {WM_CHAR, 27, kDownBits}}},
        {"backspace",
         down(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE),
         {{WM_KEYDOWN, 8, kDownBits}, {WM_CHAR, 8, kDownBits}}},
        {"tab", down(SDL_SCANCODE_TAB, SDLK_TAB), {{WM_KEYDOWN, 9, kDownBits}, {WM_CHAR, 9, kDownBits}}},
        {"ctrl+c",
         down(SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL),
         {{WM_KEYDOWN, 0x43, kDownBits}, {WM_CHAR, 3, kDownBits}}},
        {"ctrl+alt+c types nothing here",
         down(SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL | KMOD_RALT),
         {{WM_KEYDOWN, 0x43, kDownBits}}},
        {"auto-repeat is a key down",
         key(SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_a, KMOD_NONE, 1),
         {{WM_KEYDOWN, 0x41, kRepeatBits}}},
        {"auto-repeat of escape types again",
         key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE, 1),
         {{WM_KEYDOWN, 27, kRepeatBits}, {WM_CHAR, 27, kRepeatBits}}},
        {"key up types nothing", key(SDL_KEYUP, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE), {{WM_KEYUP, 27, kUpBits}}},
        {"key up of a letter", key(SDL_KEYUP, SDL_SCANCODE_A, SDLK_a), {{WM_KEYUP, 0x41, kUpBits}}},
        {"a key without a code", down(SDL_SCANCODE_MUTE, SDLK_MUTE), {}},
    });
}

// One WM_CHAR carries one 16-bit unit, so a character above U+FFFF needs two, high half first. For
// U+1F600, taking off 0x10000 leaves 0xF600; its upper ten bits, 0x3D, give 0xD83D and its lower
// ten, 0x200, give 0xDE00.
TEST(Win32Translation, TextBecomesUtf16Units)
{
    expectTranslations({
        {"a", text("a"), {{WM_CHAR, 'a', 1}}},
        {"capital from shift", text("A"), {{WM_CHAR, 'A', 1}}},
        {"two characters in order", text("ab"), {{WM_CHAR, 'a', 1}, {WM_CHAR, 'b', 1}}},
        {"e acute", text("\xC3\xA9"), {{WM_CHAR, 0xE9, 1}}},
        {"euro sign", text("\xE2\x82\xAC"), {{WM_CHAR, 0x20AC, 1}}},
        {"outside the basic plane: a surrogate pair",
         text("\xF0\x9F\x98\x80"),
         {{WM_CHAR, 0xD83D, 1}, {WM_CHAR, 0xDE00, 1}}},
    });
}

// Feeds whole keystrokes through in SDL's order. The letter's WM_CHAR comes from its text event,
// while Enter makes its own. If the letter's key down made one too, it would be typed twice and
// this list would be longer.
TEST(Win32Translation, KeyDownComesBeforeItsCharacter)
{
    FakeWindows windows;
    std::vector<UINT> order;
    for (const SDL_Event& e :
         {down(SDL_SCANCODE_A, SDLK_a), text("a"), key(SDL_KEYUP, SDL_SCANCODE_A, SDLK_a),
          down(SDL_SCANCODE_RETURN, SDLK_RETURN)})
        for (const MSG& m : translateEvent(e, windows, 0))
            order.push_back(m.message);
    EXPECT_EQ(order, (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYUP, WM_KEYDOWN, WM_CHAR}));
}

// Alt with a letter types nothing, as on Windows; AltGr (Ctrl with Alt) and plain keys still do.
TEST(Win32Translation, AltKeyCombinationsTypeNoText)
{
    // Hides the table type of the same name above, as this test checks a filter and not messages.
    struct Case {
        const char* name;
        Uint16 mod;
        bool typed;
    };
    const Case cases[] = {
        {"plain", KMOD_NONE, true},
        {"shift", KMOD_LSHIFT, true},
        {"left alt", KMOD_LALT, false},
        {"right alt", KMOD_RALT, false},
        {"altgr as ctrl+alt", KMOD_LCTRL | KMOD_RALT, true},
    };
    for (const Case& c : cases) {
        // A new filter for each case, since it carries what it learnt from one event to the next.
        platform::win32::AltTextFilter filter;
        // The key down itself passes in all the cases; only the text that follows it may be held
        // back.
        EXPECT_TRUE(filter.passes(down(SDL_SCANCODE_A, SDLK_a, c.mod))) << c.name;
        EXPECT_EQ(filter.passes(text("a")), c.typed) << c.name;
        // The next plain key types again, also before Alt's own key up arrives.
        EXPECT_TRUE(filter.passes(down(SDL_SCANCODE_B, SDLK_b)));
        // The second key down has no Alt, so it must lift the block by itself.
        EXPECT_TRUE(filter.passes(text("b"))) << c.name;
    }
}

// A button going down is already counted among the held buttons in wParam, and one going up no
// longer is. Positions are kept inside the 640x480 client area, so (-5, 700) becomes (0, 479). A
// full notch is 120, so half a notch is 60, and a flipped wheel reverses the sign.
TEST(Win32Translation, MouseGivesButtonsClientPositionsAndWheelSteps)
{
    expectTranslations({
        {"move", motion(100, 50), {{WM_MOUSEMOVE, 0, xy(100, 50)}}},
        {"move holding left and right",
         motion(1, 2, SDL_BUTTON_LMASK | SDL_BUTTON_RMASK),
         {{WM_MOUSEMOVE, MK_LBUTTON | MK_RBUTTON, xy(1, 2)}}},
        {"move beyond the client area is clamped", motion(-5, 700), {{WM_MOUSEMOVE, 0, xy(0, 479)}}},
        {"left down",
         button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20),
         {{WM_LBUTTONDOWN, MK_LBUTTON, xy(10, 20)}}},
        {"left up", button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 20), {{WM_LBUTTONUP, 0, xy(10, 20)}}},
        {"right down",
         button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 3, 4),
         {{WM_RBUTTONDOWN, MK_RBUTTON, xy(3, 4)}}},
        {"right up", button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 3, 4), {{WM_RBUTTONUP, 0, xy(3, 4)}}},
        {"middle down",
         button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 5, 6),
         {{WM_MBUTTONDOWN, MK_MBUTTON, xy(5, 6)}}},
        {"middle up", button(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 5, 6), {{WM_MBUTTONUP, 0, xy(5, 6)}}},
        {"side button", button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 5, 6), {}},
        // The wheel's lParam is the cursor on the desktop: window (100, 200) + (10, 20).
        {"one notch away", wheel(1, 1.0f), {{WM_MOUSEWHEEL, wheelDelta(120), xy(110, 220)}}},
        {"two notches back", wheel(-2, -2.0f), {{WM_MOUSEWHEEL, wheelDelta(-240), xy(110, 220)}}},
        {"half a notch", wheel(0, 0.5f), {{WM_MOUSEWHEEL, wheelDelta(60), xy(110, 220)}}},
        {"flipped wheel",
         wheel(1, 1.0f, SDL_MOUSEWHEEL_FLIPPED),
         {{WM_MOUSEWHEEL, wheelDelta(-120), xy(110, 220)}}},
        {"sideways only", wheel(0, 0.0f), {}},
    });
    // Checks the helper itself: a negative step must read back as negative, or the wheel cases
    // would prove little.
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(wheelDelta(-240)), -240);
}

TEST(Win32Translation, MappedClientPositionsAreInTheLogicalArea)
{
    // An 800x600 mode letterboxed on a 1280x720 window: shown at x 160, 960x720 pixels.
    FakeWindows windows;
    windows.width = 1280;
    windows.height = 720;
    // At 720 high, a 4:3 picture is 960 wide, which leaves (1280 - 960) / 2 = 160 for the bar on
    // each side.
    windows.mapping = ClientMapping{true, 800, 600, 160, 0, 960, 720};
    // A position loses the bar first and is then scaled: x 400 gives (400 - 160) * 800 / 960 =
    // 200, and y 180 gives 180 * 600 / 720 = 150. The far corner, x 1119, gives 799 after rounding
    // down. Positions in the bars are clamped to the nearest edge, so x 1200 gives 799 and not
    // 866.
    expectTranslations(
        {
            {"centre", motion(640, 360), {{WM_MOUSEMOVE, 0, xy(400, 300)}}},
            {"frame's top left", motion(160, 0), {{WM_MOUSEMOVE, 0, xy(0, 0)}}},
            {"frame's bottom right", motion(1119, 719), {{WM_MOUSEMOVE, 0, xy(799, 599)}}},
            {"left bar", motion(100, 360), {{WM_MOUSEMOVE, 0, xy(0, 300)}}},
            {"right bar", motion(1200, 360), {{WM_MOUSEMOVE, 0, xy(799, 300)}}},
            {"click",
             button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 400, 180),
             {{WM_LBUTTONDOWN, MK_LBUTTON, xy(200, 150)}}},
            {"size is the logical one",
             windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 1280, 720),
             {{WM_SIZE, SIZE_RESTORED, xy(800, 600)}}},
        },
        windows);
}

// A focus change gives two messages, and their order counts: WM_ACTIVATE comes before the focus
// message. Moving the window gives none.
TEST(Win32Translation, WindowEventsGiveFocusSizeAndClose)
{
    expectTranslations({
        {"focus gained",
         windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED),
         {{WM_ACTIVATE, WA_ACTIVE, 0}, {WM_SETFOCUS, 0, 0}}},
        {"focus lost",
         windowEvent(SDL_WINDOWEVENT_FOCUS_LOST),
         {{WM_ACTIVATE, WA_INACTIVE, 0}, {WM_KILLFOCUS, 0, 0}}},
        {"resized",
         windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 800, 600),
         {{WM_SIZE, SIZE_RESTORED, xy(800, 600)}}},
        {"close request", windowEvent(SDL_WINDOWEVENT_CLOSE), {{WM_CLOSE, 0, 0}}},
        {"moved", windowEvent(SDL_WINDOWEVENT_MOVED, 5, 5), {}},
    });
}

TEST(Win32Translation, MessagesGoToTheirWindow)
{
    FakeWindows windows;
    SDL_Event other = down(SDL_SCANCODE_A, SDLK_a);
    // An id that the lookup doesn't know, so the event has no window to go to.
    other.key.windowID = 99;
    EXPECT_TRUE(translateEvent(other, windows, 0).empty()) << "an unknown window's event";

    std::vector<MSG> own = translateEvent(down(SDL_SCANCODE_A, SDLK_a), windows, 0);
    // Stops the test here if the list is empty, because the next line reads its first element.
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0].hwnd, kWindow);

    SDL_Event unfocused = down(SDL_SCANCODE_A, SDLK_a);
    unfocused.key.windowID = 0;
    std::vector<MSG> focused = translateEvent(unfocused, windows, 0);
    ASSERT_EQ(focused.size(), 1u);
    EXPECT_EQ(focused[0].hwnd, kFocusWindow) << "keys without a window go to the focused one";

    // SDL's quit event names no window. It becomes a WM_CLOSE for the focused one, not a WM_QUIT,
    // so the window's own procedure still gets to handle the request.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    std::vector<MSG> close = translateEvent(quit, windows, 0);
    ASSERT_EQ(close.size(), 1u) << "a request to end the program";
    EXPECT_EQ(close[0].message, WM_CLOSE);
    EXPECT_EQ(close[0].hwnd, kFocusWindow);
}

} // namespace
