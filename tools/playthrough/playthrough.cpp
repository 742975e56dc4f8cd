/*
 * Plays the levels in one continuous game and turns what happened into figures per level. In
 * playLevels the farmer acts turn by turn while a callback after every pass watches the orders and
 * the truck; the two meet in local counters that are zeroed when a level's clock starts. Between
 * levels the shop visit yields the purchases credited to the next level. meanOf then folds several
 * runs into one list, and comparisonTable prints such a list beside the model's results.
 */
#include "tools/playthrough/playthrough.h"

#include "game/farm/farm.h"
#include "game/farm/logistics/storehouse.h"
#include "game/farm/logistics/town.h"
#include "game/farm/logistics/truck.h"
#include "game/screens/play/play_state.h"
#include "game/screens/shop/shop_state.h"
#include "tools/playthrough/greedy_farmer.h"
#include "tools/playthrough/headless_game.h"
#include "tools/playthrough/shop_buyer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace playthrough {

namespace {

// True for a win, shown by any of the three board flags, as well as for a loss; playLevels tells
// them apart afterwards.
bool levelOver(const game::PlayState& play)
{
    return play.mLevelCompleteShown || play.mFinishedBoardEntering || play.mFinishedBoardWaiting ||
           play.mLevelLost;
}

// Drops the fraction and has no hours: 125.9 gives 2:05 and 3700 gives 61:40.
std::string minutes(float seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d", static_cast<int>(seconds) / 60, static_cast<int>(seconds) % 60);
    return text;
}

} // namespace

