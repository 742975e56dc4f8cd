// The nine crops of the data tree on the headless engine: loading them from the default saved
// game, and one frame of their simulation with every crop bought and its field full.
#include "framework/cfg_file.h"
#include "framework/scramble_key.h"
#include "framework/screen2d.h"
#include "framework/window.h"
#include "game/farm/crops/animal_crop.h"
#include "game/farm/crops/plant_crop.h"
#include "platform/engine/engine.h"
#include "platform/engine/engine_test_hooks.h"

#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <memory>

namespace {

// The engine, the screen object and a camera over the farm, in the game's own folder.
class CropBench {
public:
    CropBench()
    {
        // The save is opened by a path relative to the data tree's parent, so the working
        // directory has to change before the load. It is process-wide, so the old one is kept for
        // the destructor to restore.
        mSavedDirectory = std::filesystem::current_path();
        std::filesystem::current_path(std::filesystem::path(SORVANE_DATA_DIR).parent_path());
        // Comes before InitWindowed, so that the engine starts up headless.
        tv::test_hooks::forceHeadless(true);
        mEngine.InitWindowed(nullptr);
        tv::test_hooks::setFrameSize(mEngine, 1920, 1200);
        zelc::gWindow.mVideoMode.mWidth = 1920;
        zelc::gWindow.mVideoMode.mHeight = 1200;
        zelc::gScreen2D = new zelc::TScreen2D;
        zelc::gScreen2D->init();
        mCamera.SetPosition(0.0f, 80.0f, -60.0f);
        mCamera.SetRotation(0.9f, 0.0f, 0.0f);
        mScene = std::make_unique<CTVScene>();
        // A failed load is just noted here; the benchmarks test mLoaded before they load any crop.
        mLoaded = mSave.load(L"Data\\Scripts\\Default.dat", false, std::string(zelc::file::kScrambleKey));
    }
    ~CropBench()
    {
        // The crops were given a bare pointer to the scene, so they are destroyed first. The
        // engine is a member and outlives this whole body.
        mCrops = {};
        mScene.reset();
        zelc::gScreen2D->destroy();
        std::filesystem::current_path(mSavedDirectory);
    }

    bool loadCrops()
    {
        for (int type = 0; type < game::cropCount; ++type) {
            // A crop's type is its index in cropKinds, and the kind found there picks the class to
            // build.
            auto kind = static_cast<game::CropKind>(game::cropKinds[static_cast<size_t>(type)]);
            auto cropType = static_cast<game::CropType>(type);
            std::unique_ptr<game::Crop>& crop = mCrops[static_cast<size_t>(type)];
            if (kind == game::CropKind::Plant)
                crop = std::make_unique<game::PlantCrop>(cropType, kind, mScene.get());
            else
                crop = std::make_unique<game::AnimalCrop>(cropType, kind, mScene.get());
            // The first failure ends the loop; the crops before it stay loaded and later slots are
            // left as they were.
            if (!crop->load(mSave, nullptr))
                return false;
        }
        return true;
    }

    bool mLoaded = false;
    CTVEngine mEngine;
    CTVCamera mCamera;
    std::unique_ptr<CTVScene> mScene;
    zelc::file::TCfgFile mSave;
    std::array<std::unique_ptr<game::Crop>, game::cropCount> mCrops;
    std::filesystem::path mSavedDirectory;
};

} // namespace

static void BM_CropLoadAllNine(benchmark::State& state)
{
    // Engine start-up and the parsing of the save happen here, outside the timed loop.
    CropBench bench;
    if (!bench.mLoaded) {
        state.SkipWithError("no data tree: build the data target");
        return;
    }
    for (auto _ : state) {
        bench.mScene = std::make_unique<CTVScene>();
        if (!bench.loadCrops()) {
            state.SkipWithError("a crop did not load");
            return;
        }
    }
}
BENCHMARK(BM_CropLoadAllNine)->Unit(benchmark::kMillisecond);

// One 16 ms frame of all nine crops bought, planted full and raided.
static void BM_CropFrameAllNineFull(benchmark::State& state)
{
    CropBench bench;
    if (!bench.mLoaded || !bench.loadCrops()) {
        state.SkipWithError("no data tree: build the data target");
        return;
    }
    for (auto& crop : bench.mCrops) {
        crop->setAvailable(true, false);
        crop->setProcessingMachine(true, false);
        // The planting itself is the condition: it is repeated until a call returns false.
        while (crop->plantSeedlings()) {
        }
        crop->setSelected(false);
    }
    // 600 frames of 16 ms run 9.6 seconds of simulation untimed, so the measured frames don't
    // start from a field just planted.
    for (int frame = 0; frame < 600; ++frame) {
        tv::test_hooks::advance(bench.mEngine, 16.0f);
        for (auto& crop : bench.mCrops)
            crop->update(0.016f, 16);
    }
    for (auto _ : state) {
        tv::test_hooks::advance(bench.mEngine, 16.0f);
        for (auto& crop : bench.mCrops) {
            // The same step is given as 0.016 seconds and as 16 milliseconds; both have to change
            // together with the engine's 16.0f.
            crop->update(0.016f, 16);
            crop->draw();
        }
    }
}
BENCHMARK(BM_CropFrameAllNineFull)->Unit(benchmark::kMicrosecond);
