// The scripted player on the play screen: clicks the boards away, follows the first level's
// tutorial, and then tends every bought crop: buys and feeds, catches raiding boars, drags
// products onto the palettes or into the machine and the machine's products onto theirs, and
// flies to the crop that needs it next. It reads the farm only to aim (where things stand on the
// screen, thirst, cash, the orders on their cards) and acts only through the hands.
#pragma once

#include "tools/playthrough/headless_game.h"

namespace game {
class Crop;
class PlayState;
class Product;
} // namespace game

namespace playthrough {

class GreedyFarmer {
public:
    GreedyFarmer(HeadlessGame& game, game::PlayState& play) : mGame(game), mPlay(play) {}

    // Does the next thing a player would do, or looks on for half a second of game time; false
    // when the loop ended.
    bool turn();

    float mFeedAt = 75.0f; // thirst at which the player feeds
    int mBought = 0;
    int mFed = 0;
    int mDropped = 0;
    int mBoarsCaught = 0;
    int mFlights = 0;

private:
    // What a crop asks of the player, most pressing first; None when nothing.
    enum class Need { Feed, Boar, Buy, Ordered, Stock, None };
    Need needOf(game::Crop& crop);
    int priceOf(game::Crop& crop) const;
    bool boards();
    bool tutorial(game::Crop& crop, int step);
    bool tend(game::Crop& crop, Need need);
    bool flyTo(int crop);
    bool clickCentre(float x, float y, float w, float h);
    // One product moved from the ground or the machine to where it belongs; false when none can.
    // Without `act` only tells whether one can, and whether an open order lacks it.
    bool moveProduct(game::Crop& crop, bool act, bool* ordered = nullptr);

    HeadlessGame& mGame;
    game::PlayState& mPlay;
    int mFailedDrags = 0;
};

} // namespace playthrough
