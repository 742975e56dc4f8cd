// The program's entry: opens the profiles and the configuration, creates the window and the
// engine, makes the five screens, runs the main loop from the intro, and releases it all.
#include "game/app/win_main.h"

#include "game/app/game_states.h"
#include "game/app/start_up_config.h"

#include "framework/debug_log.h"
#include "framework/video_mode.h"
#include "framework/window.h"
#include "game/farm/editors/editor_files.h"
#include "game/screens/common/state_names.h"
#include "game/screens/play/play_state.h"
#include "game/services/profiles_list.h"
#include "platform/engine/tv_engine.h"
#include "platform/paths/paths.h"
#include "platform/win32/windows.h"

#ifdef SORVANE_TEST_BUILD
#include "game/testbuild/cash_key.h"
#endif

#include <cstdlib>
#include <ctime>
#include <string>

using zelc::gWindow;
using zelc::TDebugLog;

namespace {

// A start-up box: what failed, then what names the file behind it.
std::wstring boxText(const wchar_t* stage, const std::wstring& detail)
{
    return detail.empty() ? std::wstring(stage) : std::wstring(stage) + L"\n" + detail;
}

} // namespace

int WinMain(HINSTANCE, HINSTANCE, char*, int)
{
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    TDebugLog::instance()->write("<Game: WinMain()> Starting game...");

    game::ProfilesList& profiles = game::ProfilesList::instance();
    if (!profiles.load()) {
        TDebugLog::instance()->write("<Game: WinMain()> Can't open or create profiles list!");
        return 1;
    }

    // As the profile list does for the per-user folder: what the editors' writes cut short left.
    if (int stale = game::removeEditorLeftovers())
        TDebugLog::instance()->write("<Game: WinMain()> Removed %d unfinished file(s) of a cut-short editor save",
                                     stale);

    zelc::TVideoMode mode;
    if (const wchar_t* box = game::loadStartUpVideoMode(profiles.mFolder + L"Config.dat", mode)) {
        MessageBoxW(nullptr, boxText(box, profiles.mFolder + L"Config.dat").c_str(), nullptr, MB_OK);
        return 1;
    }
    game::applyDesktopRule(mode, gWindow.mDesktopMode, GetSystemMetrics(SM_CXSCREEN),
                           GetSystemMetrics(SM_CYSCREEN));
    gWindow.setVideoMode(mode);
    if (!gWindow.create()) {
        MessageBoxW(nullptr, L"<Game: WinMain()> Can't initialize zel_tv3du lib", nullptr,
                    MB_OK | MB_ICONERROR);
        return 1;
    }

    // A start-up failure ends the process with status 1, so a shell or a launcher sees it.
    int status = 0;
    game::GameStates states;
    if (const wchar_t* box = game::createStates(states)) {
        // The file being read when the step failed.
        TDebugLog::instance()->writeLastFile("<Game: WinMain()>");
        const std::string& file = TDebugLog::instance()->mLastFile;
        std::wstring text = boxText(box, file.empty() ? std::wstring() : L"File: " + platform::widen(file));
        MessageBoxW(nullptr, text.c_str(), nullptr, MB_OK | MB_ICONERROR);
        status = 1;
    } else {
#ifdef SORVANE_TEST_BUILD
        states.mPlay->mKeyDownHook = game::applyCashKey;
#endif
        game::registerStates(gWindow.mStateManager, states);
        gWindow.mStateManager.changeState(game::state_name::intro);
        if (gWindow.mEngine) {
            gWindow.mEngine->ShowFrameRate(false, 0);
            gWindow.mEngine->EnableProfiler(false, 0);
        }
        gWindow.run();
        if (states.mPlay && states.mPlay->mUnsavedAtClose) {
            std::wstring box = L"<Game: WinMain()> The game could not be saved to " +
                               game::ProfilesList::instance().getCurrentSavePath() +
                               L": the disk is full or the folder cannot be written.";
            MessageBoxW(nullptr, box.c_str(), nullptr, MB_OK | MB_ICONERROR);
        }
    }

    game::releaseStates(states);
    gWindow.destroy();
    return status;
}
