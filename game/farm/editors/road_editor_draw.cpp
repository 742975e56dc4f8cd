// The road editor's overlay: waypoints with their ids, the selected waypoint's segments or the
// picked segment's curve, the last route found, and the picked segment's ends at the cursor.
#include "game/farm/logistics/road.h"

#include "framework/screen2d.h"
#include "game/farm/support/engine_values.h"
#include "game/farm/view/screen_projection.h"

#include <cstdio>
#include <string>

namespace game {

namespace {

constexpr uint32_t waypointColor = 0xFF0000FFu;
constexpr uint32_t selectedWaypointColor = 0xFF00FFFFu;
constexpr uint32_t nodeColor = 0xFFCF4E00u;
constexpr uint32_t selectedNodeColor = 0xFF521F00u;
constexpr uint32_t curveColor = 0xFF873300u;
constexpr uint32_t routeColor = 0xFFFF0000u;
constexpr uint32_t labelColor = 0xFFFFFFFFu;
constexpr int circleSegments = 12;

// Pixels of a world point seen by the main camera.
glm::vec2 pixelsOf(zelc::TScreen2D& screen, const glm::vec3& point)
{
    TV_2DVECTOR pixels = screen.mMathLibrary->Project3DPointTo2D(toTV(point));
    return {pixels.x, pixels.y};
}

// Draws marks given in world coordinates. Circles and lines are projected to pixels, while numbers
// go to the text queue in screen percent. It relies on drawEditor() having checked the drawing and
// maths objects, and it must not outlive the screen it refers to.
class Overlay {
public:
    explicit Overlay(zelc::TScreen2D& screen) : mScreen(screen) {}

    void circle(const glm::vec3& point, float widthShare, uint32_t color)
    {
        glm::vec2 at = pixelsOf(mScreen, point);
        // The radius is a share of the screen width, so marks scale with the resolution: 0.02 at a
        // width of 1280 gives 25.6 pixels.
        mScreen.mScreen2D->DrawCircle(at.x, at.y, widthShare * mScreen.mActualWidth, circleSegments, color);
    }
    void line(const glm::vec3& from, const glm::vec3& to, uint32_t color)
    {
        glm::vec2 a = pixelsOf(mScreen, from);
        glm::vec2 b = pixelsOf(mScreen, to);
        mScreen.mScreen2D->DrawLine(a.x, a.y, b.x, b.y, color, color);
    }
    void number(int value, const glm::vec3& point, uint32_t color)
    {
        glm::vec2 at = projectToScreenPercent(point);
        mScreen.queueText(std::to_string(value), at.x, at.y, color);
    }

private:
    zelc::TScreen2D& mScreen;
};

glm::vec3 node(CTVPath& path, int index)
{
    return toVec3(path.GetNode(index));
}

} // namespace

// The selection decides how much is shown. Without a waypoint every waypoint is circled; with one,
// all its segments appear; with a picked node, only that node's segment is drawn in detail. The
// last route is drawn in all three cases.
void Road::drawEditor()
{
    zelc::TScreen2D* screen = zelc::gScreen2D;
    if (!screen || !screen->mScreen2D || !screen->mMathLibrary)
        return;
    Overlay overlay(*screen);
    const int count = static_cast<int>(mWaypoints.size());
    const bool waypointSelected = mSelectedWaypoint >= 0 && mSelectedWaypoint < count;

    for (const Waypoint& waypoint : mWaypoints) {
        overlay.number(waypoint.mId, waypoint.mPosition, waypointColor);
        // Ids stay visible for all waypoints, but once one is selected only that one keeps its
        // circle, leaving room for the nodes.
        if (!waypointSelected)
            overlay.circle(waypoint.mPosition, 0.02f, waypointColor);
        else if (waypoint.mId == mSelectedWaypoint)
            overlay.circle(waypoint.mPosition, 0.02f, selectedWaypointColor);
    }

    // Null when the selected indices do not lead to a segment with nodes, so it is tested before
    // each use below.
    Path* picked = selectedSegment();
    if (waypointSelected && mNodeSelected && picked) {
        CTVPath& nodes = *picked->mNodes;
        const int n = nodes.GetNodeCount();
        for (int k = 0; k < n; ++k) {
            if (k == mSelectedNode) {
                overlay.circle(node(nodes, k), 0.01f, selectedNodeColor);
                overlay.number(k, node(nodes, k), selectedNodeColor);
            } else {
                overlay.circle(node(nodes, k), 0.01f, nodeColor);
            }
        }
        // The segment's direction is used as an index into the waypoints, hence the range check
        // before its waypoint is marked.
        if (picked->mDirection >= 0 && picked->mDirection < count) {
            const Waypoint& side = mWaypoints[picked->mDirection];
            overlay.circle(side.mPosition, 0.02f, nodeColor);
            overlay.number(side.mId, side.mPosition, nodeColor);
        }
        // The spline itself, sampled every tenth of a node.
        for (int k = 1; k < n; ++k) {
            // Each pass covers the stretch between nodes k - 1 and k: for k = 3 the starting
            // points run from 2.0 to 3.0. A path of fewer than two nodes gets no curve.
            for (int j = 0; j <= 10; ++j) {
                float t = static_cast<float>(k - 1) + 0.1f * static_cast<float>(j);
                overlay.line(toVec3(nodes.GetPosition(t)), toVec3(nodes.GetPosition(t + 0.1f)), curveColor);
            }
        }
    } else if (waypointSelected && !mNodeSelected) {
        for (const Waypoint::Direction& direction : mWaypoints[mSelectedWaypoint].mDirections) {
            for (const Path& segment : direction.mPaths) {
                CTVPath* nodes = segment.mNodes.get();
                // A segment may have no node path, which the loop condition skips. The nodes are
                // joined by straight lines here, not by the sampled curve.
                for (int k = 0; nodes && k < nodes->GetNodeCount(); ++k) {
                    overlay.circle(node(*nodes, k), 0.01f, nodeColor);
                    if (k > 0)
                        overlay.line(node(*nodes, k - 1), node(*nodes, k), nodeColor);
                }
            }
        }
    }

    // The route holds pointers to segments and uses them untested, so its entries must be non-null
    // and still exist.
    for (const Path* segment : mRoutePaths) {
        CTVPath* nodes = segment->mNodes.get();
        for (int k = 0; nodes && k < nodes->GetNodeCount(); ++k) {
            overlay.circle(node(*nodes, k), 0.01f, routeColor);
            if (k > 0)
                overlay.line(node(*nodes, k - 1), node(*nodes, k), routeColor);
        }
    }

    if (mSelectedDirection != -1 && mSelectedPath != -1 && mSelectedNode != -1 && picked) {
        char label[96];
        // The fixed text takes 25 characters and three 32-bit numbers at most 33, so the label
        // always fits.
        std::snprintf(label, sizeof label, "direction: %d, from: %d, to: %d", picked->mDirection,
                      picked->mFrom, picked->mTo);
        // The stored mouse position is already in screen percent, the unit the text queue takes,
        // so it needs no conversion.
        screen->queueText(label, mMousePosition.x, mMousePosition.y, labelColor);
    }
}

} // namespace game
