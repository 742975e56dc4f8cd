/*
 * Writes small road networks to the fixture's folder, loads them through Road and checks both the
 * parsed structure and the routes found on it. A route depends on the side the truck came from: at
 * a waypoint the search follows the segments listed under that side, and the waypoint it leaves
 * becomes the side for the next one. findRoute reports through mRoute, mRoutePaths, the appended
 * curve and the arrival side. Its marks and predecessors live in the road between calls, so
 * several tests check that a search leaves them reset.
 */
#include "game/farm/logistics/road.h"

#include "game/farm/support/engine_values.h"
#include "tests/farm/farm_world.h"
#include "tests/farm/road_network_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using farm_test::crossroadNetwork;
using farm_test::SegmentPlan;
using farm_test::turnNode;
using farm_test::WaypointPlan;
using game::Road;
using game::WaypointType;

namespace {

// Ids in crossroadNetwork, which are the waypoints' positions in its file; they have to change
// together.
constexpr int crossroad = 4;
constexpr int storehouse = 3;

class RoadTest : public farm_test::FarmWorld {
protected:
    void writeNetwork(const std::vector<WaypointPlan>& network)
    {
        farm_test::writeRoadFile(mDir.path(), farm_test::roadText(farm_test::roadEntries(network)));
    }
    void loadNetwork(const std::vector<WaypointPlan>& network)
    {
        writeNetwork(network);
        ASSERT_TRUE(mRoad.load()) << mLog.text();
    }

    Road mRoad;
};

std::vector<glm::vec3> nodesOf(CTVPath& path)
{
    std::vector<glm::vec3> nodes;
    for (int k = 0; k < path.GetNodeCount(); ++k)
        nodes.push_back(game::toVec3(path.GetNode(k)));
    return nodes;
}

// Marks and predecessors are scratch lists shared by successive searches, so leftovers of one
// would mislead the next. After a search, found or not, predecessors are -1, whereas a fresh load
// fills them with 0. The size checks are needed because all_of also passes on an empty list.
void expectSearchStateReset(const Road& road)
{
    EXPECT_TRUE(
        std::all_of(road.mMarks.begin(), road.mMarks.end(), [](int m) { return m == Road::markOpen; }));
    EXPECT_TRUE(
        std::all_of(road.mPredecessors.begin(), road.mPredecessors.end(), [](int p) { return p == -1; }));
    EXPECT_EQ(road.mMarks.size(), road.mWaypoints.size());
    EXPECT_EQ(road.mPredecessors.size(), road.mWaypoints.size());
}

// A chain of crossroads 0 -> 1 -> ... where segment i leaves waypoint i, listed under i - 1
// (the first under 0 itself), with the given nodes.
std::vector<WaypointPlan> chain(const std::vector<std::vector<glm::vec3>>& segmentNodes)
{
    // One waypoint more than segments: the last one is a dead end. Three segments give the
    // listings 0, 0, 1 for waypoints 0, 1, 2, so a truck that moves along the chain finds its next
    // segment under the waypoint it just left.
    std::vector<WaypointPlan> network(segmentNodes.size() + 1);
    for (size_t i = 0; i < segmentNodes.size(); ++i) {
        int id = static_cast<int>(i);
        network[i].segments.push_back({i == 0 ? 0 : id - 1, id, id + 1, segmentNodes[i]});
    }
    return network;
}

glm::vec3 at(float x)
{
    return {x, 0.0f, 0.0f};
}

} // namespace

