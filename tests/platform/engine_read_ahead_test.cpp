// Model files read ahead of their load: a load finds them ready and shares them, a file written
// anew or failing is read by its load as without reading ahead, and the budget is kept.
#include "tests/platform/engine_test_models.h"
#include "tests/platform/engine_test_support.h"
#include "tests/support/temp_dir.h"

#include <chrono>
#include <filesystem>

namespace {

using engine_test::EngineTest;

// A renderer that uploads what it is handed at load, as the GL one does.
class UploadingBackend : public engine_test::RecordingBackend {
public:
    using RecordingBackend::RecordingBackend;
    // The fixture's tests need this to be true: in ReadAheadHeadless below, where no such backend
    // is installed, the same calls read nothing ahead.
    bool uploadsAtLoad() const override { return true; }
};

// Installs the uploading backend before a test queues anything and puts one valid cube into
// Models, so a test that queues the folder starts from exactly one readable model.
class ReadAheadTest : public EngineTest {
protected:
    ReadAheadTest()
    {
        // Shared with the backend, so a test can still look at the recording after the engine has
        // taken the backend over.
        recording = std::make_shared<engine_test::Recording>();
        tv::test_hooks::installBackend(engine, std::make_unique<UploadingBackend>(recording));
        cubePath = dir.write("Models/Cube.tvm", engine_test::modelBytes({})).string();
    }

    // Makes a new mesh on each call, so two loads of one path give two objects whose models can be
    // compared; null stands for a failed load.
    CTVMesh* load(const std::string& path)
    {
        CTVMesh* mesh = scene.CreateMesh();
        return mesh->LoadTVM(path, true, true) ? mesh : nullptr;
    }
    // Counts reads made ahead and reads made by loads in one number, so an unchanged count after a
    // load means that the load read nothing itself.
    int reads() { return tv::test_hooks::loadTally(engine).models; }

    testing_support::TempDir dir;
    std::shared_ptr<engine_test::Recording> recording;
    std::string cubePath;
    CTVScene scene;
};

TEST_F(ReadAheadTest, AQueuedModelIsReadOnceAndSharedByEveryLoad)
{
    engine.QueueAhead({(dir.path() / "Models").string()});
    engine.PrepareAhead(1000.0);
    EXPECT_EQ(reads(), 1);
    CTVMesh* first = load(cubePath);
    CTVMesh* second = load(cubePath);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(reads(), 1);
    EXPECT_EQ(first->object().model(), second->object().model());
    // Kept when its objects go, for the next game.
    scene.DestroyAllMeshes();
    // The frame has to end before the check, as releases are recorded there and not when the
    // meshes are destroyed.
    engine.EndFrame();
    EXPECT_TRUE(recording->releasedModels.empty());
    ASSERT_TRUE(load(cubePath));
    EXPECT_EQ(reads(), 1);
}

TEST_F(ReadAheadTest, AFileWrittenAnewOrCutShortIsReadByItsLoad)
{
    engine.QueueAhead({cubePath});
    engine.PrepareAhead(1000.0);
    ASSERT_EQ(reads(), 1);

    // Same size; written a second later than what was read ahead.
    const auto readAt = std::filesystem::last_write_time(cubePath);
    engine_test::ModelOptions bigger;
    bigger.halfSize = 2.0f;
    dir.write("Models/Cube.tvm", engine_test::modelBytes(bigger));
    // Set by hand because the rewrite may fall within the clock's resolution and leave the time
    // equal; with the size equal too, nothing would tell the two files apart.
    std::filesystem::last_write_time(cubePath, readAt + std::chrono::seconds(1));
    CTVMesh* mesh = load(cubePath);
    ASSERT_TRUE(mesh);
    EXPECT_EQ(reads(), 2);
    TV_3DVECTOR min, max;
    mesh->GetBoundingBox(min, max);
    // 2.0 is the new half size; the model read ahead would give 1.0.
    EXPECT_FLOAT_EQ(max.y, 2.0f);

    const std::string bytes = engine_test::modelBytes({});
    // Neither the model read ahead nor the one just loaded may stand in for the damaged file.
    dir.write("Models/Cube.tvm", bytes.substr(0, bytes.size() / 2));
    EXPECT_FALSE(load(cubePath));
    EXPECT_TRUE(logHas("Model \"" + cubePath + "\" FAILED"));
}

TEST_F(ReadAheadTest, AFileThatFailsAheadIsLoggedByItsLoadOnly)
{
    const std::string broken = dir.write("Models/Broken.tvm", "not a model").string();
    engine.QueueAhead({(dir.path() / "Models").string()});
    engine.PrepareAhead(1000.0);
    EXPECT_FALSE(logHas("Broken.tvm"));
    EXPECT_FALSE(load(broken));
    EXPECT_TRUE(logHas("Model \"" + broken + "\" FAILED"));
}

TEST_F(ReadAheadTest, EachSliceReadsAtLeastOneFileAndStopsAtItsBudget)
{
    dir.write("Models/Second.tvm", engine_test::modelBytes({}));
    dir.write("Models/Third.tva", engine_test::modelBytes({}));
    dir.write("Models/Notes.txt", "not queued");
    engine.QueueAhead({(dir.path() / "Models").string()});
    // A budget of zero still reads one file; the next call reads the other two, and the third
    // finds nothing left. Notes.txt would make the count 4.
    engine.PrepareAhead(0.0);
    EXPECT_EQ(reads(), 1);
    engine.PrepareAhead(1000.0);
    EXPECT_EQ(reads(), 3);
    engine.PrepareAhead(1000.0);
    EXPECT_EQ(reads(), 3);
}

TEST(ReadAheadHeadless, AnEngineThatDoesNotUploadReadsEveryLoadAnew)
{
    testing_support::TempDir dir;
    const std::string path = dir.write("Cube.tvm", engine_test::modelBytes({})).string();
    CTVEngine engine;
    engine.InitWindowed(nullptr);
    engine.QueueAhead({dir.path().string()});
    engine.PrepareAhead(1000.0);
    EXPECT_EQ(tv::test_hooks::loadTally(engine).models, 0);
    CTVScene scene;
    ASSERT_TRUE(scene.CreateMesh()->LoadTVM(path, true, true));
    ASSERT_TRUE(scene.CreateMesh()->LoadTVM(path, true, true));
    // Two loads of one path count twice, so nothing is shared here either.
    EXPECT_EQ(tv::test_hooks::loadTally(engine).models, 2);
}

} // namespace
