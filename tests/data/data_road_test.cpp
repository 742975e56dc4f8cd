// The road network of the built tree, searched the way the truck's route search does it
// (breadth first over segments, one arrival side per waypoint): the truck reaches every crop
// from the storehouse and from every other crop, comes home, and stops at the crop's stop.
#include "tests/data/data_reader.h"

#include "platform/engine/core/model.h"
#include "platform/engine/core/model_loader.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <set>
#include <string>

using namespace datatest;

namespace {

// The members run from, to, direction, while Road.dat gives direction, from, to; a brace list such
// as east{9, 0, 9, ...} below follows the members.
struct Segment {
    int from, to, direction;
    std::vector<glm::vec3> nodes;
};

// Each pair in directions holds an arrival side and the segments open to a truck coming from
// there. One side may appear in several pairs, so readers go through them all.
struct Waypoint {
    std::string type;
    glm::vec3 position{0};
    std::vector<std::pair<int, std::vector<Segment>>> directions;
};

std::vector<Waypoint> loadRoad()
{
    const auto road = load("Data\\Scripts\\Road.dat");
    EXPECT_TRUE(road.has_value());
    std::vector<Waypoint> waypoints;
    if (!road)
        return waypoints;
    const auto& e = road->sections.at(0).entries;
    size_t i = 0;
    const int count = toInt(e.at(i++).value);
    // Past the end it reports a failure and hands out the last entry again, so a short file ends
    // in messages rather than an exception. i still counts on, and the check after the loop fails
    // too.
    auto next = [&]() -> const Entry& {
        EXPECT_LT(i, e.size()) << "Road.dat ends early";
        return e.at(std::min(i++, e.size() - 1));
    };
    for (int w = 0; w < count; ++w) {
        Waypoint wp;
        const Entry& type = next();
        EXPECT_EQ(type.key, "Waypoint type") << "waypoint " << w;
        wp.type = type.value;
        for (int k = 0; k < 3; ++k)
            wp.position[k] = toFloat(next().value);
        int lastDirection = -1000000;
        // No count is stored for the segments: they run until the next "Waypoint type" key or the
        // end of the entries.
        while (i < e.size() && e[i].key != "Waypoint type") {
            Segment s;
            s.direction = toInt(next().value);
            s.from = toInt(next().value);
            s.to = toInt(next().value);
            const int n = toInt(next().value);
            for (int k = 0; k < n; ++k) {
                glm::vec3 p;
                for (int a = 0; a < 3; ++a)
                    p[a] = toFloat(next().value);
                s.nodes.push_back(p);
            }
            // A group starts when the direction changes from the segment before, so directions 9,
            // 9, 0, 9 make three groups and the last 9 is not merged into the first.
            if (wp.directions.empty() || s.direction != lastDirection)
                wp.directions.push_back({s.direction, {}});
            lastDirection = s.direction;
            wp.directions.back().second.push_back(s);
        }
        waypoints.push_back(wp);
    }
    EXPECT_EQ(i, e.size());
    return waypoints;
}

// "waypoint w, arriving from d, to t" for every second segment a waypoint lists for one arrival
// side and one next waypoint (also under a repeated direction id): the route search appends the
// curve of every such segment, so the truck would drive them one after the other.
std::vector<std::string> doubledSegments(const std::vector<Waypoint>& road)
{
    std::vector<std::string> doubled;
    for (size_t w = 0; w < road.size(); ++w) {
        // Kept for the whole waypoint and not per group, so a repeat under a second group of the
        // same id is caught.
        std::set<std::pair<int, int>> seen; // (arrival side, next waypoint)
        for (const auto& [id, segments] : road[w].directions)
            for (const Segment& s : segments)
                if (!seen.insert({id, s.to}).second)
                    doubled.push_back("waypoint " + std::to_string(w) + ", arriving from " +
                                      std::to_string(id) + ", to " + std::to_string(s.to));
    }
    return doubled;
}

struct Route {
    bool found = false;
    int arrivalSide = -1;
    std::vector<glm::vec3> curve;
};

// Searches breadth first from start, which the truck entered from d0. The exits of a waypoint
// depend on the side it was reached from, and since a waypoint is queued at most once, only its
// first arrival side is explored.
Route findRoute(const std::vector<Waypoint>& road, int d0, int start, int target)
{
    const size_t n = road.size();
    std::vector<int> predecessor(n, -1), marks(n, 2);
    std::deque<std::pair<int, int>> queue{{d0, start}}; // (from, to)
    marks[size_t(start)] = 1;
    bool found = false;
    while (!queue.empty()) {
        const auto [from, to] = queue.front();
        queue.pop_front();
        predecessor[size_t(to)] = from;
        if (to == target) {
            found = true;
            break;
        }
        for (const auto& [id, segments] : road[size_t(to)].directions)
            if (id == from)
                for (const Segment& s : segments)
                    if (s.to >= 0 && size_t(s.to) < n && marks[size_t(s.to)] == 2) {
                        queue.push_back({to, s.to});
                        marks[size_t(s.to)] = 1;
                    }
    }
    Route r;
    if (!found)
        return r;
    // Built backwards, then closed with d0. From the storehouse over a crossroad 12 to crop 3 it
    // reads {3, 12, 9, 9}; the loop below walks it from the far end, and arrivalSide is route[1],
    // here 12.
    std::vector<int> route{target};
    while (route.back() != start)
        route.push_back(predecessor[size_t(route.back())]);
    route.push_back(d0);
    for (size_t i = route.size() - 2; i >= 1; --i) {
        const int prev = route[i + 1], here = route[i], next = route[i - 1];
        // The last node of a segment is left out, and the first node too after the route's first
        // segment: two five-node segments give nodes 0 to 3, then 1 to 3. Segments under three
        // nodes add nothing.
        for (const auto& [id, segments] : road[size_t(here)].directions)
            if (id == prev)
                for (const Segment& s : segments)
                    if (s.to == next && s.nodes.size() >= 3)
                        for (size_t k = (i == route.size() - 2 ? 0 : 1); k + 1 < s.nodes.size(); ++k)
                            r.curve.push_back(s.nodes[k]);
    }
    r.found = true;
    r.arrivalSide = route.size() >= 2 ? route[1] : route[0];
    return r;
}

} // namespace

