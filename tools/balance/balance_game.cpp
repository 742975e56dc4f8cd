/*
 * Plays a whole game on Farm models and turns the runs into a Report. catalogue fixes one sorted
 * list of shop items, and a Visit names its purchases by index into that list, so the two belong
 * together. greedyVisit decides on plain holdings and cash without touching a farm, and afterVisit
 * puts the outcome on a copy. playGame carries one farm from level to level, keeps a snapshot from
 * before each shop visit, and replays those snapshots at the end to time the payback of single
 * purchases. greedyPurchases and suggestGoals share the same shopping rule, so a change to it
 * shows in all three.
 */
#include "tools/balance/balance_game.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace balance {

namespace {

// The order of the enumerators matters: catalogue sorts by their integer values, so moving one
// changes what the greedy player buys first when cash is short.
enum class Kind { Crop, Truck, Pallet, Processing, Production, Resource };

// A truck keeps crop at -1, so the kind has to be tested before crop is used as an index into the
// holdings or the rules.
struct ShopItem {
    Kind kind;
    int crop = -1;
    int index = 0; // pallet 1 or 2 (the first comes with the crop), truck item 1 to 3
    Offer offer;
    std::string name;
};

// Builds six entries a crop, 54 in all, plus up to three trucks; the first truck is left out, as
// holdings start with it. The result depends on the rules alone, so two calls with the same rules
// give the same indexes.
std::vector<ShopItem> catalogue(const Rules& rules)
{
    std::vector<ShopItem> items;
    for (int c = 0; c < kCrops; ++c) {
        const CropRules& r = rules.crops[size_t(c)];
        items.push_back({Kind::Crop, c, 0, r.crop, r.name});
        items.push_back({Kind::Processing, c, 0, r.processing, r.name + " processing machine"});
        items.push_back({Kind::Production, c, 0, r.production, r.name + " production increase machine"});
        items.push_back({Kind::Resource, c, 0, r.resource, r.name + " resource reducing machine"});
        for (int p = 1; p < 3; ++p)
            items.push_back(
                {Kind::Pallet, c, p, r.pallets[size_t(p)], r.name + " pallet " + std::to_string(p + 1)});
    }
    // Offers and truck models are separate lists that can differ in length, so both bounds are
    // checked.
    for (size_t t = 1; t < rules.truckOffers.size() && t < rules.trucks.size(); ++t)
        items.push_back({Kind::Truck, -1, int(t), rules.truckOffers[t], "Truck " + std::to_string(t + 1)});
    // The greedy player's order: new crops, a better truck, pallets, then the machines.
    std::stable_sort(items.begin(), items.end(), [](const ShopItem& a, const ShopItem& b) {
        // The kind decides first and the offer level second. Equal pairs keep their insertion
        // order, so crops offered at the same level are tried by crop number, and a crop's pallet
        // 2 comes before its pallet 3.
        return std::make_pair(int(a.kind), a.offer.level) < std::make_pair(int(b.kind), b.offer.level);
    });
    return items;
}

bool owned(const Holdings& h, const ShopItem& item)
{
    // Holding a better truck counts as owning the lesser ones, so the player never steps down. The
    // early return also keeps a truck's crop of -1 away from the array below.
    if (item.kind == Kind::Truck)
        return h.truck >= item.index;
    const Holdings::Crop& c = h.crops[size_t(item.crop)];
    switch (item.kind) {
    case Kind::Crop:
        return c.owned;
    case Kind::Processing:
        return c.processing;
    case Kind::Production:
        return c.production;
    case Kind::Resource:
        return c.resource;
    case Kind::Pallet:
        // The count starts at one and the index at zero: a crop with 2 pallets owns index 1 but
        // not yet index 2.
        return c.pallets > item.index;
    case Kind::Truck:
        break;
    }
    return false;
}

// What the shop would sell and the player would use: machines and pallets only for owned crops.
bool wanted(const Holdings& h, const ShopItem& item, int level)
{
    if (item.offer.level > level || owned(h, item))
        return false;
    if (item.kind == Kind::Truck || item.kind == Kind::Crop)
        return true;
    const Holdings::Crop& c = h.crops[size_t(item.crop)];
    // Pallets are bought in sequence. With 1 pallet only index 1 passes; buying it raises the
    // count to 2, which lets index 2 pass later in the same visit.
    return c.owned && (item.kind != Kind::Pallet || c.pallets == item.index);
}

// Checks neither price nor offer level; the caller has settled both. Truck and pallets take the
// maximum, so a holding never shrinks and giving something twice changes nothing.
void give(Holdings& h, const ShopItem& item)
{
    if (item.kind == Kind::Truck) {
        h.truck = std::max(h.truck, item.index);
        return;
    }
    Holdings::Crop& c = h.crops[size_t(item.crop)];
    switch (item.kind) {
    case Kind::Crop:
        c.owned = true;
        c.pallets = std::max(c.pallets, 1);
        break;
    case Kind::Processing:
        c.processing = true;
        break;
    case Kind::Production:
        c.production = true;
        break;
    case Kind::Resource:
        c.resource = true;
        break;
    case Kind::Pallet:
        c.pallets = std::max(c.pallets, item.index + 1);
        break;
    case Kind::Truck:
        break;
    }
}

struct Visit {
    Holdings holdings;
    int cash = 0;
    std::vector<size_t> bought; // indexes into the catalogue
};

// Buys everything on offer that leaves enough to plant each newly bought crop once.
Visit greedyVisit(const Rules& rules, const std::vector<ShopItem>& items, const Holdings& holdings, int cash,
                  int level)
{
    // The pass works on its own copy of the holdings, so an early purchase opens up later ones: a
    // newly bought crop makes its pallets and machines wanted within the same visit.
    Visit v{holdings, cash, {}};
    int reserve = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        // Looking one entry ahead works because the sort puts the trucks side by side by rising
        // level. The choice falls before the price is looked at, so when the best truck is too
        // dear no lesser one is bought instead.
        const ShopItem& item = items[i];
        // Of the trucks, only the best one on offer.
        if (item.kind == Kind::Truck)
            if (i + 1 < items.size() && items[i + 1].kind == Kind::Truck && items[i + 1].offer.level <= level)
                continue;
        if (!wanted(v.holdings, item, level))
            continue;
        // With 500 in cash, a crop for 300 whose seedlings cost 50 gives a keep of 50 and leaves
        // 200, so it is bought. A later pallet for 160 would leave 40, below the reserve of 50,
        // and is passed over.
        const int keep =
            reserve + (item.kind == Kind::Crop ? rules.crops[size_t(item.crop)].seedlingPrice : 0);
        if (v.cash - item.offer.price < keep)
            continue;
        v.cash -= item.offer.price;
        // The reserve grows only once the purchase is made; a crop that was too dear must not hold
        // back cash for seedlings.
        reserve = keep;
        give(v.holdings, item);
        v.bought.push_back(i);
    }
    return v;
}

