// The shop's mouse input: the hover of its three buttons and the click on a button, a tab or
// an item.
#include "game/screens/shop/shop_state.h"

#include "game/farm/farm.h"
#include "game/farm/logistics/town.h"
#include "game/screens/shop/shop_purchases.h"
#include "game/services/sound_player.h"

using zelc::Event;
using zelc::EventType;
using zelc::tv3du::TSprite;

namespace game {

namespace {

// Effects of the shop's sound group.
constexpr int selectEffect = 0;
constexpr int buyEffect = 1;
constexpr int clickEffect = 2;
constexpr int hoverEffect = 3;

// The buttons react a little below where they are drawn.
constexpr float hotShift = 2.5f;
// A share of the button's own height: one 10 units high rises by 1.3.
constexpr float hoverRise = 0.13f;

} // namespace

bool ShopState::handleEvent(const Event& event)
{
    // Music follows the focus before any early return below, so it also pauses behind the
    // first-visit panel and while the shop is being left.
    if (event.mType == EventType::FocusLost && mSoundPlayer)
        mSoundPlayer->pauseMusic();
    else if (event.mType == EventType::FocusGained && mSoundPlayer)
        mSoundPlayer->resumeMusic();
    const bool focus = event.mType == EventType::FocusLost || event.mType == EventType::FocusGained;

    if (mShowFirstVisitPanel) {
        // The click that closes the panel is used up here and reaches no button beneath it.
        if (event.mType == EventType::ButtonUp)
            mShowFirstVisitPanel = false;
        return true;
    }
    if (mLeaving)
        return true;
    // The block waits for the opened page's items, but never loses a hand's input: a move
    // still places the mouse, and a click shows the items at once and is taken.
    if (mInputBlocked) {
        // With no page selected the index is -1 and the pointer null, which lifts the block at
        // once since there is no fade to wait for.
        ShopPage* page = mSelectedPage >= 0 && mSelectedPage < static_cast<int>(mPages.size())
                             ? &mPages[static_cast<size_t>(mSelectedPage)]
                             : nullptr;
        // Finishing the fades clears both fade flags through settleFade, so the test below lifts
        // the block and this same click goes on to click().
        if (page && event.mType == EventType::ButtonUp)
            page->finishFades();
        if (!page || !(page->mFadingIn || page->mFadingOut))
            mInputBlocked = false;
    }
    if (focus)
        return true;
    switch (event.mType) {
    case EventType::MouseMove:
        mMouseX = event.mParam1.mFloat;
        mMouseY = event.mParam2.mFloat;
        updateHover();
        break;
    case EventType::ButtonUp:
        playEffect(clickEffect);
        click();
        break;
    default:
        break;
    }
    return true;
}

void ShopState::updateHover()
{
    struct Button {
        TSprite& sprite;
        bool& hovered;
    };
    // The order matters: render() draws buy, cancel, then leave, so the topmost button is tested
    // first.
    Button buttons[] = {
        {mLeaveButton, mLeaveHovered}, {mCancelButton, mCancelHovered}, {mBuyButton, mBuyHovered}};
    bool taken = false;
    for (Button& button : buttons) {
        // A button drawn over another takes the mouse first.
        bool under = !taken && button.sprite.contains(mMouseX, mMouseY, hotShift);
        if (under && !button.hovered) {
            // The flag lets the rise happen once per hover, and the other branch adds the same
            // share back. Without it the button would climb with every mouse move.
            button.sprite.mY -= hoverRise * button.sprite.getHeight();
            button.hovered = true;
            playEffect(hoverEffect);
        } else if (!under && button.hovered) {
            button.sprite.mY += hoverRise * button.sprite.getHeight();
            button.hovered = false;
        }
        taken = taken || button.hovered;
    }
}

// Relies on the hover flags left by the last mouse move instead of testing the buttons again, so a
// lit button takes the click before any tab or item under it.
void ShopState::click()
{
    if (mLeaveHovered)
        clickLeave();
    else if (mCancelHovered)
        clickCancel();
    else if (mBuyHovered)
        clickBuy();
    else
        clickPages();
}

void ShopState::clickCancel()
{
    if (Farm* shopFarm = farm())
        shopFarm->addCash(mSpent);
    refreshAvailability();
    // No page has index -1, so this closes them all and drops the selected item too.
    selectPage(-1);
    // Cleared after the refund, so a second cancel gives back nothing: 300 spent returns 300, then
    // 0.
    mSpent = 0;
    playEffect(buyEffect);
    playEffect(selectEffect);
}

void ShopState::clickBuy()
{
    Farm* shopFarm = farm();
    if (mSelectedPage < 0 || !shopFarm)
        return;
    switch (shop_rules::buy(mPages, mSelectedPage, mSelectedItem, *shopFarm, mSpent)) {
    case shop_rules::Purchase::Page:
        playEffect(buyEffect);
        // Its items fade in anew, now for sale.
        selectPage(mSelectedPage);
        mInputBlocked = true;
        break;
    case shop_rules::Purchase::Item:
        playEffect(buyEffect);
        break;
    case shop_rules::Purchase::None:
        break;
    }
}

void ShopState::clickPages()
{
    for (int p = 0; p < static_cast<int>(mPages.size()); ++p) {
        ShopPage& page = mPages[static_cast<size_t>(p)];
        // The selected page's tab is passed over, so clicking it does not start its fade again.
        if (p == mSelectedPage || !page.mTab.contains(mMouseX, mMouseY))
            continue;
        if (page.mState != ShopItemState::Locked) {
            selectPage(p);
            mInputBlocked = true;
        }
        // A locked tab still ends the search; the click does not fall through to an item behind
        // it.
        return;
    }
    if (mSelectedPage < 0 || mSelectedPage >= static_cast<int>(mPages.size()))
        return;
    ShopPage& page = mPages[static_cast<size_t>(mSelectedPage)];
    for (int j = 0; j < shopItemCount; ++j) {
        ShopItem& item = page.mItems[static_cast<size_t>(j)];
        if (!item.mPicture.contains(mMouseX, mMouseY))
            continue;
        if (item.mState != ShopItemState::Locked) {
            // The choice is stored twice: the price line reads this index, while the page's own
            // copy, set by highlightItem, decides which description is drawn. They must change
            // together.
            mSelectedItem = j;
            page.highlightItem(j);
            for (int other = 0; other < shopItemCount; ++other) {
                if (other != j)
                    page.unhighlightItem(other);
            }
            playEffect(selectEffect);
        }
        return;
    }
}

} // namespace game
