// The menu's entry and layout: the background over the screen, the panels at their anchors, the
// profile rows, the volume texts and whether the current saved game is finished.
#include "game/screens/menu/menu_state.h"

#include "framework/cfg_file.h"
#include "framework/scramble_key.h"
#include "framework/screen2d.h"
#include "framework/window.h"
#include "game/screens/play/saved_game_end.h"
#include "game/services/profiles_list.h"
#include "game/services/sound_player.h"
#include "platform/engine/tv_engine.h"
#include "platform/engine/tv_graphic_effect.h"
#include "platform/paths/paths.h"

using zelc::gScreen2D;
using zelc::tv3du::TSprite;

namespace game {

namespace {

constexpr float menuFadeInMs = 600.0f;
// The models and the play screen's images (the shop's are read when it opens).
const char* const levelFiles[] = {
    "Data\\Models",          "Data\\Textures\\Interface", "Data\\Textures\\Boards",
    "Data\\Textures\\Pause", "Data\\Textures\\Tutorial",  "Data\\Textures\\Products 96.png",
};
constexpr size_t rowNameLength = 8;

} // namespace

std::wstring profileRowText(const std::string& name)
{
    // Cut as characters, so that a hand-edited name is never cut inside one.
    return platform::widen(name).substr(0, rowNameLength);
}

void MenuState::onEnter(TEventsListener*)
{
    fitBackground();
    resetPanels();
    layoutPanels();
    if (mFade)
        mFade->FadeIn(menuFadeInMs);
    mInputEnabled = true;
    mFadeOutPending = false;
    mStartGame = false;
    mQuit = false;
    mNameEntryActive = false;
    mNameWarning = false;
    mPanels[menu_panel::main].show();
    refreshProfileNames();
    if (mSoundPlayer)
        mSoundPlayer->mRandomEffectsOn = false;
    updateVolumeTexts();
    checkSavedGame();
    // What a level shows is read and uploaded while the menu shows, so that Play finds it ready.
    if (zelc::gWindow.mEngine)
        zelc::gWindow.mEngine->QueueAhead(
            std::vector<std::string>(std::begin(levelFiles), std::end(levelFiles)));
}

void MenuState::fitBackground()
{
    mMouseX = -1.0f;
    mMouseY = -1.0f;
    TSprite* background = mSprites.getSprite(0);
    if (!background || background->mTextureWidth <= 0.0f || background->mTextureHeight <= 0.0f)
        return;
    // The sprite's size in pixels at scale 1, with the screen's scale as getWidth applies it.
    float pixelWidth = background->mTextureWidth * (gScreen2D->mScaling ? gScreen2D->mScaleX : 1.0f);
    float pixelHeight = background->mTextureHeight * (gScreen2D->mScaling ? gScreen2D->mScaleY : 1.0f);
    background->mScaleX = gScreen2D->mActualWidth / pixelWidth;
    background->mScaleY = gScreen2D->mActualHeight / pixelHeight;
    background->mX = 0.0f;
    background->mY = 0.0f;
}

void MenuState::resetPanels()
{
    for (SlidingPanel& panel : mPanels) {
        panel.mShowing = false;
        panel.mHiding = false;
        panel.mIdle = true;
        panel.mHidden = 1;
        panel.mCurrent = 0;
        panel.setPosition(panel.mX, panel.mY);
    }
}

void MenuState::layoutPanels()
{
    using namespace menu_panel;
    if (mPanels[main].mSprites.empty() || mPanels[options].mSprites.empty())
        return;
    float w0 = mPanels[main].mSprites[0].getWidth();
    float w1 = mPanels[options].mSprites[0].getWidth();
    mPanels[main].setPosition(0.1f * w0, -1.0f);
    float x1 = mPanels[main].mSprites[0].mX + 1.1f * w0;
    for (int panel : {options, profiles, newGame})
        mPanels[panel].setPosition(x1, -1.0f);
    float x2 = x1 + 1.1f * w1;
    for (int panel : {profileActions, newProfile, volumes, resolutions, quality})
        mPanels[panel].setPosition(x2, -1.0f);
    if (!mPanels[information].mSprites.empty())
        mPanels[information].setPosition(50.0f - 0.5f * mPanels[information].mSprites[0].getWidth(), -1.0f);
    placeDrawer(false);
}

void MenuState::placeDrawer(bool raised)
{
    if (!mDrawerSprite)
        return;
    float height = mDrawerSprite->getHeight();
    mDrawerSprite->mX = 50.0f - 0.5f * mDrawerSprite->getWidth();
    mDrawerSprite->mY = raised ? 100.0f - height : 100.0f - 0.1f * height;
}

void MenuState::refreshProfileNames()
{
    const auto& profiles = ProfilesList::instance().mFile.mSections;
    for (size_t row = 0; row < 5; ++row)
        mProfileNames[row] = row < profiles.size() ? profileRowText(profiles[row].mName) : std::wstring();
}

void MenuState::updateVolumeTexts()
{
    if (!mSoundPlayer)
        return;
    mVolumeTexts[0] = std::to_wstring(volumeTenths(mSoundPlayer->mMusicVolume));
    mVolumeTexts[1] = std::to_wstring(volumeTenths(mSoundPlayer->mEffectsVolume));
}

void MenuState::checkSavedGame()
{
    mSavedGameFinished = false;
    mSavedGameDamaged = false;
    mStartFromDefault = false;
    const ProfilesList& profiles = ProfilesList::instance();
    if (profiles.mCurrent < 0)
        return;
    std::wstring path = profiles.getCurrentSavePath();
    zelc::file::TCfgFile save;
    // Only the end of a whole file says whether the game is finished; a file cut short or
    // unreadable is damaged, and the player hears of it before pressing Play.
    const zelc::file::TCfgFile::Section* end =
        !path.empty() && save.load(path, false, std::string(zelc::file::kScrambleKey)) ? savedGameEnd(save)
                                                                                       : nullptr;
    if (!end) {
        mSavedGameDamaged = true;
        mNotice.show(damagedSaveNotice);
        return;
    }
    mSavedGameFinished = end->mEntries[2].mValue == "yes";
}

} // namespace game
