/*
 * Simulates a farm in fixed time steps with a scripted player, to tell how long a goal takes and
 * what is earned, lost and failed on the way. Products go from seedlings to the ground, by the
 * player to pallets or the machine, and by truck to the storehouse, after which their orders are
 * paid. The parts work through shared state: the crops' stocks, mOrders, and mTruckOrders with the
 * uids meant for the truck. An order passes from Waiting to Ready, PickedUp and Delivered. Random
 * draws share one generator, so adding or moving a draw changes the run that follows.
 */
#include "tools/balance/balance_farm.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace balance {

namespace {

constexpr float kStep = 0.1f;         // seconds per model step
constexpr float kLoadingStep = 0.25f; // the truck takes boxes every 250 ms
constexpr float kFishJump = 1.5f;     // a fish's production jump, 45 key frames at 30 a second
constexpr float kAppearing = 0.5f;    // seedlings grow in at 4 scale units a second
constexpr float kMeal = 0.8f;         // a boar's meal: 43 key frames at about 1.8 times 30 a second

float distance(const std::array<float, 3>& a, const std::array<float, 3>& b)
{
    const float x = a[0] - b[0], y = a[1] - b[1], z = a[2] - b[2];
    return std::sqrt(x * x + y * y + z * z);
}

} // namespace

// Breadth-first over (arrival side, waypoint) pairs, as the truck's route search walks them.
RoadRoutes::Route RoadRoutes::find(int fromDirection, int start, int target)
{
    // The cache is keyed by the arguments alone and keeps failed searches too, so its answers hold
    // only while mRoad stays unchanged.
    const auto key = std::make_tuple(fromDirection, start, target);
    if (auto it = mCache.find(key); it != mCache.end())
        return it->second;
    const size_t n = mRoad.size();
    // A waypoint is marked when it is queued, so it is entered from one side only and has a single
    // predecessor. The search spreads by number of segments, not by length.
    std::vector<int> predecessor(n, -1);
    std::vector<bool> marked(n, false);
    std::deque<std::pair<int, int>> queue{{fromDirection, start}};
    marked[size_t(start)] = true;
    bool found = false;
    while (!queue.empty()) {
        const auto [from, to] = queue.front();
        queue.pop_front();
        predecessor[size_t(to)] = from;
        if (to == target) {
            found = true;
            break;
        }
        // A segment can be taken only from the side the truck came from: its direction must equal
        // the waypoint visited before.
        for (const RoadSegment& s : mRoad[size_t(to)].segments)
            if (s.direction == from && s.to >= 0 && size_t(s.to) < n && !marked[size_t(s.to)]) {
                queue.push_back({to, s.to});
                marked[size_t(s.to)] = true;
            }
    }
    Route r;
    if (found) {
        // The route is built backwards, target first and the side before the start last. From side
        // 9 at 2 through 4 to 7 it is {7, 4, 2, 9}: the loop adds the segment 2 to 4 entered from
        // 9, then 4 to 7 entered from 2, and route[1] = 4 becomes the arrival side. With start
        // equal to target it is {start, fromDirection}, so the length is 0 and the side stays the
        // same.
        std::vector<int> route{target};
        while (route.back() != start)
            route.push_back(predecessor[size_t(route.back())]);
        route.push_back(fromDirection);
        for (size_t i = route.size() - 2; i >= 1; --i) {
            const int prev = route[i + 1], here = route[i], next = route[i - 1];
            for (const RoadSegment& s : mRoad[size_t(here)].segments)
                if (s.direction == prev && s.to == next) {
                    for (size_t k = 1; k < s.nodes.size(); ++k)
                        r.length += distance(s.nodes[k - 1], s.nodes[k]);
                    break;
                }
        }
        r.found = true;
        r.arrivalSide = route[1];
    }
    mCache[key] = r;
    return r;
}

