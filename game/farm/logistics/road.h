// The road network the truck drives on: waypoints (the crops' stops 0 to 8, the storehouse 9,
// crossroads after them) whose outgoing segments depend on the side the truck arrived from.
#pragma once

#include "framework/event.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <memory>
#include <vector>

class CTVPath;

namespace game {

// Index into waypointTypeNames; Invalid marks a type name that was not recognised.
enum class WaypointType : int {
    Invalid = -1,
    Crop = 0,
    Crossroad = 1,
    Storehouse = 2,
};

// One drivable segment from a waypoint to the next, listed under the side the truck came from.
class Path {
public:
    Path() = default;
    Path(int from, int to, int direction);
    Path(Path&&) noexcept;
    Path& operator=(Path&&) noexcept;
    virtual ~Path();

    int mFrom = 0;
    int mTo = 0;
    int mDirection = 0;
    // The curve in driving order. Owned here, since no engine object keeps it for us.
    std::unique_ptr<CTVPath> mNodes;
};

// A stop or crossroad of the network, with its ways out for each arrival side.
class Waypoint {
public:
    struct Direction {
        int mId = 0; // the waypoint the truck arrives from
        std::vector<Path> mPaths;
    };

    Waypoint() = default;
    Waypoint(Waypoint&&) noexcept;
    Waypoint& operator=(Waypoint&&) noexcept;
    virtual ~Waypoint();

    // Appends a direction with that id and no segments; its index.
    int addDirection(int id);

    int mId = 0;
    WaypointType mType = WaypointType::Invalid;
    glm::vec3 mPosition{0.0f};
    std::vector<Direction> mDirections;
};

class Road {
public:
    static constexpr int markReached = 1;
    static constexpr int markOpen = 2;

    Road();
    ~Road();
    Road(const Road&) = delete;
    Road& operator=(const Road&) = delete;

    // Reads "Data\Scripts\Road.dat"; false (network unchanged) when it is missing or malformed.
    bool load();
    // Breadth-first search from `start`, entered from `fromDirection`, to `target`. On success
    // appends the route's curve to `outPath` and sets `outDirection` to the waypoint from which
    // the truck arrives at the target; on failure leaves both as they were.
    bool findRoute(int fromDirection, int start, int target, int& outDirection, CTVPath* outPath);

    // The developer editing mode: picking, moving, inserting and deleting nodes, and writing
    // the network back to "Data\Scripts\Road.dat".
    bool handleEditorEvent(const zelc::Event& event);
    void updateEditor(float seconds);
    void drawEditor();
    // False when the file could not be written (the old one then stays as it was).
    bool save();

    std::vector<Waypoint> mWaypoints;
    std::vector<int> mPredecessors;
    std::vector<int> mRoute;              // target first
    std::vector<int> mMarks;              // markOpen or markReached
    std::vector<const Path*> mRoutePaths; // in driving order

    int mSelectedWaypoint = -1;
    bool mNodeSelected = false;
    int mSelectedDirection = -1;
    int mSelectedPath = -1;
    int mSelectedNode = -1;
    glm::vec2 mMousePosition{0.0f};
    std::array<bool, 4> mArrowKeys{}; // left, right, up, down

private:
    // The segment the three node indexes name in the selected waypoint, or null.
    Path* selectedSegment();
    void handleKeyUp(int key);
    void pick();
};

} // namespace game
