// The menu's loading and unloading: sprites into the panels, the options, the font, the one
// sound player of the program and the fade.
#include "game/screens/menu/menu_state.h"

#include "framework/debug_log.h"
#include "framework/window.h"
#include "game/screens/intro/intro_state.h"
#include "game/screens/intro/story_state.h"
#include "game/screens/play/play_state.h"
#include "game/services/profiles_list.h"
#include "game/services/sound_player.h"
#include "platform/engine/tv_graphic_effect.h"

#include <new>

using zelc::TDebugLog;
using zelc::tv3du::TSprite;

namespace game {

namespace {

// Script positions of the panels' sprites, top to bottom; the resolutions' row is repeated.
struct PanelSprites {
    // The range includes both ends, and a sprite's place in its panel is its script position minus
    // mFirst: menu_sprite::main::howToPlay, 3, is script sprite 4.
    int mPanel;
    int mFirst;
    int mLast;
};
// Together the ranges take positions 1 to 27 once each. The order within a range must match the
// menu_sprite constants, which clickSprite compares with. The resolutions panel is absent because
// loadOptions makes its rows.
constexpr PanelSprites panelSprites[] = {
    {menu_panel::main, 1, 5},          {menu_panel::options, 6, 8},
    {menu_panel::profiles, 9, 13},     {menu_panel::profileActions, 14, 15},
    {menu_panel::newProfile, 16, 18},  {menu_panel::quality, 19, 21},
    {menu_panel::information, 22, 22}, {menu_panel::volumes, 23, 24},
    {menu_panel::newGame, 25, 27},
};
constexpr int resolutionRowSprite = 13;
// Background, 27 panel sprites, the warning and the drawer.
constexpr size_t scriptSprites = 30;

// The panel keeps its own copy of the sprite. Setting the panel's position to where it already is
// places the newcomer along with the others.
void addSprite(SlidingPanel& panel, const TSprite& sprite)
{
    panel.mSprites.push_back(sprite);
    panel.setPosition(panel.mX, panel.mY);
}

} // namespace

MenuState::MenuState(PlayState* playState, IntroState* introState, StoryState* storyState)
    : mPlayState(playState), mIntroState(introState), mStoryState(storyState)
{
}

MenuState::~MenuState()
{
    unload();
}

// The order counts: the size check stands before loadPanels, loadOptions and the two pointers
// taken from the end of the list, none of which test an index, and the selections near the end
// need the lists that loadOptions fills.
bool MenuState::load()
{
    TDebugLog* log = TDebugLog::instance();
    log->write("<MenuState: load()> Start...");
    // A script short of the positions the menu takes is as unusable as one that does not load.
    if (!mSprites.loadFromScript(L"Data\\Scripts\\Menu\\Sprites.dat") ||
        mSprites.mSprites.size() < scriptSprites) {
        log->write("<MenuState: load()> Loading scripts FAILED");
        return false;
    }
    if (!mHiScore.load())
        return false;
    mConfigPath = ProfilesList::instance().mFolder + L"Config.dat";
    if (!loadPanels())
        return false;
    loadOptions();
    // Counted from the end: in a script of exactly 30 sprites the warning is position 28 and the
    // drawer 29.
    mWarningSprite = mSprites.getSprite(static_cast<int>(mSprites.mSprites.size()) - 2);
    mDrawerSprite = mSprites.getSprite(static_cast<int>(mSprites.mSprites.size()) - 1);

    mFont = new (std::nothrow) zelc::TText;
    if (!mFont) {
        log->write("<MenuState: load()> Unable to allocate memory for TText");
        return false;
    }
    if (!mFont->loadFont("Data\\Fonts\\Menu font.fnt")) {
        log->write("<MenuState: load()> Unable to load font");
        return false;
    }

    if (!mSoundPlayer) {
        mSoundPlayer = new (std::nothrow) SoundPlayer;
        if (!mSoundPlayer || !mSoundPlayer->load()) {
            log->write("<MenuState: load()> Loading sound player data FAILED");
            return false;
        }
        log->write("<MenuState: load()> Loading sound player data SUCCESSFUL");
    }
    // The play state gets the address of a member, so this menu has to outlive its use of the
    // table.
    if (mPlayState) {
        mPlayState->mSoundPlayer = mSoundPlayer;
        mPlayState->mBestTimes = &mHiScore;
    }
    if (mIntroState)
        mIntroState->setSoundPlayer(mSoundPlayer);
    if (mStoryState)
        mStoryState->setSoundPlayer(mSoundPlayer);

    mFade = new (std::nothrow) CTVGraphicEffect;
    if (!mFade) {
        log->write("<MenuState: load()> Unable to allocate memory for CTVGraphicEffect");
        return false;
    }

    // This is -1 when the running mode's size is not among those offered; a quality click then
    // goes to applyQualityToCurrentMode.
    mSelectedResolution = resolutionIndexOf(mResolutions, zelc::gWindow.mVideoMode);
    mSelectedAntialiasing = antialiasingIndexOf(mAntialiasingChoices, zelc::gWindow.mVideoMode);

    ProfilesList& profiles = ProfilesList::instance();
    // The remembered index is checked against the present list, so with an empty list or an index
    // past its end nothing is selected.
    if (profiles.mLastUsed >= 0 && static_cast<size_t>(profiles.mLastUsed) < profiles.mFile.mSections.size())
        profiles.select(profiles.mFile.mSections[static_cast<size_t>(profiles.mLastUsed)].mName);

    log->write("<MenuState: load()> ...End");
    return true;
}

// The unchecked dereference relies on load having counted at least 30 sprites; the highest
// position used here is 27.
bool MenuState::loadPanels()
{
    for (const PanelSprites& range : panelSprites)
        for (int i = range.mFirst; i <= range.mLast; ++i)
            addSprite(mPanels[range.mPanel], *mSprites.getSprite(i));
    return true;
}

// One row sprite is added for each resolution, so the row number clickSprite passes to
// applyResolution is also the index into mResolutions. If no display mode qualifies, no rows are
// added.
void MenuState::loadOptions()
{
    mResolutions = resolutionsOf(zelc::gWindow.mDisplayModes);
    for (size_t i = 0; i < mResolutions.size(); ++i)
        addSprite(mPanels[menu_panel::resolutions], *mSprites.getSprite(resolutionRowSprite));
    mAntialiasingChoices = antialiasingChoicesOf(zelc::gWindow.mMaxAntialiasing);
}

void MenuState::unload()
{
    delete mFont;
    mFont = nullptr;
    delete mFade;
    mFade = nullptr;
    if (mSoundPlayer) {
        // The other screens must not keep a player that is gone.
        if (mPlayState && mPlayState->mSoundPlayer == mSoundPlayer)
            mPlayState->mSoundPlayer = nullptr;
        delete mSoundPlayer;
        mSoundPlayer = nullptr;
    }
    // Both point into mSprites and would dangle after the clear below.
    mWarningSprite = nullptr;
    mDrawerSprite = nullptr;
    mSprites.clear();
}

} // namespace game
