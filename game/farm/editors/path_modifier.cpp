/*
 * Edits a boar's path in place, in the very object passed to setPath(), so changes take effect at
 * once and reach the disk only through savePath(). setPath() has to come first, since the public
 * operations do nothing without a path. pickNode() then sets the index that nudging, inserting and
 * deleting work on. An insertion after a selected node and a deletion build a temporary path and
 * copy it back, while drawPath() shows nodes, labels and the sampled curve.
 */
#include "game/farm/editors/path_modifier.h"

#include "framework/screen2d.h"
#include "game/farm/editors/editor_files.h"
#include "game/farm/support/engine_values.h"
#include "game/farm/view/screen_projection.h"
#include "platform/paths/paths.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace game {

namespace {

constexpr uint32_t selectedColor = 0xFFFF0000u;
constexpr uint32_t pathColor = 0xFFFFFF00u;
constexpr int circleSegments = 12;
constexpr int samplesPerNode = 10;

// Appends every node of `from`, in order, to `to`.
void copyNodes(CTVPath& from, CTVPath& to)
{
    int count = from.GetNodeCount();
    for (int i = 0; i < count; ++i)
        to.AddNode(from.GetNode(i));
}

// Turns screen percent into pixels: 50 percent on a screen 1024 wide is 512. It uses the screen
// without a check, so the caller must have made sure there is one.
glm::vec2 toPixels(const glm::vec2& percent)
{
    zelc::TScreen2D* screen = zelc::gScreen2D;
    return {percent.x * 0.01f * screen->mActualWidth, percent.y * 0.01f * screen->mActualHeight};
}

} // namespace

void PathModifier::setPath(CTVPath* path)
{
    mPath = path;
    mSelected = -1;
}

bool PathModifier::pickNode(float x, float y)
{
    if (!mPath)
        return false;
    int count = mPath->GetNodeCount();
    for (int i = 0; i < count; ++i) {
        glm::vec2 node = projectToScreenPercent(toVec3(mPath->GetNode(i)));
        // Distance is measured in percent, not pixels. With a node at (40, 30), a click at (40.5,
        // 30.5) is about 0.71 away and selects it, while (41, 31) is about 1.41 away and does not.
        // The first hit in path order wins, even if a later node is closer.
        if (std::hypot(node.x - x, node.y - y) <= 1.0f) {
            mSelected = i;
            return true;
        }
    }
    mSelected = -1;
    return false;
}

void PathModifier::nudgeSelected(float dx, float dz)
{
    if (!mPath || mSelected < 0)
        return;
    TV_3DVECTOR node = mPath->GetNode(mSelected);
    node.x += dx;
    node.z += dz;
    mPath->MoveNode(mSelected, node);
}

void PathModifier::decreaseNodeX()
{
    nudgeSelected(-mStepX, 0.0f);
}

void PathModifier::increaseNodeX()
{
    nudgeSelected(mStepX, 0.0f);
}

void PathModifier::decreaseNodeZ()
{
    nudgeSelected(0.0f, -mStepZ);
}

void PathModifier::increaseNodeZ()
{
    nudgeSelected(0.0f, mStepZ);
}

// Refills the existing object instead of replacing it, so other holders of the pointer see the new
// nodes. The source must be a different path, because the target is emptied before the copying
// starts.
void PathModifier::rebuild(CTVPath& nodes)
{
    mPath->Clear();
    copyNodes(nodes, *mPath);
}

void PathModifier::insertNode()
{
    if (!mPath)
        return;
    int count = mPath->GetNodeCount();
    if (mSelected < 0) {
        TV_3DVECTOR last = mPath->GetNode(count - 1);
        mPath->AddNode({last.x + 5.0f, last.y, last.z + 5.0f});
        return;
    }
    // A selection left past the end by a deletion names no node to insert after.
    if (mSelected >= count)
        return;
    // AddNode() appends, so a node in the middle needs the whole path written again. Nodes A, B, C
    // with index 1 selected become A, B, new, C.
    CTVPath rebuilt;
    for (int i = 0; i < count; ++i) {
        TV_3DVECTOR node = mPath->GetNode(i);
        rebuilt.AddNode(node);
        if (i == mSelected)
            rebuilt.AddNode({node.x + 5.0f, node.y, node.z + 5.0f});
    }
    rebuild(rebuilt);
    // The selection follows the new node, so repeated insertions form a chain, each node 5 units
    // further along x and z.
    ++mSelected;
}

void PathModifier::deleteNode()
{
    if (!mPath || mSelected < 0)
        return;
    CTVPath rebuilt;
    int count = mPath->GetNodeCount();
    for (int i = 0; i < count; ++i)
        if (i != mSelected)
            rebuilt.AddNode(mPath->GetNode(i));
    // The index is left alone and so names the node that followed the deleted one: after removing
    // 1 from A, B, C it stands on C.
    rebuild(rebuilt);
}

void PathModifier::savePath()
{
    if (!mPath)
        return;
    int count = mPath->GetNodeCount();
    std::string text;
    char line[160];
    std::snprintf(line, sizeof line, "Nodes count=%d\n", count);
    text += line;
    for (int i = 0; i < count; ++i) {
        TV_3DVECTOR node = mPath->GetNode(i);
        // The file counts nodes from 1, while the labels on screen show the index from 0, so the
        // node labelled 0 is "Node 1" in the file.
        int number = i + 1;
        std::snprintf(line, sizeof line, "Node %d pos x=%f\nNode %d pos y=%f\nNode %d pos z=%f\n", number,
                      static_cast<double>(node.x), number, static_cast<double>(node.y), number,
                      static_cast<double>(node.z));
        text += line;
    }
    // A file that cannot be written is left as it was.
    platform::writeFileReplacing(boarPathEditorFile, text);
}

void PathModifier::drawPath()
{
    zelc::TScreen2D* screen = zelc::gScreen2D;
    if (!mPath || !screen)
        return;
    CTVScreen2DImmediate* immediate = screen->mScreen2D;
    int count = mPath->GetNodeCount();
    // Runs on across the nodes and is not reset: ten steps of 0.1 per node put the samples of node
    // 2 at about 2.0 to 2.9.
    float parameter = 0.0f;
    glm::vec2 previous{0.0f};
    for (int i = 0; i < count; ++i) {
        glm::vec2 percent = projectToScreenPercent(toVec3(mPath->GetNode(i)));
        std::snprintf(mLabel.data(), mLabel.size(), "%d", i);
        bool selected = i == mSelected;
        uint32_t color = selected ? selectedColor : pathColor;
        float radius = screen->mActualWidth * (selected ? 0.02f : 0.01f);
        glm::vec2 point = toPixels(percent);
        if (immediate)
            immediate->DrawCircle(point.x, point.y, radius, circleSegments, color);
        screen->queueText(mLabel.data(), percent.x, percent.y, color);
        if (i > 0 && immediate)
            immediate->DrawLine(previous.x, previous.y, point.x, point.y, pathColor, pathColor);
        previous = point;

        glm::vec2 sample{0.0f};
        for (int s = 0; s < samplesPerNode; ++s) {
            glm::vec2 next = toPixels(projectToScreenPercent(toVec3(mPath->GetPosition(parameter))));
            // The first sample has no predecessor in its group and only serves as a starting
            // point, so ten samples give nine lines.
            if (s > 0 && immediate)
                immediate->DrawLine(sample.x, sample.y, next.x, next.y, pathColor, pathColor);
            sample = next;
            parameter += 0.1f;
        }
    }
}

} // namespace game
