/*
 * Builds and takes down the world that each farm test runs in: a headless engine, the screen
 * object, a scene with one node, and a temporary folder as working directory. The write helpers
 * put files below that folder, so the relative paths they return can be opened as they stand.
 * TearDown lets go of the scene, the screen and the engine in that order, then goes back to the
 * old directory.
 */
#include "tests/farm/farm_world.h"

#include "framework/screen2d.h"
#include "framework/window.h"
#include "platform/engine/engine_test_hooks.h"
#include "platform/paths/paths.h"

#include <cstdlib>

namespace farm_test {

void FarmWorld::SetUp()
{
    // With a fixed seed, whatever draws from rand() repeats from run to run.
    std::srand(1);
    // Model paths in data files are relative to the working directory, as in the game.
    mSavedDirectory = std::filesystem::current_path();
    std::filesystem::current_path(mDir.path());
    tv::test_hooks::forceHeadless(true);
    mEngine = new CTVEngine;
    mEngine->InitWindowed(nullptr);
    tv::test_hooks::setFrameSize(*mEngine, 1920, 1200);
    zelc::gWindow.mVideoMode.mWidth = 1920;
    zelc::gWindow.mVideoMode.mHeight = 1200;
    zelc::gScreen2D = new zelc::TScreen2D;
    zelc::gScreen2D->init();
    mCamera.SetPosition(0.0f, 20.0f, -20.0f);
    mCamera.SetRotation(0.785398f, 0.0f, 0.0f);
    mScene = new CTVScene;
    mNode = mScene->CreateNode(nullptr);
}

void FarmWorld::TearDown()
{
    delete mScene;
    mScene = nullptr;
    if (zelc::gScreen2D)
        zelc::gScreen2D->destroy();
    delete mEngine;
    mEngine = nullptr;
    std::filesystem::current_path(mSavedDirectory);
}

std::string FarmWorld::writeFile(const std::string& relative, const std::string& content)
{
    return mDir.write(relative, content).string();
}

std::wstring FarmWorld::writeWideFile(const std::string& relative, const std::string& content)
{
    return platform::widen(writeFile(relative, content));
}

std::string FarmWorld::writeModel(const std::string& relative, const BoxModel& model)
{
    std::filesystem::path path = mDir.path() / relative;
    // An EXPECT records a failed write but lets the function go on and return its path.
    EXPECT_TRUE(writeBoxModel(path, model)) << path;
    return relative;
}

std::string FarmWorld::writeTexture(const std::string& relative)
{
    std::filesystem::path path = mDir.path() / relative;
    EXPECT_TRUE(writeImage(path, 64, 64)) << path;
    return relative;
}

void FarmWorld::advance(float milliseconds)
{
    tv::test_hooks::advance(*mEngine, milliseconds);
}

} // namespace farm_test
