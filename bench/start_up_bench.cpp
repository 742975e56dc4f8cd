// The program's start on the data tree in a GL window: start-up from the profiles to the first
// intro frame on screen, the menu's load of a saved game into the play screen, and one frame of
// the default farm at 1280x800.
#include "bench/started_game.h"
#include "game/screens/menu/menu_state.h"
#include "game/screens/play/play_state.h"

#include <benchmark/benchmark.h>

using namespace bench;

// From the profiles to the first intro frame presented, for a new player (full screen 800x600 by
// default); the tear-down is not timed.
static void BM_StartUpToFirstIntroFrame(benchmark::State& state)
{
    GameFolders folders;
    for (auto _ : state) {
        state.PauseTiming();
        folders.forgetPlayer();
        game::GameStates states;
        zelc::TWindow::LoopClock clock;
        state.ResumeTiming();
        bool ok = startGame(states) && firstFrame(clock);
        state.PauseTiming();
        stopGame(states);
        state.ResumeTiming();
        if (!ok) {
            state.SkipWithError("the game did not start: build the data target; a display or EGL is needed");
            return;
        }
    }
}
BENCHMARK(BM_StartUpToFirstIntroFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// The menu's "continue" on a game just started: the saved game read and the whole farm, town,
// world, interface and pause menu built in the play screen, with the GL renderer running as in
// the game. Each load gets a new start, so that it finds only what start-up loaded.
static void BM_MenuLoadsSavedGameGl(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        {
            StartedGame game;
            if (!game.mReady) {
                state.SkipWithError("the game did not start");
                return;
            }
            state.ResumeTiming();
            bool loaded = game.mStates.mMenu->continueGame();
            state.PauseTiming();
            if (!loaded) {
                state.SkipWithError("the saved game did not load");
                return;
            }
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MenuLoadsSavedGameGl)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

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
