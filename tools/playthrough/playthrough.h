// The whole game, or its first levels, played by the scripted player on the headless engine:
// level by level the game time, the orders, the cash, the shop's purchases before the level and
// the share of time the hands were busy.
#pragma once

#include "tools/balance/balance_game.h"

#include <filesystem>
#include <string>
#include <vector>

namespace playthrough {

struct Options {
    std::filesystem::path gameDir; // holds the built data tree
    std::filesystem::path userDir; // the profile and its saves go here
    int stepMs = 100;              // the loop's fixed game step: the frame time's upper limit
    unsigned seed = 1;             // the C generator's, which the game draws from
    int levels = 10;
    float levelLimitSeconds = 30.0f * 60.0f; // game time after which a level counts as not won
};

struct LevelFigures {
    int goal = 0;
    bool won = false;
    float seconds = 0.0f; // the level clock's whole seconds, as the level-complete board shows them
    int completed = 0, failed = 0;
    int failedUnfilled = 0;  // of those: the palettes never held the boxes (the rest waited for the truck)
    float truckBusy = 0.0f;  // share of the level the truck was away from the storehouse or working
    int cashAtStart = 0, cashAtEnd = 0; // after the shop; after the win and its bonus
    std::vector<balance::Purchase> bought; // in the shop before this level
    float handsBusy = 0.0f;                // share of the level's passes spent on an input
    int boarsCaught = 0, flights = 0;
};

// Plays the levels in turn; false with `error` when the game did not start or the loop ended.
bool playLevels(const Options& options, const balance::Rules& rules, std::vector<LevelFigures>& levels,
                std::string& error);

// Level by level the mean of several runs' figures (the purchases of the first run), as far as
// every run got; a level is won when every run won it.
std::vector<LevelFigures> meanOf(const std::vector<std::vector<LevelFigures>>& runs);

// The scripted player's table beside the model's report, and the ratio of their level times.
std::string comparisonTable(const std::vector<LevelFigures>& levels, const balance::Report& model);

} // namespace playthrough
