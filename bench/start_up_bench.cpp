// The program's start on the data tree in a GL window: start-up from the profiles to the first
// intro frame on screen, the menu's load of a saved game into the play screen, and one frame of
// the default farm at 1280x800.
#include "framework/screen2d.h"
#include "framework/window.h"
#include "game/app/game_states.h"
#include "game/app/start_up_config.h"
#include "game/screens/menu/menu_state.h"
#include "game/screens/play/play_state.h"
#include "game/services/profiles_list.h"
#include "platform/engine/engine.h"
#include "platform/engine/engine_test_hooks.h"
#include "platform/paths/paths.h"
#include "platform/win32/windows.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr int frameMs = 16;

// The game's folder as working directory and a new player's folder of its own; without an X
// display SDL's offscreen driver still gives the GL renderer.
class GameFolders {
public:
    GameFolders()
    {
        mSavedDirectory = fs::current_path();
        fs::current_path(fs::path(SORVANE_DATA_DIR).parent_path());
        mUser = fs::temp_directory_path() / ("sorvane-start-bench-" + std::to_string(::getpid()));
        fs::create_directories(mUser);
        if (!std::getenv("DISPLAY"))
            ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (!std::getenv("SDL_AUDIODRIVER"))
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        tv::test_hooks::forceHeadless(false);
    }
    ~GameFolders()
    {
        std::error_code error;
        fs::remove_all(mUser, error);
        fs::current_path(mSavedDirectory);
    }
    // A new player every time: an empty per-user folder, as the profile list makes it when the
    // program starts, and no profiles or settings yet.
    void forgetPlayer()
    {
        std::error_code error;
        fs::remove_all(mUser / "Sorvane", error);
        fs::create_directories(mUser / "Sorvane");
        game::ProfilesList& profiles = game::ProfilesList::instance();
        profiles.mFolder = platform::widen((mUser / "Sorvane").string() + "/");
        profiles.mPath = profiles.mFolder + L"Profiles.dat";
        profiles.mFile.mSections.clear();
        profiles.mCurrent = profiles.mLastUsed = -1;
    }

private:
    fs::path mUser;
    fs::path mSavedDirectory;
};

// Start-up as the program runs it, up to the five screens registered and the intro current;
// `mode` replaces the settings' mode when given. False at the first step that fails.
bool startGame(game::GameStates& states, const zelc::TVideoMode* mode = nullptr)
{
    game::ProfilesList& profiles = game::ProfilesList::instance();
    if (!profiles.load())
        return false;
    zelc::TVideoMode loaded;
    if (game::loadStartUpVideoMode(profiles.mFolder + L"Config.dat", loaded))
        return false;
    game::applyDesktopRule(loaded, zelc::gWindow.mDesktopMode, GetSystemMetrics(SM_CXSCREEN),
                           GetSystemMetrics(SM_CYSCREEN));
    zelc::gWindow.setVideoMode(mode ? *mode : loaded);
    if (!zelc::gWindow.create())
        return false;
    if (game::createStates(states))
        return false;
    game::registerStates(zelc::gWindow.mStateManager, states);
    zelc::gWindow.mStateManager.changeState("Intro state");
    return true;
}

// The main loop's first passes: the waiting messages (the window's activation among them),
// then one idle pass, which draws and presents the current state's frame.
bool firstFrame(zelc::TWindow::LoopClock& clock)
{
    while (zelc::gWindow.messagePass()) {
    }
    return zelc::gWindow.mActive && zelc::gWindow.idlePass(clock);
}

void stopGame(game::GameStates& states)
{
    game::releaseStates(states);
    zelc::gWindow.destroy();
    zelc::gWindow.mStateManager = zelc::TStateManager();
    zelc::gWindow.mActive = false;
    zelc::gWindow.mQuit = false;
}

} // namespace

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

namespace {

// A started game in a 1280x800 window whose player has the default game as saved game.
class StartedGame {
public:
    StartedGame()
    {
        mFolders.forgetPlayer();
        const zelc::TVideoMode mode{1280, 800, 32, false, false, 0, 1.0f, 0};
        mReady = startGame(mStates, &mode) && firstFrame(mClock);
        if (!mReady)
            return;
        game::ProfilesList& profiles = game::ProfilesList::instance();
        fs::copy_file("Data/Scripts/Default.dat", platform::narrow(profiles.mFolder) + "Bench_save.dat",
                      fs::copy_options::overwrite_existing);
        profiles.mFile.mSections = {{"Bench", {{"Save file", "Bench_save.dat"}, {"Last used", "yes"}}}};
        profiles.mCurrent = 0;
        tv::test_hooks::fixFrameTime(*zelc::gWindow.mEngine, static_cast<float>(frameMs));
    }
    ~StartedGame() { stopGame(mStates); }

    GameFolders mFolders;
    game::GameStates mStates;
    zelc::TWindow::LoopClock mClock;
    bool mReady = false;
};

} // namespace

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
