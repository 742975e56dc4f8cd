#include "tools/playthrough/greedy_farmer.h"

#include "framework/sprite.h"
#include "game/farm/crops/crop.h"
#include "game/farm/farm.h"
#include "game/farm/logistics/order.h"
#include "game/farm/logistics/order_boxes.h"
#include "game/farm/logistics/town.h"
#include "game/farm/view/game_camera.h"
#include "game/farm/view/screen_projection.h"
#include "game/screens/interface/player_interface.h"
#include "game/screens/interface/tutorial.h"
#include "game/screens/play/play_state.h"

#include <glm/vec2.hpp>

#include <cmath>

using zelc::tv3du::TSprite;

namespace playthrough {

namespace {

// A look at the farm when there is nothing to do: half a second.
constexpr int lookPasses = 5;
// What the hands take, in seconds at the 100 ms step: a drag is seven passes, a flight about 2 s.
constexpr float dragSeconds = 0.7f;
constexpr float flightSeconds = 2.0f;

bool onScreen(const glm::vec2& at)
{
    return at.x > 0.5f && at.x < 99.5f && at.y > 0.5f && at.y < 99.5f;
}

bool inside(TSprite* sprite, const glm::vec2& at)
{
    return sprite && sprite->contains(at.x, at.y);
}

// Where a press reaches the farm: on the screen and not on what the interface takes a press
// for (the crop icons, the order cards, the selected crop's buy and feed buttons).
bool reachable(game::PlayerInterface& ui, const glm::vec2& at)
{
    if (!onScreen(at))
        return false;
    for (int crop : ui.mActiveCrops)
        if (inside(ui.mCropSprites.getSprite(crop), at))
            return false;
    for (int index : ui.mVisibleCards)
        if (inside(&ui.mOrderCards[static_cast<size_t>(index)].mCardSprite, at))
            return false;
    return ui.mSelectedCrop < 0 || (!inside(ui.mBuySprites.getSprite(ui.mSelectedCrop), at) &&
                                    !inside(ui.mFeedSprites.getSprite(ui.mSelectedCrop), at));
}

glm::vec2 centre(TSprite& sprite)
{
    return {sprite.mX + sprite.getWidth() / 2.0f, sprite.mY + sprite.getHeight() / 2.0f};
}

int emptyCells(const game::Crop& crop)
{
    int empty = 0;
    for (const auto& grid : crop.mField.mGrids)
        empty += grid->mEmptyCount;
    return empty;
}

int filled(const game::CargoPalette& palette)
{
    int boxes = 0;
    for (const game::CargoBox& box : palette.mBoxes)
        boxes += box.mEmpty ? 0 : 1;
    return boxes;
}

int room(const game::CargoPalette& palette)
{
    return palette.mAvailable ? 4 - filled(palette) : 0;
}

// Where the eye sees a palette, measured on a copy so that the crop's own stays as it was.
glm::vec2 paletteCentre(const game::CargoPalette& palette)
{
    game::CargoPalette seen = palette;
    seen.getScreenRect();
    return {(seen.mScreenRect[0] + seen.mScreenRect[2]) / 2.0f, (seen.mScreenRect[1] + seen.mScreenRect[3]) / 2.0f};
}

// A product the hand can take: faded in, not leaving, and within reach when its crop is in
// view (another crop's products are off the screen until the camera gets there).
bool takeable(game::Product& product, game::PlayerInterface* inView)
{
    return !product.mGone && !product.mFading && !product.mDragged && product.mSprite.mFadeDirection == 0 &&
           (!inView || reachable(*inView, centre(product.mSprite)));
}

float secondsLeft(const game::Product& product)
{
    return static_cast<float>(product.mLifetime) - static_cast<float>(product.mElapsed) / 1000.0f;
}

// Boxes the town's waiting orders for this crop still lack: raw and processed.
void openNeeds(const game::Town& town, const game::Crop& crop, int& raw, int& processed)
{
    raw = processed = 0;
    for (const game::Order& order : town.mOrders) {
        if (order.mState != game::OrderState::Waiting || game::orderedCrop(order) != crop.mType)
            continue;
        const bool processedOrder = game::ordersProcessedProduct(order);
        (processedOrder ? processed : raw) =
            order.mProductsToCollect - game::countProductBoxes(crop.mMagazine, processedOrder, false);
    }
}

} // namespace

bool GreedyFarmer::click(TSprite* sprite)
{
    if (!sprite)
        return mGame.passes(lookPasses);
    const glm::vec2 at = centre(*sprite);
    return mGame.click(at.x, at.y);
}

bool GreedyFarmer::boards()
{
    game::PlayState& play = mPlay;
    if (play.mGoalBoardShown && !play.mGoalBoardDismissed)
        return mGame.click(50.0f, 50.0f);
    if (play.mLevelCompleteShown && std::abs(play.mBoardX - play.mBoardTargetX) < 0.5f) {
        // The continue area in the board's lower right.
        TSprite& board = *play.mBoardSprites.getSprite(game::board::levelComplete);
        return mGame.click(board.mX + 0.73f * board.getWidth(), board.mY + 0.85f * board.getHeight());
    }
    return mGame.passes(lookPasses);
}

bool GreedyFarmer::turn()
{
    game::PlayState& play = mPlay;
    if (!play.mFadeEffect.IsFadeFinished())
        return mGame.pass();
    // A flight to another crop keeps the player from doing anything else.
    if (!play.mCamera->mIdle) {
        ++mFlightPasses;
        return mGame.busyPass();
    }
    if (play.mGoalBoardShown || play.mLevelCompleteShown || play.mGoalBoardLeaving || play.mLevelCompleteLeaving ||
        play.mGoToShop || play.mFinishedBoardEntering || play.mFinishedBoardWaiting || play.mLevelLost)
        return boards();
    game::Farm& farm = *play.mFarm;
    const int selected = farm.mSelectedCrop;
    game::PlayerInterface& ui = *play.mPlayerInterface;
    if (selected < 0 || selected >= game::cropCount || !farm.mCrops[static_cast<size_t>(selected)]) {
        if (ui.mActiveCrops.empty())
            return mGame.passes(lookPasses);
        return flyTo(ui.mActiveCrops[0]);
    }
    game::Crop& here = *farm.mCrops[static_cast<size_t>(selected)];
    const int step = play.mTutorial->mStep;
    // Up to the carrot beds' hint the tutorial waits for particular clicks.
    if (step <= game::tutorial_step::carrotBeds)
        return tutorial(here, step);

    // Feeding first, then a raiding boar (it eats a seedling a meal, so planting under it is
    // lost), then planting: each at the first crop in order that needs it, the one in view
    // before a flight for a boar.
    const int cash = farm.mCash;
    auto click = [&](TSprite* button, int& count) {
        if (!this->click(button))
            return false;
        count += farm.mCash < cash ? 1 : 0;
        return true;
    };
    for (int c : ui.mActiveCrops) {
        game::Crop& crop = *farm.mCrops[static_cast<size_t>(c)];
        if (crop.hasSeedlings() && crop.getThirst() >= mFeedAt && cash >= crop.getFeedPrice())
            return c == selected ? click(ui.mFeedSprites.getSprite(c), mFed) : flyTo(c);
    }
    auto raided = [&](int c) {
        const game::Boar& boar = farm.mCrops[static_cast<size_t>(c)]->mBoar;
        return boar.isRaiding() && !boar.mWaitingForTruck;
    };
    if (raided(selected))
        return catchBoar(here);
    for (int c : ui.mActiveCrops)
        if (raided(c))
            return flyTo(c);
    for (int c : ui.mActiveCrops) {
        game::Crop& crop = *farm.mCrops[static_cast<size_t>(c)];
        if (emptyCells(crop) > 0 && cash >= crop.getSeedlingPrice())
            return c == selected ? click(ui.mBuySprites.getSprite(c), mBought) : flyTo(c);
    }
    // A flight is worth what it was made for: the first move after landing is made here when
    // there is one, even if another crop now looks better.
    Move best;
    if (mLanded == selected)
        bestMove(here, true, dragSeconds, best);
    mLanded = -1;
    if (best.crop < 0)
        for (int c : ui.mActiveCrops)
            bestMove(*farm.mCrops[static_cast<size_t>(c)], c == selected,
                     dragSeconds + (c == selected ? 0.0f : flightSeconds), best);
    if (best.crop < 0)
        return mGame.passes(lookPasses);
    if (best.crop != selected) {
        mLanded = best.crop;
        return flyTo(best.crop);
    }
    return makeMove(here, best);
}

void GreedyFarmer::bestMove(game::Crop& crop, bool isInView, float reachSeconds, Move& best)
{
    game::PlayerInterface* inView = isInView ? mPlay.mPlayerInterface : nullptr;
    game::Magazine& magazine = crop.mMagazine;
    game::ProcessingMachine& machine = crop.mProcessingMachine;
    const game::Town& town = *mPlay.mTown;
    int rawNeed = 0, processedNeed = 0;
    openNeeds(town, crop, rawNeed, processedNeed);
    const int rawPrice = town.mPrices[static_cast<size_t>(2 * crop.mType)];
    const int processedPrice = town.mPrices[static_cast<size_t>(2 * crop.mType + 1)];
    int rawRoom = 0;
    for (const game::CargoPalette& palette : magazine.mPalettes)
        rawRoom += room(palette);
    const int queued = static_cast<int>(machine.mQueue.size());
    const int outputs = static_cast<int>(machine.mOutput.size());
    const int processedRoom = 4 - filled(magazine.mProcessedPalette) - queued - outputs;
    auto consider = [&](int index, bool fromMachine, bool toMachine, bool needed, int price, float left) {
        const std::tuple<int, int, float> score{needed ? 0 : 1, -price, left};
        if (left < reachSeconds || score >= best.score)
            return;
        best = Move{crop.mType, index, fromMachine, toMachine, score};
    };
    if (machine.mInstalled && room(magazine.mProcessedPalette) > 0)
        for (size_t i = 0; i < machine.mOutput.size(); ++i) {
            game::Product& product = machine.mProducts[static_cast<size_t>(machine.mOutput[i])];
            if (takeable(product, inView))
                consider(static_cast<int>(i), true, false, processedNeed > 0, processedPrice, secondsLeft(product));
        }
    // Into the machine what a processed order still lacks, or everything once the raw palettes are full.
    const bool machineFree = machine.mInstalled && queued < static_cast<int>(game::ProcessingMachine::queueLimit) &&
                             processedRoom > 0;
    const bool machineWanted = machineFree && (processedNeed - queued - outputs > 0 || rawRoom == 0);
    if (!machineWanted && rawRoom == 0)
        return;
    std::vector<game::Product>& products = crop.mField.mProducts;
    for (size_t i = 0; i < products.size(); ++i) {
        game::Product& product = products[i];
        if (!takeable(product, inView))
            continue;
        if (machineWanted)
            consider(static_cast<int>(i), false, true, processedNeed - queued - outputs > 0, processedPrice,
                     secondsLeft(product));
        else
            consider(static_cast<int>(i), false, false, rawNeed > 0, rawPrice, secondsLeft(product));
    }
}

bool GreedyFarmer::makeMove(game::Crop& crop, const Move& move)
{
    game::Magazine& magazine = crop.mMagazine;
    game::ProcessingMachine& machine = crop.mProcessingMachine;
    glm::vec2 from, to;
    if (move.fromMachine) {
        from = centre(machine.mProducts[static_cast<size_t>(machine.mOutput[static_cast<size_t>(move.product)])].mSprite);
        to = paletteCentre(magazine.mProcessedPalette);
    } else {
        from = centre(crop.mField.mProducts[static_cast<size_t>(move.product)].mSprite);
        const game::CargoPalette* free = nullptr;
        for (const game::CargoPalette& palette : magazine.mPalettes)
            if (!free && room(palette) > 0)
                free = &palette;
        if (!move.toMachine && !free)
            return mGame.passes(lookPasses);
        to = move.toMachine ? game::projectToScreenPercent(machine.getPosition()) : paletteCentre(*free);
    }
    // What the drop filled: a raw box, the machine's queue, or a processed box.
    auto stored = [&] {
        return magazine.countFilledBoxes() + 10 * filled(magazine.mProcessedPalette) +
               100 * static_cast<int>(machine.mQueue.size());
    };
    const int before = stored();
    if (!mGame.drag(from.x, from.y, to.x, to.y))
        return false;
    const int after = stored();
    mDropped += after > before ? 1 : 0;
    return true;
}

bool GreedyFarmer::catchBoar(game::Crop& crop)
{
    glm::vec2 at = crop.mBoar.getScreenPosition();
    if (!reachable(*mPlay.mPlayerInterface, at))
        return mGame.passes(lookPasses);
    if (!mGame.moveTo(at.x, at.y))
        return false;
    // It walks on while the hand moves: aim again where it is now.
    at = crop.mBoar.getScreenPosition();
    if (!mGame.moveTo(at.x, at.y) || !mGame.press() || !mGame.release())
        return false;
    mBoarsCaught += crop.mBoar.mWaitingForTruck ? 1 : 0;
    return true;
}

bool GreedyFarmer::flyTo(int crop)
{
    ++mFlights;
    return click(mPlay.mPlayerInterface->mCropSprites.getSprite(crop));
}

bool GreedyFarmer::tutorial(game::Crop& crop, int step)
{
    if (step == game::tutorial_step::welcome)
        // The welcome in the middle of the screen: a click anywhere goes on.
        return mGame.click(50.0f, 50.0f);
    // The hints point at the crop icons; the selected crop's own icon is the one to click.
    return click(mPlay.mPlayerInterface->mCropSprites.getSprite(crop.mType));
}

} // namespace playthrough
