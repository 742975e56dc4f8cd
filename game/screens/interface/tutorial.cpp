/*
 * Keeps the tutorial's current step, restores it from a saved game and manages the hint sprite
 * that belongs to it. A step number doubles as the index of its hint, so moving on means fading
 * one sprite out and another in. Hints are placed relative to the interface's own sprites, so the
 * interface has to be loaded and laid out before load() runs here. The crop queries at the end
 * read the farm's state and change nothing.
 */
#include "game/screens/interface/tutorial.h"

#include "framework/cfg_file.h"
#include "framework/debug_log.h"
#include "game/farm/crops/crop.h"
#include "game/farm/farm.h"
#include "game/farm/saved/entry_writer.h"
#include "game/screens/interface/player_interface.h"
#include "game/services/c_numbers.h"

using zelc::file::TCfgFile;
using zelc::tv3du::TSprite;

namespace game {

using namespace tutorial_step;

namespace {

const wchar_t* const hintScript = L"Data\\Scripts\\Tutorial sprites.dat";
constexpr float hintFadeSpeed = 800.0f;
// The feed hint waits for a crop this thirsty.
constexpr float thirstyAbove = 80.0f;

void log(const char* message)
{
    zelc::TDebugLog::instance()->write("%s", message);
}

} // namespace

// The interface and the farm may be null: layout() and the crop helpers test for that before using
// them.
Tutorial::Tutorial(PlayerInterface* playerInterface, Farm* farm, Town* town, SoundPlayer* soundPlayer)
    : mPlayerInterface(playerInterface), mFarm(farm), mTown(town), mSoundPlayer(soundPlayer)
{
}

bool Tutorial::load(TCfgFile& save)
{
    mSprites.clear();
    // Fewer sprites than hintCount are refused, because steps index straight into the list.
    if (!mSprites.loadFromScript(hintScript) || mSprites.mSprites.size() < hintCount) {
        log("<Tutorial: load()> Loading sprites FAILED");
        return false;
    }
    // A section without its step counts as missing: there is nothing to continue from.
    const TCfgFile::Section* section = save.getSection("Tutorial");
    if (!section || section->mEntries.empty()) {
        log("<Tutorial: load()> Can't get tutorial section");
        return false;
    }
    // Takes the first entry whatever its key, so the step must remain the first thing save()
    // writes in this section. The number is not range-checked; hint() returns null for steps
    // without a sprite.
    mStep = textToInt(section->mEntries[0].mValue);

    // All hints start transparent, so only the one faded in below becomes visible.
    for (TSprite* sprite : mSprites.mSprites) {
        sprite->mColor = 0x00FFFFFFu;
        sprite->mAlpha = 0.0f;
        sprite->mFadeSpeed = hintFadeSpeed;
    }
    // The step's hint comes back; the previous one, which would be fading out, stays hidden.
    if (mStep >= welcome && mStep <= machine && mStep != drag)
        fadeIn(mStep);
    // layout() gives this hint no position, so it is placed here.
    if (mStep == fillOrder)
        placeTopCentre(hint(fillOrder));
    // The tutorial section holds nothing but the step, so the marker that goes with it has to be
    // switched on again.
    if (mStep == carrotBeds)
        showCarrotMarker(true);
    layout();
    return true;
}

void Tutorial::save(EntryWriter& out) const
{
    out.section("Tutorial");
    out.entry("Current step", mStep);
    out.blankLine();
}

// The welcome and boar hints need only the screen and are placed first. The others hang on
// interface sprites, and if one of those is missing they all keep their old positions.
void Tutorial::layout()
{
    auto at = [this](int step, float x, float y) {
        if (TSprite* sprite = hint(step)) {
            sprite->mX = x;
            sprite->mY = y;
        }
    };
    // A missing hint measures 0, which keeps the sums below valid without further tests.
    auto width = [this](int step) { return hint(step) ? hint(step)->getWidth() : 0.0f; };
    auto height = [this](int step) { return hint(step) ? hint(step)->getHeight() : 0.0f; };

    at(welcome, 50.0f - width(welcome) / 2.0f, 50.0f - height(welcome) / 2.0f);
    at(boar, 50.0f - width(boar) / 2.0f, 25.0f - height(boar) / 2.0f);
    if (!mPlayerInterface)
        return;
    PlayerInterface& ui = *mPlayerInterface;
    TSprite* menu = ui.mBarSprites.getSprite(bar_sprite::menuButton);
    TSprite* panel = ui.mBarSprites.getSprite(bar_sprite::moneyPanel);
    TSprite* appleIcon = ui.mCropSprites.getSprite(+CropType::Apple);
    TSprite* appleBuy = ui.mBuySprites.getSprite(+CropType::Apple);
    // The card background is the last sprite of the order script; its height tells where the order
    // row begins.
    TSprite* cardBackground = ui.mLabelSprites.mSprites.empty() ? nullptr : ui.mLabelSprites.mSprites.back();
    if (!menu || !panel || !appleIcon || !appleBuy || !cardBackground)
        return;

    at(menuButton, menu->mX - width(menuButton), menu->mY);
    // Just below the row of crop icons.
    at(cropIcons, 2.0f, appleIcon->getHeight() + 1.0f);
    at(carrotBeds, 2.0f, appleIcon->getHeight() + 1.0f);
    // Left of the buy button, above the money panel; the feed hint stands on top of it.
    float buyHintY = panel->mY - height(buy) - 0.1f * height(buy);
    // With the panel at 85 and a buy hint 10 high, buyHintY is 85 - 10 - 1 = 74; a feed hint 8
    // high then stands at 66.
    at(buy, 100.0f - appleBuy->getWidth() - width(buy) - 0.05f * width(buy), buyHintY);
    at(feed, 100.0f - appleBuy->getWidth() - width(feed) - 0.05f * width(feed), buyHintY - height(feed));
    // Just above the order cards.
    at(order, 2.0f, 100.0f - cardBackground->getHeight() - height(order) - 0.1f * height(order));
}

TSprite* Tutorial::hint(int step)
{
    return step >= 0 && step < hintCount ? mSprites.getSprite(step) : nullptr;
}

void Tutorial::fadeIn(int step)
{
    if (TSprite* sprite = hint(step))
        sprite->fadeIn();
}

void Tutorial::fadeOut(int step)
{
    if (TSprite* sprite = hint(step))
        sprite->fadeOut();
}

void Tutorial::advanceFade(int step, float dt)
{
    if (TSprite* sprite = hint(step))
        sprite->update(dt);
}

// A missing hint counts as finished, so waiting for its fade cannot hold up the tutorial.
bool Tutorial::fadeEnded(int step)
{
    TSprite* sprite = hint(step);
    return !sprite || sprite->mFadeDirection == 0;
}

void Tutorial::placeTopCentre(TSprite* sprite)
{
    if (!sprite)
        return;
    sprite->mX = 50.0f - sprite->getWidth() / 2.0f;
    sprite->mY = 5.0f;
}

// The old step is remembered before mStep changes, since its hint still has to fade out. Steps
// past machine bring in no hint and leave mCuePlayed as it was.
void Tutorial::advanceTo(int step)
{
    int previous = mStep;
    mStep = step;
    fadeOut(previous);
    if (step <= machine) {
        mCuePlayed = false;
        fadeIn(step);
    }
}

void Tutorial::showCarrotMarker(bool shown)
{
    if (!mFarm)
        return;
    if (Crop* carrot = mFarm->mCrops[+CropType::Carrot])
        carrot->mShowIndicator = shown;
}

// Null when no crop is selected (a negative index), when the index is out of range or when there
// is no farm.
Crop* Tutorial::selectedCrop() const
{
    if (!mFarm || mFarm->mSelectedCrop < 0 || mFarm->mSelectedCrop >= cropCount)
        return nullptr;
    return mFarm->mCrops[static_cast<size_t>(mFarm->mSelectedCrop)];
}

// Empty crop slots are skipped, so the test never sees a null, and the search stops at the first
// match.
bool Tutorial::anyCrop(const std::function<bool(const Crop&)>& test) const
{
    if (!mFarm)
        return false;
    for (Crop* crop : mFarm->mCrops)
        if (crop && test(*crop))
            return true;
    return false;
}

// The limit itself does not count: a thirst of exactly 80 is not enough.
bool Tutorial::anyCropThirsty() const
{
    return anyCrop([](const Crop& crop) { return crop.getThirst() > thirstyAbove; });
}

} // namespace game
