/*
 * Plays mouse and key events into a loaded Road and checks the selection, the node positions and
 * the written file. A left-button release picks a waypoint first and then a node of that
 * waypoint's segments, and the key tests build on that selection. Arrow keys take effect in
 * updateEditor, while Q, A, Insert, Delete and Enter act on the events alone. Saved files are read
 * back by a fresh Road or compared as text, so loader and writer are held to one layout.
 */
#include "game/farm/logistics/road.h"

#include "framework/screen2d.h"
#include "game/farm/support/engine_values.h"
#include "game/farm/view/screen_projection.h"
#include "tests/farm/farm_world.h"
#include "tests/farm/road_network_file.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using farm_test::WaypointPlan;
using game::Road;
using zelc::Event;
using zelc::EventType;

namespace {

constexpr int keyEnter = 13, keyLeft = 37, keyUp = 38, keyRight = 39, keyDown = 40;
constexpr int keyInsert = 45, keyDelete = 46, keyA = 0x41, keyQ = 0x51;

// Two stops seen by the fixture's camera near the middle of the screen: the crop 0 with a
// four-node segment to the storehouse 1, and the storehouse with a two-node one back.
std::vector<WaypointPlan> editorNetwork()
{
    std::vector<WaypointPlan> network(2);
    network[0].type = "Crop";
    network[0].position = {0.0f, 0.0f, 0.0f};
    network[0].segments = {
        {1, 0, 1, {{2.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 2.0f}, {6.0f, 0.0f, 0.0f}, {8.0f, 0.0f, -2.0f}}}};
    network[1].type = "Storehouse";
    network[1].position = {10.0f, 0.0f, 0.0f};
    network[1].segments = {{1, 1, 0, {{8.0f, 0.0f, 6.0f}, {2.0f, 0.0f, 6.0f}}}};
    return network;
}

// Starts each test with editorNetwork loaded into mRoad. The helpers speak in events, so the tests
// reach the editor the way input does, and read results straight from the road's fields.
class RoadEditorTest : public farm_test::FarmWorld {
protected:
    void SetUp() override
    {
        FarmWorld::SetUp();
        farm_test::writeRoadFile(mDir.path(), farm_test::roadText(farm_test::roadEntries(editorNetwork())));
        // A fatal failure in SetUp keeps the test body from running, so the tests may index the
        // waypoints without checking the load again.
        ASSERT_TRUE(mRoad.load()) << mLog.text();
    }

