// The main menu between the story and the play screen: ten sliding panels of buttons over a
// full-screen background, the profiles, the options, the best-times drawer and the way into a game.
#pragma once

#include "framework/events_listener.h"
#include "framework/sprite_factory.h"
#include "framework/text.h"
#include "framework/video_mode.h"
#include "game/screens/common/notice.h"
#include "game/screens/common/sliding_panel.h"
#include "game/screens/menu/hi_score.h"

#include <string>
#include <vector>

class CTVGraphicEffect;

namespace game {

class IntroState;
class PlayState;
class SoundPlayer;
class StoryState;

// A video mode the options offer.
struct ResolutionEntry {
    int mWidth = 0;
    int mHeight = 0;
    int mColorsDepth = 0;
    std::wstring mText; // "1024x768x32"
};

// A quality choice: what choosing it writes into the video mode.
struct AntialiasingEntry {
    std::wstring mLabel;
    int mTextureFilter = 0;
    int mAntialiasing = 0;
};

// The panels by index.
namespace menu_panel {
constexpr int main = 0;
constexpr int options = 1;
constexpr int profiles = 2;
constexpr int profileActions = 3;
constexpr int newProfile = 4;
constexpr int information = 5;
constexpr int volumes = 6;
constexpr int resolutions = 7;
constexpr int quality = 8;
constexpr int newGame = 9;
constexpr int count = 10;
} // namespace menu_panel

// Each panel's sprites by their place in it, top to bottom.
namespace menu_sprite {
namespace main {
constexpr int play = 0;
constexpr int options = 1;
constexpr int players = 2;
constexpr int howToPlay = 3;
constexpr int quit = 4;
} // namespace main
namespace options {
constexpr int volumes = 0;
constexpr int screenSize = 1;
constexpr int quality = 2;
} // namespace options
namespace profile_actions {
constexpr int select = 0;
constexpr int remove = 1;
} // namespace profile_actions
namespace new_profile {
constexpr int nameField = 1;
constexpr int confirm = 2;
} // namespace new_profile
namespace volumes {
constexpr int music = 0;
constexpr int effects = 1;
} // namespace volumes
namespace new_game {
constexpr int yes = 1;
constexpr int no = 2;
} // namespace new_game
} // namespace menu_sprite

// The menu group of the sound player's effects.
namespace menu_sound {
constexpr int group = 9;
constexpr int click = 0;
constexpr int typing = 1;
} // namespace menu_sound

// What the player reads while the current saved game cannot be played.
constexpr const wchar_t* damagedSaveNotice =
    L"The saved game could not be loaded; it is kept as it was. Play now starts a new game.";

// The display modes of depth 32 whose size is in the screen's scale-mode table, in the
// display's order; a size listed twice is offered twice.
std::vector<ResolutionEntry> resolutionsOf(const std::vector<zelc::TVideoMode>& displayModes);
// The three quality choices for the largest supported antialiasing sample count.
std::vector<AntialiasingEntry> antialiasingChoicesOf(int maxAntialiasing);
// The first entry of the mode's size, or -1.
int resolutionIndexOf(const std::vector<ResolutionEntry>& resolutions, const zelc::TVideoMode& mode);
// The last choice with the mode's texture filter; without one, the choice of the nearest filter.
int antialiasingIndexOf(const std::vector<AntialiasingEntry>& choices, const zelc::TVideoMode& mode);
// A volume as the menu counts it: tenths, truncated toward zero ("8" for 0.8).
int volumeTenths(float volume);
// A profile's name as a row shows it: at most eight characters.
std::wstring profileRowText(const std::string& name);

class MenuState : public zelc::TEventsListener {
public:
    MenuState(PlayState* playState, IntroState* introState, StoryState* storyState);
    MenuState(const MenuState&) = delete;
    MenuState& operator=(const MenuState&) = delete;

    // Lays the menu out anew, fades in, unfolds the main panel and reads the profile's state.
    void onEnter(TEventsListener* left) override;
    // False only for the key-up of Escape, which ends the program.
    bool handleEvent(const zelc::Event& event) override;
    // The sound, the leave fades, the re-layout after a video change and the panels; false ends
    // the program (quit); a game that cannot be loaded leaves the player here, told so.
    bool update(float seconds, int milliseconds) override;
    bool render() override;
    ~MenuState() override;