// Appends each level as it ends, so after a false return the caller still holds the levels
// finished before. A lost or timed-out level is no error: its figures are kept, play stops and the
// result is true.
bool playLevels(const Options& options, const balance::Rules& rules, std::vector<LevelFigures>& levels,
                std::string& error)
{
    // The boar's raids, the orders and the seedlings' growth draw from the C generator.
    std::srand(options.seed);
    HeadlessGame game(options.gameDir, options.userDir, options.stepMs);
    if (!game.start(error))
        return false;
    game::PlayState& play = *game.mStates.mPlay;
    GreedyFarmer farmer(game, play);
    // Watched every pass: the last state of each open order, so that a failure can be told apart.
    game::OrderList seen, seenStored;
    // failedBefore is the town's failure count as of the previous pass. It is copied every pass,
    // so it also follows the count if that drops.
    int unfilled = 0, failedBefore = 0;
    long long truckPasses = 0;
    game.mAfterPass = [&] {
        if (!play.mFarm || !play.mTown || !play.mFarm->mStorehouse)
            return;
        // The town's copy stays Waiting until the truck picks the order up; the storehouse's
        // copy tells whether its boxes were there.
        const game::OrderList& stored = play.mFarm->mStorehouse->mOrders;
        // A rise in the count means some order failed during this pass. The candidates are orders
        // that were Waiting a pass ago and have now left the town's list. Say the count goes from
        // 2 to 3 and one such order is gone: if its storehouse copy was Waiting too, or there was
        // none, it counts as unfilled; if that copy had moved on, the boxes were there and it does
        // not.
        if (play.mTown->mOrdersFailed > failedBefore)
            for (const game::Order& order : seen) {
                if (game::findOrder(play.mTown->mOrders, order.mUid) >= 0 || order.mState != game::OrderState::Waiting)
                    continue;
                const int at = game::findOrder(seenStored, order.mUid);
                if (at < 0 || seenStored[static_cast<size_t>(at)].mState == game::OrderState::Waiting) {
                    ++unfilled;
                }
            }
        // The snapshots are taken only after the comparison above, which needs the lists of the
        // previous pass.
        failedBefore = play.mTown->mOrdersFailed;
        seenStored = stored;
        seen = play.mTown->mOrders;
        const game::Truck* truck = play.mFarm->mStorehouse ? play.mFarm->mStorehouse->mTruck : nullptr;
        // An idle truck still counts as busy when it stands anywhere but at the storehouse. Paused
        // passes are left out here, though they remain in the total that truckBusy is divided by.
        if (truck && !play.mFarm->mPaused &&
            (truck->mState != game::TruckState::Idle || truck->mCurrentStop != game::StorehouseStop))
            ++truckPasses;
    };
    // Filled by the shop visit at the end of one round and moved into the figures of the next, so
    // the first level has no purchases.
    std::vector<balance::Purchase> bought;
    for (int level = 0; level < options.levels; ++level) {
        LevelFigures figures;
        figures.goal = play.currentGoal();
        figures.bought = std::move(bought);
        // A moved-from vector has no guaranteed content, so it is emptied explicitly before the
        // next shop visit.
        bought.clear();
        // Until the goal board has gone: the level's clock starts there.
        while (play.mGoalBoardShown || play.mGoalBoardLeaving || !play.mFadeEffect.IsFadeFinished())
            if (!farmer.turn()) {
                error = "the loop ended on the goal board";
                return false;
            }
        figures.cashAtStart = play.mFarm->mCash;
        const long long startMs = game.gameMs();
        const long long startHands = game.handPasses();
        // Zeroed only now, so that passes spent on the goal board do not count towards the level.
        unfilled = 0;
        truckPasses = 0;
        const uint32_t gameTimeBefore = play.mGameTimeS;
        const int boarsBefore = farmer.mBoarsCaught, flightsBefore = farmer.mFlights;
        // The limit is in game time, so the machine's speed does not matter: 600 seconds at a step
        // of 50 ms allow 12000 passes.
        const long long limitMs = startMs + static_cast<long long>(options.levelLimitSeconds * 1000.0f);
        while (!levelOver(play) && game.gameMs() < limitMs)
            if (!farmer.turn()) {
                error = "the loop ended during level " + std::to_string(level + 1);
                return false;
            }
        // Game time grows by whole steps, so this division is exact.
        const long long passes = (game.gameMs() - startMs) / options.stepMs;
        figures.won = play.mLevelCompleteShown || play.mFinishedBoardEntering || play.mFinishedBoardWaiting;
        // A win is timed by the game's own clock, in whole seconds. Otherwise the time is that of
        // the passes made, which for a timed-out level is about the limit.
        figures.seconds = figures.won ? static_cast<float>(play.mGameTimeS - gameTimeBefore)
                                      : static_cast<float>(game.gameMs() - startMs) / 1000.0f;
        figures.completed = play.mTown->mOrdersCompleted;
        figures.failed = play.mTown->mOrdersFailed;
        figures.cashAtEnd = play.mFarm->mCash;
        // The share of passes made by the hands: 300 of 1200 gives 0.25. A level that is over
        // before any pass gives 0 instead of a division by zero.
        figures.handsBusy =
            passes > 0 ? static_cast<float>(game.handPasses() - startHands) / static_cast<float>(passes) : 0.0f;
        figures.failedUnfilled = unfilled;
        figures.truckBusy = passes > 0 ? static_cast<float>(truckPasses) / static_cast<float>(passes) : 0.0f;
        figures.boarsCaught = farmer.mBoarsCaught - boarsBefore;
        figures.flights = farmer.mFlights - flightsBefore;
        levels.push_back(figures);
        // Going on needs the level-complete board, since that is the way to the shop; a win shown
        // only by the finished board ends the run here.
        if (!figures.won || level + 1 >= options.levels || !play.mLevelCompleteShown)
            break;
        // The board's continue, then the shop.
        while (zelc::gWindow.mStateManager.mCurrentState != game.mStates.mShop)
            if (!farmer.turn()) {
                error = "the loop ended on the level-complete board";
                return false;
            }
        if (!shopVisit(game, rules, bought)) {
            error = "the shop visit after level " + std::to_string(level + 1) + " did not end";
            return false;
        }
    }
    return true;
}

