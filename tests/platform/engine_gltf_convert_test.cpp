// Small hand-written glTF files through the loader: right-handed coordinates mirrored into the
// engine's space (orientation, winding, node trees, animation keys), bounds from what is drawn,
// and what the engine leaves out named once per file or refused.
#include "tests/platform/engine_test_models.h"
#include "tests/platform/engine_test_support.h"
#include "tests/support/temp_dir.h"

#include "platform/engine/core/model.h"

#include <cmath>
#include <ostream>

namespace {

using engine_test::EngineTest;

// The triangle of a viewer's first look: right angle at the origin, in the plane z = 2, wound
// counter-clockwise seen from +z (glTF's front), without normals.
const std::vector<float> kTriangle = {0, 0, 2, 1, 0, 2, 0, 1, 2};

std::string meshOf(int positions, const std::string& extra = "")
{
    return "{\"primitives\":[{\"attributes\":{\"POSITION\":" + std::to_string(positions) + "}" + extra +
           "}]}";
}

class GltfFiles : public EngineTest {
protected:
    std::string write(const std::string& name, const std::string& bytes)
    {
        return dir.write(name, bytes).string();
    }
    int logCount(const std::string& text)
    {
        int count = 0;
        for (const std::string& line : tv::test_hooks::logLines(engine))
            count += line.find(text) != std::string::npos ? 1 : 0;
        return count;
    }
    static const tv::core::Primitive& onlyPrimitive(const tv::core::Model& model)
    {
        return model.data->meshes.at(0).primitives.at(0);
    }
    void expectNear(const TV_3DVECTOR& got, glm::vec3 want, const char* what)
    {
        EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
        EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
        EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
    }

