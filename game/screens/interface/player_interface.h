// The in-level interface over the farm: crop icons along the top, the money panel with the buy
// and feed buttons, the menu button and the order cards. Reports clicks as flags, plays sounds.
#pragma once

#include "framework/event.h"
#include "framework/sprite_factory.h"
#include "framework/text.h"
#include "game/farm/interface_calls.h"
#include "game/screens/interface/order_card.h"

#include <array>
#include <functional>
#include <queue>
#include <string>
#include <unordered_map>
#include <vector>

namespace game {

class SoundPlayer;

// Bar sprites by index.
namespace bar_sprite {
constexpr int moneyPanel = 0;
constexpr int menuButton = 2;
constexpr int newCropMarker = 3;
} // namespace bar_sprite

constexpr int interfaceCropCount = 9;
constexpr int resultLabelCount = 18;

class PlayerInterface : public InterfaceCalls {
public:
    PlayerInterface();
    ~PlayerInterface() override;
    PlayerInterface(const PlayerInterface&) = delete;
    PlayerInterface& operator=(const PlayerInterface&) = delete;

    // Loads the sprite scripts and fonts and lays out the panel and the menu button; false
    // (logged) at the first failure, with what was loaded kept.
    bool load(SoundPlayer* soundPlayer);
    // True when the interface took the event; the click results describe this event only.
    bool handleEvent(const zelc::Event& event);
    // Cards, icons, buttons, labels and texts, after the play state has written this frame's
    // cash, goal, prices and selection.
    void update(float dt);
    // Everything but the new-crop markers.
    void render();
    // The new-crop marker on that crop's icon.
    void renderCropMarker(int crop);
    // The farm's cash; a rise plays the coin sound.
    void setCash(int cash);
    // Appends an icon; doubles are not checked.
    void addActiveCrop(int crop);
    // The thirst indicator of that crop, value 0 to 100.
    void setCropIndicator(int crop, float value) override;

    // Order cards.
    void addOrder(const Order& order) override;
    // reward > 0 leaves the reward label, 0 the failure icon.
    void finishOrder(int uid, int reward) override;
    // Index in mOrderCards of the first card on screen, in display order, with that UID that
    // is not leaving; -1 when there is none.
    int findOrderCard(int uid) const;
    // Places the card's time bar from its progress.
    void setOrderProgress(OrderCard& card);
    // Removes every card; labels in flight go on.
    void clearOrders();

    // What the farm and the town write through their seam.
    int visibleCardCount() const override;
    void advanceFoundCard(int uid, float progress, int ms) override;
    void advanceVisibleCard(int uid, float progress, int ms) override;
    void setVisibleCardAvailable(int uid, int available) override;
    void setBoarRaid(int crop, bool raid) override;

    SoundPlayer* mSoundPlayer = nullptr;
    zelc::tv3du::TSpriteFactory mBarSprites;
    zelc::tv3du::TSpriteFactory mLabelSprites;
    zelc::tv3du::TSpriteFactory mOrderSprites;
    zelc::tv3du::TSpriteFactory mCropSprites;
    zelc::tv3du::TSpriteFactory mIndicatorTemplates;
    zelc::tv3du::TSpriteFactory mIndicatorSprites;
    zelc::tv3du::TSpriteFactory mCropBoarSprites;
    zelc::tv3du::TSpriteFactory mBuySprites;
    zelc::tv3du::TSpriteFactory mFeedSprites;
    bool mBoarRaid[interfaceCropCount] = {};
    zelc::TText mLargeFont;
    zelc::TText mMediumFont;
    zelc::TText mSmallFont;
    std::wstring mCashText;
    std::wstring mGoalText;
    std::wstring mBuyText;
    std::wstring mFeedText;
    std::array<OrderResultLabel, resultLabelCount> mResultLabels{};
    int mShownCash = 0;
    int mGoal = 0;
    int mShownBuyPrice = 0;
    int mBuyPrice = 0;
    int mShownFeedPrice = 0;
    int mFeedPrice = 0;
    std::vector<OrderCard> mOrderCards;
    std::vector<int> mVisibleCards;
    // The cards of each UID that are on screen and not leaving, in display order, so that the
    // town's every-frame calls find a card without a walk along the row.
    std::unordered_map<int, std::vector<int>> mCardsOfOrder;
    // Free entries of mOrderCards, the lowest first, as a new order takes them.
    std::priority_queue<int, std::vector<int>, std::greater<int>> mFreeCards;
    std::vector<int> mActiveCrops;
    int mSelectedCrop = -1;
    int mButtonsCrop = -1;
    float mCursorX = 0.0f;
    float mCursorY = 0.0f;
    int mClickedCrop = -1;
    int mClickedOrderUid = -1;
    bool mBuyClicked = false;
    bool mFeedClicked = false;
    bool mMenuClicked = false;

private:
    bool loadScript(zelc::tv3du::TSpriteFactory& sprites, const char* name, size_t needed, bool logged);
    bool loadFont(zelc::TText& font, const char* name);
    void clearClicks();
    // The element under the cursor that a press or a release may hit.
    bool insideCropIcon(int crop);
    bool insideButton(zelc::tv3du::TSpriteFactory& buttons);
    int cardUnderCursor();
    void playEffect(int index);
    // Texture pixels of a source shift as screen percent, vertically.
    float screenShift(float texturePixels) const;

    void updateCards(float dt);
    void updateIcons(float dt);
    void updateButtons(float dt);
    void updateLabels(float dt);
    void updateTexts();
    void renderButtons();
    void renderCards();
    void renderIcons();
    void renderMoney();
    void renderLabels();
};

// "$ " and the amount, its digits grouped in threes from 1000 up ("$ 1 234").
std::wstring groupedMoneyText(int amount);
// "$ " and the amount with no grouping ("$ 1500").
std::wstring plainMoneyText(int amount);

} // namespace game