    void send(EventType type, int value)
    {
        Event event{};
        event.mType = type;
        event.mParam1.mInt = value;
        EXPECT_FALSE(mRoad.handleEditorEvent(event));
    }
    void moveMouse(glm::vec2 percent)
    {
        Event event{};
        event.mType = EventType::MouseMove;
        event.mParam1.mFloat = percent.x;
        event.mParam2.mFloat = percent.y;
        EXPECT_FALSE(mRoad.handleEditorEvent(event));
    }
    void clickAt(const glm::vec3& world)
    {
        // The release carries no coordinates: the pick happens at the last mouse position, so the
        // move has to come first.
        moveMouse(game::projectToScreenPercent(world));
        send(EventType::ButtonUp, static_cast<int>(zelc::MouseButton::Left));
    }
    void clickNowhere()
    {
        // The network projects near the middle of the screen, so the corner is out of reach of its
        // waypoints and nodes.
        moveMouse({1.0f, 1.0f});
        send(EventType::ButtonUp, static_cast<int>(zelc::MouseButton::Left));
    }
    // No updateEditor runs between the two events, so this suits keys that act at once; an arrow
    // key has to be held across an update instead.
    void press(int key)
    {
        send(EventType::KeyDown, key);
        send(EventType::KeyUp, key);
    }
    // Picks waypoint 0, then node `index` of its segment.
    void pickNode(int index)
    {
        // The waypoint goes first because a click finds nodes among the selected waypoint's
        // segments. Callers start with nothing selected.
        clickAt(mRoad.mWaypoints[0].mPosition);
        ASSERT_EQ(mRoad.mSelectedWaypoint, 0);
        clickAt(nodeAt(index));
        ASSERT_TRUE(mRoad.mNodeSelected);
        ASSERT_EQ(mRoad.mSelectedNode, index);
    }
    // Looked up afresh on each call, so it stays right after a reload has replaced the waypoints
    // and their paths.
    CTVPath& segmentNodes() { return *mRoad.mWaypoints[0].mDirections[0].mPaths[0].mNodes; }
    glm::vec3 nodeAt(int index) { return game::toVec3(segmentNodes().GetNode(index)); }
    // Reads in binary so that line ends compare byte for byte; a file that cannot be opened comes
    // back as an empty string.
    std::string roadFile()
    {
        std::ifstream in(mDir.path() / "Data" / "Scripts" / "Road.dat", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    Road mRoad;
};

} // namespace

TEST_F(RoadEditorTest, StartsWithNothingSelected)
{
    Road road;
    EXPECT_EQ(road.mSelectedWaypoint, -1);
    EXPECT_FALSE(road.mNodeSelected);
    EXPECT_EQ(road.mMousePosition, glm::vec2(0.0f));
    for (bool held : road.mArrowKeys)
        EXPECT_FALSE(held);
}

TEST_F(RoadEditorTest, ClicksPickWaypointsThenTheirNodes)
{
    // The picks below rely on these points lying apart on the screen.
    ASSERT_GT(glm::length(game::projectToScreenPercent({0, 0, 0}) - game::projectToScreenPercent({2, 0, 0})),
              2.0f);

    clickAt(mRoad.mWaypoints[1].mPosition);
    EXPECT_EQ(mRoad.mSelectedWaypoint, 1);
    EXPECT_FALSE(mRoad.mNodeSelected);

    // Nodes of another waypoint's segments are not picked: the click selects nothing then.
    clickAt({4.0f, 0.0f, 2.0f});
    EXPECT_FALSE(mRoad.mNodeSelected);
    EXPECT_EQ(mRoad.mSelectedWaypoint, -1);

    clickAt(mRoad.mWaypoints[0].mPosition);
    clickAt({6.0f, 0.0f, 0.0f});
    EXPECT_TRUE(mRoad.mNodeSelected);
    EXPECT_EQ(mRoad.mSelectedWaypoint, 0);
    // Direction, path and node are positions in their lists, not ids: the segment's direction id
    // is 1, yet it is entry 0. The node at x = 6 is the third, index 2.
    EXPECT_EQ(mRoad.mSelectedDirection, 0);
    EXPECT_EQ(mRoad.mSelectedPath, 0);
    EXPECT_EQ(mRoad.mSelectedNode, 2);

    // A click far from everything, with a node selected, keeps the waypoint and drops the node.
    clickNowhere();
    EXPECT_EQ(mRoad.mSelectedWaypoint, 0);
    EXPECT_FALSE(mRoad.mNodeSelected);
    EXPECT_EQ(mRoad.mSelectedDirection, -1);
    EXPECT_EQ(mRoad.mSelectedPath, -1);
    EXPECT_EQ(mRoad.mSelectedNode, -1);
    // The next one drops the waypoint too.
    clickNowhere();
    EXPECT_EQ(mRoad.mSelectedWaypoint, -1);

    // Other buttons pick nothing.
    moveMouse(game::projectToScreenPercent(mRoad.mWaypoints[1].mPosition));
    send(EventType::ButtonUp, static_cast<int>(zelc::MouseButton::Right));
    EXPECT_EQ(mRoad.mSelectedWaypoint, -1);
}

TEST_F(RoadEditorTest, ArrowKeysMoveTheNodeOrTheWaypointWhileHeld)
{
    struct Case {
        int key;
        glm::vec3 nodeMove;     // per 0.1 s
        glm::vec3 waypointMove; // per 0.1 s
    } cases[] = {
        {keyLeft, {0, 0, -10}, {0, 0, -10}},
        {keyRight, {0, 0, 10}, {0, 0, 10}},
        {keyUp, {-10, 0, 0}, {-1, 0, 0}},
        {keyDown, {10, 0, 0}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        pickNode(1);
        glm::vec3 before = nodeAt(1);
        glm::vec3 waypointBefore = mRoad.mWaypoints[0].mPosition;
        // The move is measured over the key event and one update of 0.1 s: a node goes 10 units,
        // that is 100 a second.
        send(EventType::KeyDown, c.key);
        mRoad.updateEditor(0.1f);
        glm::vec3 moved = nodeAt(1) - before;
        EXPECT_NEAR(moved.x, c.nodeMove.x, 1e-4f);
        EXPECT_NEAR(moved.z, c.nodeMove.z, 1e-4f);
        EXPECT_EQ(mRoad.mWaypoints[0].mPosition, waypointBefore);
        send(EventType::KeyUp, c.key);
        mRoad.updateEditor(0.1f);
        EXPECT_EQ(nodeAt(1), before + moved);

        // With only the waypoint selected the waypoint moves, x ten times slower.
        segmentNodes().MoveNode(1, game::toTV(before));
        clickNowhere();
        ASSERT_EQ(mRoad.mSelectedWaypoint, 0);
        send(EventType::KeyDown, c.key);
        mRoad.updateEditor(0.1f);
        send(EventType::KeyUp, c.key);
        glm::vec3 shift = mRoad.mWaypoints[0].mPosition - waypointBefore;
        EXPECT_NEAR(shift.x, c.waypointMove.x, 1e-4f);
        EXPECT_NEAR(shift.z, c.waypointMove.z, 1e-4f);
        EXPECT_EQ(nodeAt(1), before);
        // Restores the start position and then, with a second click, drops the waypoint, so the
        // next case starts from the same layout with nothing selected.
        mRoad.mWaypoints[0].mPosition = waypointBefore;
        clickNowhere();
    }
}

TEST_F(RoadEditorTest, QAndARaiseAndLowerTheSelectedNode)
{
    press(keyQ); // nothing selected: nothing happens
    pickNode(2);
    press(keyQ);
    press(keyQ);
    // Each Q lifts by 0.5: two presses give 1.0, and one A brings it back to 0.5. Node 1 shows
    // that a neighbour stays put.
    EXPECT_FLOAT_EQ(nodeAt(2).y, 1.0f);
    press(keyA);
    EXPECT_FLOAT_EQ(nodeAt(2).y, 0.5f);
    EXPECT_FLOAT_EQ(nodeAt(1).y, 0.0f);
}

TEST_F(RoadEditorTest, InsertPutsANewNodeAfterTheSelectedOneAndSelectsIt)
{
    pickNode(1);
    press(keyInsert);
    ASSERT_EQ(segmentNodes().GetNodeCount(), 5);
    EXPECT_EQ(mRoad.mSelectedNode, 2);
    // The new node appears 5 units further in x and z than the selected one: (4, 0, 2) gives (9,
    // 0, 7). The former node 2 moves on to index 3.
    EXPECT_EQ(nodeAt(2), glm::vec3(9.0f, 0.0f, 7.0f));
    EXPECT_EQ(nodeAt(1), glm::vec3(4.0f, 0.0f, 2.0f));
    EXPECT_EQ(nodeAt(3), glm::vec3(6.0f, 0.0f, 0.0f));
}

TEST_F(RoadEditorTest, DeleteRemovesTheSelectedNodeAndMovesTheSelection)
{
    // Deleting index 1 of 4 leaves 3 nodes; 1 is below 3 - 1, so the selection goes on to index 2,
    // which is the former node 3. Deleting index 2 fails that comparison and steps back to 1. With
    // one node or none left the index stays 0, so it does not turn negative.
    struct Case {
        int nodes;
        int selected;
        int selectedAfter;
    } cases[] = {
        {4, 1, 2}, // below the new count - 1: one on
        {4, 2, 1}, // at the new end: one back
        {4, 3, 2}, // the last node: one back
        {2, 0, 0}, // a single node left, nothing to move to
        {1, 0, 0}, // none left
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nodes << " nodes, node " << c.selected);
        std::vector<glm::vec3> nodes;
        for (int k = 0; k < c.nodes; ++k)
            nodes.push_back({2.0f + 2.0f * static_cast<float>(k), 0.0f, 0.0f});
        std::vector<WaypointPlan> network = editorNetwork();
        network[0].segments[0].nodes = nodes;
        farm_test::writeRoadFile(mDir.path(), farm_test::roadText(farm_test::roadEntries(network)));
        mRoad.mSelectedWaypoint = -1;
        mRoad.mNodeSelected = false;
        ASSERT_TRUE(mRoad.load());
        pickNode(c.selected);
        press(keyDelete);
        EXPECT_EQ(segmentNodes().GetNodeCount(), c.nodes - 1);
        EXPECT_EQ(mRoad.mSelectedNode, c.selectedAfter);
        // Nodes before the deleted one keep their index and later ones move down by one: with node
        // 1 of 4 gone, index 1 holds the old node 2.
        for (int k = 0; k < c.nodes - 1; ++k)
            EXPECT_EQ(nodeAt(k), nodes[k < c.selected ? k : k + 1]);
    }
}

TEST_F(RoadEditorTest, EnterWritesTheNetworkWhileANodeIsSelected)
{
    // With the file gone beforehand, its mere presence tells whether Enter wrote it. The folder
    // stays, since saving needs it to exist.
    std::filesystem::remove(mDir.path() / "Data" / "Scripts" / "Road.dat");
    press(keyEnter);
    EXPECT_FALSE(std::filesystem::exists(mDir.path() / "Data" / "Scripts" / "Road.dat"));
    pickNode(0);
    press(keyQ);
    press(keyEnter);
    Road reloaded;
    ASSERT_TRUE(reloaded.load());
    EXPECT_FLOAT_EQ(game::toVec3(reloaded.mWaypoints[0].mDirections[0].mPaths[0].mNodes->GetNode(0)).y, 0.5f);
}

TEST_F(RoadEditorTest, SaveWritesTheLayoutTheRoadReads)
{
    ASSERT_TRUE(mRoad.save());
    // Compared as a whole, so blank lines, separators and the six decimals all count. A blank line
    // follows the waypoint count and each position, but none stands between a segment and the next
    // waypoint's separator.
    EXPECT_EQ(roadFile(), R"([Main]
Waypoints num=2

--- 0 ------------------------------------------------------------
Waypoint type=Crop
Position x=0.000000
Position y=0.000000
Position z=0.000000

Direction=1
From=0
To=1
Path nodes=4
Path node x=2.000000
Path node y=0.000000
Path node z=0.000000
Path node x=4.000000
Path node y=0.000000
Path node z=2.000000
Path node x=6.000000
Path node y=0.000000
Path node z=0.000000
Path node x=8.000000
Path node y=0.000000
Path node z=-2.000000
--- 1 ------------------------------------------------------------
Waypoint type=Storehouse
Position x=10.000000
Position y=0.000000
Position z=0.000000

Direction=1
From=1
To=0
Path nodes=2
Path node x=8.000000
Path node y=0.000000
Path node z=6.000000
Path node x=2.000000
Path node y=0.000000
Path node z=6.000000
)");
}

TEST_F(RoadEditorTest, SavingAndLoadingGivesTheSameNetworkBack)
{
    std::vector<WaypointPlan> network = farm_test::crossroadNetwork();
    // Values that test the six decimals: 0.1234567 becomes 0.123457 and -0.0000004 becomes
    // -0.000000, whereas -3.5 and 10000 come through exactly.
    network[4].position = {0.1234567f, -3.5f, 1e4f};
    network[0].segments[0].nodes[1] = {-0.0000004f, 7.333333f, 2.0f};
    // Two segments of one direction, then the same id again after another one.
    network[0].segments.push_back({4, 0, 2, {{1, 1, 1}}});
    // Together with the segment crop 0 already has, the ids run 4, 4, 9, 4, which loads as three
    // directions. The empty node list covers a segment with Path nodes=0.
    network[0].segments.push_back({9, 0, 1, {}});
    network[0].segments.push_back({4, 0, 3, {{2, 2, 2}, {3, 3, 3}}});
    farm_test::writeRoadFile(mDir.path(), farm_test::roadText(farm_test::roadEntries(network)));
    Road original;
    ASSERT_TRUE(original.load());
    // Overwrites the file the test wrote, so the copy reads what save produced from the original.
    ASSERT_TRUE(original.save());
    Road copy;
    ASSERT_TRUE(copy.load()) << mLog.text();

    ASSERT_EQ(copy.mWaypoints.size(), original.mWaypoints.size());
    for (size_t w = 0; w < original.mWaypoints.size(); ++w) {
        const game::Waypoint& a = original.mWaypoints[w];
        const game::Waypoint& b = copy.mWaypoints[w];
        SCOPED_TRACE(testing::Message() << "waypoint " << w);
        EXPECT_EQ(b.mType, a.mType);
        EXPECT_NEAR(b.mPosition.x, a.mPosition.x, 1e-6f);
        EXPECT_EQ(b.mPosition.y, a.mPosition.y);
        EXPECT_EQ(b.mPosition.z, a.mPosition.z);
        ASSERT_EQ(b.mDirections.size(), a.mDirections.size());
        for (size_t d = 0; d < a.mDirections.size(); ++d) {
            EXPECT_EQ(b.mDirections[d].mId, a.mDirections[d].mId);
            ASSERT_EQ(b.mDirections[d].mPaths.size(), a.mDirections[d].mPaths.size());
            for (size_t p = 0; p < a.mDirections[d].mPaths.size(); ++p) {
                const game::Path& s = a.mDirections[d].mPaths[p];
                const game::Path& t = b.mDirections[d].mPaths[p];
                EXPECT_EQ(t.mFrom, s.mFrom);
                EXPECT_EQ(t.mTo, s.mTo);
                EXPECT_EQ(t.mDirection, s.mDirection);
                ASSERT_EQ(t.mNodes->GetNodeCount(), s.mNodes->GetNodeCount());
                for (int k = 0; k < s.mNodes->GetNodeCount(); ++k) {
                    glm::vec3 u = game::toVec3(s.mNodes->GetNode(k));
                    glm::vec3 v = game::toVec3(t.mNodes->GetNode(k));
                    // Six decimals.
                    EXPECT_NEAR(v.x, u.x, 5e-7f);
                    EXPECT_NEAR(v.y, u.y, 5e-7f);
                    EXPECT_NEAR(v.z, u.z, 5e-7f);
                }
            }
        }
    }
}

TEST_F(RoadEditorTest, AWaypointOfUnknownTypeIsWrittenSoItReadsBackUnknown)
{
    mRoad.mWaypoints[1].mType = game::WaypointType::Invalid;
    ASSERT_TRUE(mRoad.save());
    EXPECT_NE(roadFile().find("Waypoint type=Invalid\n"), std::string::npos);
    Road copy;
    ASSERT_TRUE(copy.load());
    EXPECT_EQ(copy.mWaypoints[1].mType, game::WaypointType::Invalid);
}

TEST_F(RoadEditorTest, AFailedSaveLeavesTheOldFileAsItWas)
{
    const std::filesystem::path file = mDir.path() / "Data" / "Scripts" / "Road.dat";
    const std::string before = roadFile();
    // Makes memory differ from disk, so a save that got through would show in the file.
    mRoad.mWaypoints[0].mPosition.x = 99.0f;
    std::filesystem::permissions(file,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    EXPECT_FALSE(mRoad.save());
    EXPECT_EQ(roadFile(), before);
    // Writable again so that the folder can be removed below, even where a read-only file resists
    // deletion.
    std::filesystem::permissions(file, std::filesystem::perms::owner_all);

    // No scripts folder: nothing is written and nothing is created.
    std::filesystem::remove_all(mDir.path() / "Data");
    EXPECT_FALSE(mRoad.save());
    EXPECT_FALSE(std::filesystem::exists(mDir.path() / "Data"));
}

TEST_F(RoadEditorTest, DrawingLabelsTheWaypointsAndThePickedSegment)
{
    pickNode(1);
    // Starts the shared text list at zero so that drawEditor's labels begin at index 0; it is
    // emptied again at the end to leave nothing for later tests.
    zelc::gScreen2D->mTextCount = 0;
    mRoad.drawEditor();
    std::vector<std::string> texts;
    for (int i = 0; i < zelc::gScreen2D->mTextCount; ++i)
        texts.push_back(zelc::gScreen2D->mTexts[i].mText);
    // Both ids, the picked node's index, the id of the side it is listed under, and the label.
    EXPECT_EQ(texts, (std::vector<std::string>{"0", "1", "1", "1", "direction: 1, from: 0, to: 1"}));
    // The segment label is placed at the mouse, which pickNode left over node 1.
    EXPECT_EQ(zelc::gScreen2D->mTexts[4].mX, mRoad.mMousePosition.x);
    EXPECT_EQ(zelc::gScreen2D->mTexts[0].mColor, 0xFF0000FFu);
    EXPECT_EQ(zelc::gScreen2D->mTexts[2].mColor, 0xFF521F00u);
    EXPECT_EQ(zelc::gScreen2D->mTexts[3].mColor, 0xFFCF4E00u);
    zelc::gScreen2D->mTextCount = 0;
}
