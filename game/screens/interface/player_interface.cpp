/*
 * Loads the interface's sprite scripts and fonts, turns mouse events into click flags and places
 * the thirst indicators and crop markers on their icons. Positions are percentages of the screen,
 * so 100 is the right or bottom edge. A mouse move stores the cursor, and later presses and
 * releases are tested against that stored point. Each event first wipes the previous click
 * results, so a caller has to read them before passing in the next event. Hit tests use the
 * sprites' current positions, which the per-frame update keeps moving.
 */
#include "game/screens/interface/player_interface.h"

#include "framework/debug_log.h"
#include "framework/screen2d.h"
#include "game/farm/crops/crop_catalogue.h"
#include "game/services/sound_player.h"

#include <string>

using zelc::tv3du::TSprite;
using zelc::tv3du::TSpriteFactory;

namespace game {

namespace {

// The interface's sound group: a click, a finished order, a new order, watering, feeding, coins.
constexpr int interfaceSounds = 10;
constexpr int clickSound = 0;
constexpr int waterSound = 3;
constexpr int fodderSound = 4;
constexpr int coinSound = 5;

// What a script must hold for the interface to draw without holes.
constexpr size_t barSpritesNeeded = 4;
// The per-crop lists are indexed directly by crop number, so each needs an entry for all nine
// crops.
constexpr size_t cropSpritesNeeded = interfaceCropCount;
// At least the failure icon and the card background.
constexpr size_t orderSpritesNeeded = 2;

// A null sprite counts as a miss, so a getSprite result can be passed in unchecked.
bool inside(TSprite* sprite, float x, float y)
{
    return sprite && sprite->contains(x, y);
}

void log(const std::string& message)
{
    zelc::TDebugLog::instance()->write("%s", message.c_str());
}

} // namespace

PlayerInterface::PlayerInterface() = default;

// The sprite lists and fonts free themselves; textures stay with the engine.
PlayerInterface::~PlayerInterface() = default;

// With needed at 0 a list of any length passes; load() uses that for second copies of scripts it
// has already checked.
bool PlayerInterface::loadScript(TSpriteFactory& sprites, const char* name, size_t needed, bool logged)
{
    // The path is widened character by character below, which is correct only while script names
    // stay plain ASCII.
    std::string path = std::string("Data\\Scripts\\Interface\\") + name;
    // A list too short for the interface's indexes is refused like an unreadable one.
    bool loaded =
        sprites.loadFromScript(std::wstring(path.begin(), path.end())) && sprites.mSprites.size() >= needed;
    if (logged)
        log("<PlayerInterface: load()> Loading script \"" + path + "\" " +
            (loaded ? "SUCCESSFUL" : "FAILED"));
    return loaded;
}

bool PlayerInterface::loadFont(zelc::TText& font, const char* name)
{
    std::string path = std::string("Data\\Fonts\\") + name;
    bool loaded = font.loadFont(path);
    log("<PlayerInterface: load()> Loading font \"" + path + "\" " + (loaded ? "SUCCESSFUL" : "FAILED"));
    return loaded;
}

bool PlayerInterface::load(SoundPlayer* soundPlayer)
{
    mSoundPlayer = soundPlayer;
    if (!loadScript(mBarSprites, "Bar sprites.dat", barSpritesNeeded, true))
        return false;
    if (!loadScript(mOrderSprites, "Order sprites.dat", orderSpritesNeeded, true))
        return false;
    // A second copy of the order script, whose result is ignored. The result labels take their
    // failure icon from it, and the tutorial measures the card background by its last sprite.
    loadScript(mLabelSprites, "Order sprites.dat", 0, false);
    if (mLabelSprites.mSprites.size() >= 2) {
        // The last two sprites are the failure icon and the card background: in a list of 20 the
        // icon is number 18. Each label gets its own copy, because labels move and fade
        // independently.
        TSprite* failIcon = mLabelSprites.mSprites[mLabelSprites.mSprites.size() - 2];
        for (OrderResultLabel& label : mResultLabels)
            label.mFailIcon = *failIcon;
    }
    if (!loadScript(mCropSprites, "Crop sprites.dat", cropSpritesNeeded, true))
        return false;
    if (!loadScript(mCropBoarSprites, "Crop boar sprites.dat", cropSpritesNeeded, false))
        return false;
    if (!loadScript(mIndicatorSprites, "Indicator sprites.dat", cropSpritesNeeded, true))
        return false;
    // This copy keeps the original texture offsets. setCropIndicator measures from them; starting
    // from the already shifted indicator would add up the shifts from call to call.
    loadScript(mIndicatorTemplates, "Indicator sprites.dat", 0, false);
    if (!loadScript(mBuySprites, "Buy sprites.dat", cropSpritesNeeded, true))
        return false;
    if (!loadScript(mFeedSprites, "Feed sprites.dat", cropSpritesNeeded, true))
        return false;
    if (!loadFont(mLargeFont, "Interface large.fnt") || !loadFont(mMediumFont, "Interface medium.fnt") ||
        !loadFont(mSmallFont, "Interface small.fnt"))
        return false;

    // The bar list was accepted with at least four sprites, so the indexes used here exist and
    // need no null test.
    TSprite* panel = mBarSprites.getSprite(bar_sprite::moneyPanel);
    panel->mX = 100.0f - panel->getWidth();
    panel->mY = 100.0f - panel->getHeight();
    TSprite* menu = mBarSprites.getSprite(bar_sprite::menuButton);
    menu->mX = 100.0f - menu->getWidth();
    menu->mY = 50.0f - menu->getHeight() / 2.0f;
    return true;
}

// Crop 0 is a valid click result, so "nothing clicked" has to be -1.
void PlayerInterface::clearClicks()
{
    mClickedCrop = -1;
    mClickedOrderUid = -1;
    mBuyClicked = false;
    mFeedClicked = false;
    mMenuClicked = false;
}

bool PlayerInterface::insideCropIcon(int crop)
{
    return inside(mCropSprites.getSprite(crop), mCursorX, mCursorY);
}

// The test goes by mSelectedCrop, not mButtonsCrop, so a previous crop's buttons that are still
// sliding out are not tested.
bool PlayerInterface::insideButton(TSpriteFactory& buttons)
{
    return mSelectedCrop >= 0 && inside(buttons.getSprite(mSelectedCrop), mCursorX, mCursorY);
}

// Returns an index into mOrderCards, not a place in the row: with mVisibleCards holding 2, 0, a
// hit on the leftmost card gives 2.
int PlayerInterface::cardUnderCursor()
{
    for (int index : mVisibleCards) {
        OrderCard& card = mOrderCards[static_cast<size_t>(index)];
        if (inside(&card.mCardSprite, mCursorX, mCursorY))
            return index;
    }
    return -1;
}

void PlayerInterface::playEffect(int index)
{
    if (mSoundPlayer)
        mSoundPlayer->playEffect(interfaceSounds, index);
}

bool PlayerInterface::handleEvent(const zelc::Event& event)
{
    clearClicks();
    switch (event.mType) {
    case zelc::EventType::MouseMove:
        // Moves are stored but reported as not taken, so the caller can still use them for itself.
        mCursorX = event.mParam1.mFloat;
        mCursorY = event.mParam2.mFloat;
        return false;
    case zelc::EventType::ButtonDown:
        // A press on the interface never reaches the crops or the camera; the menu button
        // only acts on release.
        for (int crop : mActiveCrops)
            if (insideCropIcon(crop))
                return true;
        return cardUnderCursor() >= 0 || insideButton(mBuySprites) || insideButton(mFeedSprites);
    case zelc::EventType::ButtonUp:
        break;
    default:
        return false;
    }

    // Presses are taken whichever button is down, but only a left release counts as a click.
    if (event.mParam1.mInt != static_cast<int>(zelc::MouseButton::Left))
        return false;
    // The first hit wins: menu button, crop icons, order cards, buy, then feed. At most one click
    // result is set per event.
    if (inside(mBarSprites.getSprite(bar_sprite::menuButton), mCursorX, mCursorY)) {
        mMenuClicked = true;
        return true;
    }
    for (int crop : mActiveCrops) {
        if (insideCropIcon(crop)) {
            mClickedCrop = crop;
            playEffect(clickSound);
            return true;
        }
    }
    int card = cardUnderCursor();
    if (card >= 0) {
        mClickedOrderUid = mOrderCards[static_cast<size_t>(card)].mOrderUid;
        playEffect(clickSound);
        return true;
    }
    if (insideButton(mBuySprites)) {
        mBuyClicked = true;
        playEffect(clickSound);
        return true;
    }
    if (insideButton(mFeedSprites)) {
        mFeedClicked = true;
        playEffect(clickSound);
        // The bound protects cropKinds, since the interface's crop count is a separate constant.
        // Feeding plays two sounds, the click and then fodder for animals or water for the rest.
        bool animal =
            mSelectedCrop < cropCount && cropKinds[static_cast<size_t>(mSelectedCrop)] == +CropKind::Animal;
        playEffect(animal ? fodderSound : waterSound);
        return true;
    }
    return false;
}

// Only a rise is heard: going from 100 to 150 plays the coin, while 150 again or 120 is silent.
// The comparison needs the old value, so mShownCash is overwritten last.
void PlayerInterface::setCash(int cash)
{
    if (cash > mShownCash)
        playEffect(coinSound);
    mShownCash = cash;
}

void PlayerInterface::addActiveCrop(int crop)
{
    mActiveCrops.push_back(crop);
}

void PlayerInterface::setBoarRaid(int crop, bool raid)
{
    if (crop >= 0 && crop < interfaceCropCount)
        mBoarRaid[crop] = raid;
}

// Cuts the indicator from the top as the value grows. With value 25 and a texture 80 pixels high,
// the window starts 20 pixels lower and the sprite moves down by the same distance on screen, so
// the remaining picture stays in place. The position is taken from the icon now; updateIcons does
// not move the indicator, so this must be called again for it to follow a sliding icon.
void PlayerInterface::setCropIndicator(int crop, float value)
{
    TSprite* templ = mIndicatorTemplates.getSprite(crop);
    TSprite* indicator = mIndicatorSprites.getSprite(crop);
    TSprite* icon = mCropSprites.getSprite(crop);
    if (!templ || !indicator || !icon)
        return;
    float shift = value / 100.0f * templ->mTextureHeight;
    indicator->mTextureX = templ->mTextureX;
    indicator->mTextureY = templ->mTextureY + shift;
    indicator->mX = icon->mX + icon->getWidth() - 0.195f * icon->getWidth();
    indicator->mY = icon->mY + icon->getHeight() - 0.26f * icon->getHeight() + screenShift(shift) -
                    indicator->getHeight();
}

float PlayerInterface::screenShift(float texturePixels) const
{
    float shift = texturePixels * 100.0f / zelc::gScreen2D->mActualHeight;
    return zelc::gScreen2D->mScaling ? shift * zelc::gScreen2D->mScaleY : shift;
}

// One marker sprite serves all crops. It is moved right before it is drawn, so several crops can
// be marked in the same frame.
void PlayerInterface::renderCropMarker(int crop)
{
    TSprite* marker = mBarSprites.getSprite(bar_sprite::newCropMarker);
    TSprite* icon = mCropSprites.getSprite(crop);
    if (!marker || !icon)
        return;
    marker->mX = icon->mX + 0.15f * icon->getWidth();
    marker->mY = icon->mY + 0.25f * icon->getHeight();
    marker->draw();
}

} // namespace game
