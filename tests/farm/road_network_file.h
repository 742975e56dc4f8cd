// Road networks for the road's tests, written as "Data\Scripts\Road.dat" in the layout the
// road reads, entry by entry, so a test can also cut the file short at any entry.
#pragma once

#include <glm/vec3.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace farm_test {

struct SegmentPlan {
    int direction = 0;
    int from = 0;
    int to = 0;
    std::vector<glm::vec3> nodes;
};

struct WaypointPlan {
    std::string type = "Crossroad";
    glm::vec3 position{0.0f};
    std::vector<SegmentPlan> segments; // in file order
};

struct RoadEntry {
    std::string key;
    std::string value;
};

// The entries of the file's one section, in order.
std::vector<RoadEntry> roadEntries(const std::vector<WaypointPlan>& waypoints);
// "[Main]" followed by the first `count` entries (all when negative).
std::string roadText(const std::vector<RoadEntry>& entries, int count = -1);
// Writes the text below `folder` as Data/Scripts/Road.dat.
void writeRoadFile(const std::filesystem::path& folder, const std::string& text);

// The storehouse's network: three crops (0 west, 1 east, 2 north), the storehouse 3 (south)
// and the crossroad 4 in the middle, every stop joined to it by a two-way road. Crossing
// segments run entry, turn, exit, whose turn node tells the turn apart:
// (10 * from + to, 0, 0) for a turn from `from` to `to`.
std::vector<WaypointPlan> crossroadNetwork();
glm::vec3 turnNode(int from, int to);

} // namespace farm_test
