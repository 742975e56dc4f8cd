// The shop between two levels: ten pages (the nine crops and the trucks) whose crops, machines,
// palettes and trucks the player buys for cash; leaving applies them and starts the next level.
#pragma once

#include "framework/events_listener.h"
#include "framework/sprite_factory.h"
#include "framework/text.h"
#include "game/screens/common/notice.h"
#include "game/screens/shop/shop_page.h"
#include "platform/engine/tv_graphic_effect.h"

#include <string>
#include <vector>

namespace zelc::file {
class TCfgFile;
}

namespace game {

class Farm;
class PlayState;
class SoundPlayer;
class Town;

class ShopState : public zelc::TEventsListener {
public:
    ShopState();
    ShopState(const ShopState&) = delete;
    ShopState& operator=(const ShopState&) = delete;

    // Saves the game, now with this visit's purchases and the new level.
    void onLeave(TEventsListener* entered) override;
    // Starts a new level's counters, saves, and shows the shop as the farm and the town stand.
    void onEnter(TEventsListener* left) override;
    // Mouse and focus input; always true.
    bool handleEvent(const zelc::Event& event) override;
    // The leave fade and the page animations; always true.
    bool update(float seconds, int milliseconds) override;
    bool render() override;
    ~ShopState() override;

    // Loads the sprites, the font and the prices once at start-up; false (logged) on failure.
    bool load(SoundPlayer* soundPlayer, PlayState* playState);
    // Places everything in screen percent for the current screen size.
    void layout();
    // Opens page i and closes every other one; -1 closes all.
    void selectPage(int i);
    void animatePage(ShopPage& page, float dt);
    void renderPage(ShopPage& page);
    // Every page's and item's state from the farm and the town.
    void refreshAvailability();
    // Applies every owned page and item to the farm.
    void applyPurchase();

    PlayState* mPlayState = nullptr;
    SoundPlayer* mSoundPlayer = nullptr;
    float mMouseX = -1.0f;
    float mMouseY = -1.0f;
    zelc::tv3du::TSpriteFactory mSprites;
    zelc::tv3du::TSprite mFirstVisitPanel;
    bool mShowFirstVisitPanel = true;
    zelc::TText mFont;
    wchar_t mTextBuffer[32] = {};
    std::wstring mText;
    zelc::tv3du::TSprite mBackground;
    zelc::tv3du::TSprite mPriceBoard;
    zelc::tv3du::TSprite mLeaveButton;
    bool mLeaveHovered = false;
    zelc::tv3du::TSprite mCancelButton;
    bool mCancelHovered = false;
    zelc::tv3du::TSprite mBuyButton;
    bool mBuyHovered = false;
    bool mLeaving = false;
    std::vector<ShopPage> mPages;
    int mSelectedPage = -1;
    int mSelectedItem = -1;
    int mSpent = 0;
    bool mInputBlocked = false;
    CTVGraphicEffect mFade;
    // The save on entry that failed, told over the shop.
    Notice mNotice;

private:
    // The play state's farm and town; null before a game is loaded.
    Farm* farm() const;
    Town* town() const;
    void playEffect(int index) const;
    void placeSprites();
    bool readPrices(zelc::file::TCfgFile& shopFile);
    void drawPrices();
    void updateHover();
    void click();
    void clickLeave();
    void clickCancel();
    void clickBuy();
    void clickPages();
};

} // namespace game