Farm::Farm(const Rules& rules, RoadRoutes& routes, Holdings holdings, Player player, unsigned seed)
    : mRules(&rules), mRoutes(&routes), mPlayer(player), mRandom(seed)
{
    // The base periods and thirst speeds must be in place before apply runs, since apply subtracts
    // the upgrade decreases from them.
    cash = rules.startCash;
    for (int c = 0; c < kCrops; ++c) {
        const CropRules& r = rules.crops[size_t(c)];
        mCrops[size_t(c)].productionMin = r.productionMin;
        mCrops[size_t(c)].productionMax = r.productionMax;
        mCrops[size_t(c)].thirstSpeed = r.thirstSpeed;
    }
    apply(holdings);
    // The first action waits out startSeconds, while crops and orders already run.
    mBusy = player.startSeconds;
}

// Merges holdings into what the farm has and takes nothing away. A decrease is applied only when
// its upgrade is new, so passing the same holdings again changes nothing. An owned crop has at
// least one pallet.
void Farm::apply(const Holdings& next)
{
    for (int c = 0; c < kCrops; ++c) {
        const CropRules& r = mRules->crops[size_t(c)];
        Holdings::Crop& had = mHoldings.crops[size_t(c)];
        const Holdings::Crop& want = next.crops[size_t(c)];
        CropState& s = mCrops[size_t(c)];
        had.owned = had.owned || want.owned;
        had.pallets = std::max(had.pallets, std::max(want.pallets, had.owned ? 1 : 0));
        had.processing = had.processing || want.processing;
        if (want.production && !had.production) {
            had.production = true;
            s.productionMin -= r.productionDecrease;
            s.productionMax -= r.productionDecrease;
            // Standing seedlings get new periods at once but keep their timers and lifetimes; one
            // whose timer is already past its new period yields at its next update.
            drawPeriods(c);
        }
        if (want.resource && !had.resource) {
            had.resource = true;
            s.thirstSpeed -= r.thirstDecrease;
        }
    }
    mHoldings.truck = std::max(mHoldings.truck, next.truck);
}

// max is exclusive: randomIn(3, 6) gives 3, 4 or 5, and randomIn(0, size) is a valid index when
// size is above 0. An empty range returns min without using up a draw.
int Farm::randomIn(int min, int max)
{
    if (max <= min)
        return min;
    return min + int(mRandom() % unsigned(max - min));
}

// For a plant the drawn p stretches the animation: 90 frames, p 20 and speedBase 10 give 90 * 20 /
// 300 = 6 seconds. plant reaches the same period by way of speed, so the two formulas have to
// change together. For other crops p is the seconds themselves.
void Farm::drawPeriods(int c)
{
    const CropRules& r = mRules->crops[size_t(c)];
    CropState& s = mCrops[size_t(c)];
    for (Seedling& seedling : s.seedlings) {
        const int p = randomIn(s.productionMin, s.productionMax);
        seedling.period = r.plant ? float(r.animationFrames) * float(p) / (30.0f * float(r.speedBase))
                                  : float(p) + (c == 5 ? kFishJump : 0.0f);
    }
}

// Adds one purchase: perPurchase seedlings, fewer if fewer cells are free, or a full field when
// perPurchase is 0 or less. The caller checks the price and takes the money.
void Farm::plant(int c)
{
    const CropRules& r = mRules->crops[size_t(c)];
    CropState& s = mCrops[size_t(c)];
    const int room = r.cells - int(s.seedlings.size());
    const int count = r.perPurchase > 0 ? std::min(room, r.perPurchase) : room;
    for (int i = 0; i < count; ++i) {
        const int p = randomIn(s.productionMin, s.productionMax);
        Seedling seedling;
        if (r.plant) {
            const float speed = 1.0f / (float(p) / float(r.speedBase));
            seedling.period = float(r.animationFrames) / (30.0f * speed);
            // The lifetime is how long a product lies on the ground. Crop 1 has its own formula:
            // speedBase 10 and p 20 make speed 0.5, so ceil(10 - 5) * 0.5 is cut to 2 seconds,
            // where another plant gets 10.
            seedling.lifetime = c == 1
                                    ? int(std::ceil(float(r.speedBase) - speed * float(r.speedBase)) * 0.5f)
                                    : int(float(p) * 0.5f);
        } else {
            seedling.period = float(p) + (c == 5 ? kFishJump : 0.0f);
            seedling.lifetime = int(float(p) * 0.5f);
        }
        // The negative start delays the first product by kAppearing; later ones come a full period
        // apart.
        seedling.timer = -kAppearing;
        s.seedlings.push_back(seedling);
    }
}

