// The whole farm of the data tree in a real window, loaded through the game's own loaders: the
// world, the nine crops bought with their fields full and their machines, the storehouse and the
// truck, seen from the game's camera and from close by: with standard right-handed model files
// and with the files of the game's own space from before, with flat-shaded models welded or not,
// and with the frame's savings or without. Frames are saved under the build folder.
#include "framework/cfg_file.h"
#include "framework/scramble_key.h"
#include "framework/screen2d.h"
#include "framework/window.h"
#include "game/farm/crops/crop.h"
#include "game/farm/farm.h"
#include "game/farm/view/game_camera.h"
#include "game/farm/view/world.h"
#include "platform/engine/engine.h"
#include "platform/engine/engine_test_hooks.h"
#include "platform/engine/gl/gl_frame_switches.h"
#include "platform/win32/windows.h"
#include "tests/e2e/gl_test_support.h"
#include "tests/e2e/window_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 640;

struct View {
    const char* name;
    glm::vec3 position, rotation;
};

// The game's own camera over the farm, and three low views among the fields, machines and buildings.
const View kViews[] = {{"home", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
                       {"east", {55.0f, 14.0f, -30.0f}, {0.35f, -0.6f, 0.0f}},
                       {"storehouse", {22.0f, 10.0f, -12.0f}, {0.3f, 1.0f, 0.0f}},
                       {"north", {14.0f, 4.0f, 58.0f}, {0.35f, 0.25f, 0.0f}}};

std::filesystem::path framesDir()
{
    std::filesystem::path dir = std::filesystem::path(SORVANE_FRAMES_DIR) / "farm";
    std::filesystem::create_directories(dir);
    return dir;
}

// Loads the farm from the game folder `gameDir` into a fresh window and engine, lets it run for
// a while on a fixed clock and seed, and saves one frame per view as "<prefix>-<view>.png".
class FarmFrames : public testing::Test {
protected:
    void SetUp() override
    {
        mSavedDirectory = std::filesystem::current_path();
        ASSERT_TRUE(mWindowClass.registered());
    }
    void TearDown() override { std::filesystem::current_path(mSavedDirectory); }

    std::vector<std::string> render(const std::filesystem::path& gameDir, const std::string& prefix)
    {
        std::vector<std::string> shots;
        std::filesystem::current_path(gameDir);
        HWND window = mWindowClass.open(kWidth, kHeight);
        EXPECT_TRUE(window);
        if (!window)
            return shots;
        ShowWindow(window, SW_SHOW);
        {
            CTVEngine engine;
            engine.SetVSync(false);
            EXPECT_TRUE(engine.InitWindowed(window));
            tv::test_hooks::fixFrameTime(engine, 16.0f);
            zelc::gWindow.mVideoMode.mWidth = kWidth;
            zelc::gWindow.mVideoMode.mHeight = kHeight;
            zelc::gScreen2D = new zelc::TScreen2D;
            zelc::gScreen2D->init();
            std::srand(19);
            {
                CTVScene scene;
                game::World world(&scene);
                EXPECT_TRUE(world.load());
                game::Farm farm;
                farm.mScene = &scene;
                zelc::file::TCfgFile save;
                EXPECT_TRUE(
                    save.load(L"Data\\Scripts\\Default.dat", false, std::string(zelc::file::kScrambleKey)));
                EXPECT_TRUE(farm.load(save, nullptr));
                for (game::Crop* crop : farm.mCrops) {
                    if (!crop)
                        continue;
                    crop->setAvailable(true, false);
                    crop->setProcessingMachine(true, false);
                    while (crop->plantSeedlings()) {
                    }
                    crop->setSelected(false);
                }
                // Animals walk and plants grow on a fixed clock, the same in every run.
                for (int frame = 0; frame < 300; ++frame) {
                    tv::test_hooks::advance(engine, 16.0f);
                    for (game::Crop* crop : farm.mCrops)
                        if (crop)
                            crop->update(0.016f, 16);
                }
                game::TCamera camera;
                EXPECT_TRUE(camera.load());
                for (const View& view : kViews) {
                    if (view.position != glm::vec3(0.0f)) {
                        camera.mCamera->SetPosition(view.position.x, view.position.y, view.position.z);
                        camera.mCamera->SetRotation(view.rotation.x, view.rotation.y, view.rotation.z);
                    }
                    engine.BeginFrame(false);
                    scene.RenderAll();
                    engine.EndFrame();
                    const std::string path = (framesDir() / (prefix + "-" + view.name + ".png")).string();
                    EXPECT_TRUE(tv::test_hooks::saveScreenshot(engine, path));
                    shots.push_back(path);
                }
                farm.unload();
                scene.DestroyAllActors();
                scene.DestroyAllMeshes();
            }
            zelc::gScreen2D->destroy();
        }
        DestroyWindow(window);
        return shots;
    }

    testing_support::PlainWindowClass mWindowClass{L"Farm Frame Test"};
    std::filesystem::path mSavedDirectory;
};

struct Difference {
    int largest = 0;   // the largest difference of one channel
    size_t pixels = 0; // pixels with any channel more than the tolerance apart
};

Difference compare(const gltest::Picture& a, const gltest::Picture& b, int tolerance)
{
    Difference difference;
    if (a.width != b.width || a.height != b.height || a.rgba.size() != b.rgba.size()) {
        difference.largest = 255;
        difference.pixels = SIZE_MAX;
        return difference;
    }
    for (size_t i = 0; i < a.rgba.size(); i += 4) {
        int most = 0;
        for (size_t c = 0; c < 3; ++c)
            most = std::max(most, std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])));
        difference.largest = std::max(difference.largest, most);
        difference.pixels += most > tolerance ? 1 : 0;
    }
    return difference;
}

