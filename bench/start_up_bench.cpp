// The program's start on the data tree in a GL window: start-up from the profiles to the first
// intro frame on screen, the menu's load of a saved game into the play screen, and one frame of
// the default farm at 1280x800.
#include "bench/median.h"
#include "bench/started_game.h"
#include "game/screens/menu/menu_state.h"
#include "game/screens/play/play_state.h"
#include "platform/engine/gl/gl_frame_switches.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <vector>

using namespace bench;

// One pass of the main loop, as the game runs it (ms).
static double frameMs(zelc::TWindow::LoopClock& clock)
{
    const auto start = std::chrono::steady_clock::now();
    zelc::gWindow.idlePass(clock);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// From the profiles to the first intro frame presented, for a new player (full screen 800x600 by
// default); the tear-down is not timed. Counters: the median of each step (ms), and what the
// engine's image decodes, model reads and font rasterising took of the whole.
static void BM_StartUpToFirstIntroFrame(benchmark::State& state)
{
    tv::gl::frameSwitches().decodeImagesWhenDrawn = state.range(0) != 0;
    GameFolders folders;
    std::map<std::string, std::vector<double>> steps;
    std::vector<std::string> order;
    std::vector<double> totals;
    tv::core::LoadTally tally;
    for (auto _ : state) {
        state.PauseTiming();
        folders.forgetPlayer();
        game::GameStates states;
        zelc::TWindow::LoopClock clock;
        StartUpTrace trace;
        state.ResumeTiming();
        bool ok = startGame(states, nullptr, &trace) && firstFrame(clock);
        trace.mark("first intro frame");
        state.PauseTiming();
        if (ok)
            tally = tv::test_hooks::loadTally(*zelc::gWindow.mEngine);
        stopGame(states);
        state.ResumeTiming();
        if (!ok) {
            state.SkipWithError("the game did not start: build the data target; a display or EGL is needed");
            return;
        }
        double total = 0.0;
        for (const auto& [step, ms] : trace.steps()) {
            if (!steps.count(step))
                order.push_back(step);
            steps[step].push_back(ms);
            total += ms;
        }
        totals.push_back(total);
    }
    for (size_t i = 0; i < order.size(); ++i)
        state.counters[std::to_string(i) + " " + order[i] + " ms"] = median(steps[order[i]]);
    state.counters["images decoded"] = tally.images;
    state.counters["images ms"] = tally.imageMs;
    state.counters["models read"] = tally.models;
    state.counters["models ms"] = tally.modelMs;
    state.counters["fonts ms"] = tally.fontMs;
    state.counters["uploads ms"] = tally.uploadMs + tally.modelUploadMs;
    state.counters["decoded ahead ms"] = tally.aheadMs;
    state.counters["total ms"] = median(totals);
    state.counters["total goal ms"] = 500.0;
    tv::gl::frameSwitches() = tv::gl::FrameSwitches{};
}
// deferred 1: start-up's 2D images decoded on their first draw; 0: at load.
BENCHMARK(BM_StartUpToFirstIntroFrame)
    ->ArgName("deferred")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10);

// The menu's first frame after the intro and the story, against a later one: where start-up's
// images are decoded on their first draw, the menu's own are decoded in that frame.
static void BM_FirstMenuFrame(benchmark::State& state)
{
    tv::gl::frameSwitches().decodeImagesWhenDrawn = state.range(0) != 0;
    std::vector<double> first;
    std::vector<double> later;
    for (auto _ : state) {
        state.PauseTiming();
        StartedGame game;
        if (!game.mReady) {
            state.SkipWithError("the game did not start");
            return;
        }
        zelc::gWindow.mEngine->SetVSync(false);
        zelc::gWindow.mStateManager.changeState("Menu state");
        state.ResumeTiming();
        first.push_back(frameMs(game.mClock));
        state.PauseTiming();
        for (int i = 0; i < 5; ++i)
            frameMs(game.mClock);
        later.push_back(frameMs(game.mClock));
        state.ResumeTiming();
    }
    state.counters["first_ms"] = median(first);
    state.counters["later_ms"] = median(later);
    tv::gl::frameSwitches() = tv::gl::FrameSwitches{};
}
// deferred 1: start-up's 2D images decoded on their first draw; 0: at load.
BENCHMARK(BM_FirstMenuFrame)
    ->ArgName("deferred")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