int Farm::filledRaw(int c) const
{
    const CropState& s = mCrops[size_t(c)];
    return s.raw[0] + s.raw[1] + s.raw[2];
}

// The pointer leads into mOrders and is good only until an order is added or removed. Null means
// no open order has this uid, as after it was paid, expired or cleared at the end of a level.
Farm::Order* Farm::findOrder(int uid)
{
    for (Order& o : mOrders)
        if (o.uid == uid)
            return &o;
    return nullptr;
}

// Returns the seconds taken, 0 if the goal is already met, or -1 past the limit. Cash is checked
// first, so a goal reached in the very step that crosses the limit still counts.
float Farm::playUntil(int goal, float limitSeconds)
{
    const float start = clock;
    while (cash < goal) {
        if (clock - start > limitSeconds)
            return -1.0f;
        step(kStep);
    }
    return clock - start;
}

// Runs whole steps, so the clock can end up to one kStep past the asked time.
void Farm::playFor(float seconds)
{
    const float end = clock + seconds;
    while (clock < end)
        step(kStep);
}

// Pays the level's bonus and resets orders and order counters, while crops, pallets, cash and
// upgrades carry over. No failure earns ten hundredths of the goal; failures up to 5% of the
// orders, rounded up, earn five. For goal 2550 unit is 25: of 12 orders, none failed gives 250,
// one failed (ceil(0.6) = 1) gives 125 and two give 0.
int Farm::finishLevel(int goal)
{
    const int total = ordersCompleted + ordersFailed;
    const int unit = goal / 100;
    int bonus = 0;
    if (ordersFailed == 0)
        bonus = unit * 10;
    else if (ordersFailed <= int(std::ceil(float(total) * 0.05f)))
        bonus = unit * 5;
    cash += bonus;
    mOrders.clear();
    mTruckOrders.clear();
    mGenerateElapsed = 0.0f;
    mServed = -1;
    mLoaded = mLoadedForServed = 0;
    // Only a ride to a crop needs the flag; a truck caught loading finds its order gone and turns
    // idle by itself.
    mAbort = mTruckState == TruckState::RidingToCrop;
    ordersCompleted = ordersFailed = failedUnfilled = 0;
    playerBusy = truckBusy = 0.0f;
    return bonus;
}

// The sequence matters. A product dropped by updateCrop can be taken by the player in the same
// step, a pallet the player fills can make its order Ready and start the truck, and a delivery is
// paid in the step it arrives. An order the town opens at the end is first looked at in the next
// step.
void Farm::step(float dt)
{
    clock += dt;
    for (int c = 0; c < kCrops; ++c)
        if (mHoldings.crops[size_t(c)].owned) {
            updateCrop(c, dt);
            updateBoar(c, dt);
        }
    updatePlayer(dt);
    // The storehouse marks Ready orders, then runs the truck; the town pays and expires after.
    for (Order& o : mOrders) {
        if (o.state != OrderState::Waiting)
            continue;
        const int have = o.processed ? mCrops[size_t(o.crop)].processed : filledRaw(o.crop);
        if (have >= o.count) {
            o.state = OrderState::Ready;
            // The list keeps the sequence in which orders became ready, and the truck looks
            // through it in that sequence.
            mTruckOrders.push_back(o.uid);
        }
    }
    updateTruck(dt);
    updateTown(dt);
}

