// The developer's boar-path editor: picking, nudging, inserting and deleting nodes, the file it
// writes and what it draws.
#include "framework/screen2d.h"
#include "game/farm/editors/path_modifier.h"
#include "game/farm/support/engine_values.h"
#include "game/farm/view/screen_projection.h"
#include "tests/farm/farm_world.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using game::PathModifier;

namespace {

// Five nodes run from x = -6 to 6 in steps of 3, with z equal to the index. The editor works on
// this very path, so the tests read its edits straight from mPath, which is declared first and
// therefore outlives the editor.
class PathModifierTest : public farm_test::FarmWorld {
protected:
    void SetUp() override
    {
        FarmWorld::SetUp();
        for (int i = 0; i < 5; ++i)
            mPath.AddNode({static_cast<float>(i) * 3.0f - 6.0f, 0.0f, static_cast<float>(i)});
        mEditor.setPath(&mPath);
    }

    glm::vec3 node(int index) { return game::toVec3(mPath.GetNode(index)); }
    glm::vec2 onScreen(int index) { return game::projectToScreenPercent(node(index)); }

    CTVPath mPath{true};
    PathModifier mEditor;
};

} // namespace

// A miss is not neutral: it also clears the selection to -1, so the nudges and deletions that
// follow have no node to act on.
TEST_F(PathModifierTest, APickSelectsTheFirstNodeWithinOnePercent)
{
    glm::vec2 second = onScreen(1);
    EXPECT_TRUE(mEditor.pickNode(second.x + 0.999f, second.y));
    EXPECT_EQ(mEditor.mSelected, 1);
    EXPECT_FALSE(mEditor.pickNode(second.x, second.y + 1.01f));
    EXPECT_EQ(mEditor.mSelected, -1);

    // Two nodes close together: the first in path order wins.
    mPath.MoveNode(3, mPath.GetNode(2));
    // Nodes 2 and 3 now share one point, so distance cannot decide between them.
    glm::vec2 third = onScreen(2);
    EXPECT_TRUE(mEditor.pickNode(third.x, third.y));
    EXPECT_EQ(mEditor.mSelected, 2);
}

// A step is 0.5 along x or z. Node 2 starts at (0, 0, 2): two steps up in x and one down in z give
// (1, 0, 1.5), then one down in x and two up in z give (0.5, 0, 2.5).
TEST_F(PathModifierTest, NudgesMoveTheSelectedNodeByTheSteps)
{
    mEditor.increaseNodeX();
    EXPECT_EQ(node(0), glm::vec3(-6.0f, 0.0f, 0.0f)); // nothing selected
    mEditor.mSelected = 2;
    mEditor.increaseNodeX();
    mEditor.increaseNodeX();
    mEditor.decreaseNodeZ();
    EXPECT_EQ(node(2), glm::vec3(1.0f, 0.0f, 1.5f));
    mEditor.decreaseNodeX();
    mEditor.increaseNodeZ();
    mEditor.increaseNodeZ();
    EXPECT_EQ(node(2), glm::vec3(0.5f, 0.0f, 2.5f));
}

TEST_F(PathModifierTest, InsertingAddsANodeBesideTheSelectedOneOrAtTheEnd)
{
    mEditor.insertNode();
    ASSERT_EQ(mPath.GetNodeCount(), 6);
    EXPECT_EQ(node(5), node(4) + glm::vec3(5.0f, 0.0f, 5.0f));
    EXPECT_EQ(mEditor.mSelected, -1);

    mPath.Clear();
    for (int i = 0; i < 5; ++i)
        mPath.AddNode({static_cast<float>(i), 0.0f, 0.0f});
    mEditor.mSelected = 2;
    // The new node goes in at index 3, offset by 5 in x and z from node 2, so (2, 0, 0) gives (7,
    // 0, 5). The old node 3 moves up to index 4 and the selection moves to the new node.
    mEditor.insertNode();
    ASSERT_EQ(mPath.GetNodeCount(), 6);
    EXPECT_EQ(mEditor.mSelected, 3);
    EXPECT_EQ(node(3), glm::vec3(7.0f, 0.0f, 5.0f));
    EXPECT_EQ(node(2), glm::vec3(2.0f, 0.0f, 0.0f));
    EXPECT_EQ(node(4), glm::vec3(3.0f, 0.0f, 0.0f));
}

// The index stays at 1 after the deletion and so names the node that followed, which lets repeated
// deletions eat forward along the path.
TEST_F(PathModifierTest, DeletingDropsTheSelectedNodeAndKeepsTheIndex)
{
    mEditor.deleteNode();
    EXPECT_EQ(mPath.GetNodeCount(), 5); // nothing selected
    mEditor.mSelected = 1;
    glm::vec3 third = node(2);
    mEditor.deleteNode();
    ASSERT_EQ(mPath.GetNodeCount(), 4);
    EXPECT_EQ(node(1), third);
    EXPECT_EQ(mEditor.mSelected, 1);

    // A selection left past the end names no node.
    mEditor.mSelected = 3;
    mEditor.deleteNode();
    EXPECT_EQ(mPath.GetNodeCount(), 3);
    // Index 3 is now past the end of three nodes. Unlike a selection of -1, it does not make
    // insertNode append.
    mEditor.insertNode();
    mEditor.increaseNodeX();
    mEditor.deleteNode();
    EXPECT_EQ(mPath.GetNodeCount(), 3);
}

// Nodes are numbered from 1 in the file, while the selection and the drawn labels count from 0.
TEST_F(PathModifierTest, SavingWritesTheNodesForAPenFile)
{
    mPath.Clear();
    mPath.AddNode({1.5f, 0.0f, -2.25f});
    mPath.AddNode({-3.0f, 1.0f, 4.0f});
    mEditor.savePath();
    std::ifstream file(mDir.path() / "Boar path.txt");
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_EQ(text.str(), "Nodes count=2\n"
                          "Node 1 pos x=1.500000\nNode 1 pos y=0.000000\nNode 1 pos z=-2.250000\n"
                          "Node 2 pos x=-3.000000\nNode 2 pos y=1.000000\nNode 2 pos z=4.000000\n");
}

TEST_F(PathModifierTest, DrawingLabelsEveryNodeTheSelectedOneInRed)
{
    mEditor.mSelected = 3;
    zelc::gScreen2D->mTexts.clear();
    mEditor.drawPath();
    const auto& texts = zelc::gScreen2D->mTexts;
    ASSERT_EQ(texts.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(texts[static_cast<size_t>(i)].mText, std::to_string(i));
        EXPECT_EQ(texts[static_cast<size_t>(i)].mColor, i == 3 ? 0xFFFF0000u : 0xFFFFFF00u);
        glm::vec2 at = onScreen(i);
        EXPECT_FLOAT_EQ(texts[static_cast<size_t>(i)].mX, at.x);
        EXPECT_FLOAT_EQ(texts[static_cast<size_t>(i)].mY, at.y);
    }
    // The label buffer is reused from node to node, so it ends up holding the last index.
    EXPECT_STREQ(mEditor.mLabel.data(), "4");
}

TEST_F(PathModifierTest, WithoutAPathNothingHappens)
{
    PathModifier editor;
    // A valid-looking selection makes sure the missing path itself is checked, not just the index.
    editor.mSelected = 0;
    EXPECT_FALSE(editor.pickNode(50.0f, 50.0f));
    editor.increaseNodeX();
    editor.insertNode();
    editor.deleteNode();
    editor.savePath();
    editor.drawPath();
    EXPECT_FALSE(std::filesystem::exists(mDir.path() / "Boar path.txt"));
}
