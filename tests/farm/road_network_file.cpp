/*
 * Turns a planned road network into the key=value text that Road::load reads and puts it on disk.
 * The plan is flattened to a list of entries, the list is joined to text, and the text is written
 * below a folder. Keeping the steps apart lets a test drop entries or write a text of its own.
 */
#include "tests/farm/road_network_file.h"

#include <cstdio>
#include <fstream>

namespace farm_test {

namespace {

std::string decimal(float value)
{
    // The longest float takes 39 digits before the point; with sign, point, six decimals and the
    // terminator that is 48 characters, so 64 hold it.
    char text[64];
    std::snprintf(text, sizeof text, "%f", value);
    return text;
}

} // namespace

// A waypoint gives 4 entries and a segment 4 plus 3 per node. The crossroad network thus has 1 + 5
// * 4 + 16 * 13 = 229 entries, a layout the cut-short and position tests rely on.
std::vector<RoadEntry> roadEntries(const std::vector<WaypointPlan>& waypoints)
{
    std::vector<RoadEntry> entries;
    entries.push_back({"Waypoints num", std::to_string(waypoints.size())});
    for (const WaypointPlan& waypoint : waypoints) {
        entries.push_back({"Waypoint type", waypoint.type});
        entries.push_back({"Position x", decimal(waypoint.position.x)});
        entries.push_back({"Position y", decimal(waypoint.position.y)});
        entries.push_back({"Position z", decimal(waypoint.position.z)});
        for (const SegmentPlan& segment : waypoint.segments) {
            entries.push_back({"Direction", std::to_string(segment.direction)});
            entries.push_back({"From", std::to_string(segment.from)});
            entries.push_back({"To", std::to_string(segment.to)});
            entries.push_back({"Path nodes", std::to_string(segment.nodes.size())});
            for (const glm::vec3& node : segment.nodes) {
                entries.push_back({"Path node x", decimal(node.x)});
                entries.push_back({"Path node y", decimal(node.y)});
                entries.push_back({"Path node z", decimal(node.z)});
            }
        }
    }
    return entries;
}

std::string roadText(const std::vector<RoadEntry>& entries, int count)
{
    std::string text = "[Main]\n";
    size_t end = count < 0 ? entries.size() : std::min(entries.size(), static_cast<size_t>(count));
    for (size_t i = 0; i < end; ++i)
        text += entries[i].key + "=" + entries[i].value + "\n";
    return text;
}

void writeRoadFile(const std::filesystem::path& folder, const std::string& text)
{
    std::filesystem::path file = folder / "Data" / "Scripts" / "Road.dat";
    std::filesystem::create_directories(file.parent_path());
    // Binary keeps the plain line ends on Windows too. The stream closes on return, so a road can
    // load the file right after.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

glm::vec3 turnNode(int from, int to)
{
    return {static_cast<float>(10 * from + to), 0.0f, 0.0f};
}

std::vector<WaypointPlan> crossroadNetwork()
{
    const glm::vec3 centre{0.0f, 0.0f, 0.0f};
    const glm::vec3 stops[4] = {
        {-20.0f, 0.0f, 0.0f}, {20.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 20.0f}, {0.0f, 0.0f, -20.0f}};
    const char* types[4] = {"Crop", "Crop", "Crop", "Storehouse"};
    const int crossroad = 4;
    const int storehouse = 3;

    std::vector<WaypointPlan> network(5);
    for (int stop = 0; stop < 4; ++stop) {
        network[stop].type = types[stop];
        network[stop].position = stops[stop];
        // The way out to the crossroad: the storehouse leaves under its own id, a crop under
        // the side the truck came from (the crossroad).
        int side = stop == storehouse ? storehouse : crossroad;
        // The midpoint is shifted by 1 in z: stop 0 at x = -20 gives (-10, 0, 1).
        glm::vec3 halfway = (stops[stop] + centre) * 0.5f + glm::vec3(0.0f, 0.0f, 1.0f);
        network[stop].segments.push_back({side, stop, crossroad, {stops[stop], halfway, centre}});
    }
    network[crossroad].position = centre;
    // The outer loop runs over the entry sides, so the three turns of one side stand together and
    // load as one direction; skipping to == from leaves no way to turn back.
    for (int from = 0; from < 4; ++from) {
        for (int to = 0; to < 4; ++to) {
            if (to == from)
                continue;
            network[crossroad].segments.push_back(
                {from, crossroad, to, {centre, turnNode(from, to), stops[to]}});
        }
    }
    return network;
}

} // namespace farm_test
