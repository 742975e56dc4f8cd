// Scenes: objects under nodes, world boxes, duplicates, bulk release, and the frame's draw list.
#include "tests/platform/engine_test_models.h"
#include "tests/platform/engine_test_support.h"
#include "tests/support/temp_dir.h"

#include "platform/engine/core/scene_state.h"

#include <cmath>
#include <numbers>

namespace {

using engine_test::EngineTest;

constexpr float kPi = std::numbers::pi_v<float>;

// The default tolerance absorbs rounding from the sine and cosine of a turn. Passing 0.0f demands
// bit-equal values, so it only fits results that no arithmetic has touched.
void expectNear(const TV_3DVECTOR& actual, float x, float y, float z, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, x, tolerance);
    EXPECT_NEAR(actual.y, y, tolerance);
    EXPECT_NEAR(actual.z, z, tolerance);
}

// A scene with a 2 x 2 x 2 cube model on disk.
class SceneTest : public EngineTest {
protected:
    // Default options give a cube from -1 to 1 on each axis, which the expected boxes below are
    // worked out from. The file is written anew for each test, and both meshes and actors load it.
    SceneTest() { cubePath = dir.write("Cube.tvm", engine_test::modelBytes({})).string(); }

    // Each call adds another mesh to the scene. A failed load is recorded as a test failure but
    // does not stop the test, so the mesh is returned either way.
    CTVMesh* cube()
    {
        CTVMesh* mesh = scene.CreateMesh();
        EXPECT_TRUE(mesh->LoadTVM(cubePath, true, true));
        return mesh;
    }

    testing_support::TempDir dir;
    std::string cubePath;
    CTVScene scene;
};

TEST_F(SceneTest, NewNodesStandAtTheOriginUnturnedAtScaleOne)
{
    CTVNode* node = scene.CreateNode();
    expectNear(node->GetPosition(), 0, 0, 0);
    expectNear(node->GetRotation(), 0, 0, 0);
    expectNear(node->GetScale(), 1, 1, 1);
    EXPECT_NE(scene.CreateNode()->GetIndex(), node->GetIndex());
}

TEST_F(SceneTest, AttachedMeshMovesTurnsAndScalesWithItsNode)
{
    CTVNode* node = scene.CreateNode();
    node->SetPosition(10, 0, 0);
    node->SetRotation(0, kPi / 2, 0); // its +x becomes the world's -z
    node->SetScale(2, 2, 2);
    CTVMesh* mesh = cube();
    ASSERT_TRUE(mesh->AttachTo(TV_NODETYPE_NODE, node->GetIndex(), -1, false, false));
    // In the node's space the cube now spans x 0..2 and y and z -1..1. Scaling by 2 gives x 0..4
    // and y and z -2..2, the turn sends x 0..4 to z -4..0, and the node's x of 10 makes the world
    // x 8..12.
    mesh->SetPosition(1, 0, 0);
    expectNear(mesh->GetPosition(), 1, 0, 0); // relative to the node

    TV_3DVECTOR min, max;
    mesh->GetBoundingBox(min, max);
    expectNear(min, 8, -2, -4);
    expectNear(max, 12, 2, 0);

    // Only the node is touched, so the new box shows that the mesh's world place is worked out
    // from its parent and not stored at attach time. The turn and scale still apply: y is 5 - 2 =
    // 3.
    node->SetPosition(0, 5, 0); // the mesh follows its node
    mesh->GetBoundingBox(min, max);
    expectNear(min, -2, 3, -4);
}

TEST_F(SceneTest, AttachingWithKeepWorldKeepsThePlacement)
{
    CTVNode* origin = scene.CreateNode();
    CTVMesh* mesh = cube();
    mesh->SetPosition(3, 4, 5);
    mesh->SetRotation(0.1f, 0.2f, 0.3f);
    ASSERT_TRUE(mesh->AttachTo(TV_NODETYPE_NODE, origin->GetIndex(), -1, true, false));
    expectNear(mesh->GetPosition(), 3, 4, 5, 0.0f); // a node at the origin changes no value
    expectNear(mesh->GetRotation(), 0.1f, 0.2f, 0.3f, 0.0f);

    CTVNode* moved = scene.CreateNode();
    moved->SetPosition(1, 1, 1);
    moved->SetRotation(0, kPi / 2, 0);
    moved->SetScale(2, 2, 2);
    TV_3DVECTOR before[2], after[2];
    mesh->GetBoundingBox(before[0], before[1]);
    // The mesh already hangs under the first node, so this also covers moving from one parent to
    // another. Its local values have to undo the new node's offset, turn and scale: a world scale
    // of 1 under a node scaled by 2 becomes 0.5.
    ASSERT_TRUE(mesh->AttachTo(TV_NODETYPE_NODE, moved->GetIndex(), -1, true, false));
    mesh->GetBoundingBox(after[0], after[1]);
    for (int i = 0; i < 2; ++i)
        expectNear(after[i], before[i].x, before[i].y, before[i].z, 1e-4f);
    expectNear(mesh->GetScale(), 0.5f, 0.5f, 0.5f);
}

