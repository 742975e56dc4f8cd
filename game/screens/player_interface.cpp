/*
 * Holds what the play screen hands over for display, such as the cash, the active crops and the
 * order cards, together with the clicks it reads back. Clicks are wiped on each event, and the
 * card lists are emptied when a level is won.
 */
#include "game/screens/player_interface.h"

namespace game {

PlayerInterface::PlayerInterface() = default;
PlayerInterface::~PlayerInterface() = default;

bool PlayerInterface::load(SoundPlayer* soundPlayer)
{
    mSoundPlayer = soundPlayer;
    return true;
}

bool PlayerInterface::handleEvent(const zelc::Event&)
{
    clearClicks();
    return false;
}

void PlayerInterface::update(float) {}
void PlayerInterface::render() {}
void PlayerInterface::renderCropMarker(int) {}

void PlayerInterface::setCash(int cash)
{
    mShownCash = cash;
}

void PlayerInterface::addActiveCrop(int crop)
{
    // Duplicates are not filtered out; PlayState::onEnter empties the list before it adds the
    // available crops again.
    mActiveCrops.push_back(crop);
}

void PlayerInterface::setCropIndicator(int, float) {}

void PlayerInterface::addOrder(const Order&) {}
void PlayerInterface::finishOrder(int, int) {}

int PlayerInterface::findOrderCard(int) const
{
    return -1;
}

void PlayerInterface::setOrderProgress(OrderCard&) {}

void PlayerInterface::clearOrders()
{
    // Both lists go together, so that no visible card outlasts the cards behind it.
    mOrderCards.clear();
    mVisibleCards.clear();
}

int PlayerInterface::visibleCardCount() const
{
    return static_cast<int>(mVisibleCards.size());
}

void PlayerInterface::advanceFoundCard(int, float, int) {}
void PlayerInterface::advanceVisibleCard(int, float, int) {}
void PlayerInterface::setVisibleCardAvailable(int, int) {}

void PlayerInterface::setBoarRaid(int crop, bool raid)
{
    if (crop >= 0 && crop < interfaceCropCount)
        mBoarRaid[crop] = raid;
}

void PlayerInterface::clearClicks()
{
    // The empty value is -1 because 0 is a valid crop index.
    mClickedCrop = -1;
    mClickedOrderUid = -1;
    mBuyClicked = false;
    mFeedClicked = false;
    mMenuClicked = false;
}

std::wstring groupedMoneyText(int amount)
{
    return L"$ " + std::to_wstring(amount);
}

std::wstring plainMoneyText(int amount)
{
    return L"$ " + std::to_wstring(amount);
}

} // namespace game
