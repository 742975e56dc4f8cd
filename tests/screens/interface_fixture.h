// The in-level interface loaded from the built data tree on a headless screen, with a sound
// player that records the effects it plays; helpers to point, press and release.
#pragma once

#include "game/screens/interface/player_interface.h"
#include "tests/framework/headless_screen.h"
#include "tests/framework/log_capture.h"
#include "tests/screens/effect_recorder.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace screens_test {

// The working folder is the game's own, where the data tree lies.
class InGameFolder {
public:
    InGameFolder() : mSaved(std::filesystem::current_path())
    {
        std::filesystem::current_path(SORVANE_GAME_DIR);
    }
    ~InGameFolder() { std::filesystem::current_path(mSaved); }
    InGameFolder(const InGameFolder&) = delete;
    InGameFolder& operator=(const InGameFolder&) = delete;

private:
    std::filesystem::path mSaved;
};

class InterfaceTest : public testing::Test {
protected:
    explicit InterfaceTest(int width = 1920, int height = 1200);
    void SetUp() override;

    // The centre of a sprite, in screen percent.
    static float middleX(zelc::tv3du::TSprite* sprite);
    static float middleY(zelc::tv3du::TSprite* sprite);
    void pointAt(float x, float y);
    void pointAt(zelc::tv3du::TSprite* sprite);
    bool press(zelc::MouseButton button = zelc::MouseButton::Left);
    bool release(zelc::MouseButton button = zelc::MouseButton::Left);
    // Frames of `dt` seconds.
    void run(float seconds, float dt = 0.02f);
    game::Order order(int uid, int productType, int toCollect = 3) const;
    game::OrderCard& card(int index) { return mInterface.mOrderCards.at(static_cast<size_t>(index)); }

    InGameFolder mFolder;
    testing_support::HeadlessScreen mScreen;
    testing_support::LogCapture mLog;
    testing_support::TempDir mTemp;
    EffectRecorder mSounds{mTemp.path()};
    game::PlayerInterface mInterface;
};

} // namespace screens_test