// Leaves the given farm untouched, so one snapshot can be replayed with several visits and seeds.
// The cash is replaced, not reduced, because Visit already holds the balance after shopping.
Farm afterVisit(const Farm& before, const Visit& visit, unsigned seed)
{
    Farm f = before;
    f.cash = visit.cash;
    f.apply(visit.holdings);
    f.reseed(seed);
    return f;
}

std::string minutes(float seconds)
{
    // A negative time is how playUntil and paybackSeconds say that it did not happen. Other times
    // lose their fraction: 125.9 seconds prints as 2:05.
    if (seconds < 0.0f)
        return "  never";
    char text[32];
    std::snprintf(text, sizeof text, "%3d:%02d", int(seconds) / 60, int(seconds) % 60);
    return text;
}

} // namespace

// The means divide by `seeds`, so it must be at least 1. A bound that fails does not stop the run;
// it becomes a sentence in report.problems and the play goes on.
Report playGame(const Rules& rules, const Bounds& bounds, int seeds, bool boars)
{
    Player greedy;
    greedy.boars = boars;
    Report report;
    // The farms below keep a pointer to this object, and copying a farm copies the pointer, so it
    // has to outlive them all.
    RoadRoutes routes(rules.road);
    const std::vector<ShopItem> items = catalogue(rules);
    char line[256];

    Holdings start;
    for (int c = 0; c < kCrops; ++c) {
        start.crops[size_t(c)].owned = rules.crops[size_t(c)].startOwned;
        start.crops[size_t(c)].pallets = rules.crops[size_t(c)].startPallets;
    }

    for (int c = 0; c < kCrops; ++c) {
        const RoadRoutes::Route out = routes.find(kStorehouseStop, kStorehouseStop, c);
        // The way home starts from the side on which the truck arrived, so it need not be as long
        // as the way out.
        const RoadRoutes::Route home = routes.find(out.arrivalSide, c, kStorehouseStop);
        report.roundTrip[size_t(c)] = out.length + home.length;
    }

    // Static: an order asks for at most four boxes a pallet; the truck on offer must carry it.
    for (const ShopItem& item : items) {
        if (item.kind != Kind::Crop && item.kind != Kind::Pallet)
            continue;
        // Pallet index 2 is the crop's third pallet, so it stands for orders of 4 * 3 = 12 boxes.
        const int boxes = 4 * (item.kind == Kind::Pallet ? item.index + 1 : 1);
        // The first truck counts whatever its offer says; the others count only if they are
        // offered no later than the item itself.
        int carry = rules.trucks.empty() ? 0 : rules.trucks[0].capacity;
        for (size_t t = 1; t < rules.trucks.size() && t < rules.truckOffers.size(); ++t)
            if (rules.truckOffers[t].level <= item.offer.level)
                carry = std::max(carry, rules.trucks[t].capacity);
        if (boxes > carry) {
            std::snprintf(line, sizeof line, "%s (level %d) allows orders of %d boxes; the truck carries %d",
                          item.name.c_str(), item.offer.level, boxes, carry);
            report.problems.push_back(line);
        }
    }

    // The tutorial follower: reads the hints first, drags slowly, feeds early.
    {
        Player follower{2.0f, 2.5f, 40.0f, 40.0f};
        follower.boars = boars;
        float sum = 0.0f;
        for (int s = 0; s < seeds; ++s) {
            Farm f(rules, routes, start, follower, 7000u + unsigned(s));
            const float t = f.playUntil(rules.goals.empty() ? 0 : rules.goals[0], bounds.levelLimit);
            // A lost run enters the mean at the limit instead of as a negative number. With a
            // limit of 2400, runs of 300, 320, 340 and one lost give 3360 / 4 = 840 seconds.
            sum += t < 0.0f ? bounds.levelLimit : t;
        }
        report.followerLevel1 = sum / float(seeds);
        if (report.followerLevel1 < bounds.followerLevel1Min ||
            report.followerLevel1 > bounds.followerLevel1Max) {
            std::snprintf(line, sizeof line, "level 1 takes a tutorial follower %s, outside %s to %s",
                          minutes(report.followerLevel1).c_str(), minutes(bounds.followerLevel1Min).c_str(),
                          minutes(bounds.followerLevel1Max).c_str());
            report.problems.push_back(line);
        }
    }

    // The greedy player through the levels. One farm carries on; the figures are seed means.
    Farm farm(rules, routes, start, greedy, 1u);
    // This vector, visits and report.levels each gain one entry a level, so one index means the
    // same level in all three. The payback part depends on that.
    std::vector<Farm> beforeVisit; // the farm as each level ended, before the shop
    std::vector<Visit> visits;
    for (size_t level = 0; level < rules.goals.size(); ++level) {
        LevelResult result;
        result.goal = rules.goals[level];
        Visit visit{farm.holdings(), farm.cash, {}};
        if (level > 0) {
            // The 0-based index equals the number of levels already finished, which is what the
            // offer levels are compared with. Level 0 has no shop before it and keeps the empty
            // visit.
            visit = greedyVisit(rules, items, farm.holdings(), farm.cash, int(level));
            for (size_t i : visit.bought)
                result.bought.push_back(items[i].name);
        }
        beforeVisit.push_back(farm);
        visits.push_back(visit);
        result.cashAtStart = visit.cash;
        float sum = 0.0f, sumNothing = 0.0f, firstSeconds = 0.0f;
        bool won = true;
        Farm next = farm;
        for (int s = 0; s < seeds; ++s) {
            // The seed follows from the level and the run, 203 for index 2 and run 3, so playing
            // the same rules again draws the same chances.
            const unsigned seed = 100u * unsigned(level) + unsigned(s);
            Farm f = afterVisit(farm, visit, seed);
            const float t = f.playUntil(result.goal, bounds.levelLimit);
            won = won && t >= 0.0f;
            sum += t < 0.0f ? bounds.levelLimit : t;
            if (s == 0) {
                // The next level needs one concrete farm to start from, and the first seed's run
                // supplies it. Its own time is kept too, since the busy shares below belong to
                // that run and not to the mean.
                next = f;
                firstSeconds = t < 0.0f ? bounds.levelLimit : t;
            }
            if (level > 0) {
                // Starts from the same farm and the same seed but skips the visit, so at the start
                // the two runs differ only in the shopping.
                Farm g = farm;
                g.reseed(seed);
                const float u = g.playUntil(result.goal, bounds.levelLimit);
                sumNothing += u < 0.0f ? bounds.levelLimit : u;
            }
        }
        result.seconds = sum / float(seeds);
        result.secondsBuyingNothing = level > 0 ? sumNothing / float(seeds) : result.seconds;
        // From here to the bonus the figures describe the first seed's run alone, unlike the two
        // mean times above. The floor of one second keeps the shares finite when the goal is met
        // at once.
        result.completed = next.ordersCompleted;
        result.failed = next.ordersFailed;
        result.failedUnfilled = next.failedUnfilled;
        result.playerBusy = next.playerBusy / std::max(1.0f, firstSeconds);
        result.truckBusy = next.truckBusy / std::max(1.0f, firstSeconds);
        // Comes after the counters are read and before the farm is carried on: it closes the level
        // and pays the bonus, which the next shop visit can then spend.
        result.bonus = next.finishLevel(result.goal);
        farm = next;
        report.totalSeconds += result.seconds;
        // One lost seed is enough for this message, even when the mean time looks harmless.
        if (!won) {
            std::snprintf(line, sizeof line, "level %zu is not won within %s", level + 1,
                          minutes(bounds.levelLimit).c_str());
            report.problems.push_back(line);
        }
        // An empty visit gets its own message and skips the time comparison, which would say
        // nothing about buying. Equal times count as no faster.
        if (level > 0 && result.bought.empty()) {
            std::snprintf(line, sizeof line,
                          "the shop visit before level %zu sells nothing the player can afford", level + 1);
            report.problems.push_back(line);
        } else if (level > 0 && result.seconds >= result.secondsBuyingNothing) {
            std::snprintf(line, sizeof line, "level %zu: buying (%s) is no faster than buying nothing (%s)",
                          level + 1, minutes(result.seconds).c_str(),
                          minutes(result.secondsBuyingNothing).c_str());
            report.problems.push_back(line);
        }
        report.levels.push_back(result);
    }
    if (report.totalSeconds < bounds.gameMin || report.totalSeconds > bounds.gameMax) {
        std::snprintf(line, sizeof line, "the whole game takes %s, outside %s to %s",
                      minutes(report.totalSeconds).c_str(), minutes(bounds.gameMin).c_str(),
                      minutes(bounds.gameMax).c_str());
        report.problems.push_back(line);
    }

    // Payback: the farm with and without one purchase, played on; the first time it is ahead.
    for (size_t i = 0; i < items.size(); ++i) {
        const ShopItem& item = items[i];
        PurchaseResult p{item.name, item.offer.price, item.offer.level, -1, -1.0f, 0.0f};
        // Visit 0 is no shop visit and is skipped. An owned item is not wanted again, so at most
        // one visit matches.
        for (size_t v = 1; v < visits.size(); ++v)
            if (std::find(visits[v].bought.begin(), visits[v].bought.end(), i) != visits[v].bought.end())
                p.boughtAfterLevel = int(v);
        if (p.boughtAfterLevel > 0) {
            const size_t v = size_t(p.boughtAfterLevel);
            // The index v is both the number of levels finished and the index of the next one:
            // bought after level 3 with a window of 2, the item is given the times of levels 4 and
            // 5. Near the end of the game the window is shorter.
            for (size_t l = v; l < v + size_t(bounds.paybackLevels) && l < report.levels.size(); ++l)
                p.windowSeconds += report.levels[l].seconds;
            // The rival farm keeps the price as cash and gets the visit's other purchases on top
            // of the holdings from before it. For an item of 300 the buyer thus starts 300 behind,
            // and payback is the moment that gap is closed.
            Visit lacking = visits[v];
            lacking.cash += item.offer.price;
            lacking.holdings = beforeVisit[v].holdings();
            for (size_t b : visits[v].bought)
                if (b != i)
                    give(lacking.holdings, items[b]);
            // All seeds side by side, so that the play stops as soon as the mean is ahead.
            const float sample = 5.0f;
            std::vector<Farm> with, without;
            for (int s = 0; s < seeds; ++s) {
                // Both farms of a pair get the same seed, so their random sequences start out
                // alike.
                with.push_back(afterVisit(beforeVisit[v], visits[v], 5000u + unsigned(s)));
                without.push_back(afterVisit(beforeVisit[v], lacking, 5000u + unsigned(s)));
            }
            // Half a sample of slack rounds the window to the nearest step: 603 seconds are played
            // up to 605, 602 only up to 600.
            for (float t = sample; t <= p.windowSeconds + sample * 0.5f; t += sample) {
                float ahead = 0.0f;
                for (int s = 0; s < seeds; ++s) {
                    with[size_t(s)].playFor(sample);
                    without[size_t(s)].playFor(sample);
                    // The differences are summed and not averaged, because only the sign of the
                    // total is tested. The answer is exact to one sample of 5 seconds.
                    ahead += float(with[size_t(s)].cash - without[size_t(s)].cash);
                }
                if (ahead >= 0.0f) {
                    p.paybackSeconds = t;
                    break;
                }
            }
        }
        // Trucks and pallets get their payback measured as well, but it is not demanded of them.
        const bool mustPay = item.kind == Kind::Crop || item.kind == Kind::Processing ||
                             item.kind == Kind::Production || item.kind == Kind::Resource;
        const bool startOwned = item.kind == Kind::Crop && rules.crops[size_t(item.crop)].startOwned;
        // Shop visits run from level 1 to one below the number of goals, so an item offered later
        // could not have been bought and is not reported.
        if (mustPay && !startOwned && item.offer.level < int(rules.goals.size())) {
            if (p.boughtAfterLevel < 0) {
                std::snprintf(line, sizeof line, "%s is never bought", item.name.c_str());
                report.problems.push_back(line);
            } else if (p.paybackSeconds < 0.0f) {
                std::snprintf(line, sizeof line, "%s does not pay back within %d levels", item.name.c_str(),
                              bounds.paybackLevels);
                report.problems.push_back(line);
            }
        }
        report.purchases.push_back(p);
    }
    return report;
}