TEST(DataRoad, WaypointsAreTheCropsThenTheStorehouseThenCrossroads)
{
    const auto road = loadRoad();
    ASSERT_GE(road.size(), 11u);
    for (size_t w = 0; w < road.size(); ++w)
        EXPECT_EQ(road[w].type, w < 9 ? "Crop" : w == 9 ? "Storehouse" : "Crossroad") << "waypoint " << w;
    // The rides out call findRoute with d0 and start both 9, so without a group for side 9 at
    // waypoint 9 the search would queue nothing.
    bool leavesFromItself = false;
    for (const auto& [id, segments] : road[9].directions)
        leavesFromItself = leavesFromItself || (id == 9 && !segments.empty());
    EXPECT_TRUE(leavesFromItself) << "the truck leaves the storehouse under direction 9";
}

TEST(DataRoad, TheTruckReachesEveryCropFromAnywhereAndComesHome)
{
    const auto road = loadRoad();
    ASSERT_GE(road.size(), 10u);
    // The side each crop was reached from on the ride out decides which segments are open when the
    // truck leaves it, so the crop-to-crop rides start from it.
    std::vector<int> arrivedFrom(9, -1);
    for (int crop = 0; crop < 9; ++crop) {
        const Route out = findRoute(road, 9, 9, crop);
        ASSERT_TRUE(out.found) << "no route from the storehouse to crop " << crop;
        ASSERT_FALSE(out.curve.empty());
        EXPECT_LT(glm::distance(out.curve.back(), road[size_t(crop)].position), 0.5f)
            << "the ride to crop " << crop << " ends at its stop";
        arrivedFrom[size_t(crop)] = out.arrivalSide;
        const Route home = findRoute(road, out.arrivalSide, crop, 9);
        EXPECT_TRUE(home.found) << "no route home from crop " << crop;
        EXPECT_FALSE(home.curve.empty());
    }
    for (int a = 0; a < 9; ++a)
        for (int b = 0; b < 9; ++b)
            if (a != b) {
                const Route r = findRoute(road, arrivedFrom[size_t(a)], a, b);
                EXPECT_TRUE(r.found) << "no route from crop " << a << " to crop " << b;
                if (r.found) {
                    EXPECT_LT(glm::distance(r.curve.back(), road[size_t(b)].position), 0.5f);
                }
            }
}