TEST_F(RoadTest, LoadsWaypointsDirectionsAndSegmentsInFileOrder)
{
    loadNetwork(crossroadNetwork());
    ASSERT_EQ(mRoad.mWaypoints.size(), 5u);
    const WaypointType types[5] = {WaypointType::Crop, WaypointType::Crop, WaypointType::Crop,
                                   WaypointType::Storehouse, WaypointType::Crossroad};
    for (int id = 0; id < 5; ++id) {
        // An id is the waypoint's position in the file; the file itself stores none.
        EXPECT_EQ(mRoad.mWaypoints[id].mId, id);
        EXPECT_EQ(mRoad.mWaypoints[id].mType, types[id]);
    }
    EXPECT_EQ(mRoad.mWaypoints[2].mPosition, glm::vec3(0.0f, 0.0f, 20.0f));

    const game::Waypoint& centre = mRoad.mWaypoints[crossroad];
    ASSERT_EQ(centre.mDirections.size(), 4u);
    for (int side = 0; side < 4; ++side) {
        const game::Waypoint::Direction& direction = centre.mDirections[side];
        EXPECT_EQ(direction.mId, side);
        ASSERT_EQ(direction.mPaths.size(), 3u);
        for (const game::Path& segment : direction.mPaths) {
            EXPECT_EQ(segment.mDirection, side);
            EXPECT_EQ(segment.mFrom, crossroad);
            ASSERT_NE(segment.mNodes, nullptr);
            // The middle node encodes side and target, so a segment filed under the wrong side or
            // target shows up here.
            EXPECT_EQ(game::toVec3(segment.mNodes->GetNode(1)), turnNode(side, segment.mTo));
        }
    }
    EXPECT_EQ(mRoad.mWaypoints[storehouse].mDirections.at(0).mId, storehouse);
    // Scratch lists as the search expects them before its first run.
    EXPECT_EQ(mRoad.mPredecessors, std::vector<int>(5, 0));
    EXPECT_EQ(mRoad.mMarks, std::vector<int>(5, Road::markOpen));
}