// A boar raids a planted crop once its timer, which runs only while the crop is out of view,
// reaches its interval; it then eats a seedling every meal delay (plus the meal's ~0.8 s) until
// it is caught or the field is empty.
void Farm::updateBoar(int c, float dt)
{
    const CropRules& r = mRules->crops[size_t(c)];
    CropState& s = mCrops[size_t(c)];
    // A caught boar still waiting for the truck blocks new raids on its crop.
    if (!mPlayer.boars || r.boarAttackMax <= 0 || s.waiting)
        return;
    // Negative means that no interval has been drawn yet.
    if (s.boarInterval < 0.0f)
        s.boarInterval = float(randomIn(r.boarAttackMin, r.boarAttackMax));
    if (!s.raiding) {
        if (s.boarElapsed >= s.boarInterval) {
            s.boarElapsed = 0.0f;
            s.boarInterval = float(randomIn(r.boarAttackMin, r.boarAttackMax));
            s.raiding = true;
            s.mealElapsed = 0.0f;
            s.mealDelay = float(randomIn(r.boarEatDelayMin, r.boarEatDelayMax)) + kMeal;
        } else if (!s.seedlings.empty() && c != mSelected) {
            s.boarElapsed += dt;
        }
        return;
    }
    s.mealElapsed += dt;
    if (s.mealElapsed < s.mealDelay)
        return;
    s.mealElapsed = 0.0f;
    s.mealDelay = float(randomIn(r.boarEatDelayMin, r.boarEatDelayMax)) + kMeal;
    if (!s.seedlings.empty()) {
        s.seedlings.erase(s.seedlings.begin() + randomIn(0, int(s.seedlings.size())));
        ++boarMeals;
    }
    // A field emptied by thirst in the meantime also ends the raid here, without a meal being
    // counted.
    if (s.seedlings.empty())
        s.raiding = false;
}

// While thirst is below 100 it rises once per interval by the number of seedlings times
// thirstSpeed: 6 seedlings at 2.5 add 15, so from 0 it takes seven intervals to reach 105. From
// then on one random seedling dies per dyingInterval until the player feeds the crop.
void Farm::updateCrop(int c, float dt)
{
    const CropRules& r = mRules->crops[size_t(c)];
    CropState& s = mCrops[size_t(c)];
    const int living = int(s.seedlings.size());
    if (std::floor(s.thirst) < 100.0f) {
        if (s.thirstElapsed < s.thirstInterval) {
            s.thirstElapsed += dt;
        } else {
            s.thirstElapsed = 0.0f;
            s.thirstInterval = float(randomIn(r.thirstIntervalMin, r.thirstIntervalMax));
            s.thirst += float(living) * s.thirstSpeed;
        }
    } else if (s.dyingElapsed < float(r.dyingInterval)) {
        s.dyingElapsed += dt;
    } else {
        s.dyingElapsed = 0.0f;
        if (!s.seedlings.empty())
            s.seedlings.erase(s.seedlings.begin() + randomIn(0, living));
    }
    for (Seedling& seedling : s.seedlings) {
        seedling.timer += dt;
        if (seedling.timer >= seedling.period) {
            // Subtracting the period instead of setting 0 keeps the remainder, so the rate does
            // not drift with the step size.
            seedling.timer -= seedling.period;
            s.ground.push_back({false, clock + float(seedling.lifetime)});
        }
    }
    // The machine processes one product at a time; its output waits twice the processing time.
    if (s.queued > 0) {
        s.machineElapsed += dt;
        if (s.machineElapsed >= float(r.processingTime)) {
            s.machineElapsed = 0.0f;
            --s.queued;
            s.ground.push_back({true, clock + 2.0f * float(r.processingTime)});
        }
    }
    const auto gone =
        std::remove_if(s.ground.begin(), s.ground.end(), [&](const Item& i) { return i.expires <= clock; });
    // Raw and processed products count alike as lost. The count comes before the erase, which
    // invalidates gone.
    boxesLost += int(s.ground.end() - gone);
    s.ground.erase(gone, s.ground.end());
}