// Only levels that every run reached are averaged: runs of 10 and 7 levels give 7 rows. No runs
// give an empty list.
std::vector<LevelFigures> meanOf(const std::vector<std::vector<LevelFigures>>& runs)
{
    std::vector<LevelFigures> mean;
    if (runs.empty())
        return mean;
    size_t levels = runs[0].size();
    for (const auto& run : runs)
        levels = std::min(levels, run.size());
    const float n = static_cast<float>(runs.size());
    auto average = [&](size_t l, auto field) {
        float sum = 0.0f;
        for (const auto& run : runs)
            sum += static_cast<float>(field(run[l]));
        return sum / n;
    };
    for (size_t l = 0; l < levels; ++l) {
        // Starts as a copy of the first run, so fields not replaced below, such as the goal and
        // the purchases, are that run's own.
        LevelFigures m = runs[0][l];
        // One run that did not win marks the level as not won.
        for (const auto& run : runs)
            m.won = m.won && run[l].won;
        m.seconds = average(l, [](const LevelFigures& f) { return f.seconds; });
        m.handsBusy = average(l, [](const LevelFigures& f) { return f.handsBusy; });
        m.truckBusy = average(l, [](const LevelFigures& f) { return f.truckBusy; });
        // Counts are rounded to the nearest whole, halves upwards: 7 and 8 orders average 7.5 and
        // show as 8.
        m.completed = static_cast<int>(std::lround(average(l, [](const LevelFigures& f) { return f.completed; })));
        m.failed = static_cast<int>(std::lround(average(l, [](const LevelFigures& f) { return f.failed; })));
        m.failedUnfilled =
            static_cast<int>(std::lround(average(l, [](const LevelFigures& f) { return f.failedUnfilled; })));
        m.cashAtStart = static_cast<int>(std::lround(average(l, [](const LevelFigures& f) { return f.cashAtStart; })));
        m.cashAtEnd = static_cast<int>(std::lround(average(l, [](const LevelFigures& f) { return f.cashAtEnd; })));
        mean.push_back(m);
    }
    return mean;
}

// Rows follow the played levels; model levels beyond them are neither printed nor added to the
// total.
std::string comparisonTable(const std::vector<LevelFigures>& levels, const balance::Report& model)
{
    std::string out =
        "Level    goal | game: time  done/failed (unfilled)  cash start -> end  hands truck | model: time  "
        "done/failed (unfilled)  player truck | time game/model\n";
    char line[512];
    float gameTotal = 0.0f, modelTotal = 0.0f;
    for (size_t l = 0; l < levels.size(); ++l) {
        const LevelFigures& g = levels[l];
        const bool modelled = l < model.levels.size();
        // A played level the model did not reach gets a default result, a dash for its time and a
        // ratio of 0.
        const balance::LevelResult m = modelled ? model.levels[l] : balance::LevelResult{};
        gameTotal += g.seconds;
        modelTotal += m.seconds;
        // The strings behind the c_str() calls are temporaries that live until the end of this
        // statement, long enough for the formatting. The last figure is game time over model time,
        // so 300 against 240 seconds prints 1.25, and above 1 the player was slower than the
        // model.
        std::snprintf(line, sizeof line,
                      "%5zu %7d | %10s %7d/%d (%d) %14d -> %-7d %4.0f%% %4.0f%% | %11s %8d/%d (%d) %12.0f%% %4.0f%% | %6.2f%s\n",
                      l + 1, g.goal, minutes(g.seconds).c_str(), g.completed, g.failed, g.failedUnfilled,
                      g.cashAtStart, g.cashAtEnd, double(g.handsBusy * 100.0f), double(g.truckBusy * 100.0f),
                      modelled ? minutes(m.seconds).c_str() : "-", m.completed, m.failed, m.failedUnfilled,
                      double(m.playerBusy * 100.0f), double(m.truckBusy * 100.0f),
                      modelled && m.seconds > 0.0f ? double(g.seconds / m.seconds) : 0.0,
                      g.won ? "" : "  (not won)");
        out += line;
    }
    std::snprintf(line, sizeof line, "Whole game: %s played, %s modelled\n", minutes(gameTotal).c_str(),
                  minutes(modelTotal).c_str());
    out += line;
    out += "\nBought in the shop before each level (price):\n";
    // Starts at the second level, as no shop comes before the first. Index 1 is printed as level
    // 2, with what was bought just before it.
    for (size_t l = 1; l < levels.size(); ++l) {
        std::string items;
        for (const balance::Purchase& p : levels[l].bought)
            items += (items.empty() ? "" : ", ") + p.name + " (" + std::to_string(p.price) + ")";
        std::snprintf(line, sizeof line, "%5zu  %s\n", l + 1, items.c_str());
        out += line;
    }
    return out;
}

} // namespace playthrough