TEST(DataRoad, ConsecutiveCurveNodesNeverCoincide)
{
    // A zero-length step in the truck's path would stall a follower that moves by distance.
    const auto road = loadRoad();
    // The pairs compared also span the joins between segments, where findRoute has dropped nodes.
    for (int crop = 0; crop < 9; ++crop) {
        const Route out = findRoute(road, 9, 9, crop);
        const Route home = findRoute(road, out.arrivalSide, crop, 9);
        for (const Route* r : {&out, &home})
            for (size_t i = 1; i < r->curve.size(); ++i)
                EXPECT_GT(glm::distance(r->curve[i], r->curve[i - 1]), 0.5f)
                    << "crop " << crop << " node " << i;
    }
}

TEST(DataRoad, NoArrivalSideLeadsToTheSameWaypointTwice)
{
    EXPECT_EQ(doubledSegments(loadRoad()), std::vector<std::string>{});

    // The same segment listed twice, once under a repeated direction id: both are found.
    Segment east{9, 0, 9, {glm::vec3(0.0f), glm::vec3(5.0f, 0.0f, 0.0f), glm::vec3(10.0f, 0.0f, 0.0f)}};
    Segment west{9, 1, 9, {glm::vec3(0.0f), glm::vec3(-10.0f, 0.0f, 0.0f)}};
    std::vector<Waypoint> road(10);
    // Side 9 leads to 0 twice in the first group and once more in the last, which makes two
    // repeats; west under side 0 is a new pair, though it goes to 1 as before.
    road[9].directions = {{9, {east, west, east}}, {0, {west}}, {9, {east}}};
    EXPECT_EQ(doubledSegments(road), (std::vector<std::string>{"waypoint 9, arriving from 9, to 0",
                                                               "waypoint 9, arriving from 9, to 0"}));
}

// The road mesh follows the driven path: every corner of its dirt lies within the road's half
// width (2.6) of the network's polyline, with room for bends mitred and curves cut inside their
// corners; a curve swung out past a corner, or a spike of a strip's end, lies farther.
TEST(DataRoad, TheRoadsDirtStaysWithinItsWidthOfThePath)
{
    std::vector<std::pair<glm::vec2, glm::vec2>> spans;
    for (const Waypoint& wp : loadRoad())
        if (wp.type == "Crossroad")
            for (const auto& direction : wp.directions)
                for (const Segment& s : direction.second)
                    for (size_t k = 0; k + 1 < s.nodes.size(); ++k)
                        spans.push_back({{s.nodes[k].x, s.nodes[k].z}, {s.nodes[k + 1].x, s.nodes[k + 1].z}});
    ASSERT_FALSE(spans.empty());
    const std::string path = (gameDir() / "Data/Models/World/Road.tvm").string();
    tv::core::ModelLoadResult result = tv::core::loadModel(path, false);
    ASSERT_NE(result.model, nullptr) << result.error;
    size_t corners = 0;
    for (const tv::core::MeshData& mesh : result.model->data->meshes)
        for (const tv::core::Primitive& primitive : mesh.primitives) {
            if (primitive.material != 0) // the dirt; yards, kerbs and footpaths come after it
                continue;
            for (const tv::core::Vertex& v : primitive.vertices) {
                const glm::vec2 p(v.position.x, v.position.z);
                float nearest = 1e30f;
                for (const auto& [a, b] : spans) {
                    const glm::vec2 d = b - a;
                    const float t = glm::clamp(glm::dot(p - a, d) / std::max(glm::dot(d, d), 1e-6f), 0.0f, 1.0f);
                    nearest = std::min(nearest, glm::length(p - (a + d * t)));
                }
                ++corners;
                EXPECT_LE(nearest, 3.3f) << "dirt at " << p.x << " " << p.y;
            }
        }
    EXPECT_GT(corners, 100u);
}
