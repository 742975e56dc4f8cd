/*
 * Decides what the shop may sell, takes the cash, and later carries the sales over to the farm.
 * refreshAvailability writes a state into the pages and items from the farm and the town, and buy
 * then reads those states. A purchase changes only the cash and the marks in the pages;
 * applyPurchase turns the Owned marks into machines, palettes and truck upgrades. Between the two
 * the pages are the only record of what was paid for, so refreshing in that time would reset them
 * from the farm and lose it.
 */
#include "game/screens/shop/shop_purchases.h"

#include "game/farm/crops/crop.h"
#include "game/farm/farm.h"
#include "game/farm/logistics/storehouse.h"
#include "game/farm/logistics/town.h"
#include "game/farm/logistics/truck.h"

namespace game::shop_rules {

namespace {

// Looks at the level alone: an item of level 3 is Locked at level 2 and Buyable from 3 on. It
// never gives Owned, so callers test for ownership first.
ShopItemState byLevel(const ShopItem& item, int level)
{
    return item.mLevel <= level ? ShopItemState::Buyable : ShopItemState::Locked;
}

Crop* cropOf(Farm& farm, int page)
{
    return page >= 0 && page < static_cast<int>(farm.mCrops.size()) ? farm.mCrops[static_cast<size_t>(page)]
                                                                    : nullptr;
}

Truck* truckOf(Farm& farm)
{
    return farm.mStorehouse ? farm.mStorehouse->mTruck : nullptr;
}

void refreshCropPage(ShopPage& page, Crop& crop, int level)
{
    // The page's level is tested before ownership, so a page above the level is Locked with all
    // its items, whatever the crop already has.
    if (page.mLevel > level) {
        page.mState = ShopItemState::Locked;
        for (ShopItem& item : page.mItems)
            item.mState = ShopItemState::Locked;
        return;
    }
    page.mCurrentLevel = level;
    page.mState = crop.isAvailable() ? ShopItemState::Owned : ShopItemState::Buyable;
    auto& items = page.mItems;
    items[shopProcessingItem].mState =
        crop.hasProcessingMachine() ? ShopItemState::Owned : byLevel(items[shopProcessingItem], level);
    items[shopProductionItem].mState =
        crop.mProductionMachine.mBought ? ShopItemState::Owned : byLevel(items[shopProductionItem], level);
    items[shopResourceItem].mState =
        crop.mResourceMachine.mBought ? ShopItemState::Owned : byLevel(items[shopResourceItem], level);
    Magazine* magazine = crop.getMagazine();
    // The palettes are sold in order: each waits for the one before it.
    for (int p = 0; p < 3; ++p) {
        ShopItem& item = items[static_cast<size_t>(shopFirstPaletteItem + p)];
        // Reads the state written in the previous round, so the loop must run upwards. With
        // palette 0 owned and all levels reached, palette 1 becomes Buyable and palette 2 stays
        // Locked.
        bool before =
            p == 0 || items[static_cast<size_t>(shopFirstPaletteItem + p - 1)].mState == ShopItemState::Owned;
        if (magazine && magazine->mPalettes[static_cast<size_t>(p)].mAvailable)
            item.mState = ShopItemState::Owned;
        else if (item.mLevel <= level && before)
            item.mState = ShopItemState::Buyable;
        else
            item.mState = ShopItemState::Locked;
    }
}

void refreshTruckPage(ShopPage& page, const Truck* truck, int level)
{
    page.mState = ShopItemState::Owned;
    page.mCurrentLevel = level;
    // mUpgrade is the index of the best model owned: at 1, items 0 and 1 are Owned and items 2 and
    // 3 go by level. Without a truck it counts as 0.
    int upgrade = truck ? truck->mUpgrade : 0;
    for (int j = 0; j < shopItemCount; ++j) {
        ShopItem& item = page.mItems[static_cast<size_t>(j)];
        if (j >= shopTruckModelCount || j <= upgrade)
            item.mState = ShopItemState::Owned;
        else
            item.mState = byLevel(item, level);
    }
}

// Paying for these would take the cash for nothing: leaving installs items only on owned
// crops, and a crop bought now brings its first palette with it.
bool installable(const ShopPage& page, int pageIndex, int item, Farm& farm)
{
    if (pageIndex == shopTruckPage)
        return true;
    if (page.mState != ShopItemState::Owned)
        return false;
    // Asks the crop and not the page: a page bought in this visit is already Owned, while its crop
    // becomes available only in applyPurchase.
    Crop* crop = cropOf(farm, pageIndex);
    return item != shopFirstPaletteItem || (crop && crop->isAvailable());
}

// A crop comes with its first palette: that item shows as owned at once, and the next palette
// goes on sale as it would once the first is owned.
void bringFirstPalette(ShopPage& page)
{
    // buy does not refresh the states after a sale, so the next palette has to be unlocked here,
    // with the level that refreshCropPage stored in the page.
    page.mItems[shopFirstPaletteItem].mState = ShopItemState::Owned;
    ShopItem& next = page.mItems[shopFirstPaletteItem + 1];
    if (next.mState == ShopItemState::Locked && next.mLevel <= page.mCurrentLevel)
        next.mState = ShopItemState::Buyable;
}

void install(Crop& crop, const ShopPage& page)
{
    const auto& items = page.mItems;
    auto owned = [&items](int j) { return items[static_cast<size_t>(j)].mState == ShopItemState::Owned; };
    // The crop is opened before its palettes are looked at, so a palette that came with it fails
    // the test below and is not installed twice.
    if (!crop.isAvailable())
        crop.setAvailable(true, true);
    if (owned(shopProcessingItem) && !crop.hasProcessingMachine())
        crop.setProcessingMachine(true, true);
    if (owned(shopResourceItem) && !crop.mResourceMachine.mBought) {
        crop.mResourceMachine.setBought(true, crop.mField);
        crop.mShowIndicator = true;
    }
    if (owned(shopProductionItem) && !crop.mProductionMachine.mBought) {
        crop.mProductionMachine.setBought(true, crop.mField);
        crop.mShowIndicator = true;
    }
    Magazine* magazine = crop.getMagazine();
    for (int p = 0; p < 3 && magazine; ++p) {
        CargoPalette& palette = magazine->mPalettes[static_cast<size_t>(p)];
        if (owned(shopFirstPaletteItem + p) && !palette.mAvailable) {
            palette.setAvailable(true);
            crop.mShowIndicator = true;
        }
    }
}

// Whether the farm the shop would leave, with the crop of page `newCrop` bought too (-1 for
// none), can still go on with `cash`: the play screen loses a level that cannot, and the game
// saved on leaving would be lost on every load. The shop judges by the cash alone.
bool canGoOn(const std::vector<ShopPage>& pages, const Farm& farm, int newCrop, long long cash)
{
    // The farm does not know of this visit's crops yet, so the set is built from the pages. With
    // pages 0 and 2 owned and newCrop 3, bits 0, 2 and 3 are set.
    Farm::CropSet bought;
    for (int p = 0; p < shopTruckPage && static_cast<size_t>(p) < pages.size(); ++p)
        bought.set(static_cast<size_t>(p),
                   pages[static_cast<size_t>(p)].mState == ShopItemState::Owned || p == newCrop);
    return farm.canGoOn(cash, 0, bought);
}

} // namespace

// mPlayerGoal counts from 0, so goal 0 is level 1.
int currentLevel(const Town& town)
{
    return town.mPlayerGoal + 1;
}

void refreshAvailability(std::vector<ShopPage>& pages, Farm& farm, const Town& town)
{
    if (pages.size() < static_cast<size_t>(shopPageCount))
        return;
    int level = currentLevel(town);
    for (int p = 0; p < shopTruckPage; ++p) {
        if (Crop* crop = cropOf(farm, p))
            refreshCropPage(pages[static_cast<size_t>(p)], *crop, level);
    }
    refreshTruckPage(pages[shopTruckPage], truckOf(farm), level);
}

Purchase buy(std::vector<ShopPage>& pages, int page, int item, Farm& farm, int& spent)
{
    if (page < 0 || page >= static_cast<int>(pages.size()))
        return Purchase::None;
    ShopPage& shown = pages[static_cast<size_t>(page)];
    // The page goes before the selected item. If it cannot be paid for, control falls through to
    // the item, which installable refuses on a crop page that is not owned. The farm is judged by
    // the cash left: with 500 and a price of 450, canGoOn is asked about 50.
    if (shown.mState == ShopItemState::Buyable && farm.mCash >= shown.mPrice &&
        canGoOn(pages, farm, page, static_cast<long long>(farm.mCash) - shown.mPrice)) {
        farm.addCash(-static_cast<long long>(shown.mPrice));
        spent += shown.mPrice;
        shown.mState = ShopItemState::Owned;
        if (page != shopTruckPage)
            bringFirstPalette(shown);
        return Purchase::Page;
    }
    if (item < 0 || item >= shopItemCount)
        return Purchase::None;
    ShopItem& chosen = shown.mItems[static_cast<size_t>(item)];
    // An item adds no crop, hence -1. All tests come before the first change, so a refused
    // purchase leaves cash, spent and states untouched.
    if (farm.mCash < chosen.mPrice || chosen.mState != ShopItemState::Buyable ||
        !installable(shown, page, item, farm) ||
        !canGoOn(pages, farm, -1, static_cast<long long>(farm.mCash) - chosen.mPrice))
        return Purchase::None;
    farm.addCash(-static_cast<long long>(chosen.mPrice));
    spent += chosen.mPrice;
    chosen.mState = ShopItemState::Owned;
    // A bigger truck comes with the upgrades before it.
    if (page == shopTruckPage) {
        // applyPurchase counts the Owned models, so there must be no gap. Buying item 2 at upgrade
        // 0 also marks item 1, giving a count of 3 and upgrade 2; only the chosen model is paid
        // for.
        for (int j = 0; j < item; ++j)
            shown.mItems[static_cast<size_t>(j)].mState = ShopItemState::Owned;
    }
    return Purchase::Item;
}

void applyPurchase(const std::vector<ShopPage>& pages, Farm& farm)
{
    if (pages.size() < static_cast<size_t>(shopPageCount))
        return;
    for (int p = 0; p < shopTruckPage; ++p) {
        const ShopPage& page = pages[static_cast<size_t>(p)];
        Crop* crop = cropOf(farm, p);
        if (crop && page.mState == ShopItemState::Owned)
            install(*crop, page);
    }
    Truck* truck = truckOf(farm);
    if (!truck)
        return;
    const ShopPage& trucks = pages[shopTruckPage];
    // Becomes the number of models owned; the upgrade to reach is one less, since mUpgrade counts
    // from 0.
    int owned = 0;
    for (int j = 0; j < shopTruckModelCount; ++j)
        owned += trucks.mItems[static_cast<size_t>(j)].mState == ShopItemState::Owned ? 1 : 0;
    // An upgrade that cannot happen (no model for it) would otherwise be asked for forever.
    while (truck->mUpgrade < owned - 1) {
        int before = truck->mUpgrade;
        truck->upgrade();
        if (truck->mUpgrade <= before)
            break;
    }
}

void advanceGoal(Town& town)
{
    // The size is cast to int before the subtraction, so an empty list gives -1 and the goal stays
    // put instead of the unsigned size wrapping round.
    if (town.mPlayerGoal < static_cast<int>(town.mGoals.size()) - 1)
        ++town.mPlayerGoal;
}

} // namespace game::shop_rules
