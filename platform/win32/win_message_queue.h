// The message queue: SDL events become window messages in the order they arrived.
// Translation rules are in event_translation.h; the queue adds WM_QUIT and delivery.
#pragma once

#include "platform/win32/win_types.h"

// Takes the next message for hwnd (null: any window) whose number lies in [filterMin, filterMax]
// (both 0: every message). When none is waiting it pumps SDL's events first. WM_QUIT comes once
// nothing else is waiting, with hwnd null and the exit code in wParam. FALSE when nothing is there.
BOOL PeekMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags);
// Characters are queued with their key downs already: this only reports whether msg is a key
// message, as Windows does.
BOOL TranslateMessage(const MSG* msg);
// Calls the window procedure of msg's window and returns its result; 0 for thread messages
// (null window, such as WM_QUIT) and unknown windows.
LRESULT DispatchMessageW(const MSG* msg);
// Every message the layer produces needs nothing more done by default: returns 0.
LRESULT DefWindowProcW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Posts WM_QUIT with the exit code.
void PostQuitMessage(int exitCode);