TEST_F(RoadTest, RoutesTurnThroughTheCrossroadByTheSideTheyCameFrom)
{
    loadNetwork(crossroadNetwork());
    const std::vector<WaypointPlan> plan = crossroadNetwork();
    auto stop = [&](int id) { return plan[id].position; };
    auto halfway = [&](int id) { return plan[id].segments[0].nodes[1]; };

    struct Case {
        int fromDirection, start, target;
        // Listed from the target back: {0, 4, 3, 3} reads as target 0, crossroad 4, start 3 and
        // last the side the truck came from, 3.
        std::vector<int> route;
        // The first segment gives its nodes except the last, the second leaves out its first as
        // well, so neither the centre nor the target's own point appears: 2 + 1 nodes.
        std::vector<glm::vec3> curve;
    } cases[] = {
        // Storehouse to each crop: its own way out, then the crossroad's turn.
        {storehouse, storehouse, 0, {0, 4, 3, 3}, {stop(3), halfway(3), turnNode(3, 0)}},
        {storehouse, storehouse, 1, {1, 4, 3, 3}, {stop(3), halfway(3), turnNode(3, 1)}},
        {storehouse, storehouse, 2, {2, 4, 3, 3}, {stop(3), halfway(3), turnNode(3, 2)}},
        // Back from each crop, and from crop to crop.
        {crossroad, 0, storehouse, {3, 4, 0, 4}, {stop(0), halfway(0), turnNode(0, 3)}},
        {crossroad, 2, storehouse, {3, 4, 2, 4}, {stop(2), halfway(2), turnNode(2, 3)}},
        {crossroad, 0, 1, {1, 4, 0, 4}, {stop(0), halfway(0), turnNode(0, 1)}},
        {crossroad, 1, 2, {2, 4, 1, 4}, {stop(1), halfway(1), turnNode(1, 2)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " -> " << c.target);
        CTVPath path;
        int direction = -7;
        ASSERT_TRUE(mRoad.findRoute(c.fromDirection, c.start, c.target, direction, &path));
        EXPECT_EQ(mRoad.mRoute, c.route);
        EXPECT_EQ(nodesOf(path), c.curve);
        // The truck arrives at the target from the crossroad.
        EXPECT_EQ(direction, crossroad);
        // Unlike mRoute, this list runs in travel order, from the start's segment to the one that
        // ends at the target.
        ASSERT_EQ(mRoad.mRoutePaths.size(), 2u);
        EXPECT_EQ(mRoad.mRoutePaths[0]->mFrom, c.start);
        EXPECT_EQ(mRoad.mRoutePaths[1]->mTo, c.target);
        expectSearchStateReset(mRoad);
    }
}

TEST_F(RoadTest, TheTruckReachesEveryCropFromTheStorehouseAndComesBack)
{
    loadNetwork(crossroadNetwork());
    CTVPath path;
    int direction = storehouse; // standing at the storehouse, which it left under its own id
    for (int crop = 0; crop < 3; ++crop) {
        // The side returned by one ride feeds the next. Arriving at the crop gives 4, and 4 is
        // what the crop's way back is listed under.
        ASSERT_TRUE(mRoad.findRoute(direction, storehouse, crop, direction, &path)) << crop;
        ASSERT_TRUE(mRoad.findRoute(direction, crop, storehouse, direction, &path)) << crop;
        EXPECT_EQ(direction, crossroad);
        // Arrived at the storehouse, the truck takes it as the side it came from.
        direction = storehouse;
    }
    // Each ride appends three nodes to the path the truck already has.
    EXPECT_EQ(path.GetNodeCount(), 18);
    // Three crops, two rides each and three nodes a ride make 18; the last is the turn from 2 to
    // 3, at x = 23.
    EXPECT_EQ(game::toVec3(path.GetNode(17)), turnNode(2, storehouse));
}

TEST_F(RoadTest, AStartThatIsTheTargetAddsNoNodeAndKeepsTheSide)
{
    loadNetwork(crossroadNetwork());
    CTVPath path;
    path.AddNode({1.0f, 2.0f, 3.0f});
    int direction = 0;
    // Side 7 is listed nowhere, but with start and target alike no segment is needed, so it is
    // handed back unchanged.
    ASSERT_TRUE(mRoad.findRoute(7, 2, 2, direction, &path));
    EXPECT_EQ(direction, 7);
    EXPECT_EQ(mRoad.mRoute, (std::vector<int>{2, 7}));
    EXPECT_TRUE(mRoad.mRoutePaths.empty());
    EXPECT_EQ(path.GetNodeCount(), 1);
    expectSearchStateReset(mRoad);
}

TEST_F(RoadTest, TheCurveIsAppendedAfterWhatThePathHeld)
{
    loadNetwork(crossroadNetwork());
    CTVPath path;
    path.AddNode({-1.0f, -1.0f, -1.0f});
    int direction = 0;
    ASSERT_TRUE(mRoad.findRoute(storehouse, storehouse, 1, direction, &path));
    ASSERT_EQ(path.GetNodeCount(), 4);
    EXPECT_EQ(game::toVec3(path.GetNode(0)), glm::vec3(-1.0f));
    EXPECT_EQ(game::toVec3(path.GetNode(3)), turnNode(storehouse, 1));
}

TEST_F(RoadTest, NoRouteLeavesPathAndSideAsTheyWere)
{
    // From the storehouse's side the crossroad does not turn to crop 2: it could only be
    // reached by entering the crossroad a second time, from crop 0.
    std::vector<WaypointPlan> network = crossroadNetwork();
    std::vector<SegmentPlan>& turns = network[crossroad].segments;
    // Takes out the one turn from 3 to 2 and leaves 3 to 0 and 3 to 1. A detour over crop 0 would
    // have to pass the crossroad twice, which the search does not do.
    turns.erase(std::remove_if(turns.begin(), turns.end(),
                               [](const SegmentPlan& s) { return s.direction == storehouse && s.to == 2; }),
                turns.end());
    loadNetwork(network);

    struct Case {
        int fromDirection, start, target;
    } cases[] = {
        {storehouse, storehouse, 2},  // crop 2 only by a second entry into the crossroad
        {0, storehouse, 1},           // the storehouse lists no way out for a truck from crop 0
        {storehouse, storehouse, 5},  // no such waypoint
        {storehouse, storehouse, -1}, // nor this one
        {storehouse, 12, 0},          // a start off the network
        {storehouse, -3, 0},          // and another
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fromDirection << ": " << c.start << " -> " << c.target);
        CTVPath path;
        path.AddNode({5.0f, 5.0f, 5.0f});
        // 42 and the single node mark the state before the call; a failed search must not touch
        // either, nor leave a partial route.
        int direction = 42;
        EXPECT_FALSE(mRoad.findRoute(c.fromDirection, c.start, c.target, direction, &path));
        EXPECT_EQ(direction, 42);
        EXPECT_EQ(path.GetNodeCount(), 1);
        EXPECT_TRUE(mRoad.mRoute.empty());
        EXPECT_TRUE(mRoad.mRoutePaths.empty());
        expectSearchStateReset(mRoad);
    }
    // Crop 2 is still reached from the other crops.
    CTVPath path;
    int direction = 0;
    EXPECT_TRUE(mRoad.findRoute(crossroad, 0, 2, direction, &path));
}

