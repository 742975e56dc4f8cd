/*
 * Runs a Truck against a small road, a set of crops and an engine scene, from loading its files to
 * riding, loading, unloading and being upgraded. A truck is a state machine stepped by update(ms):
 * idle, it picks a ready order or a waiting boar, rides to the crop's stop, loads in timed steps,
 * then rides back to the storehouse. The ride itself is done by the engine, which moves the actor
 * along the path when the scene advances; the truck reads that path position to notice its
 * arrival. Tests that ride therefore advance the engine before each update, while timing tests
 * call update() alone.
 */
#include "game/farm/logistics/truck.h"
#include "game/farm/support/engine_values.h"
#include "tests/farm/order_road_world.h"
#include "tests/support/saved_block.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

using game::Order;
using game::OrderState;
using game::Truck;
using game::TruckState;

namespace {

// Each test makes its own trucks as locals, which get the address of the fixture's road and
// therefore have to end before it does.
class TruckTest : public farm_test::OrderRoadWorld {
protected:
    void SetUp() override
    {
        OrderRoadWorld::SetUp();
        buildRoad(mRoad);
    }

    // A truck loaded from the data file and a saved section.
    bool loadTruck(Truck& truck, const std::string& section, std::vector<int> capacities = {6, 10},
                   std::vector<float> speeds = {10.0f, 20.0f})
    {
        // The data file is written anew for each load, so capacities and speeds from an earlier
        // call in the same test do not linger. The defaults give two models: 6 boxes at speed 10,
        // and 10 boxes at speed 20.
        writeTruckData(capacities, speeds);
        zelc::file::TCfgFile save = saveFrom(section);
        return truck.load(mScene, &mRoad, save, mCrops.pointers());
    }

    // Ready is the state in which the truck takes an order up; a Waiting one is passed over.
    // Product numbers come in pairs for each crop, so product 3 is the processed product of crop
    // 1.
    static Order ready(int uid, int product, int count)
    {
        Order order;
        order.mUid = uid;
        order.mState = OrderState::Ready;
        order.mAvailabilityTime = 30;
        order.mProductType = product;
        order.mProductsToCollect = count;
        return order;
    }

    // Runs engine and truck in 50 ms frames until the truck reaches the state; false after 20 s.
    bool runUntil(Truck& truck, TruckState state)
    {
        // 400 frames of 50 ms make the 20 s. The state is tested before the engine moves, so a
        // truck already in the wanted state returns at once, untouched.
        for (int frame = 0; frame < 400; ++frame) {
            if (truck.mState == state)
                return true;
            // The engine goes first, so that update() sees the position reached in this frame.
            advance(50.0f);
            truck.update(50);
        }
        // The loop tests the state at the start of a frame, so the result of the last update is
        // looked at here.
        return truck.mState == state;
    }

