// Every model of the built tree through the engine's own loader: a standard right-handed glTF
// file that loads with nothing left out and something to draw, within its triangle budget.
#include "tests/data/data_reader.h"

#include "platform/engine/core/model_loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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