// The menu's "continue" on a game just started: the saved game read and the whole farm, town,
// world, interface and pause menu built in the play screen, with the GL renderer running as in
// the game. Each load gets a new start, so that it finds only what start-up loaded and what the
// menu's frames before the click prepared: `menu_frames` of them (0: Play at once; 78: the
// 0.6 s fade-in, a click 0.4 s later and the 0.3 s fade-out at 60 frames a second).
static void BM_MenuLoadsSavedGameGl(benchmark::State& state)
{
    const int menuFrames = static_cast<int>(state.range(0));
    tv::core::LoadTally spent;
    std::vector<double> menuFrameMs;
    std::vector<double> firstPlayMs;
    std::vector<double> laterPlayMs;
    for (auto _ : state) {
        state.PauseTiming();
        {
            StartedGame game;
            if (!game.mReady) {
                state.SkipWithError("the game did not start");
                return;
            }
            zelc::gWindow.mEngine->SetVSync(false);
            zelc::gWindow.mStateManager.changeState("Menu state");
            for (int i = 0; i < menuFrames; ++i) {
                const double ms = frameMs(game.mClock);
                // The first decodes the menu's own images, as without reading ahead.
                if (i > 0)
                    menuFrameMs.push_back(ms);
            }
            const tv::core::LoadTally before = tv::test_hooks::loadTally(*zelc::gWindow.mEngine);
            state.ResumeTiming();
            bool loaded = game.mStates.mMenu->continueGame();
            state.PauseTiming();
            const tv::core::LoadTally after = tv::test_hooks::loadTally(*zelc::gWindow.mEngine);
            spent.imageMs += after.imageMs - before.imageMs;
            spent.aheadMs += after.aheadMs - before.aheadMs;
            spent.modelMs += after.modelMs - before.modelMs;
            spent.models += after.models - before.models;
            spent.uploadMs += after.uploadMs - before.uploadMs;
            spent.modelUploadMs += after.modelUploadMs - before.modelUploadMs;
            if (!loaded) {
                state.SkipWithError("the saved game did not load");
                return;
            }
            // What the load leaves to the play screen's first frame, against a later one.
            zelc::gWindow.mStateManager.changeState("Play state");
            firstPlayMs.push_back(frameMs(game.mClock));
            for (int i = 0; i < 5; ++i)
                frameMs(game.mClock);
            laterPlayMs.push_back(frameMs(game.mClock));
            game.mStates.mPlay->unloadGame();
        }
        state.ResumeTiming();
    }
    const double loads = static_cast<double>(state.iterations());
    state.counters["images ms"] = (spent.imageMs + spent.aheadMs) / loads;
    state.counters["models ms"] = spent.modelMs / loads;
    state.counters["models read"] = spent.models / loads;
    state.counters["image uploads ms"] = spent.uploadMs / loads;
    state.counters["model uploads ms"] = spent.modelUploadMs / loads;
    if (!menuFrameMs.empty()) {
        state.counters["menu frame ms"] = median(menuFrameMs);
        state.counters["menu frame max ms"] = *std::max_element(menuFrameMs.begin(), menuFrameMs.end());
    }
    state.counters["goal ms"] = 150.0;
    state.counters["first play frame ms"] = median(firstPlayMs);
    state.counters["later play frame ms"] = median(laterPlayMs);
    state.counters["first frame goal extra ms"] = 20.0;
}
BENCHMARK(BM_MenuLoadsSavedGameGl)
    ->ArgName("menu_frames")
    ->Arg(0)
    ->Arg(78)
    ->Arg(180)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

// The default game's farm as a new player first sees it, one whole frame at 1280x800 as the main
// loop runs it: update, the engine's frame, the scene, the interface and the present.
static void BM_DefaultFarmFrameGl1280x800(benchmark::State& state)
{
    StartedGame game;
    if (!game.mReady || !game.mStates.mMenu->continueGame()) {
        state.SkipWithError("the game did not start");
        return;
    }
    zelc::gWindow.mStateManager.changeState("Play state");
    zelc::TWindow::LoopClock& clock = game.mClock;
    // The first frames upload the textures and models.
    for (int i = 0; i < 10; ++i)
        zelc::gWindow.idlePass(clock);
    for (auto _ : state)
        if (!zelc::gWindow.idlePass(clock)) {
            state.SkipWithError("the play screen ended the loop");
            return;
        }
    game.mStates.mPlay->unloadGame();
}
// Mesa draws on threads of its own: the wall clock is the frame's cost.
BENCHMARK(BM_DefaultFarmFrameGl1280x800)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
