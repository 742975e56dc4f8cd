/*
 * Checks how TModel::load() turns a four-entry section into a mesh or an actor, with its blending,
 * alpha test and colour. The tests set mScene first, load a section built by modelSection() and
 * then either read the model's members and the log or have drawnItem() render a frame and return
 * what reached the renderer. The fixture supplies an engine that draws nothing, and a log capture
 * that the tests checking messages replace for a while with their own.
 */
#include "framework/model.h"
#include "tests/framework/headless_screen.h"
#include "tests/framework/log_capture.h"
#include "tests/framework/recording_backend.h"

#include <gtest/gtest.h>

#include <filesystem>

using testing_support::fixture;
using testing_support::HeadlessScreen;
using testing_support::LogCapture;
using zelc::file::TCfgFile;
using zelc::tv3du::TModel;

namespace {

// Order matters as well as names: the log counts entries from 0, so a bad "Alpha blending" is
// reported at 1.
TCfgFile::Section modelSection(const std::string& path, const std::string& blending,
                               const std::string& reference, const std::string& color)
{
    return {"Death effect",
            {{"Model", path}, {"Alpha blending", blending}, {"Alpha test", reference}, {"Color", color}}};
}

// Model paths in data files are relative to the working directory: the tests run in the fixtures.
class ModelTest : public testing::Test {
protected:
    void SetUp() override
    {
        mOldCwd = std::filesystem::current_path();
        std::filesystem::current_path(fixture(""));
    }
    void TearDown() override { std::filesystem::current_path(mOldCwd); }

    // The one item the scene hands the renderer in a frame.
    tv::core::DrawItem drawnItem()
    {
        // Recording has to start before the frame does. The checks are EXPECT because ASSERT can't
        // be used in a function that returns a value, so an empty frame is caught separately and
        // gives a default item instead of an access out of range.
        auto frames = testing_support::recordFrames(mScreen.engine());
        mScreen.engine().BeginFrame(false);
        mScene.RenderAll(true, true);
        mScreen.engine().EndFrame();
        EXPECT_EQ(frames->mScenes.size(), 1u);
        if (frames->mScenes.empty() || frames->mScenes[0].items.empty())
            return {};
        EXPECT_EQ(frames->mScenes[0].items.size(), 1u);
        return frames->mScenes[0].items[0];
    }