TEST_F(RoadTest, ShortSegmentsAddNothingAndLaterHopsSkipTheirFirstNode)
{
    struct Case {
        const char* name;
        std::vector<std::vector<glm::vec3>> segments;
        int start;
        // In the first case {1, 2} gives nothing, {3, 4, 5} gives 4 and {6, 7, 8} gives 7.
        // Starting at waypoint 1 makes {3, 4, 5} the first hop, so its node 3 counts too. After
        // the single-node hop, {2, 3, 4} still loses its first node: the rule goes by the hop's
        // place in the route, not by what is already on the path.
        std::vector<glm::vec3> curve;
    } cases[] = {
        {"two-node first hop",
         {{at(1), at(2)}, {at(3), at(4), at(5)}, {at(6), at(7), at(8)}},
         0,
         {at(4), at(7)}},
        {"three-node first hop",
         {{at(1), at(2)}, {at(3), at(4), at(5)}, {at(6), at(7), at(8)}},
         1,
         {at(3), at(4), at(7)}},
        {"longer segments",
         {{at(1), at(2), at(3), at(4)}, {at(5), at(6), at(7), at(8)}},
         0,
         {at(1), at(2), at(3), at(6), at(7)}},
        {"a single node", {{at(1)}, {at(2), at(3), at(4)}}, 0, {at(3)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Road road;
        farm_test::writeRoadFile(mDir.path(), farm_test::roadText(farm_test::roadEntries(chain(c.segments))));
        ASSERT_TRUE(road.load());
        int target = static_cast<int>(c.segments.size());
        // Has to match the side under which chain lists the start's segment, or the search finds
        // no way out.
        int fromDirection = c.start == 0 ? 0 : c.start - 1;
        CTVPath path;
        int direction = 0;
        ASSERT_TRUE(road.findRoute(fromDirection, c.start, target, direction, &path));
        EXPECT_EQ(nodesOf(path), c.curve);
        // The arrival side is the waypoint before the target: with three segments the target is 3
        // and the side 2.
        EXPECT_EQ(direction, target - 1);
    }
}

TEST_F(RoadTest, RepeatedDirectionValuesShareADirectionOnlyWhenAdjacent)
{
    std::vector<WaypointPlan> network(5);
    network[0].segments = {{5, 0, 1, {at(1), at(1), at(1)}},
                           {5, 0, 2, {at(2), at(2), at(2)}},
                           {6, 0, 3, {at(3), at(3), at(3)}},
                           {5, 0, 4, {at(4), at(4), at(4)}}};
    // The ids 5, 5, 6, 5 give three directions: equal neighbours merge, and the last 5 opens a new
    // one because the 6 stands between.
    loadNetwork(network);
    const auto& directions = mRoad.mWaypoints[0].mDirections;
    ASSERT_EQ(directions.size(), 3u);
    EXPECT_EQ(directions[0].mId, 5);
    EXPECT_EQ(directions[0].mPaths.size(), 2u);
    EXPECT_EQ(directions[1].mId, 6);
    EXPECT_EQ(directions[2].mId, 5);
    EXPECT_EQ(directions[2].mPaths.size(), 1u);

    // The search scans both directions keyed 5.
    CTVPath path;
    int direction = 0;
    EXPECT_TRUE(mRoad.findRoute(5, 0, 4, direction, &path));
    EXPECT_EQ(nodesOf(path), (std::vector<glm::vec3>{at(4), at(4)}));
    // Waypoint 3 hangs under 6, which a truck coming from side 5 may not use.
    EXPECT_FALSE(mRoad.findRoute(5, 0, 3, direction, &path));
}

TEST_F(RoadTest, OnlyTheExactWaypointTypeKeyStartsTheNextWaypoint)
{
    // "Waypoint type " with a blank is a segment group of waypoint 0: Direction=atoi("Crossroad")
    // = 0, From=1, To=0, no nodes.
    farm_test::writeRoadFile(mDir.path(),
                             "[Main]\nWaypoints num=2\n"
                             "Waypoint type=Crop\nPosition x=1\nPosition y=0\nPosition z=0\n"
                             "Waypoint type =Crossroad\nPosition x=1\nPosition y=0\nPosition z=0\n"
                             "Waypoint type=Storehouse\nPosition x=2\nPosition y=0\nPosition z=0\n");
    // The group is taken by place, not by key: after the type line, Position x=1 serves as From, y
    // as To and z as the node count. Both ends lie within the two waypoints, so the segment is
    // accepted.
    ASSERT_TRUE(mRoad.load()) << mLog.text();
    ASSERT_EQ(mRoad.mWaypoints.size(), 2u);
    ASSERT_EQ(mRoad.mWaypoints[0].mDirections.size(), 1u);
    const game::Path& segment = mRoad.mWaypoints[0].mDirections[0].mPaths.at(0);
    EXPECT_EQ(segment.mDirection, 0);
    EXPECT_EQ(segment.mFrom, 1);
    EXPECT_EQ(segment.mTo, 0);
    EXPECT_EQ(segment.mNodes->GetNodeCount(), 0);
    EXPECT_EQ(mRoad.mWaypoints[1].mType, WaypointType::Storehouse);
    EXPECT_EQ(mRoad.mWaypoints[1].mPosition.x, 2.0f);
}

TEST_F(RoadTest, AnUnknownTypeIsLoggedWithItsPositionAndStillLoaded)
{
    std::vector<WaypointPlan> network = crossroadNetwork();
    network[1].type = "crop"; // the comparison is case-sensitive
    network[2].type = "Crop ";
    loadNetwork(network);
    EXPECT_EQ(mRoad.mWaypoints[1].mType, WaypointType::Invalid);
    EXPECT_EQ(mRoad.mWaypoints[2].mType, WaypointType::Invalid);
    EXPECT_EQ(mRoad.mWaypoints[0].mType, WaypointType::Crop);

    // Positions count from 1 with the waypoint count as position 1.
    std::vector<farm_test::RoadEntry> entries = farm_test::roadEntries(network);
    std::vector<size_t> positions;
    // Entry i stands at position i + 1. Waypoint 0 takes 17 entries after the count, so waypoint
    // 1's type is at position 19 and waypoint 2's at 36; the log line calls this number id.
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].key == "Waypoint type" && entries[i].value != "Crop" &&
            entries[i].value != "Crossroad" && entries[i].value != "Storehouse")
            positions.push_back(i + 1);
    }
    ASSERT_EQ(positions.size(), 2u);
    for (size_t position : positions) {
        std::string line = "<Road: load()> Waypoint type is invalid, id: " + std::to_string(position) + "\n";
        EXPECT_NE(mLog.text().find(line), std::string::npos) << mLog.text();
    }
}

