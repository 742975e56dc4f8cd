// The shop's places on the screen, its page selection and fades, and its drawing.
#include "game/screens/shop/shop_state.h"

#include "framework/screen2d.h"
#include "game/farm/farm.h"
#include "platform/engine/tv_screen2d_immediate.h"

#include <cwchar>

using zelc::gScreen2D;
using zelc::tv3du::TSprite;

namespace game {

namespace {

constexpr int tabsPerColumn = 5;
// Overlays sit a little inside the picture or tab they cover.
constexpr float overlayShiftX = 0.45f;
constexpr float overlayShiftY = 0.6f;
constexpr uint32_t textColor = 0xFFFFFFFFu;
// Over the top of the shop's paper, clear of the buttons at the bottom.
constexpr float noticeY = 1.0f;

void place(TSprite& sprite, float x, float y)
{
    sprite.mScaleX = sprite.mScaleY = 1.0f;
    sprite.mX = x;
    sprite.mY = y;
}

void placeOverlays(TSprite& under, TSprite& locked, TSprite& buyable)
{
    place(locked, under.mX + overlayShiftX, under.mY + overlayShiftY);
    place(buyable, under.mX + overlayShiftX, under.mY + overlayShiftY);
}

void drawAt(TSprite& sprite, float x, float y)
{
    sprite.mX = x;
    sprite.mY = y;
    sprite.draw();
}

TSprite* markerSprite(ShopPage& page, ShopMarker marker)
{
    switch (marker) {
    case ShopMarker::New:
        return &page.mNewMarker;
    case ShopMarker::Owned:
        return &page.mOwnedMarker;
    case ShopMarker::None:
        break;
    }
    return nullptr;
}

void endBatch()
{
    if (gScreen2D->mScreen2D)
        gScreen2D->mScreen2D->End();
}

} // namespace

void ShopState::layout()
{
    if (mPages.size() != static_cast<size_t>(shopPageCount))
        return;
    place(mBackground, 0.0f, 0.0f);
    float width = mBackground.getWidth();
    float height = mBackground.getHeight();
    mBackground.mScaleX = width > 0.0f ? 100.0f / width : 1.0f;
    mBackground.mScaleY = height > 0.0f ? 100.0f / height : 1.0f;
    place(mFirstVisitPanel, mBackground.mX + 0.2f * mBackground.getWidth(),
          mBackground.mY + 0.2f * mBackground.getHeight());

    // Tabs in columns of five, each column as far right of the last as page 0's tab is wide.
    float columnX = 1.0f;
    float y = 1.0f;
    for (int p = 0; p < shopPageCount; ++p) {
        ShopPage& page = mPages[static_cast<size_t>(p)];
        if (p > 0 && p % tabsPerColumn == 0) {
            columnX += mPages[0].mTab.getWidth() + 1.0f;
            y = 1.0f;
        }
        place(page.mTab, columnX, y);
        placeOverlays(page.mTab, page.mLockedOverlay, page.mBuyableOverlay);
        y += page.mTab.getHeight() + 1.0f;
    }

    place(mPriceBoard, 0.0f, 0.0f);
    const float boardWidth = mPriceBoard.getWidth();
    const float boardHeight = mPriceBoard.getHeight();
    TSprite& lastTab = mPages[shopPageCount - 1].mTab;
    const float pictureX = lastTab.mX + lastTab.getWidth() + 5.0f;
    for (ShopPage& page : mPages) {
        float pictureY = 1.0f;
        for (int j = 0; j < shopItemCount; ++j) {
            ShopItem& item = page.mItems[static_cast<size_t>(j)];
            place(item.mPicture, pictureX, pictureY);
            placeOverlays(item.mPicture, item.mLockedOverlay, item.mBuyableOverlay);
            pictureY += item.mPicture.getHeight() + 1.0f;
            TSprite& description = page.mDescriptions[static_cast<size_t>(j)];
            description.mScaleX = description.mScaleY = 1.0f;
            place(description, 100.0f - 0.45f * boardWidth - 0.5f * description.getWidth(),
                  0.33f * boardHeight);
        }
    }
    // The truck page sells four trucks; its last two places are kept off the screen.
    for (int j = shopTruckModelCount; j < shopItemCount; ++j)
        place(mPages[shopTruckPage].mItems[static_cast<size_t>(j)].mPicture, 200.0f, 200.0f);

    mPriceBoard.mX = 100.0f - boardWidth;
    place(mLeaveButton, 0.0f, 0.0f);
    mLeaveButton.mX = 100.0f - mLeaveButton.getWidth();
    mLeaveButton.mY = 100.0f - 0.8f * mLeaveButton.getHeight();
    place(mCancelButton, 0.0f, 0.0f);
    mCancelButton.mX = 100.0f - 0.9f * mCancelButton.getWidth();
    mCancelButton.mY = mLeaveButton.mY - 0.5f * mCancelButton.getHeight();
    place(mBuyButton, 0.0f, 0.0f);
    mBuyButton.mX = 100.0f - 0.8f * mBuyButton.getWidth();
    mBuyButton.mY = mCancelButton.mY - 0.5f * mBuyButton.getHeight();
}

void ShopState::selectPage(int i)
{
    for (int p = 0; p < static_cast<int>(mPages.size()); ++p) {
        if (p == i)
            mPages[static_cast<size_t>(p)].highlight();
        else
            mPages[static_cast<size_t>(p)].unhighlight();
    }
    mSelectedPage = i;
    mSelectedItem = -1;
}

void ShopState::animatePage(ShopPage& page, float dt)
{
    page.animate(dt);
}

bool ShopState::render()
{
    gScreen2D->beginFrame();
    mBackground.draw();
    if (mShowFirstVisitPanel) {
        mFirstVisitPanel.draw();
        mNotice.draw(mFont, noticeY);
        endBatch();
        return true;
    }
    drawPrices();
    for (ShopPage& page : mPages)
        renderPage(page);
    mBuyButton.draw();
    mCancelButton.draw();
    mLeaveButton.draw();
    mNotice.draw(mFont, noticeY);
    endBatch();
    return true;
}

// The board and the cash stand from the moment the shop opens, so that a player sees what there
// is to spend before opening a page; the price line needs a page.
void ShopState::drawPrices()
{
    mPriceBoard.draw();
    if (mSelectedPage >= 0 && mSelectedPage < static_cast<int>(mPages.size())) {
        const ShopPage& page = mPages[static_cast<size_t>(mSelectedPage)];
        int price = mSelectedItem >= 0 && mSelectedItem < shopItemCount
                        ? page.mItems[static_cast<size_t>(mSelectedItem)].mPrice
                        : page.mPrice;
        std::swprintf(mTextBuffer, sizeof mTextBuffer / sizeof mTextBuffer[0], L"$ %d", price);
        mText = mTextBuffer;
        mFont.draw(mPriceBoard.mX + 6.0f, mPriceBoard.mY + 10.0f, mText, textColor, 1.0f);
    }
    Farm* shopFarm = farm();
    std::swprintf(mTextBuffer, sizeof mTextBuffer / sizeof mTextBuffer[0], L"$ %d",
                  shopFarm ? shopFarm->mCash : 0);
    mText = mTextBuffer;
    mFont.draw(mPriceBoard.mX + 5.0f, mPriceBoard.mY + 69.0f, mText, textColor, 1.0f);
}

void ShopState::renderPage(ShopPage& page)
{
    TSprite& tab = page.mTab;
    tab.draw();
    if (page.mState == ShopItemState::Buyable)
        page.mBuyableOverlay.draw();
    else if (page.mState == ShopItemState::Locked)
        page.mLockedOverlay.draw();
    float markerRight = tab.mX + 0.95f * tab.getWidth();
    const float markerY = tab.mY + 0.05f * tab.getHeight();
    TSprite* marker = markerSprite(page, page.tabMarker());
    // A bought page keeps its owned mark, with the new one beside it, so a purchase shows at once.
    if (page.mState == ShopItemState::Owned && marker == &page.mNewMarker) {
        drawAt(page.mOwnedMarker, markerRight - page.mOwnedMarker.getWidth(), markerY);
        markerRight -= page.mOwnedMarker.getWidth();
    }
    if (marker)
        drawAt(*marker, markerRight - marker->getWidth(), markerY);
    // A closing page vanishes at once; only its fade-in is drawn.
    if (!page.mOpen && !page.mFadingIn)
        return;
    for (int j = 0; j < shopItemCount; ++j) {
        ShopItem& item = page.mItems[static_cast<size_t>(j)];
        if (j == page.mSelectedItem)
            page.mDescriptions[static_cast<size_t>(j)].draw();
        TSprite& picture = item.mPicture;
        picture.draw();
        if (item.mState == ShopItemState::Buyable)
            item.mBuyableOverlay.draw();
        else if (item.mState == ShopItemState::Locked)
            item.mLockedOverlay.draw();
        if (TSprite* marker = markerSprite(page, page.itemMarker(j)))
            drawAt(*marker, picture.mX + 0.9f * picture.getWidth() - marker->getWidth(),
                   picture.mY + 0.05f * picture.getHeight());
    }
}

} // namespace game
