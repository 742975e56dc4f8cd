/*
 * Checks how World::load() turns the entries of Data/Scripts/World.dat into scene objects, and
 * what it logs when it can't. Each test writes the file as text through the fixture, loads it with
 * a fresh World and then inspects the scene state behind mScene. An object is a run of entries
 * told apart by order: type, model, then position, rotation and scale, plus a speed for an actor.
 * Worlds made in a loop share one scene, so those tests empty it between cases.
 */
#include "game/farm/view/world.h"

#include "platform/engine/core/scene_state.h"
#include "tests/farm/farm_world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using game::World;

namespace {

// Values as entries "v=..." one per line.
std::string values(const std::vector<std::string>& list)
{
    std::string text;
    for (const std::string& value : list)
        text += "v=" + value + "\n";
    return text;
}

// One mesh object is 11 entries: type, model and nine values for position, rotation and scale. An
// object that follows it therefore starts at entry 12, the number the log lines below expect. A
// placement passed in must end in a line break, or the next object's type would run into its last
// value.
std::string
meshObject(const std::string& model,
           const std::string& placement = values({"1", "2", "3", "0.1", "0.2", "0.3", "1", "2", "3"}))
{
    return "t=mesh\nm=" + model + "\n" + placement;
}

class WorldTest : public farm_test::FarmWorld {
protected:
    void SetUp() override
    {
        FarmWorld::SetUp();
        mBox = writeModel("Data/Models/World/Box.tvm", {});
        mMill = writeModel("Data/Models/World/Mill.tva", {1.0f, 1.0f, 1.0f, 2.0f});
    }
    void writeWorld(const std::string& entries)
    {
        writeFile("Data/Scripts/World.dat", "[World]\n" + entries);
    }

    tv::core::SceneState& scene() { return mScene->state(); }

    std::string mBox, mMill;
};

} // namespace

