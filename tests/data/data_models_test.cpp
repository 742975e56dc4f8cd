// Every model of the built tree through the engine's own loader: a standard right-handed glTF
// file that loads with nothing left out and something to draw, within its triangle budget.
#include "tests/data/data_reader.h"

#include "platform/engine/core/model_loader.h"

#include <gtest/gtest.h>
#define TINYGLTF_NO_INCLUDE_STB_IMAGE
#define TINYGLTF_NO_INCLUDE_STB_IMAGE_WRITE
#include <tiny_gltf.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

using namespace datatest;

TEST(DataModels, EveryModelLoadsWithNothingLeftOut)
{
    int models = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(gameDir() / "Data")) {
        const std::filesystem::path extension = entry.path().extension();
        if (extension != ".tvm" && extension != ".tva")
            continue;
        ++models;
        const std::string path = entry.path().string();
        tv::core::ModelLoadResult result = tv::core::loadModel(path, extension == ".tva");
        ASSERT_NE(result.model, nullptr) << path << ": " << result.error;
        EXPECT_TRUE(result.warnings.empty()) << path << ": " << result.warnings.front();
        EXPECT_FALSE(result.model->meshNodes.empty()) << path << " draws nothing";
    }
    EXPECT_GT(models, 20);
}

namespace {

// What one model of each kind may cost, in triangles drawn at rest. The software renderer's frame
// is what these are for: a full farm is about 150 boxes, 36 pallets, 27 machines and up to 16
// seedlings in each of nine fields, and every field shown was 108k triangles when a box alone
// was 216 to 540. The first row whose folder or file starts the model's path holds.
struct Budget {
    const char* path; // below Data/Models
    size_t triangles;
};
const Budget kBudgets[] = {
    {"Boxes/", 24},    {"Palettes/", 48},        {"Machines/", 450},       {"Truck/", 600},
    {"Boar/", 400},    {"Crops/", 480},          {"Pens/", 900},           {"Storehouse/", 400},
    {"Effects/", 200}, {"World/Road.tvm", 6000}, {"World/Ground.tvm", 64}, {"World/", 600},
};

size_t trianglesAtRest(const tv::core::Model& model)
{
    size_t triangles = 0;
    for (int node : model.meshNodes) {
        const int mesh = model.nodes[static_cast<size_t>(node)].mesh;
        for (const tv::core::Primitive& primitive : model.data->meshes[static_cast<size_t>(mesh)].primitives)
            triangles += primitive.indices.size() / 3;
    }
    return triangles;
}

} // namespace

TEST(DataModels, EveryModelStaysWithinItsKindsTriangleBudget)
{
    const std::filesystem::path root = gameDir() / "Data" / "Models";
    int models = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::filesystem::path extension = entry.path().extension();
        if (extension != ".tvm" && extension != ".tva")
            continue;
        const std::string name = entry.path().lexically_relative(root).generic_string();
        const Budget* budget = nullptr;
        for (const Budget& b : kBudgets)
            if (name.starts_with(b.path)) {
                budget = &b;
                break;
            }
        ASSERT_NE(budget, nullptr) << name << " is of no kind the budget table knows";
        tv::core::ModelLoadResult result = tv::core::loadModel(entry.path().string(), extension == ".tva");
        ASSERT_NE(result.model, nullptr) << name << ": " << result.error;
        EXPECT_LE(trianglesAtRest(*result.model), budget->triangles)
            << name << " (budget of " << budget->path << ")";
        ++models;
    }
    EXPECT_GT(models, 20);
}