    testing_support::TempDir dir;
    CTVScene scene;
};

TEST_F(GltfFiles, ARightHandedTriangleIsMirroredInZAndKeepsItsFrontToTheViewer)
{
    engine_test::HandWritten file;
    int positions = file.floats(kTriangle, "VEC3");
    std::string path =
        write("Triangle.tvm", file.bytes("\"meshes\":[" + meshOf(positions) +
                                         "],\"nodes\":[{\"mesh\":0}],\"scenes\":[{\"nodes\":[0]}]"));
    CTVMesh* mesh = scene.CreateMesh();
    ASSERT_TRUE(mesh->LoadTVM(path, true, true));

    // A viewer's camera on +z looking back is the engine's camera on -z looking forward.
    TV_3DVECTOR min, max;
    mesh->GetBoundingBox(min, max);
    expectNear(min, {0, 0, -2}, "min");
    expectNear(max, {1, 1, -2}, "max");
    const tv::core::Primitive& triangle = onlyPrimitive(*mesh->object().model());
    ASSERT_EQ(triangle.indices.size(), 3u);
    auto at = [&](int i) { return triangle.vertices[triangle.indices[static_cast<size_t>(i)]].position; };
    // Its front, where the computed normal points, faces that camera, still counter-clockwise.
    glm::vec3 face = glm::cross(at(1) - at(0), at(2) - at(0));
    EXPECT_LT(face.z, 0.0f);
    EXPECT_GT(glm::dot(face, triangle.vertices[0].normal), 0.0f);

    // Seen from there (x to the right, y up), the right angle is at the bottom left.
    CTVCamera camera;
    camera.SetPosition(0.5f, 0.5f, -10.0f);
    camera.SetRotation(0.0f, 0.0f, 0.0f);
    CTVMathLibrary math;
    TV_2DVECTOR corner = math.Project3DPointTo2D({0, 0, -2});
    TV_2DVECTOR right = math.Project3DPointTo2D({1, 0, -2});
    TV_2DVECTOR top = math.Project3DPointTo2D({0, 1, -2});
    EXPECT_LT(corner.x, right.x);
    EXPECT_NEAR(corner.y, right.y, 1e-3f);
    EXPECT_LT(top.y, corner.y); // screen y grows downwards
}

TEST_F(GltfFiles, GivenNormalsAndIndicesAreMirroredWithTheWindingTurned)
{
    engine_test::HandWritten file;
    int positions = file.floats(kTriangle, "VEC3");
    int normals = file.floats({0, 0, 1, 0, 0, 1, 0, 0, 1}, "VEC3");
    int indices = file.indices({0, 1, 2});
    std::string path = write(
        "Indexed.tvm",
        file.bytes("\"meshes\":[{\"primitives\":[{\"attributes\":{\"POSITION\":" + std::to_string(positions) +
                   ",\"NORMAL\":" + std::to_string(normals) + "},\"indices\":" + std::to_string(indices) +
                   "}]}],\"nodes\":[{\"mesh\":0}]"));
    CTVMesh* mesh = scene.CreateMesh();
    ASSERT_TRUE(mesh->LoadTVM(path, true, true));
    const tv::core::Primitive& triangle = onlyPrimitive(*mesh->object().model());
    EXPECT_EQ(triangle.indices, (std::vector<uint32_t>{0, 2, 1}));
    for (const tv::core::Vertex& v : triangle.vertices)
        EXPECT_EQ(v.normal, glm::vec3(0, 0, -1));
    glm::vec3 a = triangle.vertices[0].position, b = triangle.vertices[2].position,
              c = triangle.vertices[1].position;
    EXPECT_GT(glm::dot(glm::cross(b - a, c - a), triangle.vertices[0].normal), 0.0f);
}

// Root: translation (1, 2, 3) and a quarter turn about +y (glTF's, which takes +x to -z); child:
// a matrix of a quarter turn about +x, scale 2 and translation (0, 0, 2). Worked out in the
// file's space, the triangle's corners land on (3, 2, 3), (3, 2, 1) and (5, 2, 3); mirrored, on
// z = -3 and -1. The root's animation ends at (1, 2, 7), unturned: corners (1, 2, 9), (3, 2, 9),
// (1, 2, 11).
TEST_F(GltfFiles, NodeTreesOfMatricesAndTurnsAndTheirAnimationKeysAreMirrored)
{
    engine_test::HandWritten file;
    int positions = file.floats({0, 0, 0, 1, 0, 0, 0, 1, 0}, "VEC3");
    int times = file.floats({0, 1}, "SCALAR");
    int moves = file.floats({1, 2, 3, 1, 2, 7}, "VEC3");
    const float h = std::sqrt(0.5f);
    int turns = file.floats({0, h, 0, h, 0, 0, 0, 1}, "VEC4");
    std::string quarterY = "[0," + std::to_string(h) + ",0," + std::to_string(h) + "]";
    std::string child = "[2,0,0,0, 0,0,2,0, 0,-2,0,0, 0,0,2,1]"; // columns: x, y -> z, z -> -y, t
    std::string json = "\"meshes\":[" + meshOf(positions) +
                       "],\"nodes\":[{\"translation\":[1,2,3],\"rotation\":" + quarterY +
                       ",\"children\":[1]},{\"matrix\":" + child +
                       ",\"mesh\":0}],\"scenes\":[{\"nodes\":[0]}]," +
                       "\"animations\":[{\"samplers\":[{\"input\":" + std::to_string(times) +
                       ",\"output\":" + std::to_string(moves) + "},{\"input\":" + std::to_string(times) +
                       ",\"output\":" + std::to_string(turns) +
                       "}],\"channels\":[{\"sampler\":0,\"target\":{\"node\":0,\"path\":\"translation\"}},"
                       "{\"sampler\":1,\"target\":{\"node\":0,\"path\":\"rotation\"}}]}]";
    std::string path = write("Tree.tva", file.bytes(json));

    CTVActor* actor = scene.CreateActor();
    ASSERT_TRUE(actor->LoadTVA(path, true, true));
    TV_3DVECTOR min, max;
    actor->GetBoundingBox(min, max);
    expectNear(min, {3, 2, -3}, "rest min");
    expectNear(max, {5, 2, -1}, "rest max");

    actor->SetKeyFrame(30.0f);
    actor->Update();
    actor->GetBoundingBox(min, max);
    expectNear(min, {1, 2, -11}, "animated min");
    expectNear(max, {3, 2, -9}, "animated max");

    // Half way the root has turned an eighth about +y, glTF's way: a mirrored slerp.
    std::vector<glm::mat4> pose;
    tv::core::computePose(*actor->object().model(), 0, 0.5f, pose);
    glm::vec3 xAxis(pose[0][0]);
    const float e = std::sqrt(0.5f);
    EXPECT_NEAR(xAxis.x, e, 1e-4f); // glTF: +x turns towards -z; mirrored, towards +z
    EXPECT_NEAR(xAxis.z, e, 1e-4f);
}

TEST_F(GltfFiles, CubicSplineTangentsAreMirroredWithTheirKeys)
{
    engine_test::HandWritten file;
    int positions = file.floats(kTriangle, "VEC3");
    int times = file.floats({0, 1}, "SCALAR");
    // In-tangent, value, out-tangent per key: leaving z = 0 along +z, arriving at rest.
    int keys = file.floats({0, 0, 0, 0, 0, 0, 0, 0, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "VEC3");
    std::string json =
        "\"meshes\":[" + meshOf(positions) +
        "],\"nodes\":[{\"mesh\":0}],\"animations\":[{\"samplers\":[{\"input\":" + std::to_string(times) +
        ",\"output\":" + std::to_string(keys) +
        ",\"interpolation\":\"CUBICSPLINE\"}],\"channels\":[{\"sampler\":0,\"target\":{"
        "\"node\":0,\"path\":\"translation\"}}]}]";
    CTVActor* actor = scene.CreateActor();
    ASSERT_TRUE(actor->LoadTVA(write("Spline.tva", file.bytes(json)), true, true));
    std::vector<glm::mat4> pose;
    tv::core::computePose(*actor->object().model(), 0, 0.5f, pose);
    // Half way the Hermite curve is at z = 6 / 8 in the file; mirrored, tangent and all, -0.75.
    EXPECT_NEAR(pose.at(0)[3].z, -0.75f, 1e-4f);
}

TEST_F(GltfFiles, BoundsComeOnlyFromWhatIsDrawn)
{
    engine_test::HandWritten file;
    int positions = file.floats(kTriangle, "VEC3");
    int points = file.floats({0, 0, 0, 1, 1, 1}, "VEC3");
    // The triangle at the origin; far away, a node whose mesh has only points and lines, and
    // one beside it with a line strip among triangles left out with it.
    std::string json = "\"meshes\":[" + meshOf(positions) + "," +
                       "{\"primitives\":[{\"attributes\":{\"POSITION\":" + std::to_string(points) +
                       "},\"mode\":0},{\"attributes\":{\"POSITION\":" + std::to_string(points) +
                       "},\"mode\":1}]}," + meshOf(points, ",\"mode\":3") +
                       "],\"nodes\":[{\"mesh\":0},{\"mesh\":1,\"translation\":[100,0,0]},{\"mesh\":2,"
                       "\"translation\":[0,-50,0]}],\"scenes\":[{\"nodes\":[0,1,2]}]";
    std::string path = write("Sparse.tvm", file.bytes(json));
    CTVMesh* mesh = scene.CreateMesh();
    ASSERT_TRUE(mesh->LoadTVM(path, true, true));
    TV_3DVECTOR min, max;
    mesh->GetBoundingBox(min, max);
    expectNear(min, {0, 0, -2}, "min");
    expectNear(max, {1, 1, -2}, "max");
    EXPECT_EQ(mesh->object().model()->meshNodes, std::vector<int>{0});
    EXPECT_TRUE(logHas("mesh 1 primitive 0 is made of points and is left out"));
    EXPECT_TRUE(logHas("mesh 1 primitive 1 is made of lines and is left out"));
    EXPECT_TRUE(logHas("mesh 2 primitive 0 is made of line strips and is left out"));
}

// What the engine does not play or draw, each in a file of its own; two of a kind still give
// one line.
struct Unsupported {
    const char* name;
    std::string (*members)(engine_test::HandWritten& file);
    bool loads;
    const char* logLine; // after "Model "<path>"" and, for a failed load, " FAILED"
};

void PrintTo(const Unsupported& file, std::ostream* os)
{
    *os << file.name;
}

std::string twoNodes(engine_test::HandWritten& file, const std::string& meshExtra,
                     const std::string& nodeExtra)
{
    int positions = file.floats(kTriangle, "VEC3");
    return "\"meshes\":[" + meshOf(positions, meshExtra) + "],\"nodes\":[{\"mesh\":0" + nodeExtra +
           "},{\"mesh\":0" + nodeExtra + "}],\"scenes\":[{\"nodes\":[0,1]}]";
}

const Unsupported kUnsupported[] = {
    {"Skins",
     [](engine_test::HandWritten& file) {
         return twoNodes(file, "", ",\"skin\":0") + ",\"skins\":[{\"joints\":[0]}]";
     },
     true, ": skins are not supported: skinned meshes stand in their rest pose"},
    {"MorphTargets",
     [](engine_test::HandWritten& file) {
         int offsets = file.floats({0, 0, 1, 0, 0, 1, 0, 0, 1}, "VEC3");
         int times = file.floats({0, 1}, "SCALAR");
         int weights = file.floats({0, 1}, "SCALAR");
         return twoNodes(file, ",\"targets\":[{\"POSITION\":" + std::to_string(offsets) + "}]", "") +
                ",\"animations\":[{\"samplers\":[{\"input\":" + std::to_string(times) +
                ",\"output\":" + std::to_string(weights) +
                "}],\"channels\":[{\"sampler\":0,\"target\":{\"node\":0,\"path\":\"weights\"}}]}]";
     },
     true, ": morph targets are not supported: meshes keep their base shape, weight animations are left out"},
    {"SecondTextureCoordinates",
     [](engine_test::HandWritten& file) {
         return twoNodes(file, ",\"material\":0", "") +
                ",\"textures\":[{}],\"materials\":[{\"pbrMetallicRoughness\":{\"baseColorTexture\":{"
                "\"index\":0,"
                "\"texCoord\":1}}},{\"pbrMetallicRoughness\":{\"baseColorTexture\":{\"index\":0,\"texCoord\":"
                "1}}}]";
     },
     true, ": a second texture-coordinate set is not supported: textures use the first"},
    {"UsedExtension",
     [](engine_test::HandWritten& file) {
         return twoNodes(file, "", "") + ",\"extensionsUsed\":[\"KHR_texture_transform\"]";
     },
     true, ": extension \"KHR_texture_transform\" is not supported and is left out"},
    {"RequiredExtension",
     [](engine_test::HandWritten& file) {
         return twoNodes(file, "", "") + ",\"extensionsUsed\":[\"KHR_draco_mesh_compression\"],"
                                         "\"extensionsRequired\":[\"KHR_draco_mesh_compression\"]";
     },
     false, " FAILED: it requires extension \"KHR_draco_mesh_compression\", which is not supported"},
    {"ChannelsWithoutANode",
     [](engine_test::HandWritten& file) {
         int times = file.floats({0, 2}, "SCALAR");
         int moves = file.floats({0, 0, 0, 0, 5, 0}, "VEC3");
         std::string sampler =
             "{\"input\":" + std::to_string(times) + ",\"output\":" + std::to_string(moves) + "}";
         return twoNodes(file, "", "") + ",\"animations\":[{\"samplers\":[" + sampler + "," + sampler +
                "],\"channels\":[{\"sampler\":0,\"target\":{\"path\":\"translation\"}},"
                "{\"sampler\":1,\"target\":{\"node\":1,\"path\":\"translation\"}},"
                "{\"sampler\":0,\"target\":{\"path\":\"scale\"}}]}]";
     },
     true, ": animation channels without a target node are left out"},
};

class UnsupportedFeatures : public GltfFiles, public testing::WithParamInterface<Unsupported> {};

INSTANTIATE_TEST_SUITE_P(Files, UnsupportedFeatures, testing::ValuesIn(kUnsupported),
                         [](const testing::TestParamInfo<Unsupported>& info) {
                             return std::string(info.param.name);
                         });

TEST_P(UnsupportedFeatures, AreNamedOnceForTheFileOrRefused)
{
    engine_test::HandWritten file;
    std::string path = write(std::string(GetParam().name) + ".tva", file.bytes(GetParam().members(file)));
    CTVActor* actor = scene.CreateActor();
    EXPECT_EQ(actor->LoadTVA(path, true, true), GetParam().loads);
    EXPECT_EQ(logCount("Model \"" + path + "\"" + GetParam().logLine), 1);
    if (!GetParam().loads)
        return;
    // What is left out leaves the rest drawn: both nodes' triangles, mirrored.
    TV_3DVECTOR min, max;
    actor->GetBoundingBox(min, max);
    EXPECT_NEAR(min.z, -2.0f, 1e-4f);
    EXPECT_NEAR(max.x, 1.0f, 1e-4f);
}

TEST_F(GltfFiles, AChannelWithoutANodeLeavesTheOthersPlaying)
{
    engine_test::HandWritten file;
    std::string path = write("Channels.tva", file.bytes(kUnsupported[5].members(file)));
    CTVActor* actor = scene.CreateActor();
    ASSERT_TRUE(actor->LoadTVA(path, true, true));
    ASSERT_EQ(actor->GetAnimationCount(), 1);
    EXPECT_FLOAT_EQ(actor->GetAnimationLength(0), 60.0f);
    actor->SetKeyFrame(60.0f);
    actor->Update();
    TV_3DVECTOR min, max;
    actor->GetBoundingBox(min, max);
    EXPECT_NEAR(max.y, 6.0f, 1e-4f); // node 1 risen by 5
}

} // namespace
