/*
 * Runs the look of one shop page: its tab and items grow when chosen, its item sprites fade in and
 * out, and markers tell what is new or owned. Highlighting only starts a fade; animate() advances
 * it frame by frame, or finishFades() ends it at once, and both let settleFade() turn the result
 * into the open or closed state.
 */
#include "game/screens/shop/shop_page.h"

using zelc::tv3du::TSprite;

namespace game {

namespace {

constexpr float growScale = 1.05f;
// Half of the 5% growth, so a sprite grows around its centre: 20 wide becomes 21 and moves left by
// 0.5.
constexpr float growShift = 0.025f;

void makeOpaque(TSprite& sprite)
{
    sprite.mAlpha = 255.0f;
    sprite.mColor = 0xFFFFFFFFu;
}

// Descriptions are left out, since they follow the selected item and not the page's fade.
template <typename Action> void forEachItemSprite(ShopPage& page, Action action)
{
    for (ShopItem& item : page.mItems) {
        action(item.mPicture);
        action(item.mLockedOverlay);
        action(item.mBuyableOverlay);
    }
}

} // namespace

void growSprite(TSprite& sprite)
{
    float dx = growShift * sprite.getWidth();
    float dy = growShift * sprite.getHeight();
    sprite.mScaleX = sprite.mScaleY = growScale;
    sprite.mX -= dx;
    sprite.mY -= dy;
}

void shrinkSprite(TSprite& sprite)
{
    float dx = growShift * sprite.getWidth();
    float dy = growShift * sprite.getHeight();
    sprite.mScaleX = sprite.mScaleY = 1.0f;
    sprite.mX += dx;
    sprite.mY += dy;
}

void ShopPage::highlight()
{
    // A page already open, as after buying it, fades its items in anew without growing its tab a
    // second time.
    if (!mOpen) {
        growSprite(mTab);
        growSprite(mBuyableOverlay);
        makeOpaque(mTab);
    }
    forEachItemSprite(*this, [](TSprite& sprite) { sprite.fadeIn(); });
    mFadingIn = true;
    mFadingOut = false;
}

void ShopPage::unhighlight()
{
    if (mOpen) {
        shrinkSprite(mTab);
        shrinkSprite(mBuyableOverlay);
        makeOpaque(mTab);
        for (int j = 0; j < shopItemCount; ++j)
            unhighlightItem(j);
        // Closed at once, not at the end of the fade, so renderPage stops drawing the items
        // immediately.
        mOpen = false;
        mSelectedItem = -1;
    }
    forEachItemSprite(*this, [](TSprite& sprite) { sprite.fadeOut(); });
    mFadingIn = false;
    mFadingOut = true;
}

void ShopPage::highlightItem(int j)
{
    if (j < 0 || j >= shopItemCount)
        return;
    auto index = static_cast<size_t>(j);
    makeOpaque(mDescriptions[index]);
    // Picking the selected item again must not enlarge and shift its picture twice.
    if (mSelectedItem != j) {
        growSprite(mItems[index].mPicture);
        growSprite(mItems[index].mBuyableOverlay);
    }
    mSelectedItem = j;
}

void ShopPage::unhighlightItem(int j)
{
    if (j < 0 || j >= shopItemCount)
        return;
    auto index = static_cast<size_t>(j);
    mDescriptions[index].mAlpha = 0.0f;
    ShopItem& item = mItems[index];
    // The scale itself records whether the picture was grown, so calling this on an item never
    // picked moves nothing.
    if (item.mPicture.mScaleX > 1.0f) {
        shrinkSprite(item.mPicture);
        shrinkSprite(item.mBuyableOverlay);
    }
    if (mSelectedItem == j)
        mSelectedItem = -1;
}

void ShopPage::animate(float dt)
{
    mTab.update(dt);
    mLockedOverlay.update(dt);
    mBuyableOverlay.update(dt);
    for (TSprite& description : mDescriptions)
        description.update(dt);
    forEachItemSprite(*this, [dt](TSprite& sprite) { sprite.update(dt); });
    settleFade();
}

void ShopPage::finishFades()
{
    auto finish = [](TSprite& sprite) {
        // Sprites at rest keep their alpha, so hidden descriptions stay hidden.
        if (sprite.mFadeDirection == 0)
            return;
        sprite.mAlpha = sprite.mFadeDirection > 0 ? sprite.mMaxAlpha : 0.0f;
        sprite.mFadeDirection = 0;
        sprite.update(0.0f);
    };
    finish(mTab);
    finish(mLockedOverlay);
    finish(mBuyableOverlay);
    for (TSprite& description : mDescriptions)
        finish(description);
    forEachItemSprite(*this, finish);
    settleFade();
}

void ShopPage::settleFade()
{
    // The first picture stands for all item sprites, whose fades are started together.
    if (mItems[0].mPicture.mFadeDirection != 0)
        return;
    if (mFadingIn) {
        mOpen = true;
        mFadingIn = false;
    } else if (mFadingOut) {
        mOpen = false;
        mFadingOut = false;
    }
}

bool ShopPage::hasSomethingNew() const
{
    for (const ShopItem& item : mItems) {
        // Locked items count as well; only owned ones are ruled out.
        if (item.mLevel == mCurrentLevel && item.mState != ShopItemState::Owned)
            return true;
    }
    return false;
}

ShopMarker ShopPage::tabMarker() const
{
    switch (mState) {
    case ShopItemState::Buyable:
        // A page from level 2 is still marked new at level 4 if it holds an unowned item of level
        // 4.
        return mLevel == mCurrentLevel || hasSomethingNew() ? ShopMarker::New : ShopMarker::None;
    case ShopItemState::Owned:
        return hasSomethingNew() ? ShopMarker::New : ShopMarker::Owned;
    case ShopItemState::Locked:
        break;
    }
    return ShopMarker::None;
}

ShopMarker ShopPage::itemMarker(int j) const
{
    if (j < 0 || j >= shopItemCount)
        return ShopMarker::None;
    const ShopItem& item = mItems[static_cast<size_t>(j)];
    switch (item.mState) {
    case ShopItemState::Buyable:
        return item.mLevel == mCurrentLevel ? ShopMarker::New : ShopMarker::None;
    case ShopItemState::Owned:
        // Ownership outranks newness: an item of the current level loses its new mark once bought.
        return ShopMarker::Owned;
    case ShopItemState::Locked:
        break;
    }
    return ShopMarker::None;
}

} // namespace game
