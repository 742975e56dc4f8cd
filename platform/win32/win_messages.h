// Window message numbers, their parameter values and the virtual-key codes, with Windows' values.
// These are the messages the layer produces (event_translation.h says when each one arrives).
#pragma once

#include "platform/win32/win_types.h"

// Messages.
inline constexpr UINT WM_NULL = 0x0000;
inline constexpr UINT WM_SIZE = 0x0005;
inline constexpr UINT WM_ACTIVATE = 0x0006;
inline constexpr UINT WM_SETFOCUS = 0x0007;
inline constexpr UINT WM_KILLFOCUS = 0x0008;
inline constexpr UINT WM_CLOSE = 0x0010;
// Arrives with a null window, so DispatchMessageW never hands it to a window procedure: the
// message loop must test for it itself.
inline constexpr UINT WM_QUIT = 0x0012;
inline constexpr UINT WM_KEYDOWN = 0x0100;
inline constexpr UINT WM_KEYUP = 0x0101;
// Already queued with its key down, so a loop that leaves out TranslateMessage still receives it.
// Its wParam is a character, not a virtual-key code.
inline constexpr UINT WM_CHAR = 0x0102;
// Positions in lParam are signed 16-bit halves, read with GET_X_LPARAM and GET_Y_LPARAM:
// 0x0005FFFE is x = -2, y = 5. Plain LOWORD would give 65534.
inline constexpr UINT WM_MOUSEMOVE = 0x0200;
inline constexpr UINT WM_LBUTTONDOWN = 0x0201;
inline constexpr UINT WM_LBUTTONUP = 0x0202;
// Button numbers step by three, since Windows uses the one after each button-up (0x0203 here) for
// double clicks.
inline constexpr UINT WM_RBUTTONDOWN = 0x0204;
inline constexpr UINT WM_RBUTTONUP = 0x0205;
inline constexpr UINT WM_MBUTTONDOWN = 0x0207;
inline constexpr UINT WM_MBUTTONUP = 0x0208;
// The turn is the signed high word of wParam: 0xFF880000 gives -120 through
// GET_WHEEL_DELTA_WPARAM, one notch back.
inline constexpr UINT WM_MOUSEWHEEL = 0x020A;

// WM_ACTIVATE: low word of wParam.
inline constexpr WORD WA_INACTIVE = 0;
inline constexpr WORD WA_ACTIVE = 1;
// Activation has two nonzero values, so test against WA_INACTIVE and not for equality with
// WA_ACTIVE.
inline constexpr WORD WA_CLICKACTIVE = 2;

// WM_SIZE: wParam.
inline constexpr WPARAM SIZE_RESTORED = 0;

// Mouse messages: the buttons held, in wParam's low word.
inline constexpr WORD MK_LBUTTON = 0x0001;
inline constexpr WORD MK_RBUTTON = 0x0002;
// These values are bits that combine: left and middle held together give 0x0011.
inline constexpr WORD MK_MBUTTON = 0x0010;
// One wheel notch.
inline constexpr int WHEEL_DELTA = 120;

// PeekMessageW.
inline constexpr UINT PM_NOREMOVE = 0x0000;
// PM_NOREMOVE is zero, so only this bit can be tested with &. Without it the message stays queued
// and the next peek can return it again.
inline constexpr UINT PM_REMOVE = 0x0001;

