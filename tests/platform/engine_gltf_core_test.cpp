// glTF's core features beyond plain triangle lists: triangle strips and fans, and sparse
// accessors, each in a small model. Triangle counts and bounds are checked against the figures
// of a reader of our own in Python that knows nothing of the engine.
#include "tests/platform/engine_test_models.h"
#include "tests/platform/engine_test_support.h"
#include "tests/support/run_command.h"
#include "tests/support/temp_dir.h"

#include "platform/engine/core/model.h"

#include <ostream>
#include <sstream>

namespace {

using engine_test::EngineTest;
using engine_test::HandWritten;

std::string primitive(int positions, const std::string& extra)
{
    return "{\"attributes\":{\"POSITION\":" + std::to_string(positions) + "}" + extra + "}";
}

std::string oneMesh(const std::string& primitives)
{
    return "\"meshes\":[{\"primitives\":[" + primitives + "]}],\"nodes\":[{\"mesh\":0}],\"scenes\":[{\"nodes\":[0]}]";
}

// A band of six vertices in the plane z = 2, zig-zagging along x, top and bottom in turn: as a
// strip in this order, counter-clockwise seen from +z.
const std::vector<float> kBand = {0, 1, 2, 0, 0, 2, 1, 1, 2, 1, 0, 2, 2, 1, 2, 2, 0, 2};
// A centre and five points on an arc around it, counter-clockwise seen from +z.
const std::vector<float> kFan = {0, 0, 2, 2, 0, 2, 1.5f, 1, 2, 0.5f, 1.6f, 2, -0.6f, 1.5f, 2, -1.5f, 0.7f, 2};

struct CoreModel {
    const char* name;
    std::string (*members)(HandWritten& file);
    size_t triangles; // drawn in all, as the format counts them
    bool flat;        // every triangle faces +z in the file
};

void PrintTo(const CoreModel& model, std::ostream* os)
{
    *os << model.name;
}

const CoreModel kModels[] = {
    {"IndexedStrip",
     [](HandWritten& file) {
         int band = file.floats(kBand, "VEC3");
         // Backwards from the other end, which keeps the strip's front.
         int order = file.indices({5, 4, 3, 2, 1, 0});
         return oneMesh(primitive(band, ",\"indices\":" + std::to_string(order) + ",\"mode\":5"));
     },
     4, true},
    {"StripBesideATriangleList",
     [](HandWritten& file) {
         int band = file.floats(kBand, "VEC3");
         int triangle = file.floats({0, 0, 2, 1, 0, 2, 0, 1, 2}, "VEC3");
         return oneMesh(primitive(triangle, "") + "," + primitive(band, ",\"mode\":5"));
     },
     5, true},
    {"Fan",
     [](HandWritten& file) { return oneMesh(primitive(file.floats(kFan, "VEC3"), ",\"mode\":6")); }, 4, true},
    {"SparsePositionsOverAView",
     [](HandWritten& file) {
         // The band's third and last vertices moved out of the plane.
         int band = file.sparseFloats(6, &kBand, {2, 5}, {1, -3, 4, 2, 2, 0.5f}, "VEC3");
         return oneMesh(primitive(band, ",\"mode\":5"));
     },
     4, false},
    {"SparsePositionsOverZeros",
     [](HandWritten& file) {
         int triangle = file.sparseFloats(3, nullptr, {1, 2}, {1, 0, 2, 0, 1, 2}, "VEC3");
         return oneMesh(primitive(triangle, ""));
     },
     1, true},
};

class GltfCore : public EngineTest, public testing::WithParamInterface<CoreModel> {
protected:
    testing_support::TempDir dir;
    CTVScene scene;
};

INSTANTIATE_TEST_SUITE_P(Models, GltfCore, testing::ValuesIn(kModels),
                         [](const testing::TestParamInfo<CoreModel>& info) { return std::string(info.param.name); });

// The reader's lines "mesh M primitive P triangles T min X Y Z max X Y Z" for what is drawn.
struct Figures {
    size_t triangles;
    glm::vec3 min, max;
};

std::vector<Figures> readerFigures(const std::string& path)
{
    bool ok = false;
    std::string out = testing_support::runCommand(
        "python3 '" + std::string(SORVANE_TEST_SCRIPTS_DIR) + "/gltf_figures.py' '" + path + "'", &ok);
    EXPECT_TRUE(ok) << out;
    std::vector<Figures> figures;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string word;
        int m, p;
        Figures f{};
        words >> word >> m >> word >> p >> word;
        if (word != "triangles")
            continue;
        words >> f.triangles >> word >> f.min.x >> f.min.y >> f.min.z >> word >> f.max.x >> f.max.y >> f.max.z;
        EXPECT_FALSE(words.fail()) << line;
        figures.push_back(f);
    }
    return figures;
}

