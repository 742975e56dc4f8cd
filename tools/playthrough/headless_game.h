// The game's five screens on the headless engine, run pass by pass as the main loop runs them at
// a fixed game step, with a new player's game loaded into the play screen; and a player's hands
// on it: each mouse or key event is queued as the window queues it, one event a pass.
#pragma once

#include "framework/event.h"
#include "framework/window.h"
#include "game/app/game_states.h"
#include "platform/engine/engine.h"

#include <filesystem>
#include <functional>
#include <string>

namespace playthrough {

class HeadlessGame {
public:
    // The game's folder holds the data tree; the user folder gets the profile and its saves.
    HeadlessGame(const std::filesystem::path& gameDir, const std::filesystem::path& userDir, int stepMs);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // Loads the screens and a new player's game and enters the play screen; false with `error`.
    bool start(std::string& error);

    // One pass of the loop: the queued events, then one step of game time. False when it would end.
    bool pass();
    bool passes(int count);
    // A pass the player spends waiting on his own action (the camera's flight he asked for).
    bool busyPass()
    {
        ++mHandPasses;
        return pass();
    }
    long long gameMs() const { return mPasses * static_cast<long long>(mStepMs); }
    // Passes made by the hands, which count as busy.
    long long handPasses() const { return mHandPasses; }

    // The hands: each queues one event and makes one pass. Positions in screen percent.
    bool moveTo(float x, float y);
    bool press();
    bool release();
    bool click(float x, float y);
    // Press at `from`, moves on the way, release at `to`.
    bool drag(float fromX, float fromY, float toX, float toY);

    game::GameStates mStates;
    // Called after every pass, to watch the game as it runs.
    std::function<void()> mAfterPass;

private:
    bool send(const zelc::Event& event);

    std::filesystem::path mGameDir;
    std::filesystem::path mUserDir;
    std::filesystem::path mOldCwd;
    int mStepMs;
    long long mPasses = 0;
    long long mHandPasses = 0;
    float mPointerX = -1.0f;
    float mPointerY = -1.0f;
    CTVEngine mEngine;
    zelc::TWindow::LoopClock mClock;
    bool mStarted = false;
};

} // namespace playthrough
