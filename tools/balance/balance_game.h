// The whole game played by the model: a greedy player through every level and shop visit, a
// tutorial follower on level 1, each purchase's payback, and the bounds the data must meet.
#pragma once

#include "tools/balance/balance_farm.h"

#include <string>
#include <vector>

namespace balance {

struct Bounds {
    float followerLevel1Min = 240.0f, followerLevel1Max = 480.0f;
    float gameMin = 3600.0f, gameMax = 5400.0f;
    float levelLimit = 2400.0f; // a level not won by then counts as unwinnable
    int paybackLevels = 2;
};

struct LevelResult {
    int goal = 0;
    int cashAtStart = 0;
    float seconds = 0.0f;              // greedy, mean over the seeds
    float secondsBuyingNothing = 0.0f; // the same level when the shop visit before it bought nothing
    int bonus = 0;
    int completed = 0, failed = 0, failedUnfilled = 0;
    float playerBusy = 0.0f, truckBusy = 0.0f; // shares of the level's time
    std::vector<std::string> bought;           // at the shop visit before this level
};

struct PurchaseResult {
    std::string name;
    int price = 0;
    int offeredAfterLevel = 0;
    int boughtAfterLevel = -1;    // -1: the greedy player never bought it
    float paybackSeconds = -1.0f; // -1: not paid back within the next two levels
    float windowSeconds = 0.0f;   // the time of the two levels after the purchase
};

struct Report {
    float followerLevel1 = 0.0f;
    std::array<float, kCrops> roundTrip{}; // storehouse, crop, storehouse in road units
    float totalSeconds = 0.0f;
    std::vector<LevelResult> levels;
    std::vector<PurchaseResult> purchases;
    std::vector<std::string> problems; // every bound that does not hold, in words
    std::string text() const;
};

// One purchase of a shop visit, as the shop sells it: a crop's page (crop 0 to 8) with its own
// purchase (item -1) or one of its six items, or the truck page (crop -1) and a truck item 1 to 3.
struct Purchase {
    int crop = -1;
    int item = -1;
    std::string name;
    int price = 0;
};

// The greedy player's shop visit before the level with index `level` (0-based, which is the
// shop's 1-based current level): new crops, the best truck on offer, pallets, then machines,
// each bought while it leaves enough to plant every newly bought crop once.
std::vector<Purchase> greedyPurchases(const Rules& rules, const Holdings& holdings, int cash, int level);

// The goals (rounded to 50) at which the greedy player would end each level after the given seconds.
std::vector<int> suggestGoals(const Rules& rules, const std::vector<float>& levelSeconds);

// Plays the game on the rules; `seeds` random sequences are averaged for every figure. With
// `boars` the crops' boars raid too and the players catch them (the scripted player meets them).
Report playGame(const Rules& rules, const Bounds& bounds = {}, int seeds = 4, bool boars = false);

} // namespace balance
