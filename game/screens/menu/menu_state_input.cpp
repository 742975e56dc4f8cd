// The menu's input and frame step: keys, the drawer under the pointer, clicks on the panels'
// buttons, the leave fades and the re-layout after a video change.
#include "game/screens/menu/menu_state.h"

#include "framework/window.h"
#include "game/screens/common/state_names.h"
#include "game/services/sound_player.h"
#include "platform/engine/tv_engine.h"
#include "platform/engine/tv_graphic_effect.h"
#include "platform/win32/windows.h"

using zelc::Event;
using zelc::EventType;
using zelc::MouseButton;

namespace game {

namespace {

constexpr float leaveFadeMs = 300.0f;
// Of each menu frame, what reading the level's models ahead may take.
constexpr double prepareAheadMs = 4.0;

} // namespace

// A click is resolved in two steps: MouseMove stores the pointer, and ButtonUp carries only the
// button, so click tests the last stored position. fitBackground puts that position back to -1,
// -1, so a spot from before a re-layout does not count until the pointer moves again.
bool MenuState::handleEvent(const Event& event)
{
    switch (event.mType) {
    case EventType::Char:
        typeCharacter(event.mParam1.mInt);
        break;
    case EventType::KeyUp:
        if (event.mParam1.mInt == VK_BACK)
            eraseCharacter();
        else if (event.mParam1.mInt == VK_RETURN)
            confirmProfileName();
        else if (event.mParam1.mInt == VK_ESCAPE)
            return false;
        break;
    case EventType::ButtonUp:
        click(static_cast<MouseButton>(event.mParam1.mInt));
        break;
    case EventType::MouseMove:
        mMouseX = event.mParam1.mFloat;
        mMouseY = event.mParam2.mFloat;
        // placeDrawer moves the very sprite tested here, so the area that keeps the drawer up is
        // larger than the one that raises it. With a height of 40 the lowered top is at 100 - 4 =
        // 96 and the raised one at 60: a pointer at 70 does not raise the drawer but holds it up.
        if (mDrawerSprite && mDrawerSprite->contains(mMouseX, mMouseY)) {
            hideAllPanels();
            placeDrawer(true);
        } else {
            placeDrawer(false);
        }
        break;
    case EventType::FocusLost:
        if (mSoundPlayer)
            mSoundPlayer->pauseMusic();
        break;
    case EventType::FocusGained:
        if (mSoundPlayer)
            mSoundPlayer->resumeMusic();
        break;
    default:
        break;
    }
    return true;
}

void MenuState::click(MouseButton button)
{
    if (!mInputEnabled)
        return;
    if (mSoundPlayer)
        mSoundPlayer->playEffect(menu_sound::group, menu_sound::click);
    // While the picture is open, a click of whichever button goes to it and not to the panels'
    // buttons, which is why this stands before the left-button test.
    if (mInfoOpen) {
        // Only a picture that has finished unfolding is closed; the click does nothing else.
        if (allPanelsIdle()) {
            mPanels[menu_panel::information].hide();
            mInfoOpen = false;
        }
        return;
    }
    if (button != MouseButton::Left)
        return;
    // Only the sprite in front takes the click: panels are drawn in index order, each from its
    // bottom sprite up, so the row of a panel beneath never acts through the one above it.
    for (int panel = menu_panel::count; panel-- > 0;)
        for (size_t sprite = 0; sprite < mPanels[panel].mSprites.size(); ++sprite)
            if (mPanels[panel].mSprites[sprite].contains(mMouseX, mMouseY)) {
                clickSprite(panel, static_cast<int>(sprite));
                return;
            }
}

void MenuState::clickSprite(int panel, int sprite)
{
    using namespace menu_panel;
    // Taken before the switch, since the hide calls below may set panels moving and change the
    // answer.
    const bool idle = allPanelsIdle();
    switch (panel) {
    case main:
        // Quit comes before the idle test, so it works even while a panel slides. hideAllPanels
        // leaves out panel 0, hence the separate hide. The program ends later, from updateLeaving,
        // once panels 1 to 9 are idle and the fade is over.
        if (sprite == menu_sprite::main::quit) {
            if (mSoundPlayer)
                mSoundPlayer->saveConfig();
            hideAllPanels();
            mPanels[main].hide();
            mQuit = true;
            mInputEnabled = false;
            mFadeOutPending = true;
            return;
        }
        if (!idle)
            return;
        // Must precede the branches: it clears mInfoOpen, which the how-to-play branch sets. A
        // panel chosen below only goes into mNextPanel, and update shows it when the old ones have
        // folded.
        hideAllPanels();
        if (sprite == menu_sprite::main::play) {
            if (mSavedGameFinished)
                mNextPanel = newGame;
            else if (mSavedGameDamaged)
                playDamagedGame();
            else
                startGame();
        } else if (sprite == menu_sprite::main::options) {
            mNextPanel = options;
        } else if (sprite == menu_sprite::main::players) {
            refreshProfileNames();
            mNextPanel = profiles;
        } else if (sprite == menu_sprite::main::howToPlay) {
            refreshProfileNames();
            mNextPanel = information;
            mInfoOpen = true;
        }
        return;
    case options:
        if (!idle)
            return;
        // These three share one anchor in layoutPanels, so the open one has to fold before another
        // unfolds in its place.
        for (int open : {volumes, resolutions, quality})
            mPanels[open].hide();
        mNextPanel = sprite == menu_sprite::options::volumes      ? volumes
                     : sprite == menu_sprite::options::screenSize ? resolutions
                                                                  : quality;
        return;
    case profiles:
        clickProfileRow(sprite);
        return;
    case profileActions:
        if (sprite == menu_sprite::profile_actions::select)
            selectProfile();
        else
            deleteProfile();
        return;
    case newProfile:
        if (sprite == menu_sprite::new_profile::confirm)
            confirmProfileName();
        return;
    case volumes:
        clickVolumes();
        return;
    case resolutions:
        applyResolution(sprite);
        mSelectedResolution = sprite;
        return;
    case quality:
        // Stored first, because applyVideoMode, reached through either branch, takes the texture
        // filter and the antialiasing from this index.
        mSelectedAntialiasing = sprite;
        if (mSelectedResolution >= 0)
            applyResolution(mSelectedResolution);
        else
            applyQualityToCurrentMode();
        hideAllPanels();
        return;
    case newGame:
        if (sprite == menu_sprite::new_game::yes) {
            startNewGame();
        } else if (sprite == menu_sprite::new_game::no && idle) {
            hideAllPanels();
        }
        return;
    default:
        return;
    }
}

void MenuState::hideAllPanels()
{
    for (int panel = 1; panel < menu_panel::count; ++panel)
        mPanels[panel].hide();
    mInfoOpen = false;
    mNameWarning = false;
}

// Panel 0 is not asked, so the main panel's own sliding holds back neither clicks nor the steps in
// update.
bool MenuState::allPanelsIdle() const
{
    for (int panel = 1; panel < menu_panel::count; ++panel)
        if (!mPanels[panel].mIdle)
            return false;
    return true;
}

// result is what update returns when this gives true; while the fade still runs it gives false and
// the frame goes on. mFadeOutPending lets FadeOut be called once per leave and not in every frame.
// Without a fade object the menu is left at once.
bool MenuState::updateLeaving(bool& result)
{
    if (mStartGame) {
        if (mFadeOutPending) {
            if (mFade)
                mFade->FadeOut(leaveFadeMs);
            mFadeOutPending = false;
        }
        if (!mFade || mFade->IsFadeFinished()) {
            // A game that cannot be loaded keeps the player in the menu, never ends the program.
            if (mStartFromDefault ? startFromDefault() : continueGame())
                changeState(state_name::play);
            else
                refuseSavedGame();
            result = true;
            return true;
        }
        return false;
    }
    if (mQuit) {
        if (mFadeOutPending) {
            if (mFade)
                mFade->FadeOut(leaveFadeMs);
            mFadeOutPending = false;
        }
        if (!mFade || mFade->IsFadeFinished()) {
            result = false;
            return true;
        }
    }
    return false;
}

bool MenuState::update(float seconds, int milliseconds)
{
    if (mSoundPlayer)
        mSoundPlayer->update(seconds, milliseconds);
    mNotice.update(milliseconds);
    if (zelc::gWindow.mEngine)
        zelc::gWindow.mEngine->PrepareAhead(prepareAheadMs);
    if (allPanelsIdle()) {
        bool result = true;
        if (updateLeaving(result))
            return result;
        if (!mStartGame && !mQuit && mVideoModeChanged) {
            // The display settles on the new mode before the menu moves again.
            Sleep(static_cast<DWORD>(mVideoChangePauseMs));
            mVideoModeChanged = false;
            fitBackground();
            resetPanels();
            layoutPanels();
            // resetPanels has folded the main panel too, so it is the one to show next, in place
            // of whichever panel was waiting.
            mNextPanel = menu_panel::main;
        }
        // A click only stores the index; the panel is shown in the first frame that finds panels 1
        // to 9 idle, and the loop below already moves it in that frame.
        if (mNextPanel >= 0) {
            mPanels[mNextPanel].show();
            mNextPanel = -1;
        }
    }
    for (SlidingPanel& panel : mPanels)
        panel.update(seconds);
    return true;
}

} // namespace game
