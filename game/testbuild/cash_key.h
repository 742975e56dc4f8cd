// The test build's one difference from the game: on the play screen the numeric keypad's plus
// key adds 500 to the farm's cash, so a developer can reach a level's goal at once.
#pragma once

namespace zelc {
struct Event;
}

namespace game {

class Farm;

// Key down of keypad plus (virtual key 0x6B) adds 500; a sum no int holds makes the cash 0.
// Every other event is left alone. The caller goes on with the event as the game does.
void applyCashKey(Farm& farm, const zelc::Event& event);

} // namespace game