// What a glTF validator reports as errors among what our files hold, checked on the files
// themselves (no validator is packaged for the build machine): an animation's key times rise
// strictly and start at zero or later, and an accessor's min and max, where given, are its
// values' bounds.
TEST(DataModels, EveryModelPassesTheValidatorsChecksOfKeyTimesAndBounds)
{
    int samplers = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(gameDir() / "Data")) {
        const std::filesystem::path extension = entry.path().extension();
        if (extension != ".tvm" && extension != ".tva")
            continue;
        const std::string name = entry.path().lexically_relative(gameDir()).generic_string();
        tinygltf::TinyGLTF loader;
        tinygltf::Model gltf;
        std::string error, warning;
        ASSERT_TRUE(loader.LoadBinaryFromFile(&gltf, &error, &warning, entry.path().string())) << name << error;
        auto floats = [&](int index) {
            const tinygltf::Accessor& a = gltf.accessors.at(static_cast<size_t>(index));
            const tinygltf::BufferView& view = gltf.bufferViews.at(static_cast<size_t>(a.bufferView));
            const auto components = static_cast<size_t>(tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type)));
            const size_t stride = view.byteStride ? view.byteStride : components * 4;
            const unsigned char* data = gltf.buffers.at(static_cast<size_t>(view.buffer)).data.data() +
                                        view.byteOffset + a.byteOffset;
            std::vector<std::vector<float>> values(a.count, std::vector<float>(components));
            for (size_t i = 0; i < a.count; ++i)
                std::memcpy(values[i].data(), data + i * stride, components * 4);
            return values;
        };
        for (size_t i = 0; i < gltf.accessors.size(); ++i) {
            const tinygltf::Accessor& a = gltf.accessors[i];
            if (a.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT || a.minValues.empty())
                continue;
            for (const auto& value : floats(static_cast<int>(i)))
                for (size_t c = 0; c < value.size(); ++c) {
                    EXPECT_GE(value[c], a.minValues.at(c)) << name << " accessor " << i;
                    EXPECT_LE(value[c], a.maxValues.at(c)) << name << " accessor " << i;
                }
        }
        for (const tinygltf::Animation& animation : gltf.animations)
            for (size_t s = 0; s < animation.samplers.size(); ++s) {
                ++samplers;
                auto times = floats(animation.samplers[s].input);
                ASSERT_FALSE(times.empty()) << name << " animation \"" << animation.name << "\" sampler " << s;
                EXPECT_GE(times[0][0], 0.0f) << name;
                for (size_t k = 1; k < times.size(); ++k)
                    EXPECT_GT(times[k][0], times[k - 1][0])
                        << name << " animation \"" << animation.name << "\" sampler " << s << " key " << k;
            }
    }
    EXPECT_GT(samplers, 20);
}

// The farmhouse's roof and gables face away from the house, as its walls do (the chimney
// standing on the roof is left out).
TEST(DataModels, TheFarmhousesRoofFacesPointOutwards)
{
    const std::string path = (gameDir() / "Data/Models/World/Farmhouse.tvm").string();
    tv::core::ModelLoadResult result = tv::core::loadModel(path, false);
    ASSERT_NE(result.model, nullptr) << result.error;
    const glm::vec3 centre(0.0f, 2.2f, 0.0f);
    int faces = 0;
    for (const tv::core::MeshData& mesh : result.model->data->meshes)
        for (const tv::core::Primitive& primitive : mesh.primitives)
            for (size_t t = 0; t + 2 < primitive.indices.size(); t += 3) {
                glm::vec3 a = primitive.vertices[primitive.indices[t]].position;
                glm::vec3 b = primitive.vertices[primitive.indices[t + 1]].position;
                glm::vec3 c = primitive.vertices[primitive.indices[t + 2]].position;
                glm::vec3 middle = (a + b + c) / 3.0f;
                bool chimney = middle.x > 2.0f && middle.x < 3.0f && std::abs(middle.z) > 1.0f &&
                               std::abs(middle.z) < 2.0f;
                if (middle.y <= 4.4f || chimney)
                    continue;
                ++faces;
                // The engine's front is where this cross product points.
                EXPECT_GT(glm::dot(glm::cross(b - a, c - a), middle - centre), 0.0f)
                    << "face at " << middle.x << " " << middle.y << " " << middle.z;
            }
    EXPECT_EQ(faces, 6); // two quads of roof and two gables
}
