// Loading TVM and TVA files (glTF binary): nodes, animation lengths, boxes, textures, and
// files that do not hold together.
#include "tests/platform/engine_test_models.h"
#include "tests/platform/engine_test_support.h"
#include "tests/support/temp_dir.h"

#include "platform/engine/core/model.h"

#include <functional>
#include <ostream>

namespace {

using engine_test::EngineTest;
using engine_test::ModelOptions;

// Shared ground for the model tests: each test gets a fresh folder and scene, writes its model
// files into the folder, loads them through an actor or a mesh, and looks at the loaded data, the
// box or the log. The folder is declared before the scene, so it is destroyed after it.
class ModelLoading : public EngineTest {
protected:
    // Hands back the full path as text, since the log checks below search for exactly the path
    // that was passed to the load.
    std::string write(const std::string& name, const std::string& bytes)
    {
        return dir.write(name, bytes).string();
    }

    testing_support::TempDir dir;
    CTVScene scene;
};

TEST_F(ModelLoading, WrittenModelLoadsWithItsNodesAnimationsAndBox)
{
    ModelOptions options;
    options.halfSize = 0.5f;
    options.rootOffset[1] = 2.0f;
    options.childOffset[0] = 3.0f;
    options.animationSeconds = {1.5f};
    std::string path = write("Crate.tva", engine_test::modelBytes(options));

    CTVActor* actor = scene.CreateActor();
    ASSERT_TRUE(actor->LoadTVA(path, true, true));
    const tv::core::Model& model = *actor->object().model();
    ASSERT_EQ(model.nodes.size(), 2u);
    EXPECT_EQ(model.nodes[0].parent, -1);
    EXPECT_EQ(model.nodes[1].parent, 0);
    EXPECT_EQ(model.meshNodes, std::vector<int>{1});
    // Lengths are counted in frames, 30 to the second: 1.5 s give 45.
    EXPECT_FLOAT_EQ(actor->GetAnimationLength(0), 45.0f);

    // The mesh node sits at (3, 2, 0) in the model; the actor stands at (10, 0, 0).
    actor->SetPosition(10, 0, 0);
    TV_3DVECTOR min, max;
    actor->GetBoundingBox(min, max);
    // Actor, root, child and half size add up per axis: in x 10 + 3 - 0.5 = 12.5, in y 2 - 0.5 =
    // 1.5.
    EXPECT_NEAR(min.x, 12.5f, 1e-5f);
    EXPECT_NEAR(max.x, 13.5f, 1e-5f);
    EXPECT_NEAR(min.y, 1.5f, 1e-5f);
    EXPECT_NEAR(max.z, 0.5f, 1e-5f);
}

TEST_F(ModelLoading, MeshesStandAtRest)
{
    ModelOptions options;
    options.animationSeconds = {1.0f};
    // The clip would carry the model far from the origin, so a mesh that played it could not keep
    // the box from -1 to 1 expected below.
    options.animatedOffset[0] = 50.0f;
    CTVMesh* mesh = scene.CreateMesh();
    ASSERT_TRUE(mesh->LoadTVM(write("Still.tvm", engine_test::modelBytes(options)), true, true));
    advance(500);
    TV_3DVECTOR min, max;
    mesh->GetBoundingBox(min, max);
    EXPECT_NEAR(min.x, -1.0f, 1e-5f);
    EXPECT_NEAR(max.x, 1.0f, 1e-5f);
}

TEST_F(ModelLoading, PathsWithBackslashesAndOtherCaseResolve)
{
    write("Models/Barn.tvm", engine_test::modelBytes({}));
    // Folder, file name and extension all differ in case from what was written, so the path only
    // opens if the lookup ignores case as well as turning the backslashes.
    std::string windowsStyle = dir.path().string() + "\\MODELS\\barn.TVM";
    EXPECT_TRUE(scene.CreateMesh()->LoadTVM(windowsStyle, true, true));
}

TEST_F(ModelLoading, EmbeddedTextureLoadsWithItsSize)
{
    ModelOptions options;
    options.embeddedTexture = true;
    CTVMesh* mesh = scene.CreateMesh();
    ASSERT_TRUE(mesh->LoadTVM(write("Painted.tvm", engine_test::modelBytes(options)), true, true));
    const tv::core::ModelData& data = *mesh->object().model()->data;
    ASSERT_EQ(data.images.size(), 1u);
    ASSERT_NE(data.images[0], nullptr);
    EXPECT_EQ(data.images[0]->width, 4);
    EXPECT_EQ(data.images[0]->height, 2);
    ASSERT_EQ(data.materials.size(), 1u);
    // A material refers to its texture by index into the images; -1 stands for none.
    EXPECT_EQ(data.materials[0].image, 0);
    // Green, as the BMP was written.
    EXPECT_EQ(data.images[0]->rgba[0], 0);
    EXPECT_EQ(data.images[0]->rgba[1], 255);
}

// The renderer shades in display values: a linear base colour is encoded back when it loads,
// so a colour picked by eye and stored linear draws as it was picked.
TEST_F(ModelLoading, LinearBaseColourLoadsAsDisplayColour)
{
    ModelOptions options;
    // 0.5 to the power 2.2 is about 0.218 and has to come back as 0.5. The tolerance is tight
    // enough to tell the plain 2.2 power from the piecewise sRGB curve, which would give about
    // 0.504. One and zero are unchanged by either.
    options.baseColor = {std::pow(0.5, 2.2), 1.0, 0.0, 0.25};
    CTVMesh* mesh = scene.CreateMesh();
    ASSERT_TRUE(mesh->LoadTVM(write("Tinted.tvm", engine_test::modelBytes(options)), true, true));
    const tv::core::ModelData& data = *mesh->object().model()->data;
    ASSERT_EQ(data.materials.size(), 1u);
    EXPECT_NEAR(data.materials[0].baseColor.r, 0.5f, 1e-4f);
    EXPECT_NEAR(data.materials[0].baseColor.g, 1.0f, 1e-4f);
    EXPECT_NEAR(data.materials[0].baseColor.b, 0.0f, 1e-4f);
    // Alpha is coverage, not light, and stays as stored; encoded like the colours it would come
    // out near 0.53.
    EXPECT_NEAR(data.materials[0].baseColor.a, 0.25f, 1e-4f);
}

TEST_F(ModelLoading, TextureBesideTheFileLoads)
{
    write("Farm/grass.bmp", engine_test::bmpBytes(8, 8, 0x336633));
    ModelOptions options;
    // The name is relative to the model's own folder, Farm, and not to the root of the temporary
    // folder.
    options.externalTexture = "grass.bmp";
    CTVMesh* mesh = scene.CreateMesh();
    ASSERT_TRUE(mesh->LoadTVM(write("Farm/Field.tvm", engine_test::modelBytes(options)), true, true));
    const tv::core::ModelData& data = *mesh->object().model()->data;
    ASSERT_NE(data.images.at(0), nullptr);
    EXPECT_EQ(data.images[0]->width, 8);
}

TEST_F(ModelLoading, TexturesOutsideTheModelsFolderAreRefused)
{
    write("secret.bmp", engine_test::bmpBytes(2, 2, 0xFFFFFF));
    // Both pictures really exist where the names below lead, so an empty image slot comes from the
    // refusal and not from a missing file.
    write("Farm/sub/grass.bmp", engine_test::bmpBytes(2, 2, 0xFFFFFF));
    int count = 0;
    for (std::string uri : {"../secret.bmp", "sub/grass.bmp", "sub\\grass.bmp"}) {
        ModelOptions options;
        options.externalTexture = uri;
        // A new file name for each round keeps the log check from being met by the line of an
        // earlier one.
        std::string path =
            write("Farm/Fence" + std::to_string(++count) + ".tvm", engine_test::modelBytes(options));
        CTVMesh* mesh = scene.CreateMesh();
        ASSERT_TRUE(mesh->LoadTVM(path, true, true)) << uri; // the model itself is fine
        const tv::core::ModelData& data = *mesh->object().model()->data;
        // The refused image keeps its slot as a null entry, while the material drops its reference
        // to it; code that walks the images has to expect nulls.
        EXPECT_EQ(data.images.at(0), nullptr) << uri;
        EXPECT_EQ(data.materials.at(0).image, -1) << uri;
        EXPECT_TRUE(logHas("Model \"" + path + "\"")) << uri;
    }
}

TEST_F(ModelLoading, MissingTextureLeavesTheModelUntexturedWithALogLine)
{
    ModelOptions options;
    options.externalTexture = "nowhere.png";
    std::string path = write("Bare.tvm", engine_test::modelBytes(options));
    CTVMesh* mesh = scene.CreateMesh();
    ASSERT_TRUE(mesh->LoadTVM(path, true, true));
    EXPECT_EQ(mesh->object().model()->data->materials.at(0).image, -1);
    EXPECT_TRUE(logHas("Model \"" + path + "\""));
}

struct BrokenFile {
    const char* name;
    // Gets the bytes of a sound model and returns the broken ones; makers that build their file
    // from scratch ignore the argument.
    std::function<std::string(const std::string& good)> make;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BrokenFile; failures then show the case's name.
void PrintTo(const BrokenFile& file, std::ostream* os)
{
    *os << file.name;
}

class BrokenModels : public ModelLoading, public ::testing::WithParamInterface<BrokenFile> {};

// The start of the JSON chunk overwritten, the container around it intact.
std::string garbledJson(std::string bytes)
{
    // A binary glTF has 12 bytes of file header and 8 of chunk header, which puts the JSON at byte
    // 20. The length does not change, so the sizes in both headers still hold. The input must have
    // at least 40 bytes.
    for (size_t i = 20; i < 40; ++i)
        bytes[i] = '{';
    return bytes;
}

// A model with nothing to draw whose asset carries arrays nested `depth` levels deep.
std::string nestedJson(int depth)
{
    return engine_test::glbBytes("{\"asset\":{\"version\":\"2.0\",\"extras\":" +
                                 std::string(size_t(depth), '[') + std::string(size_t(depth), ']') + "}}");
}

// Takes a pointer to member, so one helper can switch on whichever single flag a case names, with
// the other options at their defaults.
std::string withOption(bool ModelOptions::*flag)
{
    ModelOptions options;
    options.*flag = true;
    return engine_test::modelBytes(options);
}

// The names end up in both the test names and the file names, so they must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenModels,
    ::testing::Values(
        BrokenFile{"Empty", [](const std::string&) { return std::string(); }},
        BrokenFile{"Truncated", [](const std::string& good) { return good.substr(0, good.size() / 2); }},
        BrokenFile{"HeaderOnly", [](const std::string& good) { return good.substr(0, 12); }},
        BrokenFile{"NotGltf", [](const std::string&) { return std::string(300, 'x'); }},
        BrokenFile{"GarbledJson", [](const std::string& good) { return garbledJson(good); }},
        BrokenFile{"ChunkLengthTooLong",
                   [](const std::string& good) {
                       std::string bytes = good;
                       // Bytes 12 to 15 hold the first chunk's length, lowest byte first; setting
                       // the lower two to 0xFF makes it at least 65,535.
                       bytes[12] = static_cast<char>(0xFF);
                       bytes[13] = static_cast<char>(0xFF);
                       return bytes;
                   }},
        BrokenFile{"AccessorPastBuffer",
                   [](const std::string&) { return withOption(&ModelOptions::accessorPastBuffer); }},
        BrokenFile{"IndexPastVertices",
                   [](const std::string&) { return withOption(&ModelOptions::indexPastVertices); }},
        // The glTF library's parser recurses: 15,000 levels overflowed its stack.
        BrokenFile{"NestedFifteenThousandDeep", [](const std::string&) { return nestedJson(15000); }},
        BrokenFile{"JsonChunkOverSixteenMegabytes",
                   [](const std::string&) {
                       // Trailing spaces are valid JSON, so size alone is what is wrong here: the
                       // padding by itself is 16,777,216 + 4 bytes.
                       return engine_test::glbBytes("{\"asset\":{\"version\":\"2.0\"}}" +
                                                    std::string((16u << 20) + 4, ' '));
                   }},
        BrokenFile{"ImagePastBuffer",
                   [](const std::string&) {
                       ModelOptions options;
                       // The embedded texture has to be on as well, or there would be no image to
                       // point past the buffer.
                       options.embeddedTexture = options.imagePastBuffer = true;
                       return engine_test::modelBytes(options);
                   }}),
    [](const ::testing::TestParamInfo<BrokenFile>& info) { return std::string(info.param.name); });

TEST_P(BrokenModels, FailCleanlyWithALogLineNamingTheFile)
{
    ModelOptions options;
    options.animationSeconds = {1.0f};
    std::string path =
        write(std::string(GetParam().name) + ".tva", GetParam().make(engine_test::modelBytes(options)));
    CTVActor* actor = scene.CreateActor();
    EXPECT_FALSE(actor->LoadTVA(path, true, true));
    EXPECT_TRUE(logHas("Model \"" + path + "\" FAILED"));
    // This actor had no model before, so a failed load leaves it with none;
    // FailedLoadKeepsThePreviousModel covers one that had.
    EXPECT_EQ(actor->object().model(), nullptr);
    CTVMesh* mesh = scene.CreateMesh();
    EXPECT_FALSE(mesh->LoadTVM(path, true, true));
}

TEST_F(ModelLoading, NestingIsBoundedAt128Levels)
{
    // The root object and the asset take two of the levels.
    std::string deep = write("Deep.tvm", nestedJson(126));
    // 126 + 2 = 128 is the limit itself and still loads, even with nothing to draw; one level
    // more, 127 + 2 = 129, is refused.
    EXPECT_TRUE(scene.CreateMesh()->LoadTVM(deep, true, true));
    std::string deeper = write("Deeper.tvm", nestedJson(127));
    EXPECT_FALSE(scene.CreateMesh()->LoadTVM(deeper, true, true));
    EXPECT_TRUE(logHas("Model \"" + deeper + "\" FAILED: its JSON nests deeper than 128 levels"));
    // Brackets inside strings, escaped quotes among them, are text and do not count.
    std::string quoted =
        write("Quoted.tvm", engine_test::glbBytes("{\"asset\":{\"version\":\"2.0\",\"extras\":\"\\\"" +
                                                  std::string(500, '[') + "\"}}"));
    // The text opens with an escaped quote: a depth count that took it for the end of the string
    // would go on to count the 500 brackets and refuse the file.
    EXPECT_TRUE(scene.CreateMesh()->LoadTVM(quoted, true, true));
}

TEST_F(ModelLoading, MissingFileFailsWithALogLine)
{
    std::string path = (dir.path() / "Nothing.tvm").string();
    CTVMesh* mesh = scene.CreateMesh();
    EXPECT_FALSE(mesh->LoadTVM(path, true, true));
    EXPECT_TRUE(logHas("Model \"" + path + "\" FAILED"));
    TV_3DVECTOR min, max;
    mesh->SetPosition(1, 2, 3);
    mesh->GetBoundingBox(min, max); // an empty mesh is a point where it stands
    EXPECT_FLOAT_EQ(min.y, 2.0f);
    EXPECT_FLOAT_EQ(max.y, 2.0f);
}

TEST_F(ModelLoading, FailedLoadKeepsThePreviousModel)
{
    CTVActor* actor = scene.CreateActor();
    ModelOptions options;
    options.animationSeconds = {1.0f};
    ASSERT_TRUE(actor->LoadTVA(write("Good.tva", engine_test::modelBytes(options)), true, true));
    // The second load goes to the same actor, so the old model may only be replaced once the new
    // one has loaded completely.
    EXPECT_FALSE(actor->LoadTVA(write("Bad.tva", "garbage"), true, true));
    EXPECT_EQ(actor->GetAnimationCount(), 1);
    EXPECT_NE(actor->object().model(), nullptr);
}

TEST_F(ModelLoading, CorruptedBytesAnywhereAreHandledSafely)
{
    // Each byte in turn spoilt: the load may fail or not, but never crashes or reads past the
    // data (the sanitizer build checks that).
    ModelOptions options;
    options.embeddedTexture = true;
    options.animationSeconds = {1.0f};
    std::string good = engine_test::modelBytes(options);
    CTVActor* actor = scene.CreateActor();
    int failed = 0;
    // Steps of 7 visit offsets 0, 7, 14, 21 and so on; as 7 and 4 share no factor, every byte
    // position within a four-byte field gets its turn.
    for (size_t at = 0; at < good.size(); at += 7) {
        std::string bad = good;
        // XOR with a value other than zero changes the byte whatever it was, so no round loads an
        // undamaged file.
        bad[at] = static_cast<char>(bad[at] ^ 0xA5);
        failed += actor->LoadTVA(write("Spoilt.tva", bad), true, true) ? 0 : 1;
    }
    // At least the first round should fail, as offset 0 spoils the format's magic number.
    EXPECT_GT(failed, 0);

    // The same actor went through all the spoilt loads and must still take a whole file
    // afterwards.
    EXPECT_TRUE(actor->LoadTVA(write("Whole.tva", good), true, true));
}

} // namespace