TEST_P(GltfCore, LoadsWithTheTrianglesAndBoundsAnotherReaderFinds)
{
    HandWritten file;
    std::string path = dir.write(std::string(GetParam().name) + ".tvm", file.bytes(GetParam().members(file))).string();
    std::vector<Figures> expected = readerFigures(path);

    CTVMesh* mesh = scene.CreateMesh();
    ASSERT_TRUE(mesh->LoadTVM(path, true, true)) << tv::test_hooks::logLines(engine).back();
    const auto& primitives = mesh->object().model()->data->meshes.at(0).primitives;
    ASSERT_EQ(primitives.size(), expected.size());
    size_t triangles = 0;
    for (size_t i = 0; i < primitives.size(); ++i) {
        const tv::core::Primitive& drawn = primitives[i];
        EXPECT_EQ(drawn.indices.size(), expected[i].triangles * 3) << "primitive " << i;
        triangles += drawn.indices.size() / 3;
        glm::vec3 low(1e30f), high(-1e30f);
        for (const auto& v : drawn.vertices) {
            low = glm::min(low, v.position);
            high = glm::max(high, v.position);
        }
        // The engine's space is the file's mirrored in z.
        glm::vec3 wantLow(expected[i].min.x, expected[i].min.y, -expected[i].max.z);
        glm::vec3 wantHigh(expected[i].max.x, expected[i].max.y, -expected[i].min.z);
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(low[c], wantLow[c], 1e-5f) << "primitive " << i << " axis " << c;
            EXPECT_NEAR(high[c], wantHigh[c], 1e-5f) << "primitive " << i << " axis " << c;
        }
        // Every triangle of the flat ones keeps the front the file gives it (towards +z there,
        // -z here): a strip's every other triangle turned back, a fan's around its centre.
        if (!GetParam().flat)
            continue;
        for (size_t t = 0; t + 2 < drawn.indices.size(); t += 3) {
            glm::vec3 a = drawn.vertices[drawn.indices[t]].position;
            glm::vec3 b = drawn.vertices[drawn.indices[t + 1]].position;
            glm::vec3 c = drawn.vertices[drawn.indices[t + 2]].position;
            EXPECT_LT(glm::cross(b - a, c - a).z, 0.0f) << "primitive " << i << " triangle " << t / 3;
        }
    }
    EXPECT_EQ(triangles, GetParam().triangles);
    EXPECT_FALSE(logHas("left out"));
}

// A sparse accessor that points outside itself or its data fails the load with a line.
struct BadSparse {
    const char* name;
    std::vector<uint16_t> at;
    size_t values; // floats given
    const char* logLine;
};

void PrintTo(const BadSparse& bad, std::ostream* os)
{
    *os << bad.name;
}

const BadSparse kBadSparse[] = {
    {"IndexPastTheCount", {1, 3}, 6, "position accessor 0 has sparse index 3 of 3"},
    {"ValuesPastTheirView", {1, 2}, 5, "position accessor 0 has sparse values: they reach past buffer view"},
};

class GltfBadSparse : public EngineTest, public testing::WithParamInterface<BadSparse> {
protected:
    testing_support::TempDir dir;
    CTVScene scene;
};

INSTANTIATE_TEST_SUITE_P(Files, GltfBadSparse, testing::ValuesIn(kBadSparse),
                         [](const testing::TestParamInfo<BadSparse>& info) { return std::string(info.param.name); });

TEST_P(GltfBadSparse, FailsTheLoadAndSaysWhy)
{
    HandWritten file;
    std::vector<float> values(GetParam().values, 1.0f);
    int triangle = file.sparseFloats(3, nullptr, GetParam().at, values, "VEC3");
    std::string path = dir.write(std::string(GetParam().name) + ".tvm", file.bytes(oneMesh(primitive(triangle, ""))))
                           .string();
    CTVMesh* mesh = scene.CreateMesh();
    EXPECT_FALSE(mesh->LoadTVM(path, true, true));
    EXPECT_TRUE(logHas(GetParam().logLine));
}

} // namespace
