// The developer's editor of a boar's walking path: picks, nudges, inserts and deletes nodes on
// screen, draws the path and writes it to "Boar path.txt" for copying into a pen file.
#pragma once

#include <array>

class CTVPath;

namespace game {

class PathModifier {
public:
    PathModifier() = default;
    PathModifier(const PathModifier&) = delete;
    PathModifier& operator=(const PathModifier&) = delete;
    virtual ~PathModifier() = default;

    // The path to edit (the boar's own); no node is selected afterwards.
    void setPath(CTVPath* path);

    // Selects the first node within 1.0 screen percent of the point; none when no node is.
    bool pickNode(float x, float y);
    void decreaseNodeX();
    void increaseNodeX();
    void decreaseNodeZ();
    void increaseNodeZ();
    // A node 5 units along x and z from the selected one, right after it, becomes selected;
    // with none selected the path is extended at its end.
    void insertNode();
    // Drops the selected node; the selection index stays.
    void deleteNode();
    void savePath();
    void drawPath();

    CTVPath* mPath = nullptr;
    float mStepX = 0.5f;
    float mStepZ = 0.5f;
    int mSelected = -1;
    std::array<char, 16> mLabel{};

private:
    void nudgeSelected(float dx, float dz);
    // Empties the path and fills it again with the nodes of `nodes`.
    void rebuild(CTVPath& nodes);
};

} // namespace game
