// Every model of the built tree through the engine's own loader: a standard right-handed glTF
// file that loads with nothing left out and something to draw.
#include "tests/data/data_reader.h"

#include "platform/engine/core/model_loader.h"

#include <gtest/gtest.h>

#include <filesystem>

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
