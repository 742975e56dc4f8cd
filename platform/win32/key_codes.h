// Windows virtual-key codes and key-down characters for SDL keys.
// Internal to the window layer and its tests.
#pragma once

#include <SDL.h>

namespace platform::win32 {

// The virtual-key code of a key: letters from the key symbol (so they follow the keyboard
// layout, as Windows' letter codes do), every other key from its physical position. 0 for a key
// without a code.
int virtualKeyOf(const SDL_Keysym& key);

// The character Windows makes of a key down that SDL gives no text for: 8, 9, 13 and 27 for
// Backspace, Tab, Enter and Escape, 1 to 26 for Ctrl with a letter. 0 for every other key.
int controlCharacterOf(const SDL_Keysym& key);

} // namespace platform::win32
