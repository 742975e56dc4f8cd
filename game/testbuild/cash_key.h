// The test build's one difference from the game: on the play screen the numeric keypad's plus
// key adds 500 to the farm's cash, so a developer can reach a level's goal at once.
#pragma once

namespace game {

class Farm;
class PlayState;

// Keypad plus (virtual key 0x6B) adds 500; a sum no int holds makes the cash 0. Other keys
// are left alone. The caller goes on with the key's event as the game does.
void applyCashKey(Farm& farm, int virtualKey);
// The play screen's key-down hook of the test build: the cash key on the loaded farm.
void cashKeyHook(PlayState& play, int virtualKey);

} // namespace game
