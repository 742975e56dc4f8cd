// A visit to the shop: entering it starts the level, leaving applies the purchases, moves on to
// the next goal and returns to the farm; the game is saved at both ends.
#include "game/screens/shop/shop_state.h"

#include "game/farm/farm.h"
#include "game/farm/logistics/town.h"
#include "game/screens/common/state_names.h"
#include "game/screens/play/play_state.h"
#include "game/screens/shop/shop_purchases.h"
#include "game/services/sound_player.h"

namespace game {

namespace {

// The shop's sounds are group 11 of the sound script.
constexpr int shopSoundGroup = 11;
constexpr float fadeMs = 300.0f;

} // namespace

Farm* ShopState::farm() const
{
    return mPlayState ? mPlayState->mFarm : nullptr;
}

Town* ShopState::town() const
{
    return mPlayState ? mPlayState->mTown : nullptr;
}

void ShopState::playEffect(int index) const
{
    if (mSoundPlayer)
        mSoundPlayer->playEffect(shopSoundGroup, index);
}

void ShopState::onEnter(TEventsListener*)
{
    Town* shopTown = town();
    if (shopTown) {
        shopTown->mOrdersCompleted = 0;
        shopTown->mOrdersFailed = 0;
    }
    if (mPlayState) {
        mPlayState->mLevelTimeMs = 0;
        if (mPlayState->saveGame())
            mNotice.clear();
        else
            mNotice.show(notSavedNotice);
    }
    mShowFirstVisitPanel = shopTown && shopTown->mPlayerGoal <= 0;
    mFade.FadeIn(fadeMs);
    selectPage(-1);
    refreshAvailability();
    layout();
    mMouseX = mMouseY = -1.0f;
    mSelectedPage = mSelectedItem = -1;
    mSpent = 0;
    mLeaving = false;
    mLeaveHovered = mCancelHovered = mBuyHovered = false;
    mInputBlocked = false;
}

void ShopState::onLeave(TEventsListener*)
{
    // A failure is told on the farm, where the player can save again.
    if (mPlayState)
        mPlayState->saveAndTell();
}

bool ShopState::update(float seconds, int milliseconds)
{
    mNotice.update(milliseconds);
    if (mShowFirstVisitPanel)
        return true;
    if (mLeaving && mFade.IsFadeFinished()) {
        changeState(state_name::play);
        return true;
    }
    for (ShopPage& page : mPages)
        animatePage(page, seconds);
    return true;
}

void ShopState::refreshAvailability()
{
    Farm* shopFarm = farm();
    Town* shopTown = town();
    if (shopFarm && shopTown)
        shop_rules::refreshAvailability(mPages, *shopFarm, *shopTown);
}

void ShopState::applyPurchase()
{
    if (Farm* shopFarm = farm())
        shop_rules::applyPurchase(mPages, *shopFarm);
}

void ShopState::clickLeave()
{
    applyPurchase();
    if (Town* shopTown = town())
        shop_rules::advanceGoal(*shopTown);
    // The won level is behind the player: the next one can be won.
    if (mPlayState)
        mPlayState->mLevelWon = LevelWon::no;
    mFade.FadeOut(fadeMs);
    mLeaving = true;
}

} // namespace game