// One action at a time: its effect comes at once, and mBusy then holds the player for as long as
// it takes. If nothing can be done, mBusy is not set and the next step tries again.
void Farm::updatePlayer(float dt)
{
    if (mBusy > 0.0f) {
        mBusy -= dt;
        playerBusy += dt;
        return;
    }
    // Feeding first, then a raiding boar, then planting: each at the first crop in order that
    // needs it; feeding and planting are one click on the crop's buttons, the boar a click on it.
    auto act = [&](int c, float seconds) {
        // mSelected must still be the former crop here, since only a change of crop costs
        // switchSeconds. The selection also decides which crop's boar timer stands still.
        mBusy = seconds + (c == mSelected ? 0.0f : mPlayer.switchSeconds);
        mSelected = c;
    };
    for (int c = 0; c < kCrops; ++c) {
        const CropRules& r = mRules->crops[size_t(c)];
        CropState& s = mCrops[size_t(c)];
        // Thirst is floored before the comparison, so 79.9 has not yet reached 80. A crop whose
        // feed costs too much is passed over and does not hold up the next one.
        if (!mHoldings.crops[size_t(c)].owned || s.seedlings.empty() || std::floor(s.thirst) < mPlayer.feedAt ||
            cash < r.feedPrice)
            continue;
        s.thirst = 0.0f;
        s.thirstElapsed = 0.0f;
        cash -= r.feedPrice;
        spent += r.feedPrice;
        act(c, 0.5f);
        return;
    }
    for (int c = 0; c < kCrops; ++c) {
        CropState& s = mCrops[size_t(c)];
        if (!mHoldings.crops[size_t(c)].owned || !s.raiding)
            continue;
        // The raid ends at once, but waiting keeps the boar at the crop until takeBoar loads it.
        s.raiding = false;
        s.waiting = true;
        ++boarsCaught;
        act(c, mPlayer.catchSeconds);
        return;
    }
    for (int c = 0; c < kCrops; ++c) {
        const CropRules& r = mRules->crops[size_t(c)];
        CropState& s = mCrops[size_t(c)];
        // A single free cell is enough to buy, and the full price is paid even if plant has room
        // for fewer than perPurchase.
        if (!mHoldings.crops[size_t(c)].owned || int(s.seedlings.size()) >= r.cells || cash < r.seedlingPrice)
            continue;
        plant(c);
        cash -= r.seedlingPrice;
        spent += r.seedlingPrice;
        act(c, 0.5f);
        return;
    }
    // Then a product: first those an open order still needs, the dearest box first; then stock
    // for the next orders (an order asks for every filled box), again the dearest first.
    int bestCrop = -1;
    size_t bestItem = 0;
    bool bestToMachine = false;
    // Class 2 loses to any candidate. A needed box at price 40 scores (0, -40) and beats an
    // unneeded one at 90 with (1, -90); at equal class and price the product that expires first
    // wins.
    std::tuple<int, int, float> bestScore{2, 0, 0.0f}; // (need class, -price, expiry): lowest wins
    for (int c = 0; c < kCrops; ++c) {
        const Holdings::Crop& h = mHoldings.crops[size_t(c)];
        if (!h.owned)
            continue;
        const CropRules& r = mRules->crops[size_t(c)];
        CropState& s = mCrops[size_t(c)];
        // When a drag begun now would end; a product that expires before that is passed over.
        const float reach = clock + mPlayer.dragSeconds + (c == mSelected ? 0.0f : mPlayer.switchSeconds);
        int rawRoom = 0;
        for (int p = 0; p < h.pallets; ++p)
            rawRoom += 4 - s.raw[size_t(p)];
        int outputs = 0;
        for (const Item& i : s.ground)
            outputs += i.processed ? 1 : 0;
        // Products queued or lying finished on the ground will need a place too: with 1 stored, 1
        // queued and 1 on the ground, 4 - 3 leaves room for one more.
        const int processedRoom = 4 - s.processed - s.queued - outputs;
        int rawNeed = 0, processedNeed = 0;
        // generateOrder opens no second order for a crop, so at most one of the two needs is set.
        for (const Order& o : mOrders)
            if (o.crop == c && o.state == OrderState::Waiting) {
                if (o.processed)
                    processedNeed = o.count - s.processed;
                else
                    rawNeed = o.count - filledRaw(c);
            }
        for (size_t i = 0; i < s.ground.size(); ++i) {
            const Item& item = s.ground[i];
            if (item.expires < reach)
                continue;
            bool toMachine = false;
            bool needed = false;
            int price = r.priceRaw;
            if (item.processed) {
                if (s.processed >= 4)
                    continue;
                needed = processedNeed > 0;
                price = r.priceProcessed;
            } else {
                const bool machineFree = h.processing && s.queued < 5 && processedRoom > 0;
                // A raw product goes to the machine if the processed order lacks more than is
                // already under way, or if the pallets are full. An order for 4 with 1 stored
                // needs 3; 1 queued and 1 on the ground leave 1 to start.
                if (machineFree && (processedNeed - s.queued - outputs > 0 || rawRoom == 0)) {
                    toMachine = true;
                    needed = processedNeed - s.queued - outputs > 0;
                    price = r.priceProcessed;
                } else if (rawRoom == 0) {
                    continue;
                } else {
                    needed = rawNeed > 0;
                }
            }
            const std::tuple<int, int, float> score{needed ? 0 : 1, -price, item.expires};
            if (score >= bestScore)
                continue;
            bestScore = score;
            bestCrop = c;
            bestItem = i;
            bestToMachine = toMachine;
        }
    }
    if (bestCrop < 0)
        return;
    CropState& s = mCrops[size_t(bestCrop)];
    // Copied, because the erase below would invalidate a reference to it.
    const Item item = s.ground[bestItem];
    s.ground.erase(s.ground.begin() + long(bestItem));
    if (item.processed) {
        ++s.processed;
    } else if (bestToMachine) {
        ++s.queued;
    } else {
        for (int p = 0; p < mHoldings.crops[size_t(bestCrop)].pallets; ++p)
            if (s.raw[size_t(p)] < 4) {
                ++s.raw[size_t(p)];
                break;
            }
    }
    mBusy = mPlayer.dragSeconds + (bestCrop == mSelected ? 0.0f : mPlayer.switchSeconds);
    mSelected = bestCrop;
}

