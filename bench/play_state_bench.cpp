// The play screen on the data tree: loading the default game, one simulation step of the full
// farm (all nine crops bought with full fields and their machines, orders running, the truck
// driving), and one whole frame of it drawn at 1280x800 by the GL renderer.
#include "framework/cfg_file.h"
#include "framework/scramble_key.h"
#include "framework/screen2d.h"
#include "framework/window.h"
#include "game/farm/crops/crop.h"
#include "game/farm/farm.h"
#include "game/farm/logistics/storehouse.h"
#include "game/farm/logistics/town.h"
#include "game/farm/logistics/truck.h"
#include "game/farm/view/game_camera.h"
#include "game/screens/play_state.h"
#include "game/screens/tutorial.h"
#include "game/services/profiles_list.h"
#include "platform/engine/engine.h"
#include "platform/engine/engine_test_hooks.h"
#include "platform/paths/paths.h"

#include <benchmark/benchmark.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

constexpr int frameMs = 16;

// The game's folder as working directory, a profile of its own whose saved game is a copy of
// the default game, and the screen object; on the headless engine or in a GL window.
class PlayBench {
public:
    explicit PlayBench(bool window)
    {
        mSavedDirectory = fs::current_path();
        fs::current_path(fs::path(SORVANE_DATA_DIR).parent_path());
        mUser = fs::temp_directory_path() / ("sorvane-bench-" + std::to_string(::getpid()));
        fs::create_directories(mUser);
        fs::copy_file("Data/Scripts/Default.dat", mUser / "Bench_save.dat",
                      fs::copy_options::overwrite_existing);
        game::ProfilesList& profiles = game::ProfilesList::instance();
        profiles.mFolder = platform::widen(mUser.string() + "/");
        profiles.mFile.mSections = {{"Bench", {{"Save file", "Bench_save.dat"}, {"Last used", "yes"}}}};
        profiles.mCurrent = 0;

        if (window) {
            // No X display: SDL's offscreen driver still gives the GL renderer.
            if (!std::getenv("DISPLAY"))
                ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
            tv::test_hooks::forceHeadless(false);
            mReady = zelc::gWindow.setVideoMode(zelc::TVideoMode{1280, 800, 32, false, false, 0, 1.0f, 0}) &&
                     zelc::gWindow.create();
            mEngine = zelc::gWindow.mEngine;
        } else {
            tv::test_hooks::forceHeadless(true);
            mOwnEngine.InitWindowed(nullptr);
            tv::test_hooks::setFrameSize(mOwnEngine, 1280, 800);
            zelc::gWindow.mVideoMode.mWidth = 1280;
            zelc::gWindow.mVideoMode.mHeight = 800;
            zelc::gScreen2D = new zelc::TScreen2D;
            zelc::gScreen2D->init();
            mEngine = &mOwnEngine;
            mReady = true;
        }
        if (mReady)
            tv::test_hooks::fixFrameTime(*mEngine, static_cast<float>(frameMs));
    }
    ~PlayBench()
    {
        mPlay.unloadGame();
        delete mPlay.mCamera;
        mPlay.mCamera = nullptr;
        if (mEngine == &mOwnEngine) {
            zelc::gScreen2D->destroy();
        } else {
            zelc::gWindow.destroy();
        }
        std::error_code error;
        fs::remove_all(mUser, error);
        fs::current_path(mSavedDirectory);
    }

    bool load() { return mPlay.loadGame(game::ProfilesList::instance().getCurrentSavePath(), nullptr); }

    // Every crop bought with its machine and a full field, no board and no tutorial in the way,
    // a goal out of reach, and a minute of play so that orders run and the truck drives.
    bool buildFullFarm()
    {
        if (!load())
            return false;
        mPlay.onEnter(nullptr);
        for (game::Crop* crop : mPlay.mFarm->mCrops) {
            crop->setAvailable(true, false);
            crop->setProcessingMachine(true, false);
            while (crop->plantSeedlings()) {
            }
        }
        mPlay.mTown->updateCropProducts();
        for (int& goal : mPlay.mTown->mGoals)
            goal = INT_MAX;
        mPlay.mTutorial->mStep = game::tutorial_step::finishedAfterMachine;
        mPlay.mGoalBoardShown = false;
        mPlay.mGoalBoardDismissed = true;
        mPlay.mFarm->resume();
        mPlay.mTown->mPaused = false;
        mPlay.mFarm->mCash = 1000000;
        for (int frame = 0; frame < 60000 / frameMs; ++frame)
            step();
        return true;
    }
    void step()
    {
        tv::test_hooks::advance(*mEngine, static_cast<float>(frameMs));
        mPlay.update(frameMs / 1000.0f, frameMs);
    }
    bool ordersRunning() const
    {
        game::Truck* truck = mPlay.mFarm->mStorehouse ? mPlay.mFarm->mStorehouse->mTruck : nullptr;
        return !mPlay.mTown->mOrders.empty() && truck;
    }

    bool mReady = false;
    CTVEngine mOwnEngine;
    CTVEngine* mEngine = nullptr;
    game::PlayState mPlay{nullptr};
    fs::path mUser;
    fs::path mSavedDirectory;
};

} // namespace

// The menu's load of a game: the whole farm, town, world, interface and pause menu from the
// default saved game (the camera stays from the first load, as in the game).
static void BM_PlayLoadDefaultGame(benchmark::State& state)
{
    PlayBench bench(false);
    if (!bench.load()) {
        state.SkipWithError("no data tree: build the data target");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        bench.mPlay.unloadGame();
        bench.mPlay.reset();
        state.ResumeTiming();
        if (!bench.load()) {
            state.SkipWithError("the default game did not load");
            return;
        }
    }
}
BENCHMARK(BM_PlayLoadDefaultGame)->Unit(benchmark::kMillisecond);

// One 16 ms step of the play screen's update with the full farm: the simulation, the town,
// the truck, the interface and the level rules.
static void BM_PlayStepFullFarm(benchmark::State& state)
{
    PlayBench bench(false);
    if (!bench.buildFullFarm()) {
        state.SkipWithError("no data tree: build the data target");
        return;
    }
    if (!bench.ordersRunning())
        state.SkipWithError("no order runs after a minute of play");
    for (auto _ : state)
        bench.step();
    state.counters["orders"] = static_cast<double>(bench.mPlay.mTown->mOrders.size());
}
BENCHMARK(BM_PlayStepFullFarm)->Unit(benchmark::kMicrosecond);

// One whole frame of the full farm as the main loop runs it at 1280x800 on the GL renderer:
// update, the engine's frame, the scene, the products, the interface and the present.
static void BM_PlayFrameFullFarmGl1280x800(benchmark::State& state)
{
    PlayBench bench(true);
    if (!bench.mReady) {
        state.SkipWithError("no GL window");
        return;
    }
    if (!bench.buildFullFarm()) {
        state.SkipWithError("no data tree: build the data target");
        return;
    }
    auto frame = [&] {
        bench.mPlay.update(frameMs / 1000.0f, frameMs);
        bench.mEngine->BeginFrame(false);
        bench.mPlay.render();
        bench.mEngine->EndFrame();
    };
    // The first frames upload the textures and models.
    for (int i = 0; i < 10; ++i)
        frame();
    for (auto _ : state)
        frame();
}
// Mesa draws on threads of its own: the wall clock is the frame's cost.
BENCHMARK(BM_PlayFrameFullFarmGl1280x800)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