    // Sprites, best times, panels, options, font, the one sound player and the fade; false
    // (logged) at the first step that fails, with what was made kept for unload.
    virtual bool load();
    // Releases the font, the fade, the sound player and the sprites; a second call does nothing.
    virtual void unload();

    void fitBackground();
    // Every panel stopped, folded and placed again at its anchor.
    void resetPanels();
    void layoutPanels();
    void refreshProfileNames();
    void updateVolumeTexts();
    // Whether the current profile's saved game is a finished game, or a damaged one (cut short,
    // unreadable), which the player is told about.
    void checkSavedGame();
    void drawHiScores();

    // Leaves for the game with the current profile, or asks for a new profile's name first.
    void startGame();
    // Accepts the typed name as a new profile (Enter or the confirm button).
    void confirmProfileName();
    // Loads the current profile's saved game into the play state.
    bool continueGame();
    // A game that could not be loaded: the play state emptied, the menu back as on entry, the
    // saved game left as it is and the player told; the next Play starts a new game.
    void refuseSavedGame();
    // Folds panels 1 to 9 (only those open and idle start folding).
    void hideAllPanels();
    bool allPanelsIdle() const;

    std::wstring mConfigPath;
    std::vector<ResolutionEntry> mResolutions;
    int mSelectedResolution = -1;
    std::vector<AntialiasingEntry> mAntialiasingChoices;
    int mSelectedAntialiasing = 0;
    bool mFullscreen = true;
    bool mVSync = true;
    PlayState* mPlayState;
    IntroState* mIntroState;
    StoryState* mStoryState;
    SoundPlayer* mSoundPlayer = nullptr;
    zelc::tv3du::TSpriteFactory mSprites;
    zelc::TText* mFont = nullptr;
    SlidingPanel mPanels[menu_panel::count];
    std::wstring mProfileNames[5];
    std::wstring mVolumeTexts[2];
    float mVolumeDownX = 0.0f;
    float mVolumeUpX = 0.0f;
    int mSelectedProfile = -1;
    float mMouseX = -1.0f;
    float mMouseY = -1.0f;
    int mNextPanel = -1;
    bool mSavedGameFinished = false;
    // The saved game cannot be played: Play, while the notice says so, starts a new game.
    bool mSavedGameDamaged = false;
    // The game about to start is a new one: the default game is loaded first, and only once it
    // has loaded does it replace the damaged saved game.
    bool mStartFromDefault = false;
    Notice mNotice;
    bool mInputEnabled = true;
    bool mFadeOutPending = false;
    bool mStartGame = false;
    bool mQuit = false;
    bool mNameEntryActive = false;
    bool mStartAfterEntry = false;
    bool mNameWarning = false;
    zelc::tv3du::TSprite* mWarningSprite = nullptr;
    bool mVideoModeChanged = false;
    std::string mTypedName;
    CTVGraphicEffect* mFade = nullptr;
    HiScore mHiScore;
    zelc::tv3du::TSprite* mDrawerSprite = nullptr;
    bool mInfoOpen = false;

    // How long the menu stands still after a video change, before it is laid out again.
    int mVideoChangePauseMs = 2000;

private:
    bool loadPanels();
    void loadOptions();
    void placeDrawer(bool raised);

    void typeCharacter(int code);
    void eraseCharacter();
    void click(zelc::MouseButton button);
    void clickSprite(int panel, int sprite);
    void clickProfileRow(int row);
    void selectProfile();
    void deleteProfile();
    // The new-game question's yes: the saved game becomes the default one and the game starts.
    void startNewGame();
    // Play on a damaged saved game: the first click tells the player, one while that notice is
    // shown starts a new game.
    void playDamagedGame();
    // Loads the default game, and only then makes it the profile's saved game.
    bool startFromDefault();
    void clickVolumes();
    void applyResolution(int index);
    void applyQualityToCurrentMode();
    // Applies the mode with the selected quality, saves it and lays the menu out again.
    void applyVideoMode(zelc::TVideoMode mode);
    // True when the frame ends here (the game was entered or cannot be loaded).
    bool updateLeaving(bool& result);
};

} // namespace game