// Opens at most one order, for the first owned crop in index order that has seedlings and no open
// order.
void Farm::generateOrder()
{
    int lists = 0;
    for (const auto& h : mHoldings.crops)
        lists += h.owned ? 1 : 0;
    if (int(mOrders.size()) >= lists)
        return;
    for (int c = 0; c < kCrops; ++c) {
        const Holdings::Crop& h = mHoldings.crops[size_t(c)];
        if (!h.owned)
            continue;
        bool open = false;
        for (const Order& o : mOrders)
            open = open || o.crop == c;
        if (open)
            continue;
        // Without a machine the draw is skipped, so owning one also shifts the random sequence.
        const bool processed = h.processing && mRandom() % 2 == 1;
        if (mCrops[size_t(c)].seedlings.empty())
            continue;
        const int availability = randomIn(mRules->availabilityMin, mRules->availabilityMax);
        const int cap = processed ? (h.processing ? 4 : 0) : 4 * h.pallets;
        if (cap == 0)
            continue;
        const int min = mRules->productsMin;
        // Drawing in tenths makes the counts from min to cap about equally likely: with cap 4 and
        // min 1 the sum runs from 10 to 49, which gives 1 to 4. productsMin must not exceed cap,
        // or the modulus is no longer positive.
        const int value = (int(mRandom() % unsigned((cap - min) * 10 + 10)) + min * 10) / 10;
        const int filled = processed ? mCrops[size_t(c)].processed : filledRaw(c);
        Order o;
        o.uid = 0;
        // Finds the lowest unused uid. The list is walked again after a clash because the raised
        // uid may equal one already passed: with 1 and 0 in use the first walk ends at 1, the
        // second at 2. Uids are reused, so removeOrder has to take a closed one out of
        // mTruckOrders and mServed.
        for (bool clash = true; clash;) {
            clash = false;
            for (const Order& other : mOrders)
                if (other.uid == o.uid) {
                    ++o.uid;
                    clash = true;
                }
        }
        o.crop = c;
        o.processed = processed;
        // At least half the capacity and no fewer than the boxes in stock: cap 8, value 3 and 6
        // filled boxes give 6.
        o.count = std::max({value, cap / 2, filled});
        o.availability = float(availability);
        mOrders.push_back(o);
        return;
    }
}