// Each view's frame in `now` against the same view's in `was`: at most one pixel in `oneIn`
// with a channel more than `tolerance` apart.
void expectAlike(const std::vector<std::string>& was, const std::vector<std::string>& now, int tolerance,
                 size_t oneIn)
{
    ASSERT_EQ(was.size(), std::size(kViews));
    ASSERT_EQ(now.size(), was.size());
    for (size_t i = 0; i < now.size(); ++i) {
        SCOPED_TRACE(kViews[i].name);
        gltest::Picture before = gltest::readPng(was[i]);
        gltest::Picture after = gltest::readPng(now[i]);
        ASSERT_EQ(after.width, kWidth);
        ASSERT_EQ(after.height, kHeight);
        Difference difference = compare(before, after, tolerance);
        EXPECT_LE(difference.pixels, after.rgba.size() / 4 / oneIn)
            << "largest difference " << difference.largest << ": see " << now[i];
    }
}

// Model files are standard right-handed glTF, mirrored on load; before, datagen wrote them in
// the game's left-handed space and the loader took them as they stood. The tree built the old
// way and read the old way must look exactly like the tree built and read the new way.
TEST_F(FarmFrames, TheFarmLooksAsItDidWhenModelsWereWrittenInTheGamesOwnSpace)
{
    tv::test_hooks::takeModelsInEngineSpace(true);
    std::vector<std::string> before = render(SORVANE_ENGINE_SPACE_GAME_DIR, "before");
    // The standard files read as if they were in the game's space: the farm in a mirror, which
    // the comparison must tell apart.
    std::vector<std::string> mirrored = render(SORVANE_GAME_DIR, "mirrored");
    tv::test_hooks::takeModelsInEngineSpace(false);
    std::vector<std::string> after = render(SORVANE_GAME_DIR, "farm");
    // A mirrored mesh with flipped winding may rasterise a shared edge one pixel over; a handful
    // such pixels in a frame is the same picture, a mirror image is thousands.
    expectAlike(before, after, 2, 10000);
    ASSERT_EQ(mirrored.size(), after.size());
    for (size_t i = 0; i < after.size(); ++i) {
        SCOPED_TRACE(kViews[i].name);
        gltest::Picture now = gltest::readPng(after[i]);
        Difference apart = compare(gltest::readPng(mirrored[i]), now, 2);
        EXPECT_GT(apart.pixels, now.rgba.size() / 4 / 100) << mirrored[i];
    }
}

// Flat-shaded models share their vertices once loaded and take each face's normal from the
// screen; the farm must look as it does with three vertices a triangle and their own normals.
TEST_F(FarmFrames, WeldedModelsLookAsTheyDoWithThreeVerticesATriangle)
{
    tv::test_hooks::weldModels(false);
    std::vector<std::string> unwelded = render(SORVANE_GAME_DIR, "unwelded");
    tv::test_hooks::weldModels(true);
    std::vector<std::string> welded = render(SORVANE_GAME_DIR, "welded");
    // The same triangles cover the same pixels; only rounding in the light may differ.
    expectAlike(unwelded, welded, 2, 10000);
}

// The frame's savings leave the farm as it is without them: culling outside the view,
// uploading at load and drawing from a base instance change no pixel; drawing straight into
// the window, whose buffer GL keeps upside down to an off-screen one, may put an edge pixel or
// a texel's rounding elsewhere; leaving out the far sides of solids may only change pixels on
// their outlines, where a far face's edge can cover a pixel that the near face's edge leaves.
TEST_F(FarmFrames, TheFramesSavingsLeaveTheFarmAsItWas)
{
    tv::gl::FrameSwitches& switches = tv::gl::frameSwitches();
    switches.drawDirect = switches.cullOutsideView = switches.prepareAtLoad = false;
    switches.cullClosedBackFaces = switches.drawFromBaseInstance = false;
    switches.keepPresentedFrame = true;
    std::vector<std::string> without = render(SORVANE_GAME_DIR, "unsaved");
    switches.cullOutsideView = switches.prepareAtLoad = true;
    std::vector<std::string> culled = render(SORVANE_GAME_DIR, "culled");
    switches.drawDirect = true;
    std::vector<std::string> direct = render(SORVANE_GAME_DIR, "direct");
    switches.cullClosedBackFaces = true;
    std::vector<std::string> fronts = render(SORVANE_GAME_DIR, "fronts");
    switches.drawFromBaseInstance = true;
    std::vector<std::string> based = render(SORVANE_GAME_DIR, "based");
    switches = tv::gl::FrameSwitches{};
    switches.keepPresentedFrame = true;
    // Now and then one pixel of the storehouse view differs between two runs even with the same
    // switches.
    expectAlike(without, culled, 0, 100000);
    expectAlike(culled, direct, 24, 10000);
    expectAlike(direct, fronts, 0, 20000);
    expectAlike(fronts, based, 0, 100000);
}

} // namespace
