#include "tools/playthrough/greedy_farmer.h"

#include "framework/sprite.h"
#include "game/farm/crops/crop.h"
#include "game/farm/farm.h"
#include "game/farm/logistics/order.h"
#include "game/farm/logistics/town.h"
#include "game/farm/view/game_camera.h"
#include "game/farm/view/screen_projection.h"
#include "game/screens/interface/player_interface.h"
#include "game/screens/interface/tutorial.h"
#include "game/screens/play/pause_menu.h"
#include "game/screens/play/play_state.h"

#include <glm/vec2.hpp>

using zelc::tv3du::TSprite;

namespace playthrough {

namespace {

// Steps of the tutorial that wait for a particular click.
constexpr int greeting = 0;
constexpr int cropMarker = 3;
// A look at the farm when there is nothing to do: half a second.
constexpr int lookPasses = 5;

bool onScreen(const glm::vec2& at)
{
    return at.x > 1.0f && at.x < 99.0f && at.y > 12.0f && at.y < 80.0f;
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

bool hasRoom(const game::CargoPalette& palette)
{
    if (!palette.mAvailable)
        return false;
    for (const game::CargoBox& box : palette.mBoxes)
        if (box.mEmpty)
            return true;
    return false;
}

int filled(const game::CargoPalette& palette)
{
    int boxes = 0;
    for (const game::CargoBox& box : palette.mBoxes)
        boxes += box.mEmpty ? 0 : 1;
    return boxes;
}

// Where the eye sees a palette, measured on a copy so that the crop's own stays as it was.
glm::vec2 paletteCentre(const game::CargoPalette& palette)
{
    game::CargoPalette seen = palette;
    seen.getScreenRect();
    return {(seen.mScreenRect[0] + seen.mScreenRect[2]) / 2.0f, (seen.mScreenRect[1] + seen.mScreenRect[3]) / 2.0f};
}

bool takeable(game::Product& product)
{
    return !product.mGone && !product.mFading && !product.mDragged && product.mSprite.mFadeDirection == 0 &&
           onScreen(centre(product.mSprite));
}

// Boxes the town's waiting orders for this crop still lack: raw and processed.
void openNeeds(const game::Town& town, const game::Crop& crop, int& raw, int& processed)
{
    raw = processed = 0;
    for (const game::Order& order : town.mOrders) {
        if (order.mState != game::OrderState::Waiting || game::orderedCrop(order) != crop.mType)
            continue;
        if (game::ordersProcessedProduct(order))
            processed = order.mProductsToCollect - filled(crop.mMagazine.mProcessedPalette);
        else
            raw = order.mProductsToCollect - crop.mMagazine.countFilledBoxes();
    }
}

// What a box of the crop's processed product fetches, or its raw one without a machine.
int priceOf(const game::Town& town, const game::Crop& crop)
{
    const size_t product = static_cast<size_t>(2 * crop.mType + (crop.mProcessingMachine.mInstalled ? 1 : 0));
    return product < town.mPrices.size() ? town.mPrices[product] : 0;
}

} // namespace

int GreedyFarmer::priceOf(game::Crop& crop) const
{
    return playthrough::priceOf(*mPlay.mTown, crop);
}

bool GreedyFarmer::clickCentre(float x, float y, float w, float h)
{
    return mGame.click(x + w / 2.0f, y + h / 2.0f);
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
    if (!play.mCamera->mIdle)
        return mGame.busyPass();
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
    if (step <= cropMarker)
        return tutorial(here, step);

    // The crop in view first, unless another one needs something more pressing: among crops
    // whose open orders lack products, the dearest product.
    Need best = needOf(here);
    int bestCrop = selected;
    for (int crop : ui.mActiveCrops) {
        game::Crop* other = farm.mCrops[static_cast<size_t>(crop)];
        if (!other || crop == selected)
            continue;
        const Need need = needOf(*other);
        const bool dearer = need == Need::Ordered && best == Need::Ordered &&
                            priceOf(*other) > 2 * priceOf(*farm.mCrops[static_cast<size_t>(bestCrop)]);
        if (static_cast<int>(need) < static_cast<int>(best) || dearer) {
            best = need;
            bestCrop = crop;
        }
    }
    if (best == Need::None)
        return mGame.passes(lookPasses);
    if (bestCrop != selected)
        return flyTo(bestCrop);
    return tend(here, best);
}

GreedyFarmer::Need GreedyFarmer::needOf(game::Crop& crop)
{
    const int cash = mPlay.mFarm->mCash;
    if (crop.getThirst() >= mFeedAt && cash >= crop.getFeedPrice() && crop.hasSeedlings())
        return Need::Feed;
    if (crop.mBoar.isRaiding() && !crop.mBoar.mWaitingForTruck)
        return Need::Boar;
    // Enough left over for a feed after the purchase.
    if (emptyCells(crop) > 0 && cash >= crop.getSeedlingPrice() + crop.getFeedPrice())
        return Need::Buy;
    if (crop.getSeedlingPrice() <= cash && !crop.hasSeedlings())
        return Need::Buy;
    bool ordered = false;
    if (moveProduct(crop, false, &ordered))
        return ordered ? Need::Ordered : Need::Stock;
    return Need::None;
}

bool GreedyFarmer::flyTo(int crop)
{
    ++mFlights;
    TSprite* icon = mPlay.mPlayerInterface->mCropSprites.getSprite(crop);
    if (!icon)
        return mGame.passes(lookPasses);
    const glm::vec2 at = centre(*icon);
    return mGame.click(at.x, at.y);
}

bool GreedyFarmer::tutorial(game::Crop& crop, int step)
{
    if (step == greeting)
        // The greeting in the middle of the screen: a click anywhere goes on.
        return mGame.click(50.0f, 50.0f);
    // The hints point at the crop icons; the selected crop's own icon is the one to click.
    TSprite* icon = mPlay.mPlayerInterface->mCropSprites.getSprite(crop.mType);
    if (!icon)
        return mGame.pass();
    const glm::vec2 at = centre(*icon);
    return mGame.click(at.x, at.y);
}

bool GreedyFarmer::tend(game::Crop& crop, Need need)
{
    game::PlayerInterface& ui = *mPlay.mPlayerInterface;
    const int cash = mPlay.mFarm->mCash;
    switch (need) {
    case Need::Feed: {
        TSprite* button = ui.mFeedSprites.getSprite(crop.mType);
        if (!button || !mGame.click(centre(*button).x, centre(*button).y))
            return false;
        mFed += mPlay.mFarm->mCash < cash ? 1 : 0;
        return true;
    }
    case Need::Buy: {
        TSprite* button = ui.mBuySprites.getSprite(crop.mType);
        if (!button || !mGame.click(centre(*button).x, centre(*button).y))
            return false;
        mBought += mPlay.mFarm->mCash < cash ? 1 : 0;
        return true;
    }
    case Need::Boar: {
        glm::vec2 at = crop.mBoar.getScreenPosition();
        if (!onScreen(at))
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
    case Need::Ordered:
    case Need::Stock:
        return moveProduct(crop, true);
    case Need::None:
        break;
    }
    return mGame.passes(lookPasses);
}

bool GreedyFarmer::moveProduct(game::Crop& crop, bool act, bool* ordered)
{
    game::Magazine& magazine = crop.mMagazine;
    game::ProcessingMachine& machine = crop.mProcessingMachine;
    int rawNeed = 0, processedNeed = 0;
    openNeeds(*mPlay.mTown, crop, rawNeed, processedNeed);
    const bool processedRoom = hasRoom(magazine.mProcessedPalette);
    // The machine's products first: they are worth the most and age out soonest.
    if (machine.mInstalled && processedRoom) {
        for (size_t i = machine.mOutput.size(); i-- > 0;) {
            game::Product& product = machine.mProducts[static_cast<size_t>(machine.mOutput[i])];
            if (!takeable(product))
                continue;
            if (!act) {
                if (ordered)
                    *ordered = processedNeed > 0;
                return true;
            }
            const glm::vec2 from = centre(product.mSprite);
            const glm::vec2 to = paletteCentre(magazine.mProcessedPalette);
            const int before = filled(magazine.mProcessedPalette);
            if (!mGame.drag(from.x, from.y, to.x, to.y))
                return false;
            mDropped += filled(magazine.mProcessedPalette) > before ? 1 : 0;
            return true;
        }
    }
    bool rawRoom = false;
    const game::CargoPalette* freePalette = nullptr;
    for (const game::CargoPalette& palette : magazine.mPalettes)
        if (hasRoom(palette)) {
            rawRoom = true;
            freePalette = &palette;
            break;
        }
    const int inMachine = static_cast<int>(machine.mQueue.size() + machine.mOutput.size());
    const int processedBoxesLeft = 4 - filled(magazine.mProcessedPalette) - inMachine;
    // Into the machine what a processed order still lacks, or everything once the raw palettes
    // are full or no raw order waits.
    const bool toMachine = machine.mInstalled && machine.mQueue.size() < game::ProcessingMachine::queueLimit &&
                           processedBoxesLeft > 0 && (processedNeed - inMachine > 0 || !rawRoom);
    // Acting with nothing to move only looks on.
    auto nothing = [&] { return act && mGame.passes(lookPasses); };
    if (!toMachine && !rawRoom)
        return nothing();
    std::vector<game::Product>& products = crop.mField.mProducts;
    int skip = act ? mFailedDrags : 0;
    for (size_t i = 0; i < products.size(); ++i) {
        game::Product& product = products[i];
        if (!takeable(product))
            continue;
        if (skip-- > 0)
            continue;
        if (!act) {
            if (ordered)
                *ordered = toMachine ? processedNeed - inMachine > 0 : rawNeed > 0;
            return true;
        }
        const glm::vec2 from = centre(product.mSprite);
        const glm::vec2 to = toMachine ? game::projectToScreenPercent(machine.getPosition()) : paletteCentre(*freePalette);
        const int before = magazine.countFilledBoxes() + inMachine;
        if (!mGame.drag(from.x, from.y, to.x, to.y))
            return false;
        const int after = magazine.countFilledBoxes() +
                          static_cast<int>(machine.mQueue.size() + machine.mOutput.size());
        if (after > before) {
            ++mDropped;
            mFailedDrags = 0;
        } else {
            mFailedDrags = (mFailedDrags + 1) % 8;
        }
        return true;
    }
    if (act)
        mFailedDrags = 0;
    return nothing();
}

} // namespace playthrough