void Farm::removeOrder(size_t index)
{
    const int uid = mOrders[index].uid;
    const auto it = std::find(mTruckOrders.begin(), mTruckOrders.end(), uid);
    if (it != mTruckOrders.end()) {
        // The served order can expire while the truck is on its way; the ride still finishes, and
        // mAbort makes it end idle instead of loading.
        if (mServed == uid) {
            if (mTruckState == TruckState::RidingToCrop)
                mAbort = true;
            mServed = -1;
            mLoadedForServed = 0;
        }
        mTruckOrders.erase(it);
    }
    mOrders.erase(mOrders.begin() + long(index));
    // Closing an order restarts the wait for a new one.
    mGenerateElapsed = 0.0f;
}

void Farm::updateTown(float dt)
{
    if (mGenerateElapsed < float(mRules->orderInterval)) {
        mGenerateElapsed += dt;
    } else {
        // The wait starts over even when no order could be opened.
        generateOrder();
        mGenerateElapsed = 0.0f;
    }
    // i moves on only when the order stays, since a removal shifts the next one into its place.
    // For the same reason o must not be used after removeOrder.
    for (size_t i = 0; i < mOrders.size();) {
        Order& o = mOrders[i];
        // Delivered is tested before the time limit and PickedUp orders do not age, so an order
        // fails only while it is Waiting or Ready.
        if (o.state == OrderState::Delivered) {
            const CropRules& r = mRules->crops[size_t(o.crop)];
            const int pay = (o.processed ? r.priceProcessed : r.priceRaw) * o.count;
            cash += pay;
            earned += pay;
            ++ordersCompleted;
            removeOrder(i);
            continue;
        }
        if (o.state == OrderState::PickedUp) {
            ++i;
            continue;
        }
        if (o.elapsed < o.availability) {
            o.elapsed += dt;
            ++i;
            continue;
        }
        ++ordersFailed;
        // Separates orders that lacked boxes from those that were ready but not collected in time.
        failedUnfilled += o.state == OrderState::Waiting ? 1 : 0;
        removeOrder(i);
    }
}

// Only sets up the trip; mStop stays at the point of departure until arrival. A length of 120 at
// speed 40 gives 3 seconds. Without a route mRideLeft is 0, so the truck arrives at its next
// update.
void Farm::ride(int target)
{
    const RoadRoutes::Route route = mRoutes->find(mDirection, mStop, target);
    mDestination = target;
    mRideLeft = 0.0f;
    if (route.found) {
        mDirection = route.arrivalSide;
        mRideLeft = route.length / mRules->trucks[size_t(mHoldings.truck)].speed;
    }
}

// Loads the caught boar at the present stop, if there is one. The limit leaves one place free
// afterwards: at capacity 8 a load of 6 still takes a boar, a load of 7 does not. The stop is
// checked first because it indexes mCrops.
bool Farm::takeBoar(int capacity)
{
    if (mStop < 0 || mStop >= kCrops || !mCrops[size_t(mStop)].waiting || mLoaded + mBoarsLoaded >= capacity - 1)
        return false;
    mCrops[size_t(mStop)].waiting = false;
    ++mBoarsLoaded;
    return true;
}

