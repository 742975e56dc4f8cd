// A time-stepped model of the farm's economy: seedlings producing, a player dragging products
// onto palettes and into the machine, the town's orders, the truck on the road and the cash.
// It follows the rules of game/farm with the graphics, the boar and the interface left out.
#pragma once

#include "tools/balance/balance_rules.h"

#include <map>
#include <random>
#include <tuple>
#include <vector>

namespace balance {

// How the modelled player plays.
struct Player {
    float dragSeconds = 1.0f;   // one product dragged onto a palette or into the machine
    float switchSeconds = 2.0f; // the camera's flight to another crop
    float startSeconds = 0.0f;  // reading before the first action (the tutorial's hints)
    float catchSeconds = 0.4f;  // a click on a raiding boar that walks on: two moves, press, release
    bool boars = false;         // the crops' boars raid, eat seedlings and are caught by the player
    float feedAt = 75.0f;       // thirst at which the player feeds
};

// What the player has bought.
struct Holdings {
    struct Crop {
        bool owned = false;
        int pallets = 0;
        bool processing = false, production = false, resource = false;
    };
    std::array<Crop, kCrops> crops;
    int truck = 0;
};

// The route search of the truck over the road's segments; lengths of the curves driven.
class RoadRoutes {
public:
    explicit RoadRoutes(const std::vector<Waypoint>& road) : mRoad(road) {}
    struct Route {
        bool found = false;
        float length = 0.0f;
        int arrivalSide = -1;
    };
    Route find(int fromDirection, int start, int target);

private:
    const std::vector<Waypoint>& mRoad;
    std::map<std::tuple<int, int, int>, Route> mCache;
};

class Farm {
public:
    Farm(const Rules& rules, RoadRoutes& routes, Holdings holdings, Player player, unsigned seed);

    // A new random sequence from here on: the same farm played again with other chances.
    void reseed(unsigned seed) { mRandom.seed(seed); }
    // Applies newly bought things (the shop's leave button).
    void apply(const Holdings& holdings);
    const Holdings& holdings() const { return mHoldings; }

    // Runs until the cash reaches `goal`; the seconds taken, or a negative value past `limit`.
    float playUntil(int goal, float limitSeconds);
    void playFor(float seconds);
    // The end of a level: the bonus is paid and every open order dropped.
    int finishLevel(int goal);

    int cash = 0;
    int spent = 0;           // on seedlings and feed
    int ordersCompleted = 0; // in the current level
    int ordersFailed = 0;
    int failedUnfilled = 0;  // of those: the crop never held the boxes (the rest waited for the truck)
    float playerBusy = 0.0f; // seconds the player spent dragging, buying and feeding
    float truckBusy = 0.0f;  // seconds the truck spent away from the storehouse
    int earned = 0;
    int boxesLost = 0; // products that aged out on the ground
    int boarsCaught = 0, boarMeals = 0;
    float clock = 0.0f;

private:
    struct Seedling {
        float period = 1.0f; // seconds between two products
        float timer = 0.0f;
        int lifetime = 5;
    };
    struct Item {
        bool processed = false;
        float expires = 0.0f;
    };
    struct CropState {
        std::vector<Seedling> seedlings;
        std::vector<Item> ground; // raw products on the field, processed ones at the machine
        std::array<int, 3> raw{}; // filled boxes per raw palette
        int processed = 0;        // filled boxes of the processed palette
        int queued = 0;           // products in the machine
        float machineElapsed = 0.0f;
        float thirst = 0.0f, thirstElapsed = 0.0f, thirstInterval = 0.0f, dyingElapsed = 0.0f;
        int productionMin = 0, productionMax = 0;
        float thirstSpeed = 0.0f;
        // The boar: its raid timer, and while it raids the time to its next meal.
        bool raiding = false, waiting = false; // caught and waiting for the truck
        float boarElapsed = 0.0f, boarInterval = -1.0f, mealElapsed = 0.0f, mealDelay = 0.0f;
    };
    enum class OrderState { Waiting, Ready, PickedUp, Delivered };
    struct Order {
        int uid = 0, crop = 0, count = 0;
        bool processed = false;
        OrderState state = OrderState::Waiting;
        float elapsed = 0.0f, availability = 0.0f;
    };
    enum class TruckState { Idle, RidingToCrop, Loading, RidingToStorehouse };

    void step(float dt);
    void updateCrop(int c, float dt);
    void updateBoar(int c, float dt);
    void updatePlayer(float dt);
    void updateTown(float dt);
    void updateTruck(float dt);
    void generateOrder();
    void removeOrder(size_t index);
    void ride(int target);
    void plant(int c);
    void drawPeriods(int c);
    int randomIn(int min, int max); // [min, max), min when the range is empty
    int filledRaw(int c) const;
    Order* findOrder(int uid);

    const Rules* mRules;
    RoadRoutes* mRoutes;
    Holdings mHoldings;
    Player mPlayer;
    std::mt19937 mRandom;
    std::array<CropState, kCrops> mCrops;
    std::vector<Order> mOrders;    // the town's list
    std::vector<int> mTruckOrders; // uids in the order they became Ready
    float mGenerateElapsed = 0.0f;

    TruckState mTruckState = TruckState::Idle;
    int mStop = kStorehouseStop, mDirection = kStorehouseStop, mDestination = kStorehouseStop;
    float mRideLeft = 0.0f, mLoadingElapsed = 0.0f;
    int mServed = -1; // uid
    bool mAbort = false;
    int mLoaded = 0, mLoadedForServed = 0;
    int mBoarsLoaded = 0;
    // A caught boar at the truck's stop goes aboard when there is a place to spare.
    bool takeBoar(int capacity);

    // The player's current action.
    float mBusy = 0.0f;
    int mSelected = -1;
};

} // namespace balance
