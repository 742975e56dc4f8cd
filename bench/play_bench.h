// The play screen on the data tree for the benchmarks: the game's folder as working directory,
// a profile whose saved game is a copy of the default game, and the farm built up for a frame.
#pragma once

#include "framework/cfg_file.h"
#include "framework/scramble_key.h"
#include "framework/screen2d.h"
#include "framework/window.h"
#include "game/app/start_up_config.h"
#include "game/farm/crops/crop.h"
#include "game/farm/farm.h"
#include "game/farm/logistics/storehouse.h"
#include "game/farm/logistics/town.h"
#include "game/farm/logistics/truck.h"
#include "game/farm/view/game_camera.h"
#include "game/screens/play/play_state.h"
#include "game/screens/interface/tutorial.h"
#include "game/services/profiles_list.h"
#include "platform/engine/engine.h"
#include "platform/engine/engine_test_hooks.h"
#include "platform/paths/paths.h"

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace bench {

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

        // A new player's settings (the texture filter above all), in a 1280x800 window.
        zelc::TVideoMode mode;
        game::loadStartUpVideoMode(platform::widen((mUser / "Config.dat").string()), mode);
        mode.mWidth = 1280;
        mode.mHeight = 800;
        mode.mFullscreen = false;
        mode.mVSync = false;
        if (window) {
            // No X display: SDL's offscreen driver still gives the GL renderer.
            if (!std::getenv("DISPLAY"))
                ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
            tv::test_hooks::forceHeadless(false);
            mReady = zelc::gWindow.setVideoMode(mode) && zelc::gWindow.create();
            mEngine = zelc::gWindow.mEngine;
        } else {
            tv::test_hooks::forceHeadless(true);
            mOwnEngine.InitWindowed(nullptr);
            tv::test_hooks::setFrameSize(mOwnEngine, 1280, 800);
            zelc::gWindow.mVideoMode = mode;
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

} // namespace bench