// Idle is the hub of the states: after each load the truck looks again for a Ready order that
// fits, then for a boar, and rides home when it finds neither. One trip can so bring in several
// orders.
void Farm::updateTruck(float dt)
{
    const int capacity = mRules->trucks[size_t(mHoldings.truck)].capacity;
    if (mTruckState != TruckState::Idle || mStop != kStorehouseStop)
        truckBusy += dt;
    switch (mTruckState) {
    case TruckState::Idle: {
        for (int uid : mTruckOrders) {
            Order* o = findOrder(uid);
            // Orders already aboard stay in mTruckOrders until they are paid, and the Ready test
            // passes over them. With capacity 10 and 7 boxes loaded, an order for 4 has to wait
            // while a later one for 3 can go.
            if (!o || o->state != OrderState::Ready || o->count > capacity - mLoaded)
                continue;
            mServed = uid;
            if (mStop == o->crop) {
                mTruckState = TruckState::Loading;
            } else {
                ride(o->crop);
                mTruckState = TruckState::RidingToCrop;
            }
            return;
        }
        // Between orders the truck fetches a caught boar that no order brings it to.
        if (mLoaded + mBoarsLoaded < capacity - 1)
            for (int c = 0; c < kCrops; ++c)
                if (mCrops[size_t(c)].waiting) {
                    if (c == mStop) {
                        takeBoar(capacity);
                        return;
                    }
                    // -1 marks a trip for a boar alone, which the arrival below tells from one for
                    // an order.
                    mServed = -1;
                    ride(c);
                    mTruckState = TruckState::RidingToCrop;
                    return;
                }
        if (mStop != kStorehouseStop) {
            ride(kStorehouseStop);
            mTruckState = TruckState::RidingToStorehouse;
        }
        return;
    }
    case TruckState::RidingToCrop:
        mRideLeft -= dt;
        if (mRideLeft > 0.0f)
            return;
        mStop = mDestination;
        if (mAbort || mServed < 0) {
            mAbort = false;
            takeBoar(capacity);
            mTruckState = TruckState::Idle;
            return;
        }
        // Set on arrival, before the first box is loaded, so that the order no longer ages in
        // updateTown.
        if (Order* o = findOrder(mServed))
            o->state = OrderState::PickedUp;
        mTruckState = TruckState::Loading;
        return;
    case TruckState::Loading: {
        Order* o = mServed >= 0 ? findOrder(mServed) : nullptr;
        if (!o) {
            mLoadingElapsed = 0.0f;
            mTruckState = TruckState::Idle;
            return;
        }
        mLoadingElapsed += dt;
        if (mLoadingElapsed < kLoadingStep)
            return;
        mLoadingElapsed = 0.0f;
        CropState& s = mCrops[size_t(o->crop)];
        if (o->processed) {
            if (s.processed > 0 && mLoadedForServed < o->count) {
                --s.processed;
                ++mLoaded;
                ++mLoadedForServed;
            }
        } else {
            // Each loading tick takes one box from every pallet that has any, up to the order's
            // count: 5 boxes from pallets of 2, 2 and 1 need two ticks, 3 and then 2. Processed
            // boxes go one per tick.
            for (int& boxes : s.raw)
                if (boxes > 0 && mLoadedForServed < o->count) {
                    --boxes;
                    ++mLoaded;
                    ++mLoadedForServed;
                }
        }
        if (mLoadedForServed == o->count) {
            o->state = OrderState::PickedUp;
            mLoadedForServed = 0;
            takeBoar(capacity);
            mTruckState = TruckState::Idle;
        }
        return;
    }
    case TruckState::RidingToStorehouse:
        mRideLeft -= dt;
        if (mRideLeft > 0.0f)
            return;
        // The storehouse becomes its own arrival side, so the next route search starts from that
        // pair.
        mStop = mDirection = mDestination;
        // Unloading takes 2 ms a box: done in this step.
        for (Order& o : mOrders)
            if (std::find(mTruckOrders.begin(), mTruckOrders.end(), o.uid) != mTruckOrders.end() &&
                o.state == OrderState::PickedUp)
                o.state = OrderState::Delivered;
        mServed = -1;
        mLoaded = 0;
        // The bounty is paid right here, while the Delivered orders are paid by updateTown later
        // in the same step.
        cash += mRules->boarBounty * mBoarsLoaded;
        earned += mRules->boarBounty * mBoarsLoaded;
        mBoarsLoaded = 0;
        mTruckState = TruckState::Idle;
        return;
    }
}

} // namespace balance