// Runs the same visit as playGame and translates the kinds into the item numbers of a shop page. A
// new crop keeps item -1, and a truck keeps crop -1.
std::vector<Purchase> greedyPurchases(const Rules& rules, const Holdings& holdings, int cash, int level)
{
    const std::vector<ShopItem> items = catalogue(rules);
    std::vector<Purchase> purchases;
    for (size_t i : greedyVisit(rules, items, holdings, cash, level).bought) {
        const ShopItem& item = items[i];
        Purchase p{item.crop, -1, item.name, item.offer.price};
        switch (item.kind) {
        case Kind::Crop:
            break;
        case Kind::Truck:
            p.item = item.index;
            break;
        case Kind::Processing:
            p.item = 0;
            break;
        case Kind::Production:
            p.item = 1;
            break;
        case Kind::Resource:
            p.item = 2;
            break;
        case Kind::Pallet:
            // Pallet indexes 1 and 2 become items 4 and 5. Number 3 would be the first pallet,
            // which the catalogue does not list.
            p.item = 3 + item.index;
            break;
        }
        purchases.push_back(p);
    }
    return purchases;
}

// Turns the question round: the time is given and the cash at its end becomes the goal. One farm
// with one seed a level is played, so the goals are single samples and not means.
std::vector<int> suggestGoals(const Rules& rules, const std::vector<float>& levelSeconds)
{
    RoadRoutes routes(rules.road);
    const std::vector<ShopItem> items = catalogue(rules);
    Holdings start;
    for (int c = 0; c < kCrops; ++c) {
        start.crops[size_t(c)].owned = rules.crops[size_t(c)].startOwned;
        start.crops[size_t(c)].pallets = rules.crops[size_t(c)].startPallets;
    }
    Farm farm(rules, routes, start, Player{}, 1u);
    std::vector<int> goals;
    for (size_t level = 0; level < levelSeconds.size(); ++level) {
        if (level > 0)
            farm = afterVisit(farm, greedyVisit(rules, items, farm.holdings(), farm.cash, int(level)), 1u + unsigned(level));
        farm.playFor(levelSeconds[level]);
        // Integer division rounds down, 1234 to 1200, so the goal does not exceed the cash this
        // run reached.
        goals.push_back(farm.cash / 50 * 50);
        // The level is closed with the suggested goal, so its bonus is in the cash that the next
        // visit spends.
        farm.finishLevel(goals.back());
    }
    return goals;
}

