#include "tests/e2e/farm_player.h"

#include "framework/sprite.h"
#include "game/farm/crops/crop.h"
#include "game/farm/farm.h"
#include "game/farm/logistics/town.h"
#include "game/farm/view/game_camera.h"
#include "game/screens/play/pause_menu.h"
#include "game/screens/play/play_state.h"
#include "game/screens/interface/player_interface.h"
#include "game/screens/interface/tutorial.h"

#include <glm/vec2.hpp>

using zelc::tv3du::TSprite;

namespace testing_support {

namespace {

bool onScreen(float x, float y)
{
    return x > 1.0f && x < 99.0f && y > 1.0f && y < 99.0f;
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

// A product lying on the ground that the hand can take: faded in, not leaving, on the screen.
game::Product* pickable(game::Crop& crop)
{
    for (game::Product& product : crop.mField.mProducts) {
        if (product.mGone || product.mFading || product.mDragged || product.mSprite.mFadeDirection != 0)
            continue;
        glm::vec2 at = centre(product.mSprite);
        if (onScreen(at.x, at.y))
            return &product;
    }
    return nullptr;
}

// Where a raw palette with a free box stands on the screen; false when none has room.
bool freePalette(game::Crop& crop, glm::vec2& at)
{
    for (const game::CargoPalette& palette : crop.mMagazine.mPalettes) {
        if (!palette.mAvailable)
            continue;
        bool room = false;
        for (const game::CargoBox& box : palette.mBoxes)
            room = room || box.mEmpty;
        if (!room)
            continue;
        // Where the eye sees it, measured on a copy so that the crop's own stays as it was.
        game::CargoPalette seen = palette;
        seen.getScreenRect();
        at = {(seen.mScreenRect[0] + seen.mScreenRect[2]) / 2.0f,
              (seen.mScreenRect[1] + seen.mScreenRect[3]) / 2.0f};
        if (onScreen(at.x, at.y))
            return true;
    }
    return false;
}

} // namespace

void FarmPlayer::moment(const std::string& name)
{
    if (mMoments.find("|" + name + "|") != std::string::npos)
        return;
    mMoments += "|" + name + "|";
    if (mOnMoment)
        mOnMoment(name);
}

bool FarmPlayer::clickSprite(TSprite* sprite)
{
    if (!sprite)
        return mInput.passes(5);
    glm::vec2 at = centre(*sprite);
    return mInput.click(at.x, at.y);
}

bool FarmPlayer::turn()
{
    game::PlayState& play = mPlay;
    game::Farm& farm = *play.mFarm;
    if (!play.mCamera->mIdle || play.mPauseMenu->mVisible || play.mGoalBoardShown || play.mGoalBoardLeaving ||
        play.mLevelCompleteShown || play.mLevelCompleteLeaving)
        return mInput.pass();
    int step = play.mTutorial->mStep;
    if (step <= game::tutorial_step::finished)
        moment("tutorial_step_" + std::to_string(step));
    if (!play.mTown->mOrders.empty())
        moment("first_order");
    int selected = farm.mSelectedCrop;
    if (selected < 0 || selected >= game::cropCount || !farm.mCrops[static_cast<size_t>(selected)]) {
        // Nothing in view: the first crop's icon flies there.
        if (play.mPlayerInterface->mActiveCrops.empty())
            return mInput.passes(5);
        return clickSprite(
            play.mPlayerInterface->mCropSprites.getSprite(play.mPlayerInterface->mActiveCrops[0]));
    }
    game::Crop& crop = *farm.mCrops[static_cast<size_t>(selected)];
    // The first steps wait for a particular click.
    if (step <= game::tutorial_step::carrotBeds)
        return tutorialClick(crop, step);
    if (crop.mBoar.isRaiding() && !crop.mBoar.mWaitingForTruck) {
        moment("boar_raiding");
        glm::vec2 at = crop.mBoar.getScreenPosition();
        if (onScreen(at.x, at.y))
            return catchBoar(crop);
    }
    if (crop.getThirst() >= mFeedAt && farm.mCash >= crop.getFeedPrice())
        return feed(crop);
    if (pickable(crop)) {
        glm::vec2 palette;
        if (freePalette(crop, palette))
            return dragProduct(crop);
    }
    // Enough left over for a feed after the purchase.
    if (emptyCells(crop) > 0 && farm.mCash >= crop.getSeedlingPrice() + crop.getFeedPrice())
        return buySeedlings(crop);
    return mInput.passes(5);
}

bool FarmPlayer::tutorialClick(game::Crop& crop, int step)
{
    game::PlayerInterface& ui = *mPlay.mPlayerInterface;
    switch (step) {
    case game::tutorial_step::welcome:
        // The greeting in the middle of the screen: a click anywhere goes on.
        return mInput.click(50.0f, 50.0f);
    case game::tutorial_step::menuButton:
    case game::tutorial_step::cropIcons:
    case game::tutorial_step::carrotBeds:
        // The hints point at the crop icons; the selected crop's own icon is the one to click.
        return clickSprite(ui.mCropSprites.getSprite(crop.mType));
    default:
        return mInput.pass();
    }
}

bool FarmPlayer::catchBoar(game::Crop& crop)
{
    glm::vec2 at = crop.mBoar.getScreenPosition();
    if (!mInput.moveTo(at.x, at.y))
        return false;
    // It walks on while the hand moves: aim again where it is now.
    at = crop.mBoar.getScreenPosition();
    if (!mInput.moveTo(at.x, at.y) || !mInput.press() || !mInput.release())
        return false;
    if (crop.mBoar.mWaitingForTruck) {
        ++mBoarsCaught;
        moment("boar_caught");
    }
    return true;
}

bool FarmPlayer::dragProduct(game::Crop& crop)
{
    game::Product* product = pickable(crop);
    glm::vec2 palette;
    if (!product || !freePalette(crop, palette))
        return mInput.pass();
    glm::vec2 from = centre(product->mSprite);
    int filledBefore = crop.mMagazine.countFilledBoxes();
    if (!mInput.drag(from.x, from.y, palette.x, palette.y))
        return false;
    if (crop.mMagazine.countFilledBoxes() > filledBefore) {
        ++mDropped;
        moment("first_drop");
    }
    return true;
}

bool FarmPlayer::buySeedlings(game::Crop& crop)
{
    int cash = mPlay.mFarm->mCash;
    if (!clickSprite(mPlay.mPlayerInterface->mBuySprites.getSprite(crop.mType)))
        return false;
    if (mPlay.mFarm->mCash < cash)
        ++mBought;
    return true;
}

bool FarmPlayer::feed(game::Crop& crop)
{
    int cash = mPlay.mFarm->mCash;
    if (!clickSprite(mPlay.mPlayerInterface->mFeedSprites.getSprite(crop.mType)))
        return false;
    if (mPlay.mFarm->mCash < cash)
        ++mFed;
    return true;
}

} // namespace testing_support