    game::Road mRoad;
};

TEST_F(TruckTest, DataFileAndSavedSectionLoad)
{
    Truck truck;
    ASSERT_TRUE(loadTruck(truck, idleTruckSection(1)));
    ASSERT_EQ(truck.mModels.size(), 2u);
    EXPECT_EQ(truck.mModels[0].mCapacity, 6);
    EXPECT_EQ(truck.mModels[1].mValue, 7);
    EXPECT_EQ(truck.mSpeeds, (std::vector<float>{10.0f, 20.0f}));
    EXPECT_EQ(truck.mUpgrade, 1);
    // mUpgrade is the index of the model in use, so a section saved with upgrade 1 shows the
    // second actor.
    EXPECT_EQ(truck.currentActor(), truck.mModels[1].mActor);
    EXPECT_EQ(truck.mPath->GetNodeCount(), 2);
    EXPECT_EQ(game::toVec3(truck.mPath->GetNode(1)), glm::vec3(5.0f, 0.0f, 0.0f));
    EXPECT_EQ(truck.mState, TruckState::Idle);
    EXPECT_FALSE(truck.mCanTakeBoars);
}

TEST_F(TruckTest, SavedSectionRoundTripsExactly)
{
    // The text must come back unchanged, so both elapsed times are 0: load() does not keep any
    // other value. Position 1.5 lies halfway between the second and third of the three nodes, and
    // the fractions and the negative coordinate check how numbers are written.
    const std::string section =
        "[Truck]\nUpgrade=0\nOrders num=2\n"
        "Order UID=3\nOrder state=1\nOrder avail time=20\nOrder elapsed time=0\n"
        "Order product type=1\nOrder products to collect=2\nOrder products collected=0\n"
        "Order UID=5\nOrder state=2\nOrder avail time=9\nOrder elapsed time=0\n"
        "Order product type=0\nOrder products to collect=4\nOrder products collected=4\n"
        "State=3\nRiding for order=1\nCurrent crop=0\nCurr boxes loaded=0\n"
        "Total boxes loaded=4\nCan take boars=yes\nBoars loaded=1\nRoad path nodes=3\n"
        "Current path node=1.5\nNode pos x=10\nNode pos y=0\nNode pos z=0\n"
        "Node pos x=5.5\nNode pos y=0.25\nNode pos z=-1\nNode pos x=0\nNode pos y=0\n"
        "Node pos z=0\nDirection=0\nCurrent stop=0\nDestination stop=9\n"
        "Loading time elapsed=100\nUnloading time elapsed=0\nPrev upgrade=0\n\n";
    Truck truck;
    ASSERT_TRUE(loadTruck(truck, section));
    EXPECT_EQ(truck.mState, TruckState::RidingToStorehouse);
    EXPECT_TRUE(truck.mCanTakeBoars);
    EXPECT_EQ(truck.mSavedPathPosition, 1.5f);
    // The saved position has to reach the actor as well as the truck's field, or the ride would
    // not go on from where it was saved.
    EXPECT_EQ(truck.currentActor()->GetPathPosition(), 1.5f);
    std::string text = "before\n";
    text += testing_support::savedBlock(truck);
    EXPECT_EQ(text, "before\n" + section);
}

TEST_F(TruckTest, OnlyAnExactYesTakesBoars)
{
    // A different case and a trailing blank both count as no, and the section still loads.
    for (const char* value : {"Yes", "no", "yes "}) {
        std::string section = idleTruckSection();
        // 17 is the length of "Can take boars=no".
        section.replace(section.find("Can take boars=no"), 17, std::string("Can take boars=") + value);
        Truck truck;
        ASSERT_TRUE(loadTruck(truck, section)) << value;
        EXPECT_FALSE(truck.mCanTakeBoars) << value;
    }
}

TEST_F(TruckTest, ASavedStateTheTruckDoesNotKnowIsRefused)
{
    struct Case {
        const char* state;
        bool loads;
    };
    // The known states have a gap at 4, so a plain range check would let that value through. Text
    // that is not a number is accepted.
    for (Case c : {Case{"0", true}, Case{"1", true}, Case{"2", true}, Case{"3", true}, Case{"4", false},
                   Case{"5", true}, Case{"6", true}, Case{"7", false}, Case{"-1", false}, Case{"x", true}}) {
        std::string section = idleTruckSection();
        section.replace(section.find("State=0"), 7, std::string("State=") + c.state);
        Truck truck;
        // The log keeps growing over the cases, so the search starts at its length before this
        // load; otherwise an earlier refusal could be found.
        size_t logged = mLog.text().size();
        EXPECT_EQ(loadTruck(truck, section), c.loads) << c.state;
        bool refused = mLog.text().find("<Truck: load()> The saved \"Truck\" section has an unknown state " +
                                            std::string(c.state),
                                        logged) != std::string::npos;
        EXPECT_EQ(refused, !c.loads) << c.state;
    }
}

TEST_F(TruckTest, ElapsedTimeOfLoadedOrdersIsNotKept)
{
    std::string section = idleTruckSection();
    // 13 is the length of the replaced line with its line break.
    section.replace(section.find("Orders num=0\n"), 13,
                    "Orders num=1\nOrder UID=1\nOrder state=1\nOrder avail time=20\nOrder elapsed time=777\n"
                    "Order product type=2\nOrder products to collect=2\nOrder products collected=0\n");
    Truck truck;
    ASSERT_TRUE(loadTruck(truck, section));
    ASSERT_EQ(truck.mOrders.size(), 1u);
    // The saved 777 is dropped, unlike in the town, whose own orders keep their elapsed time over
    // a load.
    EXPECT_EQ(truck.mOrders[0].mElapsedTime, 0);
    EXPECT_EQ(truck.mOrders[0].mProductType, 2);
}

TEST_F(TruckTest, FilesEndingEarlyFailCleanly)
{
    // This has to come before the first loadTruck() call, which would write the data file whose
    // absence is tested here.
    Truck missing;
    zelc::file::TCfgFile save = saveFrom(idleTruckSection());
    EXPECT_FALSE(missing.load(mScene, &mRoad, save, mCrops.pointers()));
    EXPECT_NE(mLog.text().find("<Truck: load()> Loading \"Data\\Scripts\\Truck.dat\" config file FAILED"),
              std::string::npos);

    Truck noSection;
    EXPECT_FALSE(loadTruck(noSection, "[Other]\nA=1\n"));
    EXPECT_NE(mLog.text().find("<Truck: load()> Unable to get section from save file"), std::string::npos);

    // Every cut of the saved section fails; so does every cut of the data file.
    const std::string full = idleTruckSection();
    // Cuts that would drop three characters or fewer are left out, as so short a tail cannot hold
    // a whole "key=value" line.
    for (size_t cut = full.find('\n') + 1; cut < full.size() - 3; cut = full.find('\n', cut) + 1) {
        Truck truck;
        EXPECT_FALSE(loadTruck(truck, full.substr(0, cut))) << full.substr(0, cut);
    }
    // Puts a complete one-model data file in place; the loop then overwrites it with ever longer
    // beginnings of the same kind of text, while the saved section stays good.
    writeTruckData({6}, {10.0f});
    zelc::file::TCfgFile good = saveFrom(idleTruckSection());
    std::string data = "[Truck]\nModels=1\nModel=Models/Truck0.tva\nCapacity=6\nValue=7\nSpeeds=1\nSpeed=10\n"
                       "Px=0\nPy=0\nPz=0\nRx=0\nRy=0\nRz=0\nSx=1\nSy=1\nSz=1\n";
    for (size_t cut = data.find('\n') + 1; cut < data.size() - 1; cut = data.find('\n', cut) + 1) {
        writeFile("Data/Scripts/Truck.dat", data.substr(0, cut));
        Truck truck;
        EXPECT_FALSE(truck.load(mScene, &mRoad, good, mCrops.pointers())) << data.substr(0, cut);
    }
    // The text also stops before the speeds, yet the failure reported is that of the model.
    writeFile("Data/Scripts/Truck.dat", "[Truck]\nModels=1\nModel=/nowhere/Truck.tva\nCapacity=6\nValue=7\n");
    Truck badModel;
    EXPECT_FALSE(badModel.load(mScene, &mRoad, good, mCrops.pointers()));
    EXPECT_NE(mLog.text().find("<Truck: load()> Loading \"/nowhere/Truck.tva\" model FAILED"),
              std::string::npos);
}

TEST_F(TruckTest, DrivesToTheCropLoadsAndUnloadsAtTheStorehouse)
{
    Truck truck;
    ASSERT_TRUE(loadTruck(truck, idleTruckSection()));
    mCrops.buy(0, 3);
    mCrops.fill(0, false, 2);
    truck.mOrders.push_back(ready(4, 0, 2));

    // One update is enough to choose the order and lay the path. mServedOrder is an index into
    // mOrders, so it is 0 here although the UID is 4.
    truck.update(16);
    EXPECT_EQ(truck.mState, TruckState::RidingToCrop);
    EXPECT_EQ(truck.mServedOrder, 0);
    EXPECT_EQ(truck.mDestinationStop, 0);
    EXPECT_EQ(truck.mDirection, 9);
    EXPECT_GT(truck.mPath->GetNodeCount(), 2);

    ASSERT_TRUE(runUntil(truck, TruckState::Loading));
    EXPECT_EQ(truck.mCurrentStop, 0);
    // The order counts as picked up on arrival, before the first box is on the truck.
    EXPECT_EQ(truck.mOrders[0].mState, OrderState::PickedUp);
    glm::vec3 there = game::actorPosition(truck.currentActor());
    EXPECT_NEAR(there.x, 10.0f, 3.5f);

    // One step every 250 ms; both boxes lie on the first palette, one box per step.
    truck.update(249);
    // Step time adds up over updates: 249 ms load nothing, and one more completes the 250.
    EXPECT_EQ(truck.mTotalBoxesLoaded, 0);
    truck.update(1);
    EXPECT_EQ(truck.mTotalBoxesLoaded, 1);
    EXPECT_EQ(truck.mState, TruckState::Loading);
    truck.update(250);
    EXPECT_EQ(truck.mTotalBoxesLoaded, 2);
    EXPECT_EQ(mCrops.magazine(0).countFilledBoxes(), 0);
    EXPECT_EQ(truck.mOrders[0].mProductsCollected, 2);
    EXPECT_EQ(truck.mCurrentCrop, 0);
    // With the order complete the truck goes through Idle for one update; being loaded and away
    // from the storehouse, it then heads home.
    EXPECT_EQ(truck.mState, TruckState::Idle);

    truck.update(16);
    EXPECT_EQ(truck.mState, TruckState::RidingToStorehouse);
    ASSERT_TRUE(runUntil(truck, TruckState::Unloading));
    EXPECT_EQ(truck.mCurrentStop, 9);
    EXPECT_EQ(truck.mDirection, 9);
    // Arriving replaces the driven route with a short two-node path and puts the actor at its
    // start, ready for the next ride.
    EXPECT_EQ(truck.mPath->GetNodeCount(), 2);
    EXPECT_EQ(game::toVec3(truck.mPath->GetNode(1)), glm::vec3(0.0f));
    EXPECT_EQ(truck.currentActor()->GetPathPosition(), 0.0f);

    // Unloading these two boxes takes 4 ms: after 3 the truck is still at it, after one more it is
    // done.
    truck.update(3);
    EXPECT_EQ(truck.mState, TruckState::Unloading);
    truck.update(1);
    EXPECT_EQ(truck.mState, TruckState::Idle);
    // The order becomes Delivered on unloading and stays in the truck's list; that state keeps it
    // from being served again.
    EXPECT_EQ(truck.mOrders[0].mState, OrderState::Delivered);
    EXPECT_EQ(truck.mTotalBoxesLoaded, 0);
    EXPECT_EQ(truck.mServedOrder, -1);
    EXPECT_TRUE(truck.mCanTakeBoars);

    // At the storehouse with nothing to do it stays.
    truck.update(16);
    EXPECT_EQ(truck.mState, TruckState::Idle);
}

TEST_F(TruckTest, ServesTheFirstOrderThatFitsTheRoomLeft)
{
    Truck truck;
    ASSERT_TRUE(loadTruck(truck, idleTruckSection()));
    truck.mBoarsLoaded = 1;
    truck.mTotalBoxesLoaded = 1;
    game::Order waiting = ready(1, 2, 1);
    waiting.mState = OrderState::Waiting;
    // With capacity 6 and a box and a boar aboard, five boxes no longer fit but four do. The first
    // order is small enough but still Waiting, so index 2 is served, and its product 2 belongs to
    // crop 1.
    truck.mOrders = {waiting, ready(2, 0, 5), ready(3, 2, 4)};
    truck.update(16);
    EXPECT_EQ(truck.mServedOrder, 2);
    EXPECT_EQ(truck.mDestinationStop, 1);
}

TEST_F(TruckTest, ATruckStandingAtTheCropLoadsAtOnce)
{
    Truck truck;
    ASSERT_TRUE(loadTruck(truck, idleTruckSection()));
    // Product 3 belongs to crop 1, where the truck already stands, so the ride and its arrival
    // step are left out. The order stays Ready until the first box is loaded.
    truck.mCurrentStop = 1;
    truck.mOrders = {ready(1, 3, 1)};
    truck.update(16);
    EXPECT_EQ(truck.mState, TruckState::Loading);
    EXPECT_EQ(truck.mOrders[0].mState, OrderState::Ready);

    // Raw boxes do not serve a processed order; it waits for the processed palette.
    mCrops.buy(1, 3, true);
    mCrops.fill(1, false, 4);
    // A step that finds no fitting box leaves the truck in Loading, so it tries again 250 ms
    // later.
    truck.update(250);
    EXPECT_EQ(truck.mState, TruckState::Loading);
    EXPECT_EQ(truck.mTotalBoxesLoaded, 0);
    mCrops.fill(1, true, 2);
    truck.update(250);
    EXPECT_EQ(truck.mTotalBoxesLoaded, 1);
    EXPECT_EQ(truck.mOrders[0].mState, OrderState::PickedUp);
    EXPECT_EQ(truck.mState, TruckState::Idle);
}

TEST_F(TruckTest, ARawStepTakesOneBoxPerPaletteAndNoHiddenBoxes)
{
    Truck truck;
    ASSERT_TRUE(loadTruck(truck, idleTruckSection()));
    truck.mCurrentStop = 0;
    mCrops.buy(0, 3);
    mCrops.fill(0, false, 12);
    // An unavailable box is not taken even though it is full; the step goes on to the next box of
    // the same palette.
    mCrops.magazine(0).mPalettes[1].mBoxes[0].mAvailable = false;
    truck.mOrders = {ready(1, 0, 5)};
    truck.update(16);
    truck.update(250);
    // One box from each of the three palettes: the first of palettes 0 and 2, but the second of
    // palette 1.
    EXPECT_EQ(truck.mCurrBoxesLoaded, 3);
    EXPECT_TRUE(mCrops.magazine(0).mPalettes[0].mBoxes[0].mEmpty);
    EXPECT_FALSE(mCrops.magazine(0).mPalettes[1].mBoxes[0].mEmpty);
    EXPECT_TRUE(mCrops.magazine(0).mPalettes[1].mBoxes[1].mEmpty);
    truck.update(250);
    // Only two more were needed.
    EXPECT_EQ(truck.mTotalBoxesLoaded, 5);
    EXPECT_EQ(truck.mCurrBoxesLoaded, 0);
    // 12 - 5 = 7, with the hidden box among those left. The second step needed two boxes, so it
    // stopped after palettes 0 and 1 and did not touch palette 2.
    EXPECT_EQ(mCrops.magazine(0).countFilledBoxes(), 7);
    EXPECT_TRUE(mCrops.magazine(0).mPalettes[1].mBoxes[2].mEmpty);
    EXPECT_FALSE(mCrops.magazine(0).mPalettes[2].mBoxes[1].mEmpty);
}

TEST_F(TruckTest, AWaitingBoarIsTakenWhenThereIsRoom)
{
    Truck truck;
    ASSERT_TRUE(loadTruck(truck, idleTruckSection()));
    truck.mCurrentStop = 0;
    mCrops.buy(0, 1);
    mCrops.fill(0, false, 1);
    mCrops.boxBoar(0);
    truck.mOrders = {ready(1, 0, 1)};
    truck.update(16);
    truck.update(250);
    // The box completes the order, but the boar waiting at the same crop keeps the truck there for
    // another step of 250 ms.
    ASSERT_EQ(truck.mState, TruckState::LoadingBoar);
    truck.update(249);
    EXPECT_EQ(truck.mBoarsLoaded, 0);
    truck.update(1);
    EXPECT_EQ(truck.mBoarsLoaded, 1);
    EXPECT_FALSE(mCrops[0].mBoar.mWaitingForTruck);
    EXPECT_EQ(truck.mState, TruckState::Idle);

    // A full truck (capacity 6, five boxes on it) leaves the boar.
    Truck full;
    ASSERT_TRUE(loadTruck(full, idleTruckSection()));
    full.mCurrentStop = 0;
    mCrops.fill(0, false, 1);
    mCrops.boxBoar(0);
    // Four boxes aboard and one loaded make five of six; the one place left is not enough for the
    // boar to be taken.
    full.mTotalBoxesLoaded = 4;
    full.mOrders = {ready(1, 0, 1)};
    full.update(16);
    full.update(250);
    EXPECT_EQ(full.mTotalBoxesLoaded, 5);
    EXPECT_EQ(full.mState, TruckState::Idle);
    EXPECT_TRUE(mCrops[0].mBoar.mWaitingForTruck);
    // Home first, then back for the boar on a trip of its own.
    full.update(16);
    EXPECT_EQ(full.mState, TruckState::RidingToStorehouse);
    ASSERT_TRUE(runUntil(full, TruckState::Unloading));
    // Unloading leads to Idle and then out again: the order is Delivered by now, so the waiting
    // boar is the reason for this trip.
    ASSERT_TRUE(runUntil(full, TruckState::RidingToCrop));
    EXPECT_EQ(full.mDestinationStop, 0);
    ASSERT_TRUE(runUntil(full, TruckState::Idle));
    EXPECT_FALSE(mCrops[0].mBoar.mWaitingForTruck);
    EXPECT_EQ(full.mBoarsLoaded, 1);
    EXPECT_EQ(full.mOrders[0].mState, OrderState::Delivered) << "the order itself was not loaded again";
}

// A caught boar waits in its box until the truck comes by: with no order for its crop the truck
// rides out for it on a trip of its own and brings it home.
TEST_F(TruckTest, ACaughtBoarIsFetchedWhenNoOrderBringsTheTruckThere)
{
    Truck idle;
    ASSERT_TRUE(loadTruck(idle, idleTruckSection()));
    mCrops.buy(0, 1);
    mCrops.boxBoar(0);
    // The idle section loads with mCanTakeBoars false, and the truck sets out all the same. A
    // served order of -1 marks a trip for a boar alone.
    idle.update(16);
    ASSERT_EQ(idle.mState, TruckState::RidingToCrop);
    EXPECT_EQ(idle.mDestinationStop, 0);
    EXPECT_EQ(idle.mServedOrder, -1);
    ASSERT_TRUE(runUntil(idle, TruckState::LoadingBoar));
    EXPECT_EQ(idle.mCurrentStop, 0);
    // Arrival leaves the actor exactly on the last node, whose index is one less than the node
    // count.
    EXPECT_EQ(idle.currentActor()->GetPathPosition(), static_cast<float>(idle.mPath->GetNodeCount() - 1));
    ASSERT_TRUE(runUntil(idle, TruckState::Unloading));
    EXPECT_FALSE(mCrops[0].mBoar.mWaitingForTruck);
    EXPECT_EQ(idle.mBoarsLoaded, 1);
    ASSERT_TRUE(runUntil(idle, TruckState::Idle));
    EXPECT_TRUE(idle.mCanTakeBoars);
}

TEST_F(TruckTest, AnOrderRemovedDuringTheRideEndsItWithoutLoading)
{
    Truck truck;
    ASSERT_TRUE(loadTruck(truck, idleTruckSection()));
    mCrops.buy(0, 1);
    mCrops.buy(1, 1);
    mCrops.fill(0, false, 1);
    mCrops.fill(1, false, 1);
    truck.mOrders = {ready(1, 0, 1), ready(2, 2, 1)};
    truck.update(16);
    ASSERT_EQ(truck.mState, TruckState::RidingToCrop);
    // The order is found by its UID, so a freshly built one will do. Removing the served order
    // does not stop the truck on the road: mAbort marks the ride, which goes on to the stop and
    // ends there without loading.
    truck.removeOrder(ready(1, 0, 1));
    EXPECT_TRUE(truck.mAbort);
    EXPECT_EQ(truck.mServedOrder, -1);
    ASSERT_EQ(truck.mOrders.size(), 1u);

    ASSERT_TRUE(runUntil(truck, TruckState::Idle));
    // The mark is cleared on arrival; left set, it would also end the next ride without loading.
    EXPECT_FALSE(truck.mAbort);
    EXPECT_EQ(truck.mCurrentStop, 0);
    EXPECT_EQ(mCrops.magazine(0).countFilledBoxes(), 1);
    // The next ready order is served from where the truck stands.
    truck.update(16);
    // The list has shrunk, so the second order is now index 0.
    EXPECT_EQ(truck.mServedOrder, 0);
    EXPECT_EQ(truck.mDestinationStop, 1);
    ASSERT_TRUE(runUntil(truck, TruckState::Loading));
    EXPECT_EQ(truck.mCurrentStop, 1);
}

TEST_F(TruckTest, RemovingAnotherOrderKeepsTheServedOneAndUnknownUidsChangeNothing)
{
    Truck truck;
    truck.mOrders = {ready(1, 0, 1), ready(2, 2, 1), ready(3, 4, 1)};
    // Index 2 is the order with UID 3. Removing an order in front of it has to lower the index to
    // 1, or the truck would go on with a wrong entry or one past the end.
    truck.mServedOrder = 2;
    truck.removeOrder(ready(7, 0, 1));
    EXPECT_EQ(truck.mOrders.size(), 3u);
    truck.removeOrder(ready(1, 0, 1));
    EXPECT_EQ(truck.mServedOrder, 1);
    EXPECT_EQ(truck.mOrders[1].mUid, 3);
    EXPECT_FALSE(truck.mAbort);
}

TEST_F(TruckTest, WithNoRouteTheFailureIsLoggedAndTheTruckStillRides)
{
    Truck truck;
    ASSERT_TRUE(loadTruck(truck, idleTruckSection()));
    // Product 10 belongs to crop 5, and the road has no route to that stop. The truck changes
    // state anyway and keeps the two-node path it was loaded with.
    truck.mOrders = {ready(1, 10, 1)};
    truck.update(16);
    EXPECT_NE(mLog.text().find("<Truck: takePathTo> FAILED! dir_ 9, curr_ 9, where_ 5, mDirection 9"),
              std::string::npos);
    EXPECT_EQ(truck.mState, TruckState::RidingToCrop);
    EXPECT_EQ(truck.mPath->GetNodeCount(), 2);
}

TEST_F(TruckTest, ArrivalStartsPastTheLastNode)
{
    Truck truck;
    ASSERT_TRUE(loadTruck(truck, idleTruckSection()));
    truck.mState = TruckState::RidingToCrop;
    truck.mDestinationStop = 0;
    // The path has two nodes, so 1.0 is exactly the last one; arrival needs a position beyond it,
    // as 1.001 is.
    truck.currentActor()->SetPathPosition(1.0f);
    truck.update(16);
    EXPECT_EQ(truck.mState, TruckState::RidingToCrop);
    truck.currentActor()->SetPathPosition(1.001f);
    truck.update(16);
    // No order is served here, so the truck becomes Idle at the stop instead of Loading.
    EXPECT_EQ(truck.mState, TruckState::Idle);
    EXPECT_EQ(truck.mCurrentStop, 0);

    // Past the last node, however far, the truck is put back on it; the saved position plays
    // no part.
    truck.mSavedPathPosition = 0.5f;
    for (float past : {1.001f, 2.0f, 2.5f, 40.0f}) {
        truck.currentActor()->SetPathPosition(past);
        // The return value tells whether the actor was moved back; standing exactly on the last
        // node gives false.
        EXPECT_TRUE(truck.clampPathPosition()) << past;
        EXPECT_EQ(truck.currentActor()->GetPathPosition(), 1.0f) << past;
    }
    truck.currentActor()->SetPathPosition(1.0f);
    EXPECT_FALSE(truck.clampPathPosition());
}

// The first frame after a switch away measures the whole gap: a truck near the end of its ride
// is carried past the end of its path, and arrives all the same.
TEST_F(TruckTest, AFrameThatCarriesTheTruckPastItsPathEndsTheRideOnTheLastNode)
{
    struct LongFrame {
        float speed;
        int ms;
    };
    // Speed times time is 24 * 0.25 = 6 and 10 * 0.5 = 5, far more than the short piece of path
    // left.
    for (LongFrame frame : {LongFrame{24.0f, 250}, LongFrame{10.0f, 500}}) {
        SCOPED_TRACE(testing::Message() << "speed " << frame.speed << ", " << frame.ms << " ms");
        Truck truck;
        ASSERT_TRUE(loadTruck(truck, idleTruckSection(), {6, 10}, {frame.speed, 20.0f}));
        truck.mOrders = {ready(4, 0, 2)};
        truck.update(16);
        ASSERT_EQ(truck.mState, TruckState::RidingToCrop);
        const int nodes = truck.mPath->GetNodeCount();
        // The last node has index nodes - 1, so this is 0.05 of a node before it.
        truck.currentActor()->SetPathPosition(static_cast<float>(nodes) - 1.05f);
        advance(static_cast<float>(frame.ms));
        // Makes sure the frame overshoots by more than a whole node, otherwise the case would not
        // test the correction.
        ASSERT_GT(truck.currentActor()->GetPathPosition(), static_cast<float>(nodes));

        // One update has to do both: put the actor back on the last node and complete the arrival.
        truck.update(frame.ms);
        EXPECT_EQ(truck.mState, TruckState::Loading);
        EXPECT_EQ(truck.mCurrentStop, 0);
        EXPECT_EQ(truck.mOrders[0].mState, OrderState::PickedUp);
        EXPECT_EQ(truck.currentActor()->GetPathPosition(), static_cast<float>(nodes - 1));
        // The engine needs a further frame to place the actor at the corrected path position
        // before it can be measured.
        advance(16.0f);
        EXPECT_LT(glm::distance(game::actorPosition(truck.currentActor()),
                                game::toVec3(truck.mPath->GetNode(nodes - 1))),
                  0.01f)
            << "the truck stands on its path's last node, by the crop";
    }
}

TEST_F(TruckTest, UpgradeSwitchesToTheNextModelInPlace)
{
    Truck truck;
    ASSERT_TRUE(loadTruck(truck, idleTruckSection(), {4, 6, 8, 10, 12}, {1, 2, 3, 4, 5}));
    CTVActor* first = truck.currentActor();
    // Sets a rotation the new model would not have by itself, so finding it there shows that it
    // was carried over from the old actor.
    first->SetPosition(3.0f, 1.0f, 2.0f);
    first->SetRotation(0.0f, 1.0f, 0.0f);
    truck.upgrade();
    EXPECT_EQ(truck.mUpgrade, 1);
    EXPECT_EQ(truck.currentCapacity(), 6);
    EXPECT_EQ(truck.currentSpeed(), 2.0f);
    EXPECT_EQ(game::actorRotation(truck.currentActor()), glm::vec3(0.0f, 1.0f, 0.0f));
    for (int i = 0; i < 6; ++i)
        truck.upgrade();
    // Seven calls in all, but with five models the index stops at 4.
    EXPECT_EQ(truck.mUpgrade, 4);

    // With two models the second is the last.
    Truck small;
    ASSERT_TRUE(loadTruck(small, idleTruckSection()));
    small.upgrade();
    small.upgrade();
    EXPECT_EQ(small.mUpgrade, 1);
}

TEST_F(TruckTest, ResetDropsTheOrdersAndEndsTheRide)
{
    // This truck was never loaded, so reset() has to work without models or a path.
    Truck truck;
    truck.mOrders = {ready(1, 0, 1)};
    truck.mServedOrder = 0;
    truck.mBoarsLoaded = 2;
    truck.mTotalBoxesLoaded = 3;
    truck.mState = TruckState::RidingToCrop;
    truck.reset();
    EXPECT_TRUE(truck.mOrders.empty());
    EXPECT_EQ(truck.mServedOrder, -1);
    EXPECT_EQ(truck.mBoarsLoaded, 0);
    EXPECT_EQ(truck.mTotalBoxesLoaded, 0);
    EXPECT_TRUE(truck.mCanTakeBoars);
    // reset() empties the truck at once but leaves the riding state alone; the ride is only marked
    // to end without loading, as when a served order is removed.
    EXPECT_TRUE(truck.mAbort);
    EXPECT_EQ(truck.mState, TruckState::RidingToCrop);
}

} // namespace