std::string Report::text() const
{
    std::string out;
    char line[1024];
    std::snprintf(line, sizeof line, "Level 1 for a tutorial follower: %s\nRound trips from the storehouse:",
                  minutes(followerLevel1).c_str());
    out += line;
    for (float length : roundTrip) {
        std::snprintf(line, sizeof line, " %.0f", double(length));
        out += line;
    }
    out += "\n\n";
    out += "Level   goal  start cash   time  buying nothing  orders done/failed (unfilled)  player  truck  "
           "bonus  bought before\n";
    for (size_t l = 0; l < levels.size(); ++l) {
        const LevelResult& r = levels[l];
        std::string bought;
        for (const std::string& b : r.bought)
            bought += (bought.empty() ? "" : ", ") + b;
        std::snprintf(line, sizeof line, "%5zu %6d %11d %6s %15s %11d/%d (%d) %6.0f%% %5.0f%% %6d  %s\n",
                      l + 1, r.goal, r.cashAtStart, minutes(r.seconds).c_str(),
                      l > 0 ? minutes(r.secondsBuyingNothing).c_str() : "-", r.completed, r.failed,
                      r.failedUnfilled, double(r.playerBusy * 100.0f), double(r.truckBusy * 100.0f), r.bonus,
                      bought.c_str());
        out += line;
    }
    std::snprintf(line, sizeof line, "Whole game: %s\n\n", minutes(totalSeconds).c_str());
    out += line;
    out += "Purchase                                   price  offered  bought  payback  within\n";
    for (const PurchaseResult& p : purchases) {
        // The temporary strings behind the c_str() calls live until the end of this statement, so
        // the pointers hold while snprintf reads them. A dash means not bought; "never" means
        // bought but not paid back in the window.
        std::snprintf(line, sizeof line, "%-40s %7d %8d %7s %8s %7s\n", p.name.c_str(), p.price,
                      p.offeredAfterLevel,
                      p.boughtAfterLevel < 0 ? "no" : std::to_string(p.boughtAfterLevel).c_str(),
                      p.boughtAfterLevel < 0 ? "-" : minutes(p.paybackSeconds).c_str(),
                      p.boughtAfterLevel < 0 ? "-" : minutes(p.windowSeconds).c_str());
        out += line;
    }
    out += problems.empty() ? "\nEvery bound holds.\n" : "\nBounds that do not hold:\n";
    for (const std::string& p : problems)
        out += "- " + p + "\n";
    return out;
}

} // namespace balance
