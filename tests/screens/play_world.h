// The play state on a 1920 x 1200 headless screen in the game's own folder, with a profile of
// its own in a temporary per-user folder and stand-in menu, shop and story states.
#pragma once

#include "framework/event.h"
#include "framework/events_listener.h"
#include "framework/window.h"
#include "game/screens/play/play_state.h"
#include "game/services/profiles_list.h"
#include "tests/framework/headless_screen.h"
#include "tests/framework/log_capture.h"
#include "tests/screens/screen_fixture.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace screens_test {

class PlayWorld : public testing::Test {
public:
    // The default saved game as plain text.
    static std::string defaultText();

protected:
    PlayWorld();
    ~PlayWorld() override;

    // Writes the text, scrambled, as the profile's saved game.
    void writeSave(const std::string& text) const;
    // The profile's saved game as stored (scrambled) bytes, and as plain text.
    std::string savedBytes() const;
    std::string savedText() const;
    std::filesystem::path savePath() const;
    // Loads the default game through the profile's saved game and enters the play screen,
    // after unloading a game already loaded.
    void loadDefault();
    // Frames of `ms` milliseconds: the engine's clocks (fades, flights) move on, then update.
    void frames(int count, int ms = 20);
    // Enters the screen and clicks the goal board away once the camera has landed.
    void startPlaying();
    void send(const zelc::Event& event) { mPlay.handleEvent(event); }
    std::string log() const { return mLog.text(); }
    // The name of the state the manager is in, or "" for none.
    std::string currentState() const;

    testing_support::HeadlessScreen mScreen{1920, 1200};
    testing_support::LogCapture mLog;
    testing_support::TempDir mUser;
    game::PlayState mPlay{nullptr};
    StandInState mMenu;
    StandInState mShop;
    StandInState mStory;

private:
    std::filesystem::path mOldCwd;
    zelc::TStateManager mSavedStates;
    std::wstring mSavedFolder;
    zelc::file::TCfgFile mSavedProfiles;
    int mSavedCurrent;
};

// The window's close event.
zelc::Event closeEvent();

} // namespace screens_test
