// A scripted player for the play screen: it follows the tutorial's hints, buys and feeds,
// drags products onto the palettes and catches a raiding boar. It looks at the farm as a
// player's eyes would (where things stand on the screen, the thirst, the cash, the hint shown)
// and changes nothing but through the mouse.
#pragma once

#include "tests/e2e/scripted_input.h"

#include <functional>
#include <string>

namespace game {
class Crop;
class PlayState;
} // namespace game
namespace zelc::tv3du {
class TSprite;
}

namespace testing_support {

class FarmPlayer {
public:
    FarmPlayer(ScriptedInput& input, game::PlayState& play) : mInput(input), mPlay(play) {}

    // Does the next thing a player would do, or looks on for half a second of game time; false
    // when an input did not reach the window.
    bool turn();

    // Called with a short name the first time something worth a picture happens.
    std::function<void(const std::string&)> mOnMoment;
    int mBought = 0;
    int mFed = 0;
    int mDropped = 0; // products that went onto a palette
    int mBoarsCaught = 0;
    float mFeedAt = 50.0f; // thirst at which the player feeds

private:
    bool clickSprite(zelc::tv3du::TSprite* sprite);
    bool tutorialClick(game::Crop& crop, int step);
    bool catchBoar(game::Crop& crop);
    bool dragProduct(game::Crop& crop);
    bool buySeedlings(game::Crop& crop);
    bool feed(game::Crop& crop);
    void moment(const std::string& name);

    ScriptedInput& mInput;
    game::PlayState& mPlay;
    std::string mMoments;
};

} // namespace testing_support