// Virtual-key codes. Letters and digits are their upper-case ASCII codes ('A' 0x41, '0' 0x30).
inline constexpr int VK_BACK = 0x08;
inline constexpr int VK_TAB = 0x09;
inline constexpr int VK_RETURN = 0x0D;
inline constexpr int VK_SHIFT = 0x10;
inline constexpr int VK_CONTROL = 0x11;
// The Alt key.
inline constexpr int VK_MENU = 0x12;
inline constexpr int VK_PAUSE = 0x13;
inline constexpr int VK_CAPITAL = 0x14;
inline constexpr int VK_ESCAPE = 0x1B;
inline constexpr int VK_SPACE = 0x20;
// Page Up; VK_NEXT is Page Down.
inline constexpr int VK_PRIOR = 0x21;
inline constexpr int VK_NEXT = 0x22;
inline constexpr int VK_END = 0x23;
inline constexpr int VK_HOME = 0x24;
// The arrows run left, up, right, down, not in opposite pairs.
inline constexpr int VK_LEFT = 0x25;
inline constexpr int VK_UP = 0x26;
inline constexpr int VK_RIGHT = 0x27;
inline constexpr int VK_DOWN = 0x28;
inline constexpr int VK_SNAPSHOT = 0x2C;
inline constexpr int VK_INSERT = 0x2D;
// Equal to the ASCII code of '.', whose key is VK_OEM_PERIOD: key codes and WM_CHAR characters
// must not be compared with each other.
inline constexpr int VK_DELETE = 0x2E;
inline constexpr int VK_LWIN = 0x5B;
inline constexpr int VK_RWIN = 0x5C;
inline constexpr int VK_APPS = 0x5D;
// The keypad digits are consecutive, so VK_NUMPAD0 + 7 is VK_NUMPAD7 (0x67). They differ from the
// main row's '0' to '9'.
inline constexpr int VK_NUMPAD0 = 0x60;
inline constexpr int VK_NUMPAD1 = 0x61;
inline constexpr int VK_NUMPAD2 = 0x62;
inline constexpr int VK_NUMPAD3 = 0x63;
inline constexpr int VK_NUMPAD4 = 0x64;
inline constexpr int VK_NUMPAD5 = 0x65;
inline constexpr int VK_NUMPAD6 = 0x66;
inline constexpr int VK_NUMPAD7 = 0x67;
inline constexpr int VK_NUMPAD8 = 0x68;
inline constexpr int VK_NUMPAD9 = 0x69;
inline constexpr int VK_MULTIPLY = 0x6A;
inline constexpr int VK_ADD = 0x6B;
inline constexpr int VK_SUBTRACT = 0x6D;
inline constexpr int VK_DECIMAL = 0x6E;
inline constexpr int VK_DIVIDE = 0x6F;
// Consecutive up to VK_F12: key n is VK_F1 + n - 1. Lower-case letters fall in this range ('p' is
// 0x70), so a letter must be upper case before it is used as a key code.
inline constexpr int VK_F1 = 0x70;
inline constexpr int VK_F2 = 0x71;
inline constexpr int VK_F3 = 0x72;
inline constexpr int VK_F4 = 0x73;
inline constexpr int VK_F5 = 0x74;
inline constexpr int VK_F6 = 0x75;
inline constexpr int VK_F7 = 0x76;
inline constexpr int VK_F8 = 0x77;
inline constexpr int VK_F9 = 0x78;
inline constexpr int VK_F10 = 0x79;
inline constexpr int VK_F11 = 0x7A;
inline constexpr int VK_F12 = 0x7B;
inline constexpr int VK_NUMLOCK = 0x90;
inline constexpr int VK_SCROLL = 0x91;
// The symbols beside the VK_OEM codes are those of a US keyboard; other layouts can print
// different ones on these keys.
inline constexpr int VK_OEM_1 = 0xBA;      // ;:
inline constexpr int VK_OEM_PLUS = 0xBB;   // =+ of the main keyboard
inline constexpr int VK_OEM_COMMA = 0xBC;  // ,<
inline constexpr int VK_OEM_MINUS = 0xBD;  // -_
inline constexpr int VK_OEM_PERIOD = 0xBE; // .>
inline constexpr int VK_OEM_2 = 0xBF;      // /?
inline constexpr int VK_OEM_3 = 0xC0;      // `~
inline constexpr int VK_OEM_4 = 0xDB;      // [{
inline constexpr int VK_OEM_5 = 0xDC;      // \|
inline constexpr int VK_OEM_6 = 0xDD;      // ]}
inline constexpr int VK_OEM_7 = 0xDE;      // '"
inline constexpr int VK_OEM_102 = 0xE2;    // the extra key beside left Shift