TEST_F(RoadTest, AFileCutShortAnywhereFailsUnlessItEndsBetweenTheLastWaypointsSegments)
{
    const std::vector<farm_test::RoadEntry> entries = farm_test::roadEntries(crossroadNetwork());
    size_t lastType = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].key == "Waypoint type")
            lastType = i;
    }
    // Direction, From, To and Path nodes plus three coordinates for each of three nodes: 13
    // entries a segment.
    const size_t groupEntries = 4 + 3 * 3;
    for (size_t count = 0; count <= entries.size(); ++count) {
        SCOPED_TRACE(testing::Message() << count << " of " << entries.size() << " entries");
        farm_test::writeRoadFile(mDir.path(), farm_test::roadText(entries, static_cast<int>(count)));
        // The log keeps growing over the loop, so a new line is recognised by the longer text.
        size_t logged = mLog.text().size();
        Road road;
        bool loaded = road.load();
        size_t segmentsEnd = lastType + 4;
        // The last waypoint's position ends with the 73rd entry. From there a cut is whole at 73,
        // 86, 99 and so on up to 229, because the number of segments is not stored; at 99 the
        // crossroad has two of them.
        bool complete = count >= segmentsEnd && (count - segmentsEnd) % groupEntries == 0;
        EXPECT_EQ(loaded, complete);
        if (loaded) {
            ASSERT_EQ(road.mWaypoints.size(), 5u);
            size_t segments = 0;
            for (const auto& direction : road.mWaypoints[crossroad].mDirections)
                segments += direction.mPaths.size();
            EXPECT_EQ(segments, (count - segmentsEnd) / groupEntries);
        } else {
            EXPECT_TRUE(road.mWaypoints.empty());
            EXPECT_GT(mLog.text().size(), logged) << "no log line";
        }
    }
}