TEST_F(WorldTest, PlacesMeshesAndActorsAsTheFileSays)
{
    writeWorld(meshObject(mBox) + "t=actor\nm=" + mMill + "\n" +
               values({"7.5", "0", "-4", "0", "1.5", "0", "2", "2", "2", "0.5"}));
    World world(mScene);
    ASSERT_TRUE(world.load()) << mLog.text();
    ASSERT_NE(world.mNode, nullptr);
    EXPECT_EQ(world.mScene, mScene);

    ASSERT_EQ(scene().meshes.size(), 1u);
    const tv::core::SceneObject& mesh = *scene().meshes[0];
    EXPECT_EQ(mesh.local.position, glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(mesh.local.rotation, glm::vec3(0.1f, 0.2f, 0.3f));
    EXPECT_EQ(mesh.local.scale, glm::vec3(1.0f, 2.0f, 3.0f));
    ASSERT_NE(mesh.parent, nullptr);
    // The node is matched by index, since the scene state and the World hold it as different
    // types.
    EXPECT_EQ(mesh.parent->index, world.mNode->GetIndex());
    EXPECT_NE(mesh.model(), nullptr);

    ASSERT_EQ(scene().actors.size(), 1u);
    tv::core::SceneObject& actor = *scene().actors[0];
    EXPECT_EQ(actor.local.position, glm::vec3(7.5f, 0.0f, -4.0f));
    EXPECT_EQ(actor.local.rotation, glm::vec3(0.0f, 1.5f, 0.0f));
    EXPECT_EQ(actor.local.scale, glm::vec3(2.0f));
    EXPECT_EQ(actor.parent, mesh.parent);
    EXPECT_EQ(actor.blendMode, 0);
    EXPECT_EQ(actor.color, 0xFFFFFFFFu);
    EXPECT_FALSE(actor.lighting);
    // Playing at half speed: 15 key frames a second.
    EXPECT_TRUE(actor.animation.playing());
    // The 1000 is one second in milliseconds: near key frame 15 at speed 0.5, where full speed
    // would give 30.
    advance(1000.0f);
    EXPECT_NEAR(actor.animation.keyFrame(), 15.0f, 0.5f);
}

TEST_F(WorldTest, TheActorsBlendingFlagIsAlsoItsPositionX)
{
    // The first value after the model is read twice, as a word and as a number. Only the exact
    // "yes" turns blending on and, not being a number, it gives x = 0; "12.5" leaves blending off
    // and gives x = 12.5.
    struct Case {
        std::string flag;
        int blending;
        float x;
    } cases[] = {{"yes", 1, 0.0f}, {"no", 0, 0.0f}, {"12.5", 0, 12.5f}, {"Yes", 0, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        // Without this the actor of the case before would still be in the scene, and actors[0]
        // would not be the new one.
        mScene->DestroyAllActors();
        writeWorld("t=actor\nm=" + mMill + "\n" +
                   values({c.flag, "3", "4", "0", "0", "0", "1", "1", "1", "1"}));
        World world(mScene);
        ASSERT_TRUE(world.load()) << mLog.text();
        ASSERT_EQ(scene().actors.size(), 1u);
        EXPECT_EQ(scene().actors[0]->blendMode, c.blending);
        EXPECT_EQ(scene().actors[0]->local.position, glm::vec3(c.x, 3.0f, 4.0f));
    }
}

TEST_F(WorldTest, ObjectsComeInFileOrderAndASecondSectionIsIgnored)
{
    // The model in the second section doesn't exist, so load() would fail if it read past the
    // first section.
    writeWorld(meshObject(mBox, values({"1", "0", "0", "0", "0", "0", "1", "1", "1"})) +
               meshObject(mBox, values({"2", "0", "0", "0", "0", "0", "1", "1", "1"})) + "[More]\n" +
               meshObject("Data/Models/World/Nowhere.tvm"));
    World world(mScene);
    ASSERT_TRUE(world.load()) << mLog.text();
    ASSERT_EQ(scene().meshes.size(), 2u);
    EXPECT_EQ(scene().meshes[0]->local.position.x, 1.0f);
    EXPECT_EQ(scene().meshes[1]->local.position.x, 2.0f);
}

TEST_F(WorldTest, BadFilesFailWithTheirLogLines)
{
    const std::string placement = values({"0", "0", "0", "0", "0", "0", "1", "1", "1"});
    struct Case {
        const char* name;
        bool write;
        std::string entries;
        std::string line;
        // A mesh whose model can't be loaded still counts, so one good object followed by
        // Nowhere.tvm leaves 2. A mesh cut short is never made, so one good object followed by it
        // leaves 1.
        size_t meshesLeft;
    } cases[] = {
        {"missing", false, "", "<World: load()> Loading \"Data\\Scripts\\World.dat\" file FAILED\n", 0},
        {"only empty sections", true, "\n[Second]\n",
         "<World: load()> Unable to get main section in file \"Data\\Scripts\\World.dat\"\n", 0},
        // The type of the second object is entry 12, counted from 1.
        {"type in other capitals", true, meshObject(mBox, placement) + "t=Mesh\n",
         "<World: load()> Unknown object type at 12\n", 1},
        {"unknown type first", true, "t=tree\n", "<World: load()> Unknown object type at 1\n", 0},
        {"missing model", true,
         meshObject(mBox, placement) + meshObject("Data/Models/World/Nowhere.tvm", placement),
         "<World: load()> Loading object \"Data/Models/World/Nowhere.tvm\" FAILED\n", 2},
        {"model outside the data tree", true, meshObject("../" + mBox, placement),
         "<World: load()> Loading object \"../Data/Models/World/Box.tvm\" FAILED\n", 1},
        {"mesh cut short", true, meshObject(mBox, placement) + meshObject(mBox, "v=1\nv=2\n"),
         "<World: load()> Object \"mesh\" at 12 is cut short", 1},
        {"actor without its speed", true, "t=actor\nm=" + mMill + "\n" + placement,
         "<World: load()> Object \"actor\" at 1 is cut short", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mScene->DestroyAllMeshes();
        mScene->DestroyAllActors();
        // The file of the case before must go, or a case that writes none would load that one.
        std::filesystem::remove(mDir.path() / "Data" / "Scripts" / "World.dat");
        if (c.write)
            writeWorld(c.entries);
        World world(mScene);
        EXPECT_FALSE(world.load());
        // The line break at the end of the expected text matters: without it, "type at 1" would
        // also match "type at 12".
        EXPECT_NE(mLog.text().find(c.line), std::string::npos) << mLog.text();
        // What was made before the fault stays in the scene.
        EXPECT_EQ(scene().meshes.size(), c.meshesLeft);
    }
}
