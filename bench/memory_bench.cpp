// The game's resident memory at 800x600 in a GL window: in the menu after start-up, and in play
// after each of ten loads of the default game in one process, each left for the menu as the
// pause menu's quit does. Its figures are counters, not times.
#include "bench/started_game.h"
#include "game/screens/menu/menu_state.h"
#include "game/screens/play/play_state.h"
#include "platform/engine/gl/gl_frame_switches.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

namespace {

constexpr double kPlayGoalMb = 250.0;

// Resident set size in MB, from /proc/self/statm; 0 where it cannot be read.
double residentMb()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    if (!(statm >> pages >> resident))
        return 0.0;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

bool drawFrames(zelc::TWindow::LoopClock& clock, int frames)
{
    for (int i = 0; i < frames; ++i)
        if (!zelc::gWindow.idlePass(clock))
            return false;
    return true;
}

void BM_ResidentMemoryOverTenLoads(benchmark::State& state)
{
    tv::gl::frameSwitches().freeUploadedPixels = state.range(0) != 0;
    tv::gl::frameSwitches().decodeImagesWhenDrawn = state.range(0) != 0;
    for (auto _ : state) {
        bench::StartedGame game(zelc::TVideoMode{800, 600, 32, false, false, 0, 1.0f, 1});
        if (!game.mReady) {
            state.SkipWithError("the game did not start: build the data target; a display or EGL is needed");
            return;
        }
        // The intro's and the story's pictures shown, as a new player sees them before the menu.
        drawFrames(game.mClock, 3);
        zelc::gWindow.mStateManager.changeState("Story state");
        drawFrames(game.mClock, 3);
        zelc::gWindow.mStateManager.changeState("Menu state");
        drawFrames(game.mClock, 10);
        state.counters["menu_MB"] = residentMb();
        for (int load = 1; load <= 10; ++load) {
            if (!game.mStates.mMenu->continueGame()) {
                state.SkipWithError("the saved game did not load");
                return;
            }
            zelc::gWindow.mStateManager.changeState("Play state");
            if (!drawFrames(game.mClock, 10)) {
                state.SkipWithError("the play screen ended the loop");
                return;
            }
            state.counters["play_MB_" + std::string(load < 10 ? "0" : "") + std::to_string(load)] =
                residentMb();
            game.mStates.mPlay->unloadGame();
            game.mStates.mPlay->reset();
            zelc::gWindow.mStateManager.changeState("Menu state");
            drawFrames(game.mClock, 3);
        }
        state.counters["play_goal_MB"] = kPlayGoalMb;
        state.counters["menu_after_MB"] = residentMb();
    }
    tv::gl::frameSwitches() = tv::gl::FrameSwitches{};
}
// freed 1: decoded images freed once their textures are made, and start-up's 2D images decoded
// on their first draw; 0: neither. Run each case alone
// (--benchmark_filter): a process's memory does not go back after an earlier case.
BENCHMARK(BM_ResidentMemoryOverTenLoads)
    ->ArgName("freed")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

} // namespace