TEST_F(SceneTest, AttachedActorReportsItsPlaceRelativeToTheNode)
{
    CTVNode* node = scene.CreateNode();
    node->SetPosition(5, 0, 5);
    CTVActor* actor = scene.CreateActor();
    ASSERT_TRUE(actor->LoadTVA(cubePath, true, true));
    actor->AttachTo(TV_NODETYPE_NODE, node->GetIndex(), -1, true, false);
    // Set after attaching, so the value is relative to the node whatever the attach kept. The
    // box's lower corner is node plus position minus half size: 5 + 1 - 1, 0 + 2 - 1 and 5 + 3 -
    // 1.
    actor->SetPosition(1, 2, 3);
    expectNear(actor->GetPosition(), 1, 2, 3);
    TV_3DVECTOR min, max;
    actor->GetBoundingBox(min, max);
    expectNear(min, 5, 1, 7);
}

TEST_F(SceneTest, AttachingToAnUnknownNodeChangesNothing)
{
    CTVMesh* mesh = cube();
    // This test creates no nodes. Both calls have to return false, leave the parent null and put a
    // line naming AttachTo in the engine's log.
    EXPECT_FALSE(mesh->AttachTo(TV_NODETYPE_NODE, 999, -1, true, false));
    EXPECT_FALSE(mesh->AttachTo(3, 1, -1, true, false));
    EXPECT_EQ(mesh->object().parent, nullptr);
    EXPECT_TRUE(logHas("AttachTo"));
}

TEST_F(SceneTest, WorldBoxOfATurnedScaledMesh)
{
    CTVMesh* mesh = cube();
    mesh->SetPosition(0, 1, 0);
    mesh->SetScale(1, 2, 3);
    mesh->SetRotation(0, kPi / 4, 0);
    TV_3DVECTOR min, max;
    mesh->GetBoundingBox(min, max);
    // Turned by 45 degrees the box's x extent is (1 + 3) / sqrt(2) each side.
    float half = 4.0f / std::sqrt(2.0f);
    // A turn about y leaves the height alone, so y is 1 - 2 to 1 + 2. The half extents 1 and 3 mix
    // equally at 45 degrees, so z gets the same reach as x, about 2.83. This holds only if scale
    // is applied before the turn.
    expectNear(min, -half, -1, -half);
    expectNear(max, half, 3, half);
}

TEST_F(SceneTest, DuplicateMeshSharesGeometryAndKeepsItsLookButNotItsParent)
{
    CTVNode* node = scene.CreateNode();
    CTVMesh* mesh = cube();
    // The node is at the origin with scale one, so keeping the world placement leaves the local
    // values alone, and the scale set below means the same with or without the parent.
    mesh->AttachTo(TV_NODETYPE_NODE, node->GetIndex(), -1, true, false);
    mesh->SetColor(0x88FFFFFFu, false);
    mesh->SetBlendingMode(1, -1);
    mesh->SetAlphaTest(true, 100, true, -1);
    mesh->SetScale(3, 3, 3);
    mesh->Enable(false);
    CTVMesh* copy = mesh->Duplicate(nullptr);
    const tv::core::SceneObject& b = copy->object();
    // The pointers themselves are compared: the copy refers to the same loaded model, not to an
    // equal one loaded again.
    EXPECT_EQ(b.model(), mesh->object().model());
    EXPECT_EQ(b.color, 0x88FFFFFFu);
    EXPECT_FALSE(b.lighting);
    EXPECT_EQ(b.blendMode, 1);
    EXPECT_TRUE(b.alphaTest);
    EXPECT_EQ(b.alphaReference, 100);
    EXPECT_FALSE(b.enabled);
    expectNear(copy->GetScale(), 3, 3, 3);
    EXPECT_EQ(b.parent, nullptr);
}

