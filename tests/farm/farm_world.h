// A headless engine with a scene, a camera looking down on the farm's origin, the screen
// object at 1920 x 1200 and a temporary folder for the data files and models a test writes.
#pragma once

#include "platform/engine/engine.h"
#include "tests/farm/test_models.h"
#include "tests/framework/log_capture.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace farm_test {

class FarmWorld : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a text file below the temporary folder; its whole path.
    std::string writeFile(const std::string& relative, const std::string& content);
    std::wstring writeWideFile(const std::string& relative, const std::string& content);
    // A box model below the temporary folder, which is the working directory (".tvm" static,
    // ".tva" animated); its path relative to it.
    std::string writeModel(const std::string& relative, const BoxModel& model);
    // A 64 x 64 image for sprites; its relative path.
    std::string writeTexture(const std::string& relative);
    // Every scene and animation clock moves on by that many milliseconds.
    void advance(float milliseconds);

    testing_support::TempDir mDir;
    testing_support::LogCapture mLog;
    CTVEngine* mEngine = nullptr;
    CTVScene* mScene = nullptr;
    CTVNode* mNode = nullptr;
    CTVCamera mCamera;
    std::filesystem::path mSavedDirectory;
};

} // namespace farm_test
