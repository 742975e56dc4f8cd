// The scripted player on the play screen: clicks the boards away, follows the first level's
// tutorial, and then plays by the balance model's player rule: plant and feed first (the first
// crop in order that needs it), catch a raiding boar, else move the product worth most: one an
// open order still lacks before stock, the dearest first, onto a palette, into the machine, or
// from the machine onto its palette, flying to its crop when it lies elsewhere. It reads the
// farm only to aim (where things stand on the screen, thirst, cash, the orders on their cards)
// and acts only through the hands.
#pragma once

#include "tools/playthrough/headless_game.h"

#include <tuple>

namespace game {
class Crop;
class PlayState;
class Product;
} // namespace game
namespace zelc::tv3du {
class TSprite;
}

namespace playthrough {

class GreedyFarmer {
public:
    GreedyFarmer(HeadlessGame& game, game::PlayState& play) : mGame(game), mPlay(play) {}

    // Does the next thing a player would do, or looks on for half a second of game time; false
    // when the loop ended.
    bool turn();

    float mFeedAt = 75.0f; // thirst at which the player feeds, as the model's greedy player
    int mBought = 0;
    int mFed = 0;
    int mDropped = 0;
    int mBoarsCaught = 0;
    int mFlights = 0;
    long long mFlightPasses = 0; // passes spent waiting for the camera's flights

private:
    // A product to move and where to: (needed 0 or stock 1, minus its price, seconds left).
    struct Move {
        int crop = -1;
        int product = -1;       // index in the field's products, or position in the machine's output
        bool fromMachine = false;
        bool toMachine = false;
        std::tuple<int, int, float> score{2, 0, 0.0f}; // lowest wins
    };
    bool boards();
    bool tutorial(game::Crop& crop, int step);
    bool flyTo(int crop);
    bool click(zelc::tv3du::TSprite* sprite);
    // The best move at this crop, improving `best`.
    void bestMove(game::Crop& crop, bool isInView, float reachSeconds, Move& best);
    bool makeMove(game::Crop& crop, const Move& move);
    bool catchBoar(game::Crop& crop);

    HeadlessGame& mGame;
    game::PlayState& mPlay;
    int mLanded = -1; // the crop flown to for a move, until that move is made
};

} // namespace playthrough
