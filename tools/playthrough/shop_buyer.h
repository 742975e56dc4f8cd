// The scripted player in the shop: closes the first visit's panel, buys the balance model's
// greedy plan for the farm as the shop shows it (pages and items owned, the cash) through the
// tabs, the item pictures and the buy button, and leaves.
#pragma once

#include "tools/balance/balance_game.h"
#include "tools/playthrough/headless_game.h"

#include <vector>

namespace playthrough {

// One visit from the shop's entry to the play screen's; the purchases made, in order. False when
// the loop ended or the shop did not let the player leave.
bool shopVisit(HeadlessGame& game, const balance::Rules& rules, std::vector<balance::Purchase>& bought);

} // namespace playthrough
