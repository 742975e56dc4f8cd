#include "tools/playthrough/shop_buyer.h"

#include "game/farm/farm.h"
#include "game/farm/logistics/town.h"
#include "game/screens/play/play_state.h"
#include "game/screens/shop/shop_page.h"
#include "game/screens/shop/shop_purchases.h"
#include "game/screens/shop/shop_state.h"

#include <functional>

using game::ShopItemState;

namespace playthrough {

namespace {

// Passes until `done` holds; false after `limit` passes or when the loop ended.
bool passUntil(HeadlessGame& game, const std::function<bool()>& done, int limit = 300)
{
    for (int i = 0; !done(); ++i)
        if (i >= limit || !game.pass())
            return false;
    return true;
}

bool clickSprite(HeadlessGame& game, zelc::tv3du::TSprite& sprite)
{
    return game.click(sprite.mX + sprite.getWidth() / 2.0f, sprite.mY + sprite.getHeight() / 2.0f);
}

// The shop's buttons answer 2.5 below where they are drawn: a point inside that only the one
// button covers (the e2e test's buy corner; the leave button's middle).
bool clickButton(HeadlessGame& game, zelc::tv3du::TSprite& button, float u, float v)
{
    return game.click(button.mX + u * button.getWidth(), button.mY + 2.5f + v * button.getHeight());
}

// What the shop shows as owned, in the model's terms.
balance::Holdings holdingsOf(const game::ShopState& shop)
{
    balance::Holdings h;
    for (int p = 0; p < balance::kCrops; ++p) {
        const game::ShopPage& page = shop.mPages[static_cast<size_t>(p)];
        balance::Holdings::Crop& crop = h.crops[static_cast<size_t>(p)];
        auto owned = [&](int item) { return page.mItems[static_cast<size_t>(item)].mState == ShopItemState::Owned; };
        crop.owned = page.mState == ShopItemState::Owned;
        crop.processing = owned(0);
        crop.production = owned(1);
        crop.resource = owned(2);
        crop.pallets = 0;
        for (int item = 3; item < 6 && owned(item); ++item)
            ++crop.pallets;
    }
    const game::ShopPage& trucks = shop.mPages[game::shopTruckPage];
    for (int item = 0; item < 4; ++item)
        if (trucks.mItems[static_cast<size_t>(item)].mState == ShopItemState::Owned)
            h.truck = item;
    return h;
}

// Waits until the selected page has faded in or out; the first event after that only lifts
// the shop's input block.
bool unblock(HeadlessGame& game, game::ShopState& shop)
{
    if (!shop.mInputBlocked)
        return true;
    auto fading = [&] {
        if (shop.mSelectedPage < 0)
            return false;
        const game::ShopPage& page = shop.mPages[static_cast<size_t>(shop.mSelectedPage)];
        return page.mFadingIn || page.mFadingOut;
    };
    return passUntil(game, [&] { return !fading(); }) && game.moveTo(50.0f, 50.0f) && !shop.mInputBlocked;
}

// Opens the page and waits until its items have faded in and the input block is lifted.
bool openPage(HeadlessGame& game, game::ShopState& shop, int page)
{
    game::ShopPage& shown = shop.mPages[static_cast<size_t>(page)];
    if (!unblock(game, shop))
        return false;
    if (shop.mSelectedPage != page && !clickSprite(game, shown.mTab))
        return false;
    return passUntil(game, [&] { return shop.mSelectedPage == page && shown.mOpen && !shown.mFadingIn; }) &&
           unblock(game, shop);
}

} // namespace

bool shopVisit(HeadlessGame& game, const balance::Rules& rules, std::vector<balance::Purchase>& bought)
{
    game::ShopState& shop = *game.mStates.mShop;
    game::PlayState& play = *game.mStates.mPlay;
    if (!passUntil(game, [&] { return shop.mFade.IsFadeFinished(); }))
        return false;
    if (shop.mShowFirstVisitPanel) {
        if (!clickSprite(game, shop.mFirstVisitPanel) || shop.mShowFirstVisitPanel)
            return false;
    }
    const int level = game::shop_rules::currentLevel(*play.mTown);
    for (const balance::Purchase& purchase :
         balance::greedyPurchases(rules, holdingsOf(shop), play.mFarm->mCash, level)) {
        const int page = purchase.crop < 0 ? game::shopTruckPage : purchase.crop;
        if (!openPage(game, shop, page)) {
            return false;
        }
        game::ShopPage& shown = shop.mPages[static_cast<size_t>(page)];
        if (purchase.item >= 0) {
            game::ShopItem& item = shown.mItems[static_cast<size_t>(purchase.item)];
            if (!clickSprite(game, item.mPicture))
                return false;
            if (shop.mSelectedItem != purchase.item)
                continue;
            if (!clickButton(game, shop.mBuyButton, 0.75f, 0.2f))
                return false;
            if (item.mState == ShopItemState::Owned)
                bought.push_back(purchase);
            continue;
        }
        if (!clickButton(game, shop.mBuyButton, 0.75f, 0.2f))
            return false;
        if (shown.mState == ShopItemState::Owned)
            bought.push_back(purchase);
    }
    if (!unblock(game, shop) || !clickButton(game, shop.mLeaveButton, 0.5f, 0.3f))
        return false;
    return passUntil(game, [&] { return zelc::gWindow.mStateManager.mCurrentState == &play; });
}

} // namespace playthrough
