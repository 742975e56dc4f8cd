// The play screen on the data tree: loading the default game, one simulation step of the full
// farm (all nine crops bought with full fields and their machines, orders running, the truck
// driving), and one whole frame of it drawn at 1280x800 by the GL renderer.
#include "bench/play_bench.h"

#include <benchmark/benchmark.h>

using bench::frameMs;
using bench::PlayBench;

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
