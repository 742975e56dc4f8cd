/*
 * Loads the road network from its script file into waypoints, directions and segments. Road::load
 * opens the file and gives its first section to a RoadReader, which walks the entries in sequence
 * and then checks that the segments' end points exist. The result is built in a local list and
 * replaces the current network only when everything has been read. The load also sizes the
 * per-waypoint arrays that the route search uses as scratch space.
 */
#include "game/farm/logistics/road.h"

#include "framework/cfg_file.h"
#include "framework/debug_log.h"
#include "game/farm/crops/crop_catalogue.h"
#include "game/farm/saved/entry_reader.h"
#include "game/farm/support/engine_values.h"
#include "platform/paths/paths.h"

#include <string>

namespace game {

using zelc::TDebugLog;
using zelc::file::TCfgFile;

// The curve pointer stays null here; the reader attaches a curve before it fills in nodes.
Path::Path(int from, int to, int direction) : mFrom(from), mTo(to), mDirection(direction) {}
// The moves and the destructor are defaulted here rather than in the header, where CTVPath is only
// declared: destroying the owned curve needs the complete type.
Path::Path(Path&&) noexcept = default;
Path& Path::operator=(Path&&) noexcept = default;
Path::~Path() = default;

Waypoint::Waypoint(Waypoint&&) noexcept = default;
Waypoint& Waypoint::operator=(Waypoint&&) noexcept = default;
Waypoint::~Waypoint() = default;

int Waypoint::addDirection(int id)
{
    mDirections.push_back(Direction{id, {}});
    return static_cast<int>(mDirections.size()) - 1;
}

Road::Road() = default;
Road::~Road() = default;

namespace {

const char* const waypointTypeKey = "Waypoint type";

WaypointType typeNamed(const std::string& name)
{
    // The position in the name table is the enum value, so the table and WaypointType must keep
    // the same sequence.
    for (size_t i = 0; i < waypointTypeNames.size(); ++i) {
        if (name == waypointTypeNames[i])
            return static_cast<WaypointType>(i);
    }
    return WaypointType::Invalid;
}

// Reads the waypoints of the section; false at the first entry missing from it.
class RoadReader {
public:
    // The reader keeps references to the entries and the path, so both must outlive it.
    RoadReader(const TCfgFile::Section& section, const std::string& path)
        : mReader(section), mEntries(section.mEntries), mPath(path)
    {
    }

    bool read(std::vector<Waypoint>& waypoints)
    {
        int count = mReader.nextInt();
        if (count < 0)
            return fail("holds a negative waypoint count");
        for (int id = 0; id < count; ++id) {
            Waypoint waypoint;
            // Ids are not stored in the file. A waypoint's id is its place in the sequence, and
            // segments refer to it by that number, so reordering waypoints in the file renumbers
            // them.
            waypoint.mId = id;
            if (!readWaypoint(waypoint))
                return fail("ends inside waypoint " + std::to_string(id));
            // Waypoints are moved because their segments own their curves and cannot be copied.
            waypoints.push_back(std::move(waypoint));
        }
        // Segments must lead between waypoints of this network: the search indexes by them.
        for (const Waypoint& waypoint : waypoints) {
            for (const Waypoint::Direction& direction : waypoint.mDirections) {
                for (const Path& segment : direction.mPaths) {
                    // This runs only after all waypoints are read, since a segment may lead to one
                    // that comes later in the file. With 12 waypoints the valid ends are 0 to 11.
                    if (segment.mFrom < 0 || segment.mFrom >= count || segment.mTo < 0 ||
                        segment.mTo >= count)
                        return fail("leads waypoint " + std::to_string(waypoint.mId) + " from " +
                                    std::to_string(segment.mFrom) + " to " + std::to_string(segment.mTo) +
                                    ", not both among its " + std::to_string(count) + " waypoints");
                }
            }
        }
        return true;
    }

private:
    bool readWaypoint(Waypoint& waypoint)
    {
        // Taken before next() advances, so that the log can name the type entry itself, counted
        // from 1.
        size_t typePosition = mReader.position();
        const std::string* type = mReader.next();
        if (!type)
            return false;
        waypoint.mType = typeNamed(*type);
        // An unknown type is only logged; the waypoint is kept as Invalid and loading goes on.
        if (waypoint.mType == WaypointType::Invalid)
            TDebugLog::instance()->write("<Road: load()> Waypoint type is invalid, id: %zu",
                                         typePosition + 1);
        waypoint.mPosition.x = mReader.nextFloat();
        waypoint.mPosition.y = mReader.nextFloat();
        waypoint.mPosition.z = mReader.nextFloat();
        if (mReader.failed())
            return false;

        bool first = true;
        int lastDirection = 0;
        // The file gives no segment count: a waypoint's segments run until the next type key or
        // the end of the section.
        while (mReader.position() < mEntries.size() && mEntries[mReader.position()].mKey != waypointTypeKey) {
            int direction = mReader.nextInt();
            int from = mReader.nextInt();
            int to = mReader.nextInt();
            int nodes = mReader.nextInt();
            // Neighbouring segments with the same direction share one group. Directions 9, 9, 4
            // give two groups, while 9, 4, 9 give three, because only the previous segment is
            // compared. The flag is needed since the first direction could equal the initial 0.
            if (first || direction != lastDirection)
                waypoint.addDirection(direction);
            first = false;
            lastDirection = direction;
            Path segment(from, to, direction);
            segment.mNodes = std::make_unique<CTVPath>();
            // Testing ok() stops the loop at the end of the entries, however large the node count
            // read from the file is.
            for (int k = 0; k < nodes && mReader.ok(); ++k) {
                TV_3DVECTOR node;
                node.x = mReader.nextFloat();
                node.y = mReader.nextFloat();
                node.z = mReader.nextFloat();
                segment.mNodes->AddNode(node);
            }
            if (mReader.failed())
                return false;
            waypoint.mDirections.back().mPaths.push_back(std::move(segment));
        }
        return true;
    }

    bool fail(const std::string& why)
    {
        TDebugLog::instance()->write("<Road: load()> \"%s\" %s", mPath.c_str(), why.c_str());
        return false;
    }

    EntryReader mReader;
    const std::vector<TCfgFile::Entry>& mEntries;
    const std::string& mPath;
};

} // namespace

bool Road::load()
{
    std::wstring widePath = scriptsFolder + L"Road.dat";
    std::string path = platform::narrow(widePath);
    TCfgFile file;
    if (!file.load(widePath, false, "")) {
        TDebugLog::instance()->write("<Road: load()> Loading \"%s\" file FAILED", path.c_str());
        return false;
    }
    const TCfgFile::Section* section = file.getSectionAt(0);
    if (!section) {
        TDebugLog::instance()->write("<Road: load()> \"%s\" has no section", path.c_str());
        return false;
    }
    // Filled apart from mWaypoints, so a failure halfway leaves the network in use untouched.
    std::vector<Waypoint> waypoints;
    if (!RoadReader(*section, path).read(waypoints))
        return false;

    mWaypoints = std::move(waypoints);
    // Both arrays are indexed by waypoint id and must match the network's size. The search expects
    // the marks to be open when it starts and reopens them when it ends.
    mPredecessors.assign(mWaypoints.size(), 0);
    mMarks.assign(mWaypoints.size(), markOpen);
    mRoute.clear();
    // These pointers refer to segments of the network just replaced and must not outlive it.
    mRoutePaths.clear();
    return true;
}

} // namespace game
