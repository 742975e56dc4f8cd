// The in-level interface's frame: the icons and buttons sliding into place, the money texts,
// and drawing it all back to front.
#include "game/screens/interface/player_interface.h"

#include <algorithm>

using zelc::tv3du::TSprite;

namespace game {

namespace {

// Percent of the screen per second.
constexpr float iconSpeed = 20.0f;
constexpr float buttonSpeed = 80.0f;
// Percent of the screen, between neighbouring icons and between the stacked buttons and the money
// panel.
constexpr float gap = 0.2f;
constexpr uint32_t white = 0xFFFFFFFFu;

} // namespace

std::wstring plainMoneyText(int amount)
{
    return L"$ " + std::to_wstring(amount);
}

// Spaces go in from the right, so the positions still to be handled do not shift: 1234567 becomes
// "1234 567", then "1 234 567".
std::wstring groupedMoneyText(int amount)
{
    std::wstring digits = std::to_wstring(amount);
    // Negative amounts also skip the grouping; otherwise -123, four characters long, would get a
    // space after its minus sign.
    if (amount >= 1000) {
        for (size_t end = digits.size(); end > 3; end -= 3)
            digits.insert(end - 3, 1, L' ');
    }
    return L"$ " + digits;
}

// Texts come last because updateButtons may have just switched to another crop's prices, and the
// strings drawn this frame must match them.
void PlayerInterface::update(float dt)
{
    updateCards(dt);
    updateIcons(dt);
    updateButtons(dt);
    updateLabels(dt);
    updateTexts();
}

// An icon's column is its place in mActiveCrops, not its crop number. Vertically it settles at 0
// when selected and at a tenth of its height above the edge otherwise.
void PlayerInterface::updateIcons(float dt)
{
    for (size_t position = 0; position < mActiveCrops.size(); ++position) {
        int crop = mActiveCrops[position];
        TSprite* icon = mCropSprites.getSprite(crop);
        if (!icon)
            continue;
        // Uses this icon's own width for the whole offset, so the row is even only while icons
        // share a width: the third icon, 8 wide, stands at 16.4.
        icon->mX = static_cast<float>(position) * (icon->getWidth() + gap);
        // The selected icon hangs fully in view, the others mostly above the edge.
        if (crop == mSelectedCrop)
            icon->mY = std::min(icon->mY + iconSpeed * dt, 0.0f);
        else
            icon->mY = std::max(icon->mY - iconSpeed * dt, -0.1f * icon->getHeight());
    }
}

// mButtonsCrop is the crop whose buttons are out. On a new selection that pair slides right until
// it is off screen, then mButtonsCrop takes the selection and later frames slide the new pair in.
// If nothing is selected by then, mButtonsCrop becomes -1 and the last branch leaves everything
// alone.
void PlayerInterface::updateButtons(float dt)
{
    TSprite* buy = nullptr;
    TSprite* feed = nullptr;
    if (mButtonsCrop != mSelectedCrop && mButtonsCrop != -1) {
        // The old crop's buttons leave first, keeping their prices.
        buy = mBuySprites.getSprite(mButtonsCrop);
        feed = mFeedSprites.getSprite(mButtonsCrop);
        if (!buy || !feed)
            return;
        buy->mX += buttonSpeed * dt;
        feed->mX += buttonSpeed * dt;
        // The buy button alone decides when the pair has left; the feed button snaps along with
        // it, so both finish in the same frame.
        if (buy->mX > 100.0f) {
            buy->mX = 100.0f;
            feed->mX = 100.0f;
            mButtonsCrop = mSelectedCrop;
            mShownBuyPrice = mBuyPrice;
            mShownFeedPrice = mFeedPrice;
        }
    } else if (mSelectedCrop >= 0) {
        buy = mBuySprites.getSprite(mSelectedCrop);
        feed = mFeedSprites.getSprite(mSelectedCrop);
        if (!buy || !feed)
            return;
        buy->mX -= buttonSpeed * dt;
        feed->mX -= buttonSpeed * dt;
        // At rest the step above pushes the buttons past their stop again each frame with a
        // positive dt, so this branch keeps running and a changed price shows at once.
        if (buy->mX < 100.0f - buy->getWidth()) {
            buy->mX = 100.0f - buy->getWidth();
            feed->mX = 100.0f - feed->getWidth();
            mButtonsCrop = mSelectedCrop;
            mShownBuyPrice = mBuyPrice;
            mShownFeedPrice = mFeedPrice;
        }
    } else {
        return;
    }
    // Needs no null test: load() reads the buy and feed lists only after the bar list has passed
    // its size check.
    TSprite* panel = mBarSprites.getSprite(bar_sprite::moneyPanel);
    buy->mY = panel->mY - (buy->getHeight() + gap);
    feed->mY = buy->mY - (feed->getHeight() + gap);
}

void PlayerInterface::updateTexts()
{
    mCashText = groupedMoneyText(mShownCash);
    mGoalText = groupedMoneyText(mGoal);
    mBuyText = plainMoneyText(mShownBuyPrice);
    mFeedText = plainMoneyText(mShownFeedPrice);
    for (int index : mVisibleCards) {
        OrderCard& card = mOrderCards[static_cast<size_t>(index)];
        card.mText = std::to_wstring(card.mAvailable) + L"/" + std::to_wstring(card.mToCollect);
    }
}

void PlayerInterface::render()
{
    // Nothing is drawn before a successful load.
    TSprite* panel = mBarSprites.getSprite(bar_sprite::moneyPanel);
    TSprite* menu = mBarSprites.getSprite(bar_sprite::menuButton);
    if (!panel || !menu)
        return;
    // Later calls draw over earlier ones, so the result labels end up on top of the cards and
    // icons.
    panel->draw();
    menu->draw();
    renderButtons();
    renderCards();
    renderIcons();
    renderMoney();
    renderLabels();
}

void PlayerInterface::renderButtons()
{
    // The same choice as in updateButtons: the old crop's pair is drawn until it has left the
    // screen.
    int crop = mButtonsCrop != mSelectedCrop && mButtonsCrop != -1 ? mButtonsCrop : mSelectedCrop;
    TSprite* buy = mBuySprites.getSprite(crop);
    TSprite* feed = mFeedSprites.getSprite(crop);
    if (crop < 0 || !buy || !feed)
        return;
    buy->draw();
    feed->draw();
    mMediumFont.draw(buy->mX + 1.1f, buy->mY + 0.6f, mBuyText, white, 1.0f);
    mMediumFont.draw(feed->mX + 1.1f, feed->mY + 0.6f, mFeedText, white, 1.0f);
}

void PlayerInterface::renderIcons()
{
    for (int crop : mActiveCrops) {
        TSprite* icon = mCropSprites.getSprite(crop);
        if (!icon)
            continue;
        icon->draw();
        if (TSprite* indicator = mIndicatorSprites.getSprite(crop))
            indicator->draw();
        TSprite* boar = mCropBoarSprites.getSprite(crop);
        // The boar picture takes the icon's position at drawing time, so it follows the sliding
        // icon, and it covers the indicator drawn before it.
        if (boar && crop < interfaceCropCount && mBoarRaid[crop]) {
            boar->mX = icon->mX;
            boar->mY = icon->mY;
            boar->draw();
        }
    }
}

void PlayerInterface::renderMoney()
{
    TSprite* panel = mBarSprites.getSprite(bar_sprite::moneyPanel);
    // Both texts are centred on the panel: with the middle at 90, a text 6 wide starts at 87.
    // Their widths change with the amounts, so this is worked out on each draw.
    float middle = panel->mX + panel->getWidth() / 2.0f;
    mLargeFont.draw(middle - mLargeFont.getWidth(mCashText, 1.0f) / 2.0f,
                    panel->mY + 0.2f * panel->getHeight(), mCashText, white, 1.0f);
    mSmallFont.draw(middle - mSmallFont.getWidth(mGoalText, 1.0f) / 2.0f,
                    panel->mY + 0.7f * panel->getHeight(), mGoalText, white, 1.0f);
}

} // namespace game
