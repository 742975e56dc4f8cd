// The menu's profiles: the rows, selecting and deleting, typing a new name, accepting it and
// starting the game with the current profile's saved game.
#include "game/screens/menu/menu_state.h"

#include "framework/debug_log.h"
#include "game/screens/play/play_state.h"
#include "game/services/profiles_list.h"
#include "game/services/sound_player.h"

namespace game {

namespace {

const wchar_t* const defaultSave = L"Data\\Scripts\\Default.dat";
// The limit counts stored characters: typeCharacter still takes the eighth and drops the ninth
// without a sound.
constexpr size_t nameLength = 8;

// Accepts plain ASCII letters and digits only. These codes all lie below 128, so the cast to char
// in typeCharacter loses nothing.
bool isNameCharacter(int code)
{
    return (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z') || (code >= '0' && code <= '9');
}

} // namespace

void MenuState::typeCharacter(int code)
{
    if (!mNameEntryActive || mTypedName.size() >= nameLength || !isNameCharacter(code))
        return;
    mTypedName.push_back(static_cast<char>(code));
    if (mSoundPlayer)
        mSoundPlayer->playEffect(menu_sound::group, menu_sound::typing);
}

void MenuState::eraseCharacter()
{
    if (!mNameEntryActive || mTypedName.empty())
        return;
    mTypedName.pop_back();
    if (mSoundPlayer)
        mSoundPlayer->playEffect(menu_sound::group, menu_sound::typing);
}

void MenuState::clickProfileRow(int row)
{
    using namespace menu_panel;
    // The row indexes mProfileNames directly, so a click outside the five rows has to end here.
    if (row < 0 || row >= 5)
        return;
    // An empty name marks a free row. A filled row leads to the actions for that profile, a free
    // one to typing a new name.
    if (!mProfileNames[row].empty()) {
        mPanels[profileActions].hide();
        mPanels[newProfile].hide();
        mSelectedProfile = row;
        // Nothing is opened here: both side panels are told to fold, and mNextPanel records which
        // of them comes next.
        mNextPanel = profileActions;
        mNameWarning = false;
    } else {
        mPanels[newProfile].hide();
        mPanels[profileActions].hide();
        mSelectedProfile = row;
        mNextPanel = newProfile;
        mNameEntryActive = true;
        // Each entry starts from an empty name, so text left from an abandoned entry does not come
        // back.
        mTypedName.clear();
        mNameWarning = false;
    }
}

void MenuState::selectProfile()
{
    ProfilesList& profiles = ProfilesList::instance();
    hideAllPanels();
    // The selected row is used before it goes back to -1, which stands for no selection.
    // checkSavedGame comes last because its answer depends on the profile that has just become
    // current.
    profiles.selectAt(mSelectedProfile);
    profiles.save();
    mSelectedProfile = -1;
    checkSavedGame();
}

void MenuState::deleteProfile()
{
    ProfilesList& profiles = ProfilesList::instance();
    profiles.deleteProfile(mSelectedProfile);
    profiles.save();
    // The row texts are a copy of the list, so they are read again after the deletion; otherwise
    // the deleted name would stay on its row and still count as filled.
    refreshProfileNames();
    mPanels[menu_panel::profileActions].hide();
    mSelectedProfile = -1;
    checkSavedGame();
}

void MenuState::startNewGame()
{
    // The reset comes before startGame, which only raises flags when there is a current profile.
    ProfilesList::instance().resetCurrentSave(defaultSave);
    hideAllPanels();
    startGame();
}

void MenuState::startGame()
{
    using namespace menu_panel;
    // With a current profile this only requests the start: input goes off and the fade is left
    // pending. Without one the name entry opens in place of the profiles panel, and
    // mStartAfterEntry lets confirmProfileName finish the start.
    if (ProfilesList::instance().mCurrent >= 0) {
        mPanels[main].hide();
        mInputEnabled = false;
        mFadeOutPending = true;
        mStartGame = true;
        return;
    }
    mPanels[newProfile].setPosition(mPanels[profiles].mX, mPanels[profiles].mY);
    mSelectedProfile = 0;
    mNextPanel = newProfile;
    mNameEntryActive = true;
    mStartAfterEntry = true;
    mTypedName.clear();
}

void MenuState::confirmProfileName()
{
    if (!mNameEntryActive || mTypedName.empty())
        return;
    ProfilesList& profiles = ProfilesList::instance();
    SlidingPanel& entry = mPanels[menu_panel::newProfile];
    // A name already in the list leaves the entry active with its text, so the player can change
    // it and confirm again.
    if (profiles.exists(mTypedName)) {
        mNameWarning = true;
        if (mWarningSprite && entry.mSprites.size() > 1) {
            zelc::tv3du::TSprite& field = entry.mSprites[menu_sprite::new_profile::nameField];
            float fieldWidth = field.getWidth();
            // The warning stands just right of the field, a hundredth of its width away: a field
            // at 40 with width 20 puts it at 60.2. Vertically its middle lies 65 percent down the
            // field.
            mWarningSprite->mX = field.mX + fieldWidth + 0.01f * fieldWidth;
            mWarningSprite->mY = field.mY + 0.65f * field.getHeight() - 0.5f * mWarningSprite->getHeight();
        }
        return;
    }
    mNameWarning = false;
    mNameEntryActive = false;
    entry.hide();
    if (!profiles.addProfile(defaultSave, mTypedName)) {
        // No profile to play with: the menu stays, the entry closed; the list logged its reason.
        zelc::TDebugLog::instance()->write(
            "<MenuState: confirmProfileName()> Profile \"%s\" could not be added", mTypedName.c_str());
        // Dropped here as well, or the next name typed from a profile row would start the game at
        // once.
        mStartAfterEntry = false;
        mSelectedProfile = -1;
        refreshProfileNames();
        return;
    }
    profiles.select(mTypedName);
    profiles.save();
    mSelectedProfile = -1;
    // These marks belong to the profile that was current before; the new one begins from the
    // default save, so none of them may carry over.
    mSavedGameFinished = false;
    mSavedGameDamaged = false;
    mStartFromDefault = false;
    mNotice.clear();
    refreshProfileNames();
    if (mSoundPlayer)
        mSoundPlayer->playEffect(menu_sound::group, menu_sound::click);
    if (mStartAfterEntry) {
        mStartAfterEntry = false;
        hideAllPanels();
        mPanels[menu_panel::main].hide();
        mInputEnabled = false;
        mFadeOutPending = true;
        mStartGame = true;
    }
}

bool MenuState::continueGame()
{
    // Without a play state the answer is the same false as for a load that failed.
    if (!mPlayState)
        return false;
    return mPlayState->loadGame(ProfilesList::instance().getCurrentSavePath(), this);
}

void MenuState::playDamagedGame()
{
    // Takes two calls: the first only shows the notice, the second starts from the default save if
    // the notice is still up. Once it has gone, the next call warns again.
    if (!mNotice.shown()) {
        mNotice.show(damagedSaveNotice);
        return;
    }
    mStartFromDefault = true;
    startGame();
}

bool MenuState::startFromDefault()
{
    // The default game is loaded before the profile's save is reset, so a failed load leaves the
    // damaged save untouched.
    if (!mPlayState || !mPlayState->loadGame(defaultSave, this))
        return false;
    ProfilesList::instance().resetCurrentSave(defaultSave);
    mStartFromDefault = false;
    mSavedGameDamaged = false;
    mNotice.clear();
    return true;
}

void MenuState::refuseSavedGame()
{
    // Read before onEnter runs, so the notice at the end still tells which kind of load failed,
    // whatever onEnter does to the flag.
    bool newGame = mStartFromDefault;
    zelc::TDebugLog::instance()->write(newGame ? "<MenuState: update()> The new game could not be loaded"
                                         : "<MenuState: update()> The saved game could not be loaded, kept as it is");
    if (mPlayState) {
        // A failed load keeps the parts it had already built. unloadGame releases those, and reset
        // then restores the per-game fields.
        mPlayState->unloadGame();
        mPlayState->reset();
    }
    onEnter(nullptr);
    // The mark and the notice are set after onEnter, so its own preparation of the menu cannot
    // wipe them.
    mSavedGameDamaged = true;
    mNotice.show(newGame ? L"The game's data could not be loaded (see debug.txt). The saved game is kept."
                         : damagedSaveNotice);
}

} // namespace game