TEST_F(SceneTest, RenderAllListsVisibleObjectsWithTheirLookAndDepth)
{
    // The recorder has to be in place before the frame is drawn and ended, or there would be
    // nothing to read back.
    auto recording = record();
    CTVCamera camera;
    camera.SetPosition(0, 0, -10);
    CTVMesh* near = cube();
    CTVMesh* far = cube();
    far->SetPosition(0, 0, 20);
    far->SetBlendingMode(1, -1);
    far->SetColor(0x80FF0000u, false);
    // This fourth object is disabled and must not reach the draw list, which is why three items
    // are expected below.
    cube()->Enable(false);
    CTVActor* actor = scene.CreateActor();
    actor->LoadTVA(cubePath, true, true);
    actor->SetAlphaTest(true, 128, true);
    scene.RenderAll(true, true);
    engine.EndFrame();

    // These are ASSERTs because the lines after them index into the vectors. The items come as
    // near mesh, far mesh, actor, and the checks by index rely on that order.
    ASSERT_EQ(recording->frames.size(), 1u);
    ASSERT_EQ(recording->frames[0].scenes.size(), 1u);
    const tv::core::SceneFrame& frame = recording->frames[0].scenes[0];
    ASSERT_EQ(frame.items.size(), 3u);
    const tv::core::DrawItem& blended = frame.items[1];
    EXPECT_EQ(blended.blendMode, 1);
    // Depth is measured from the camera at z -10: the far cube at z 20 gives 30 and the near one
    // at 0 gives 10.
    EXPECT_NEAR(blended.viewDepth, 30.0f, 1e-4f);
    EXPECT_NEAR(blended.tint.r, 1.0f, 1e-6f);
    EXPECT_NEAR(blended.tint.g, 0.0f, 1e-6f);
    // The colour is 0xAARRGGBB, so 0x80FF0000 becomes red 1, green 0 and alpha 128 / 255, about
    // 0.502.
    EXPECT_NEAR(blended.tint.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_FALSE(blended.lighting);
    EXPECT_NEAR(frame.items[0].viewDepth, 10.0f, 1e-4f);
    EXPECT_TRUE(frame.items[2].alphaTest);
    EXPECT_EQ(frame.items[0].model, near->object().model()->data.get());
}

TEST_F(SceneTest, RenderAllCanTakeOpaqueOrBlendedObjectsOnly)
{
    auto recording = record();
    cube();
    cube()->SetBlendingMode(1, -1);
    // The first flag picks opaque objects and the second blended ones. Each call adds its own
    // scene to the same frame, in call order.
    scene.RenderAll(true, false);
    scene.RenderAll(false, true);
    engine.EndFrame();
    const auto& scenes = recording->frames.at(0).scenes;
    ASSERT_EQ(scenes.size(), 2u);
    ASSERT_EQ(scenes[0].items.size(), 1u);
    EXPECT_EQ(scenes[0].items[0].blendMode, 0);
    ASSERT_EQ(scenes[1].items.size(), 1u);
    EXPECT_EQ(scenes[1].items[0].blendMode, 1);
}

TEST_F(SceneTest, BulkReleaseEmptiesTheSceneAndFreesTheModels)
{
    auto recording = record();
    CTVMesh* mesh = cube();
    // The id is read while the mesh still exists. After the bulk release it is the only way to
    // recognise the model in the recording.
    uint64_t id = mesh->object().model()->data->id;
    scene.CreateActor();
    scene.RenderAll(true, true);
    scene.DestroyAllActors();
    scene.DestroyAllMeshes();
    EXPECT_TRUE(recording->releasedModels.empty()); // still needed by the frame in hand
    engine.EndFrame();
    // The actor has no model, so only the cube was listed. The list was taken at RenderAll, so
    // destroying the objects afterwards does not empty it.
    EXPECT_EQ(recording->frames.at(0).scenes.at(0).items.size(), 1u);
    EXPECT_EQ(recording->releasedModels, std::vector<uint64_t>{id});
    // An empty scene still hands over a scene entry, with no items in it.
    scene.RenderAll(true, true);
    engine.EndFrame();
    EXPECT_TRUE(recording->frames.at(1).scenes.at(0).items.empty());
}

TEST_F(SceneTest, DestroyReleasesOneObject)
{
    CTVMesh* keep = cube();
    cube()->Destroy();
    CTVActor* actor = scene.CreateActor();
    actor->Destroy();
    EXPECT_EQ(scene.state().meshes.size(), 1u);
    // The scene's list has to hold the surviving mesh's own object, so the right one of the two
    // was removed.
    EXPECT_EQ(scene.state().meshes[0], &keep->object());
    EXPECT_TRUE(scene.state().actors.empty());
}

TEST_F(SceneTest, ASceneOutlivingItsEngineIsSafe)
{
    auto lonely = std::make_unique<CTVScene>();
    {
        CTVEngine other; // the newest engine is the current one
        auto scene2 = std::make_unique<CTVScene>();
        scene2->CreateActor()->PlayAnimation(1.0f);
        tv::test_hooks::advance(other, 10);
        // The move destroys the first scene while both engines exist and carries the second out of
        // the block, where the engine it was made under then ends.
        lonely = std::move(scene2);
    }
    // These calls run on a scene whose engine is gone, and the test passes only if they get
    // through without touching it.
    lonely->RenderAll(true, true);
    lonely->DestroyAllActors();
    CTVCamera camera; // the fixture's engine is the current one again
    camera.SetPosition(1, 2, 3);
    EXPECT_FLOAT_EQ(engine.core().camera.position.y, 2.0f);
}

} // namespace
