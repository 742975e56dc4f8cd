// The road's developer editing mode: input and frame update. Drawing is in road_editor_draw.cpp,
// the writer in road_save.cpp.
#include "game/farm/logistics/road.h"

#include "framework/screen2d.h"
#include "game/farm/support/engine_values.h"
#include "game/farm/view/screen_projection.h"
#include "platform/win32/win_messages.h"

#include <vector>

namespace game {

namespace {

// Letter keys' virtual-key codes are their capitals.
constexpr int keyA = 'A';
constexpr int keyQ = 'Q';

// Index into Road::mArrowKeys, -1 for any other key.
int arrowIndex(int key)
{
    // updateEditor() relies on this order: slots 0 and 1 move along z, slots 2 and 3 along x.
    switch (key) {
    case VK_LEFT:
        return 0;
    case VK_RIGHT:
        return 1;
    case VK_UP:
        return 2;
    case VK_DOWN:
        return 3;
    default:
        return -1;
    }
}

constexpr float nodePickRadius = 1.0f;     // screen percent
constexpr float waypointPickRadius = 2.0f; // screen percent

// A plain list allows insertion and removal in the middle; rebuild() then writes the result back.
std::vector<TV_3DVECTOR> nodesOf(CTVPath& path)
{
    std::vector<TV_3DVECTOR> nodes;
    for (int k = 0; k < path.GetNodeCount(); ++k)
        nodes.push_back(path.GetNode(k));
    return nodes;
}

// Refills the same path object, so the segment's mNodes stays valid.
void rebuild(CTVPath& path, const std::vector<TV_3DVECTOR>& nodes)
{
    path.Clear();
    for (const TV_3DVECTOR& node : nodes)
        path.AddNode(node);
}

// Compares on the screen and not in the world, so a distant point is as easy to hit as a close
// one. The mouse position and the radius must both be in screen percent.
bool near(const glm::vec3& point, const glm::vec2& mouse, float radius)
{
    glm::vec2 screen = projectToScreenPercent(point);
    return zelc::pointInCircle(mouse.x, mouse.y, screen.x, screen.y, radius);
}

} // namespace

// The selection is kept as indices, and each is checked against its list before use; null means
// that one of them selects nothing or that the segment has no node path. The pointer leads into a
// vector, so fetch it anew instead of keeping it while waypoints, directions or paths may change.
Path* Road::selectedSegment()
{
    if (mSelectedWaypoint < 0 || mSelectedWaypoint >= static_cast<int>(mWaypoints.size()))
        return nullptr;
    std::vector<Waypoint::Direction>& directions = mWaypoints[mSelectedWaypoint].mDirections;
    if (mSelectedDirection < 0 || mSelectedDirection >= static_cast<int>(directions.size()))
        return nullptr;
    std::vector<Path>& paths = directions[mSelectedDirection].mPaths;
    if (mSelectedPath < 0 || mSelectedPath >= static_cast<int>(paths.size()) || !paths[mSelectedPath].mNodes)
        return nullptr;
    return &paths[mSelectedPath];
}

// Mouse moves and arrow keys are just recorded here. updateEditor() does the moving each frame,
// which keeps a held arrow key moving smoothly, and pick() uses the position from the last mouse
// move, not one from the button event.
bool Road::handleEditorEvent(const zelc::Event& event)
{
    switch (event.mType) {
    case zelc::EventType::MouseMove:
        mMousePosition = {event.mParam1.mFloat, event.mParam2.mFloat};
        break;
    case zelc::EventType::KeyDown:
        if (int arrow = arrowIndex(event.mParam1.mInt); arrow >= 0)
            mArrowKeys[arrow] = true;
        break;
    case zelc::EventType::KeyUp:
        handleKeyUp(event.mParam1.mInt);
        break;
    case zelc::EventType::ButtonUp:
        if (event.mParam1.mInt == static_cast<int>(zelc::MouseButton::Left))
            pick();
        break;
    default:
        break;
    }
    // The play state goes on with every event.
    return false;
}

void Road::handleKeyUp(int key)
{
    // Comes before the early returns: a release must be noted even with no node selected, or the
    // arrow would count as held and the next selection would drift.
    if (int arrow = arrowIndex(key); arrow >= 0)
        mArrowKeys[arrow] = false;
    // The remaining keys need a selected node, and that includes Enter, which saves the whole
    // network.
    if (!mNodeSelected)
        return;
    Path* segment = selectedSegment();
    if (!segment)
        return;
    CTVPath& nodes = *segment->mNodes;
    if (key == keyQ || key == keyA) {
        TV_3DVECTOR node = nodes.GetNode(mSelectedNode);
        // Height changes by a fixed 0.5 per key release, independent of frame time.
        node.y += key == keyQ ? 0.5f : -0.5f;
        nodes.MoveNode(mSelectedNode, node);
    }
    // selectedSegment() already asked for a selected waypoint.
    if (key == VK_INSERT) {
        std::vector<TV_3DVECTOR> list = nodesOf(nodes);
        if (mSelectedNode >= 0 && mSelectedNode < static_cast<int>(list.size())) {
            TV_3DVECTOR added = list[mSelectedNode];
            added.x += 5.0f;
            added.z += 5.0f;
            // The new node goes right behind the selected one: with index 2 selected it lands at
            // 3, and the selection moves there with it.
            list.insert(list.begin() + mSelectedNode + 1, added);
            rebuild(nodes, list);
            mSelectedNode += 1;
        }
    } else if (key == VK_DELETE) {
        std::vector<TV_3DVECTOR> list = nodesOf(nodes);
        if (mSelectedNode >= 0 && mSelectedNode < static_cast<int>(list.size())) {
            list.erase(list.begin() + mSelectedNode);
            rebuild(nodes, list);
            // The list is already one shorter here. Of five nodes, deleting index 1 leaves four
            // and selects 2, while deleting the last, index 4, selects 3. As long as a node
            // remains, the index stays within the list.
            if (mSelectedNode < static_cast<int>(list.size()) - 1)
                mSelectedNode += 1;
            else if (mSelectedNode >= 1)
                mSelectedNode -= 1;
        }
    } else if (key == VK_RETURN) {
        save();
    }
}

void Road::pick()
{
    // Nodes of the selected waypoint are tried before the waypoints themselves, so a node lying
    // over a waypoint can still be picked. A waypoint therefore has to be selected before its
    // nodes can be. Among overlapping nodes the first by direction, path and position wins.
    if (mSelectedWaypoint >= 0 && mSelectedWaypoint < static_cast<int>(mWaypoints.size())) {
        const Waypoint& waypoint = mWaypoints[mSelectedWaypoint];
        for (size_t d = 0; d < waypoint.mDirections.size(); ++d) {
            const std::vector<Path>& paths = waypoint.mDirections[d].mPaths;
            for (size_t p = 0; p < paths.size(); ++p) {
                CTVPath* nodes = paths[p].mNodes.get();
                for (int k = 0; nodes && k < nodes->GetNodeCount(); ++k) {
                    if (near(toVec3(nodes->GetNode(k)), mMousePosition, nodePickRadius)) {
                        mNodeSelected = true;
                        mSelectedDirection = static_cast<int>(d);
                        mSelectedPath = static_cast<int>(p);
                        mSelectedNode = k;
                        return;
                    }
                }
            }
        }
    }
    for (const Waypoint& waypoint : mWaypoints) {
        if (near(waypoint.mPosition, mMousePosition, waypointPickRadius)) {
            // The id is used as an index into mWaypoints elsewhere in the editor, so ids have to
            // match the positions in that list.
            mSelectedWaypoint = waypoint.mId;
            return;
        }
    }
    // Deselecting takes two clicks on empty ground: the first drops the node and keeps its
    // waypoint, the second drops the waypoint.
    if (!mNodeSelected)
        mSelectedWaypoint = -1;
    mNodeSelected = false;
    mSelectedDirection = -1;
    mSelectedPath = -1;
    mSelectedNode = -1;
}

void Road::updateEditor(float seconds)
{
    // 100 units per second: a frame of 0.02 seconds moves a node by 2. A waypoint also moves 2
    // along z, but 0.2 along x.
    const float step = seconds * 100.0f;
    // A selected node takes the arrow keys for itself, so its waypoint stays put. Opposite arrows
    // held together cancel out.
    if (mNodeSelected) {
        Path* segment = selectedSegment();
        if (!segment || mSelectedNode < 0 || mSelectedNode >= segment->mNodes->GetNodeCount())
            return;
        TV_3DVECTOR node = segment->mNodes->GetNode(mSelectedNode);
        if (mArrowKeys[0])
            node.z -= step;
        if (mArrowKeys[1])
            node.z += step;
        if (mArrowKeys[2])
            node.x -= step;
        if (mArrowKeys[3])
            node.x += step;
        segment->mNodes->MoveNode(mSelectedNode, node);
    } else if (mSelectedWaypoint >= 0 && mSelectedWaypoint < static_cast<int>(mWaypoints.size())) {
        // The waypoint moves slower along x than along z.
        glm::vec3& position = mWaypoints[mSelectedWaypoint].mPosition;
        if (mArrowKeys[0])
            position.z -= step;
        if (mArrowKeys[1])
            position.z += step;
        if (mArrowKeys[2])
            position.x -= seconds * 10.0f;
        if (mArrowKeys[3])
            position.x += seconds * 10.0f;
    }
}

} // namespace game