TEST_F(RoadTest, MalformedFilesFailWithALogLine)
{
    struct Case {
        const char* name;
        bool write;
        std::string text;
        std::string line;
    } cases[] = {
        {"missing", false, "", "<Road: load()> Loading \"Data\\Scripts\\Road.dat\" file FAILED\n"},
        {"empty", true, "", "<Road: load()> \"Data\\Scripts\\Road.dat\" has no section\n"},
        {"only empty sections", true, "[Main]\n\n[Other]\n", "has no section"},
        {"negative count", true, "[Main]\nWaypoints num=-2\n", "negative waypoint count"},
        {"more waypoints than written", true,
         "[Main]\nWaypoints num=3\nWaypoint type=Crop\nPosition x=0\nPosition y=0\nPosition z=0\n",
         "ends inside waypoint 1"},
        {"node count beyond the file", true,
         "[Main]\nWaypoints num=1\nWaypoint type=Crop\nPosition x=0\nPosition y=0\nPosition z=0\n"
         "Direction=0\nFrom=0\nTo=0\nPath nodes=1000000\nPath node x=1\n",
         "ends inside waypoint 0"},
        {"segment off the network", true,
         "[Main]\nWaypoints num=1\nWaypoint type=Crop\nPosition x=0\nPosition y=0\nPosition z=0\n"
         "Direction=0\nFrom=0\nTo=7\nPath nodes=0\n",
         "leads waypoint 0 from 0 to 7"},
        {"segment from a negative waypoint", true,
         "[Main]\nWaypoints num=1\nWaypoint type=Crop\nPosition x=0\nPosition y=0\nPosition z=0\n"
         "Direction=0\nFrom=-1\nTo=0\nPath nodes=0\n",
         "leads waypoint 0 from -1 to 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(mDir.path() / "Data" / "Scripts" / "Road.dat");
        if (c.write)
            farm_test::writeRoadFile(mDir.path(), c.text);
        Road road;
        EXPECT_FALSE(road.load());
        EXPECT_NE(mLog.text().find(c.line), std::string::npos) << mLog.text();
        EXPECT_TRUE(road.mWaypoints.empty());
        // A search on the empty network finds nothing and touches nothing.
        int direction = 3;
        // The null path is allowed here because a search that fails on an empty network does not
        // reach it.
        EXPECT_FALSE(road.findRoute(9, 9, 0, direction, nullptr));
    }
}

TEST_F(RoadTest, AFailedLoadKeepsTheNetworkItHad)
{
    loadNetwork(crossroadNetwork());
    // The count promises nine waypoints and the file ends at once. The five old ones must stay,
    // together with search lists that fit them, or the route below could not be found.
    farm_test::writeRoadFile(mDir.path(), "[Main]\nWaypoints num=9\n");
    EXPECT_FALSE(mRoad.load());
    EXPECT_EQ(mRoad.mWaypoints.size(), 5u);
    CTVPath path;
    int direction = 0;
    EXPECT_TRUE(mRoad.findRoute(storehouse, storehouse, 0, direction, &path));
}

TEST_F(RoadTest, SegmentsWhoseFromIsNotTheirWaypointCannotLoopTheRouteBack)
{
    // Waypoint 1's segment claims to leave waypoint 2, and 2's to leave 1: the predecessors of
    // 2 and 3 then point at each other and never lead back to the start.
    std::vector<WaypointPlan> network(4);
    // Waypoint 1 files its segment to 2 as coming from 3, so the predecessor of 2 is 3. At 2 the
    // truck therefore uses side 3, whose segment leads to 3 with predecessor 2. Going back from
    // the target gives 3, 2, 3, 2 and never 0, so the search has to give up instead of following
    // it forever.
    network[0].segments = {{0, 0, 1, {at(0), at(1), at(1)}}};
    network[1].segments = {{0, 3, 2, {at(1), at(2), at(2)}}};
    network[2].segments = {{3, 2, 3, {at(2), at(3), at(3)}}};
    loadNetwork(network);
    CTVPath path;
    int direction = 0;
    EXPECT_FALSE(mRoad.findRoute(0, 0, 3, direction, &path));
    EXPECT_EQ(path.GetNodeCount(), 0);
    expectSearchStateReset(mRoad);
}
