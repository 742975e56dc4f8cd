// The program as it starts on the data tree in a GL window, for the benchmarks: the game's
// folder, a new player's folder, start-up up to the intro's first frame, and a started game
// whose player has the default game as saved game.
#pragma once

#include "framework/window.h"
#include "game/app/game_states.h"
#include "game/app/start_up_config.h"
#include "game/services/profiles_list.h"
#include "platform/engine/engine.h"
#include "platform/engine/engine_test_hooks.h"
#include "platform/paths/paths.h"
#include "platform/win32/windows.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace bench {

namespace fs = std::filesystem;

constexpr int startedFrameMs = 16;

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

// Milliseconds each step of start-up took, in their order.
class StartUpTrace {
public:
    void mark(const std::string& step)
    {
        const auto now = std::chrono::steady_clock::now();
        mSteps.emplace_back(step, std::chrono::duration<double, std::milli>(now - mLast).count());
        mLast = now;
    }
    static void markScreen(const char* screen, void* trace)
    {
        static_cast<StartUpTrace*>(trace)->mark(std::string(screen) + " screen");
    }
    const std::vector<std::pair<std::string, double>>& steps() const { return mSteps; }

private:
    std::vector<std::pair<std::string, double>> mSteps;
    std::chrono::steady_clock::time_point mLast = std::chrono::steady_clock::now();
};

// Start-up as the program runs it, up to the five screens registered and the intro current;
// `mode` replaces the settings' mode when given. False at the first step that fails.
inline bool startGame(game::GameStates& states, const zelc::TVideoMode* mode = nullptr,
                      StartUpTrace* trace = nullptr)
{
    auto mark = [&](const char* step) {
        if (trace)
            trace->mark(step);
    };
    game::ProfilesList& profiles = game::ProfilesList::instance();
    if (!profiles.load())
        return false;
    mark("profiles");
    zelc::TVideoMode loaded;
    if (game::loadStartUpVideoMode(profiles.mFolder + L"Config.dat", loaded))
        return false;
    game::applyDesktopRule(loaded, zelc::gWindow.mDesktopMode, GetSystemMetrics(SM_CXSCREEN),
                           GetSystemMetrics(SM_CYSCREEN));
    zelc::gWindow.setVideoMode(mode ? *mode : loaded);
    mark("settings");
    if (!zelc::gWindow.create())
        return false;
    mark("window and GL context");
    if (game::createStates(states, trace ? &StartUpTrace::markScreen : nullptr, trace))
        return false;
    game::registerStates(zelc::gWindow.mStateManager, states);
    zelc::gWindow.mStateManager.changeState("Intro state");
    mark("registered, intro entered");
    return true;
}

// The main loop's first passes: the waiting messages (the window's activation among them),
// then one idle pass, which draws and presents the current state's frame.
inline bool firstFrame(zelc::TWindow::LoopClock& clock)
{
    while (zelc::gWindow.messagePass()) {
    }
    return zelc::gWindow.mActive && zelc::gWindow.idlePass(clock);
}

inline void stopGame(game::GameStates& states)
{
    game::releaseStates(states);
    zelc::gWindow.destroy();
    zelc::gWindow.mStateManager = zelc::TStateManager();
    zelc::gWindow.mActive = false;
    zelc::gWindow.mQuit = false;
}

// A started game in a 1280x800 window whose player has the default game as saved game.
class StartedGame {
public:
    explicit StartedGame(const zelc::TVideoMode& mode = {1280, 800, 32, false, false, 0, 1.0f, 1})
    {
        mFolders.forgetPlayer();
        mReady = startGame(mStates, &mode) && firstFrame(mClock);
        if (!mReady)
            return;
        game::ProfilesList& profiles = game::ProfilesList::instance();
        fs::copy_file("Data/Scripts/Default.dat", platform::narrow(profiles.mFolder) + "Bench_save.dat",
                      fs::copy_options::overwrite_existing);
        profiles.mFile.mSections = {{"Bench", {{"Save file", "Bench_save.dat"}, {"Last used", "yes"}}}};
        profiles.mCurrent = 0;
        tv::test_hooks::fixFrameTime(*zelc::gWindow.mEngine, static_cast<float>(startedFrameMs));
    }
    ~StartedGame() { stopGame(mStates); }

    GameFolders mFolders;
    game::GameStates mStates;
    zelc::TWindow::LoopClock mClock;
    bool mReady = false;
};

} // namespace bench