    std::filesystem::path mOldCwd;
    // Nothing is logged into the fixtures folder, whatever a test does.
    LogCapture mQuiet;
    // Members are destroyed in reverse order: the model before the scene it points to, the scene
    // before the engine, and the log capture after all three.
    HeadlessScreen mScreen{800, 600};
    CTVScene mScene;
    TModel mModel;
};

// An alpha test entry of "200" switches the test on with that reference. The colour "-1" is
// 0xFFFFFFFF, every channel full.
TEST_F(ModelTest, MeshWithBlendingAndAlphaTest)
{
    mModel.mScene = &mScene;
    ASSERT_TRUE(mModel.load(modelSection("models\\triangle.tvm", "yes", "200", "-1")));
    EXPECT_FALSE(mModel.mIsActor);
    ASSERT_NE(mModel.mMesh, nullptr);
    EXPECT_EQ(mModel.mActor, nullptr);
    tv::core::DrawItem item = drawnItem();
    EXPECT_EQ(item.blendMode, 1);
    EXPECT_TRUE(item.alphaTest);
    EXPECT_EQ(item.alphaReference, 200);
    EXPECT_FALSE(item.lighting);
    EXPECT_FLOAT_EQ(item.tint.a, 1.0f);
}

// An alpha test entry of "0" means no test, and the reference is then 128. The colour -65536 is
// 0xFFFF0000: alpha and red full, green and blue zero.
TEST_F(ModelTest, ActorWithoutBlendingOrAlphaTest)
{
    mModel.mScene = &mScene;
    // Opaque red as a signed decimal.
    ASSERT_TRUE(mModel.load(modelSection("models\\triangle.tva", "no", "0", "-65536")));
    EXPECT_TRUE(mModel.mIsActor);
    ASSERT_NE(mModel.mActor, nullptr);
    EXPECT_EQ(mModel.mMesh, nullptr);
    tv::core::DrawItem item = drawnItem();
    EXPECT_EQ(item.blendMode, 0);
    EXPECT_FALSE(item.alphaTest);
    EXPECT_EQ(item.alphaReference, 128);
    EXPECT_FLOAT_EQ(item.tint.r, 1.0f);
    EXPECT_FLOAT_EQ(item.tint.g, 0.0f);
}

TEST_F(ModelTest, ReloadReleasesThePreviousModel)
{
    mModel.mScene = &mScene;
    ASSERT_TRUE(mModel.load(modelSection("models\\triangle.tva", "no", "0", "-1")));
    ASSERT_TRUE(mModel.load(modelSection("models\\triangle.tvm", "no", "0", "-1")));
    EXPECT_EQ(mModel.mActor, nullptr);
    ASSERT_NE(mModel.mMesh, nullptr);
    // Called for its own checks: exactly one item is drawn, so the actor has left the scene too.
    drawnItem();
}

TEST_F(ModelTest, AttachesToTheParentNode)
{
    CTVNode* node = mScene.CreateNode(nullptr);
    int index = node->GetIndex();
    mModel.mScene = &mScene;
    // The parent is passed as a pointer to an index, so that variable must outlive the load.
    mModel.mParent = &index;
    ASSERT_TRUE(mModel.load(modelSection("models\\triangle.tvm", "no", "0", "-1")));
    // The node moves after the load, so x = 10 in the item's translation shows that the model
    // follows its parent and did not just take over its position once.
    node->SetPosition(10.0f, 0.0f, 0.0f);
    tv::core::DrawItem item = drawnItem();
    EXPECT_NEAR(item.world[3][0], 10.0f, 1e-4f);
}

TEST_F(ModelTest, UnknownBlendingWordIsLoggedAndMeansOff)
{
    mModel.mScene = &mScene;
    LogCapture log;
    ASSERT_TRUE(mModel.load(modelSection("models\\triangle.tvm", "Yes", "0", "-1")));
    EXPECT_EQ(log.text(), "<Framework: TModel: load()> Unknown argument at 1 id\n");
    EXPECT_EQ(drawnItem().blendMode, 0);
}

struct FailureCase {
    const char* name;
    TCfgFile::Section section;
    std::string message;
};

// Each case must log exactly one line, so the texts are compared whole, with a new capture for
// each case. The absolute path names a file that exists and is refused all the same. The kind is
// matched with its letter case, and for a path as short as "ab" the message quotes all of it.
TEST_F(ModelTest, BadSectionsFailWithTheirMessage)
{
    const std::string tvm = "models\\triangle.tvm";
    const FailureCase cases[] = {
        {"capital kind", modelSection("Data\\Models\\x.TVA", "no", "0", "-1"),
         "<Framework: TModel: load()> Unsupported file format \"TVA\""},
        {"other kind", modelSection("Data\\Models\\x.glb", "no", "0", "-1"),
         "<Framework: TModel: load()> Unsupported file format \"glb\""},
        {"short path", modelSection("ab", "no", "0", "-1"),
         "<Framework: TModel: load()> Unsupported file format \"ab\""},
        {"absolute path", modelSection(fixture("models/triangle.tvm"), "no", "0", "-1"),
         "<Framework: TModel: load()> Loading \"" + fixture("models/triangle.tvm") + "\" file FAILED"},
        {"missing file", modelSection("Data\\Models\\missing.tvm", "no", "0", "-1"),
         "<Framework: TModel: load()> Loading \"Data\\Models\\missing.tvm\" file FAILED"},
        {"leaves the data tree", modelSection("Data\\..\\..\\x.tvm", "no", "0", "-1"),
         "<Framework: TModel: load()> Loading \"Data\\..\\..\\x.tvm\" file FAILED"},
        {"three entries",
         {"Short", {{"Model", tvm}, {"Alpha blending", "no"}, {"Alpha test", "0"}}},
         "<Framework: TModel: load()> Model section \"Short\" holds 3 entries, 4 needed"},
        {"no entries",
         {"Empty", {}},
         "<Framework: TModel: load()> Model section \"Empty\" holds 0 entries, 4 needed"},
    };
    mModel.mScene = &mScene;
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_FALSE(mModel.load(c.section));
        EXPECT_EQ(log.text(), c.message + "\n");
    }
}

// A false result doesn't mean that mActor is null: the object made for the missing file stays
// until the next load() releases it, even when that load makes a mesh.
TEST_F(ModelTest, FailedFileLeavesItsObjectForTheNextLoad)
{
    mModel.mScene = &mScene;
    EXPECT_FALSE(mModel.load(modelSection("Data\\Models\\missing.tva", "no", "0", "-1")));
    EXPECT_NE(mModel.mActor, nullptr);
    ASSERT_TRUE(mModel.load(modelSection("models\\triangle.tvm", "no", "0", "-1")));
    EXPECT_EQ(mModel.mActor, nullptr);
}

} // namespace
