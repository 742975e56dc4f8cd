// The order row of the in-level interface: cards rising, sliding into free slots and dropping
// out, their time bars and counts, and the labels finished cards leave behind.
#include "game/screens/interface/player_interface.h"

#include "game/services/sound_player.h"

#include <algorithm>
#include <cwchar>

using zelc::tv3du::TSprite;

namespace game {

namespace {

constexpr int interfaceSounds = 10;
constexpr int finishedOrderSound = 1;
constexpr int newOrderSound = 2;
// Percent of the screen per second.
constexpr float cardSpeed = 80.0f;
constexpr float labelRise = 4.0f;
// Alpha units per second.
constexpr float labelFade = 100.0f;
constexpr float failIconFade = 100.0f;
constexpr float slotGap = 0.2f;
constexpr float labelScale = 0.6f;

// Sprite 2t is product t's picture, 2t + 1 its time bar, and the failure icon and the card
// follow; a hand-edited saved game may name any product number, which then has no pictures.
TSprite* productSprite(zelc::tv3du::TSpriteFactory& sprites, int productType, int part)
{
    int products = (static_cast<int>(sprites.mSprites.size()) - 2) / 2;
    if (productType < 0 || productType >= products)
        return nullptr;
    return sprites.getSprite(2 * productType + part);
}

} // namespace

void PlayerInterface::addOrder(const Order& order)
{
    size_t index = mOrderCards.size();
    if (!mFreeCards.empty()) {
        index = static_cast<size_t>(mFreeCards.top());
        mFreeCards.pop();
    } else {
        mOrderCards.emplace_back();
    }
    OrderCard& card = mOrderCards[index];

    // A reused card of the same product keeps its pictures where they wait below the screen.
    if (card.mProductType != order.mProductType) {
        if (!mOrderSprites.mSprites.empty())
            card.mCardSprite = *mOrderSprites.mSprites.back();
        card.mCardSprite.mX = 0.0f;
        card.mCardSprite.mY = 100.0f;
        TSprite* picture = productSprite(mOrderSprites, order.mProductType, 0);
        TSprite* bar = productSprite(mOrderSprites, order.mProductType, 1);
        card.mProductIcon = picture ? *picture : TSprite();
        card.mTimeBar = bar ? *bar : TSprite();
    }
    card.mOrderUid = order.mUid;
    card.mState = card_state::shown;
    card.mAvailabilityTime = order.mAvailabilityTime;
    card.mElapsedMs = 0;
    card.mProductType = order.mProductType;
    card.mToCollect = order.mProductsToCollect;
    card.mAvailable = 0;
    mVisibleCards.push_back(static_cast<int>(index));
    mCardsOfOrder[order.mUid].push_back(static_cast<int>(index));
    if (mSoundPlayer)
        mSoundPlayer->playEffect(interfaceSounds, newOrderSound);
}

void PlayerInterface::finishOrder(int uid, int reward)
{
    int index = findOrderCard(uid);
    if (index < 0)
        return;
    OrderCard& card = mOrderCards[static_cast<size_t>(index)];
    card.mState = card_state::leaving;
    // The card found is the first of its UID; a later one of the same UID is found next.
    auto cards = mCardsOfOrder.find(uid);
    cards->second.erase(cards->second.begin());
    if (cards->second.empty())
        mCardsOfOrder.erase(cards);

    // More cards than labels only happens past the town's own limit; such a card leaves quietly.
    if (index < resultLabelCount) {
        OrderResultLabel& label = mResultLabels[static_cast<size_t>(index)];
        float middle = card.mCardSprite.mX + card.mCardSprite.getWidth() / 2.0f;
        if (reward == 0) {
            label.mFailed = true;
            label.mFailIcon.mX = middle - label.mFailIcon.getWidth() / 2.0f;
            label.mFailIcon.mY = card.mCardSprite.mY;
            label.mFailIcon.mFadeSpeed = failIconFade;
            label.mFailIcon.fadeOut();
        } else {
            label.mFailed = false;
            std::swprintf(label.mText, std::size(label.mText), L"+%d$", reward);
            label.mTextX = middle - mLargeFont.getWidth(label.mText, labelScale) / 2.0f;
            label.mTextY = card.mCardSprite.mY;
            label.mTextAlpha = 255.0f;
        }
    }
    if (mSoundPlayer)
        mSoundPlayer->playEffect(interfaceSounds, finishedOrderSound);
}

int PlayerInterface::findOrderCard(int uid) const
{
    auto cards = mCardsOfOrder.find(uid);
    return cards == mCardsOfOrder.end() ? -1 : cards->second.front();
}

void PlayerInterface::setOrderProgress(OrderCard& card)
{
    TSprite* source = productSprite(mOrderSprites, card.mProductType, 1);
    if (!source)
        return;
    // The window slides down the texture and the sprite down the screen by the same amount:
    // the bar is cut away from the top while what is left stays in place.
    float shift = card.mProgress / 100.0f * source->mTextureHeight;
    card.mTimeBar.mTextureY = source->mTextureY + shift;
    card.mTimeBar.mX = card.mProductIcon.mX;
    card.mTimeBar.mY = card.mProductIcon.mY + screenShift(shift);
}

void PlayerInterface::clearOrders()
{
    mOrderCards.clear();
    mVisibleCards.clear();
    mCardsOfOrder.clear();
    mFreeCards = {};
}

int PlayerInterface::visibleCardCount() const
{
    return static_cast<int>(mVisibleCards.size());
}

void PlayerInterface::advanceFoundCard(int uid, float progress, int ms)
{
    advanceVisibleCard(uid, progress, ms);
}

void PlayerInterface::advanceVisibleCard(int uid, float progress, int ms)
{
    int index = findOrderCard(uid);
    if (index < 0)
        return;
    OrderCard& card = mOrderCards[static_cast<size_t>(index)];
    card.mProgress = progress;
    card.mElapsedMs += ms;
}

void PlayerInterface::setVisibleCardAvailable(int uid, int available)
{
    int index = findOrderCard(uid);
    if (index >= 0)
        mOrderCards[static_cast<size_t>(index)].mAvailable = available;
}

void PlayerInterface::updateCards(float dt)
{
    for (size_t slot = 0; slot < mVisibleCards.size(); ++slot) {
        OrderCard& card = mOrderCards[static_cast<size_t>(mVisibleCards[slot])];
        if (card.mState == card_state::free)
            continue;
        TSprite& sprite = card.mCardSprite;
        if (card.mState == card_state::leaving) {
            sprite.mY += cardSpeed * dt;
            if (sprite.mY > 100.0f) {
                // This slot's own entry goes: a later card may carry the same UID again.
                card.mState = card_state::free;
                mFreeCards.push(mVisibleCards[slot]);
                mVisibleCards.erase(mVisibleCards.begin() + static_cast<std::ptrdiff_t>(slot));
                return;
            }
        } else {
            sprite.mY = std::max(sprite.mY - cardSpeed * dt, 100.0f - sprite.getHeight());
        }

        float slotX = slotGap + static_cast<float>(slot) * (sprite.getWidth() + slotGap);
        if (sprite.mX <= slotX)
            sprite.mX = slotX;
        else
            sprite.mX -= cardSpeed * dt;

        TSprite& icon = card.mProductIcon;
        icon.mX = sprite.mX + sprite.getWidth() / 2.0f - icon.getWidth() / 2.0f;
        icon.mY = sprite.mY + sprite.getHeight() - icon.getHeight() - 0.5f;
        setOrderProgress(card);
    }
}

void PlayerInterface::updateLabels(float dt)
{
    for (OrderResultLabel& label : mResultLabels) {
        if (label.mFailed) {
            label.mFailIcon.mY -= labelRise * dt;
            label.mFailIcon.update(dt);
        } else if (static_cast<int>(label.mTextAlpha) > 0) {
            label.mTextY -= labelRise * dt;
            label.mTextAlpha = std::max(label.mTextAlpha - labelFade * dt, 0.0f);
        }
    }
}

void PlayerInterface::renderCards()
{
    for (int index : mVisibleCards) {
        OrderCard& card = mOrderCards[static_cast<size_t>(index)];
        if (card.mState == card_state::free)
            continue;
        card.mCardSprite.draw();
        card.mProductIcon.draw();
        card.mTimeBar.draw();
        mMediumFont.draw(card.mCardSprite.mX + 1.2f, card.mCardSprite.mY + 0.9f, card.mText, 0xFFFFFFFFu,
                         1.0f);
    }
}

void PlayerInterface::renderLabels()
{
    for (OrderResultLabel& label : mResultLabels) {
        if (label.mFailed) {
            if (label.mFailIcon.mFadeDirection != 0)
                label.mFailIcon.draw();
            continue;
        }
        int alpha = static_cast<int>(label.mTextAlpha);
        if (alpha > 0)
            mLargeFont.draw(label.mTextX, label.mTextY, label.mText,
                            (static_cast<uint32_t>(alpha) << 24) | 0xFFFFFFu, labelScale);
    }
}

} // namespace game
