/*
 * Loads the shop's sprites, font and prices and deals them out to the pages by position. load
 * checks that the sprite script is long enough, placeSprites builds the ten pages and copies the
 * sprites into them, and readPrices then fills in prices and levels. That order matters, because
 * readPrices writes into pages that placeSprites has made. The constants at the top describe the
 * order of both data files and must change together with them.
 */
#include "game/screens/shop/shop_state.h"

#include "framework/cfg_file.h"
#include "framework/debug_log.h"
#include "framework/scramble_key.h"

#include <cstdlib>
#include <string>

using zelc::TDebugLog;
using zelc::tv3du::TSprite;

namespace game {

namespace {

const wchar_t* const spriteScript = L"Data\\Scripts\\Shop Sprites.dat";
const char* const spriteScriptName = "Data\\Scripts\\Shop Sprites.dat";
const char* const fontFile = "Data\\Fonts\\Shop paper.fnt";
const wchar_t* const shopFile = L"Data\\Scripts\\Shop.dat";
const char* const shopFileName = "Data\\Scripts\\Shop.dat";

// Thirteen sprites per page (tab, six pictures, six descriptions), then fourteen shared ones.
constexpr int spritesPerPage = 1 + 2 * shopItemCount;
constexpr int sharedSprites = 14;
// The shared ones, counted back from the script's last sprite.
namespace shared_sprite {
constexpr int background = 0;
constexpr int buyableTab = 1;
constexpr int lockedTab = 2;
constexpr int buyableItem = 3;
constexpr int lockedItem = 4;
constexpr int buyablePalette = 5;
constexpr int lockedPalette = 6;
constexpr int priceBoard = 7;
constexpr int buyButton = 8;
constexpr int cancelButton = 9;
constexpr int leaveButton = 10;
constexpr int firstVisitPanel = 11;
constexpr int ownedMarker = 12;
constexpr int newMarker = 13;
} // namespace shared_sprite
// 10 pages of 13 sprites and 14 shared ones make 144.
constexpr int spriteCount = shopPageCount * spritesPerPage + sharedSprites;
// Two entries (price, level) for each crop and each of its items, then for each truck model.
constexpr int entriesPerCrop = 2 + 2 * shopItemCount;
// 9 crops of 14 entries and 4 truck models of 2 make 134.
constexpr int entryCount = shopTruckPage * entriesPerCrop + 2 * shopTruckModelCount;

// The tab overlays are a faint wash over the tab; the item overlays stop at about half opacity.
constexpr uint32_t tabOverlayColor = 0x55FFFFFFu;
// 85 is 0x55, the top byte of tabOverlayColor, so the two values belong together.
constexpr float tabOverlayAlpha = 85.0f;
constexpr float itemOverlayMaxAlpha = 136.0f;

} // namespace

ShopState::ShopState() = default;

ShopState::~ShopState()
{
    mSprites.clear();
    mFont.clear();
}

bool ShopState::load(SoundPlayer* soundPlayer, PlayState* playState)
{
    mSoundPlayer = soundPlayer;
    mPlayState = playState;
    TDebugLog* log = TDebugLog::instance();

    if (!mSprites.loadFromScript(spriteScript)) {
        log->write("<ShopState: load()> Loading sprites FAILED");
        return false;
    }
    // The sprites are taken by position, so a short script would leave pages without them.
    if (mSprites.mSprites.size() < static_cast<size_t>(spriteCount)) {
        log->write("<ShopState: load()> \"%s\" holds %d sprites, %d needed", spriteScriptName,
                   static_cast<int>(mSprites.mSprites.size()), spriteCount);
        mSprites.clear();
        log->write("<ShopState: load()> Loading sprites FAILED");
        return false;
    }
    if (!mFont.loadFont(fontFile)) {
        // From here on each failure drops the sprites already loaded, so that a failed load does
        // not keep them.
        mSprites.clear();
        log->write("<ShopState: load()> Loading font FAILED");
        return false;
    }
    placeSprites();
    // The pages and members hold their own copies by now, so the factory's set is no longer
    // needed.
    mSprites.clear();

    zelc::file::TCfgFile prices;
    // readPrices runs only if the file was loaded. When either fails the pages exist already, but
    // with their default prices and levels.
    if (!prices.load(shopFile, false, std::string(zelc::file::kScrambleKey)) || !readPrices(prices)) {
        log->write("<ShopState: load()> Loading config file FAILED");
        return false;
    }
    return true;
}

void ShopState::placeSprites()
{
    const int last = static_cast<int>(mSprites.mSprites.size()) - 1;
    // The result of getSprite is dereferenced unchecked here and in own, which relies on the count
    // check in load. With 144 sprites, last is 143 and the shared ones take 143 down to 130, just
    // above the last page's 129. In a longer script the extra sprites would lie between the two
    // groups.
    auto shared = [this, last](int fromEnd) -> const TSprite& { return *mSprites.getSprite(last - fromEnd); };
    auto own = [this](int index) -> const TSprite& { return *mSprites.getSprite(index); };

    using namespace shared_sprite;
    mFirstVisitPanel = shared(firstVisitPanel);
    mBackground = shared(background);
    mPages.assign(shopPageCount, ShopPage());
    for (int p = 0; p < shopPageCount; ++p) {
        ShopPage& page = mPages[static_cast<size_t>(p)];
        // Page 2 starts at 26: its tab is 26, its pictures are 27 to 32 and its descriptions 33 to
        // 38.
        const int first = spritesPerPage * p;
        page.mTab = own(first);
        page.mLockedOverlay = shared(lockedTab);
        page.mBuyableOverlay = shared(buyableTab);
        for (TSprite* overlay : {&page.mLockedOverlay, &page.mBuyableOverlay}) {
            overlay->mColor = tabOverlayColor;
            overlay->mAlpha = tabOverlayAlpha;
        }
        for (int j = 0; j < shopItemCount; ++j) {
            ShopItem& item = page.mItems[static_cast<size_t>(j)];
            item.mPicture = own(first + 1 + j);
            // Palettes have their own overlay shape; machines and trucks share the other one.
            bool palette = p != shopTruckPage && j >= shopFirstPaletteItem;
            // Item 3 of the truck page is a truck model although its index is that of the first
            // palette, which is why the page is tested too.
            item.mLockedOverlay = shared(palette ? lockedPalette : lockedItem);
            item.mBuyableOverlay = shared(palette ? buyablePalette : buyableItem);
            item.mLockedOverlay.mMaxAlpha = itemOverlayMaxAlpha;
            item.mBuyableOverlay.mMaxAlpha = itemOverlayMaxAlpha;
            page.mDescriptions[static_cast<size_t>(j)] = own(first + 1 + shopItemCount + j);
        }
        page.mNewMarker = shared(newMarker);
        page.mOwnedMarker = shared(ownedMarker);
        mPriceBoard = shared(priceBoard);
    }
    mLeaveButton = shared(leaveButton);
    mCancelButton = shared(cancelButton);
    mBuyButton = shared(buyButton);
}

bool ShopState::readPrices(zelc::file::TCfgFile& shopFile)
{
    TDebugLog* log = TDebugLog::instance();
    // Only the first section is read, and its entries are taken by index; their names are not
    // looked at.
    zelc::file::TCfgFile::Section* section = shopFile.getSectionAt(0);
    if (!section) {
        log->write("<ShopState: load()> \"%s\" has no section", shopFileName);
        return false;
    }
    const auto& entries = section->mEntries;
    // Checked once before anything is written: the largest index used below is 133, so value needs
    // no range check, and a short file changes no page.
    if (entries.size() < static_cast<size_t>(entryCount)) {
        log->write("<ShopState: load()> \"%s\" holds %d entries, %d needed", shopFileName,
                   static_cast<int>(entries.size()), entryCount);
        return false;
    }
    // atoi turns text that is no number into 0, so such an entry gives a price or level of 0 and
    // no error.
    auto value = [&entries](int index) {
        return std::atoi(entries[static_cast<size_t>(index)].mValue.c_str());
    };
    for (int p = 0; p < shopTruckPage; ++p) {
        ShopPage& page = mPages[static_cast<size_t>(p)];
        // Crop 1 starts at entry 14: its own price and level are 14 and 15, those of item 0 are 16
        // and 17, and those of item 5 are 26 and 27.
        const int first = entriesPerCrop * p;
        page.mPrice = value(first);
        page.mLevel = value(first + 1);
        for (int j = 0; j < shopItemCount; ++j) {
            ShopItem& item = page.mItems[static_cast<size_t>(j)];
            item.mPrice = value(first + 2 + 2 * j);
            item.mLevel = value(first + 3 + 2 * j);
        }
    }
    ShopPage& trucks = mPages[shopTruckPage];
    // The trucks start at entry 126 and have no price or level for the page itself, so the page
    // and items 4 and 5 keep their defaults.
    const int first = shopTruckPage * entriesPerCrop;
    for (int j = 0; j < shopTruckModelCount; ++j) {
        ShopItem& item = trucks.mItems[static_cast<size_t>(j)];
        item.mPrice = value(first + 2 * j);
        item.mLevel = value(first + 1 + 2 * j);
    }
    return true;
}

} // namespace game
