// One page of the shop between levels: a crop with its six items, or the trucks. Holds the
// prices, levels and states of the page and its items, its sprites and its selection looks.
#pragma once

#include "framework/sprite.h"

#include <array>

namespace game {

// Stored as int; the numbers are the game's own.
enum class ShopItemState : int {
    Owned = 0,
    Locked = 1,
    Buyable = 2,
};

// Pages 0 to 8 are the crops in crop order, page 9 the trucks.
constexpr int shopPageCount = 10;
constexpr int shopTruckPage = 9;
constexpr int shopItemCount = 6;
// Items of a crop page.
constexpr int shopProcessingItem = 0;
constexpr int shopProductionItem = 1;
constexpr int shopResourceItem = 2;
constexpr int shopFirstPaletteItem = 3;
// Items 0 to 3 of the truck page are the truck models; 4 and 5 sell nothing.
constexpr int shopTruckModelCount = 4;

// Which marker a tab or an item carries.
enum class ShopMarker {
    None,
    New,
    Owned,
};

struct ShopItem {
    ShopItemState mState = ShopItemState::Locked;
    int mPrice = 0;
    int mLevel = 1;
    zelc::tv3du::TSprite mPicture;
    zelc::tv3du::TSprite mLockedOverlay;
    zelc::tv3du::TSprite mBuyableOverlay;
};

class ShopPage {
public:
    // Grows the tab unless the page is open, and fades the items in.
    void highlight();
    // Shrinks the tab and deselects the items when the page is open, and fades the items out.
    void unhighlight();
    // Shows item j's description and grows its picture, unless it is already the selected item.
    void highlightItem(int j);
    // Hides item j's description and shrinks its picture back when grown.
    void unhighlightItem(int j);
    // Advances every fade of the page; the page opens or closes once item 0's fade has ended.
    void animate(float dt);
    // Runs every fade of the page to its end at once.
    void finishFades();
    // An item of this page whose level is the current one and that is not yet owned.
    bool hasSomethingNew() const;
    // New when the page or one of its items became buyable at the current level; an owned page
    // with nothing new is marked owned.
    ShopMarker tabMarker() const;
    ShopMarker itemMarker(int j) const;

    ShopItemState mState = ShopItemState::Locked;
    int mPrice = 0;
    int mLevel = 1;
    zelc::tv3du::TSprite mTab;
    zelc::tv3du::TSprite mLockedOverlay;
    zelc::tv3du::TSprite mBuyableOverlay;
    std::array<ShopItem, shopItemCount> mItems;
    std::array<zelc::tv3du::TSprite, shopItemCount> mDescriptions;
    zelc::tv3du::TSprite mNewMarker;
    zelc::tv3du::TSprite mOwnedMarker;
    bool mOpen = false;
    bool mFadingIn = false;
    bool mFadingOut = false;
    int mSelectedItem = -1;
    int mCurrentLevel = 0;

private:
    // Opens or closes the page once item 0's fade has ended.
    void settleFade();
};

// Scale 1.05 about the sprite's centre, and back to 1 (moving back by 2.5% of the grown size).
void growSprite(zelc::tv3du::TSprite& sprite);
void shrinkSprite(zelc::tv3du::TSprite& sprite);

} // namespace game
