// The screen on which a level is played: builds the farm, town, world and interface from a
// saved game, runs them every frame with the level rules and the boards, and writes them back.
#pragma once

#include "framework/events_listener.h"
#include "framework/sprite_factory.h"
#include "framework/text.h"
#include "game/screens/common/notice.h"
#include "game/screens/play/pause_menu.h"
#include "platform/engine/tv_graphic_effect.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <string>

class CTVScene;

namespace zelc::file {
class TCfgFile;
}

namespace game {

class EntryWriter;

class Farm;
class HiScore;
class MenuState;
class PlayerInterface;
class SoundPlayer;
class StoryState;
class TCamera;
class Town;
class Tutorial;
class World;

// The four boards of "Data\Scripts\Game.dat", by sprite index.
namespace board {
constexpr int levelComplete = 0;
constexpr int goal = 1;
constexpr int finished = 2;
constexpr int lost = 3;
constexpr int count = 4;
} // namespace board

// What the player reads when the game could not be written.
constexpr const wchar_t* notSavedNotice =
    L"The game was NOT saved: the disk is full or the folder cannot be written. Free some space and save again.";
constexpr const wchar_t* notSavedOnQuitNotice =
    L"The game was NOT saved, so it goes on. Free some space and save again, or quit again to leave it unsaved.";

// How far a won level has gone before the shop is left: saved with the game ("Level won"), so a
// saved game goes on where it stood and never pays the same level twice.
enum class LevelWon { no = 0, board = 1, shop = 2 };

class PlayState : public zelc::TEventsListener {
public:
    explicit PlayState(StoryState* storyState);
    PlayState(const PlayState&) = delete;
    PlayState& operator=(const PlayState&) = delete;

    // Shows the level's goal board with the farm and the town paused, and fades in.
    void onEnter(TEventsListener* left) override;
    // Input in the order of precedence: close, focus, fades, boards, pause menu, interface,
    // camera controls, crops, tutorial. Always true.
    bool handleEvent(const zelc::Event& event) override;
    // One frame: the quit, the lost level, income, the boards and the level rules. Always true.
    bool update(float seconds, int milliseconds) override;
    bool render() override;
    // Releases only the board sprites, the font and the texts: unloadGame comes first.
    ~PlayState() override;

    // Builds the level from a saved game; false at the first failing step, logged, with what
    // was made so far kept for unloadGame.
    bool loadGame(const std::wstring& path, MenuState* menu);
    // Writes the game to the current profile's saved game through a new file renamed over the
    // old one; false (logged, old file untouched) when that fails.
    bool saveGame();
    // saveGame, with the notice on the screen when it fails.
    bool saveAndTell();
    // Releases the loaded game; safe with nothing loaded. The camera stays.
    void unloadGame();
    // The per-game fields back to their starting values; the game clock keeps its value.
    void reset();
    // Fades out; after the fade update saves (unless the level is lost), unloads and leaves.
    void quit();

    // The whole saved game as saveGame writes it, before scrambling.
    std::string savedText();
    // Appends the "Camera" and "Game" sections that end the saved game.
    void save(EntryWriter& out) const;
    // The goal of the current level, 0 when the town has no such level.
    int currentGoal() const;
    // Adds to the cash, which never stays below 0 (nor wraps).
    void addCash(long long amount);

    CTVScene* mScene = nullptr;
    TCamera* mCamera = nullptr;
    CTVGraphicEffect mFadeEffect;
    PlayerInterface* mPlayerInterface = nullptr;
    SoundPlayer* mSoundPlayer = nullptr;
    zelc::tv3du::TSpriteFactory mBoardSprites;
    zelc::TText mBoardFont;
    Farm* mFarm = nullptr;
    World* mWorld = nullptr;
    Town* mTown = nullptr;
    Tutorial* mTutorial = nullptr;
    PauseMenu* mPauseMenu = nullptr;
    // Only handed back to loadGame by the reload after a lost level.
    MenuState* mMenuState = nullptr;
    bool mQuitting = false;
    StoryState* mStoryState;
    bool mGoToStory = false;
    wchar_t mGoalText[16] = {};
    std::wstring mLevelTimeText;
    std::wstring mOrdersCompletedText;
    std::wstring mOrdersFailedText;
    std::wstring mBonusText;
    uint32_t mLevelTimeMs = 0;
    uint32_t mGameTimeS = 0;
    // Set by the win, moved on by the board's continue click, cleared when the shop is left.
    LevelWon mLevelWon = LevelWon::no;
    bool mLevelCompleteShown = false;
    bool mLevelCompleteLeaving = false;
    bool mGoalBoardShown = false;
    bool mGoalBoardLeaving = false;
    bool mGoalBoardDismissed = false;
    bool mFinishedBoardEntering = false;
    bool mFinishedBoardLeaving = false;
    bool mFinishedBoardWaiting = false;
    float mBoardX = 0.0f;
    float mBoardTargetX = 0.0f;
    float mBoardSpeed = 0.0f;
    bool mGoToShop = false;
    bool mEditorMode = false;
    bool mLevelLost = false;
    bool mRestartRequested = false;
    bool mLostBoardEntering = false;
    int mHintIntervalS = 10;
    int mHintTimerMs = 0;
    glm::vec2 mMousePosition{0.0f};
    glm::vec2 mPreviousMousePosition{0.0f};
    glm::vec2 mMouseDelta{0.0f};
    bool mLeftButtonHeld = false;
    bool mRightButtonHeld = false;
    float mZoomStep = 2.5f;
    float mZoomSpeed = 40.0f;
    float mOrbitFactor = 1.0f;

    // What went wrong with a save, on the screen for a while.
    Notice mNotice;
    // The notice's top, screen percent: below the crop icons, above the boards.
    static constexpr float noticeTop = 16.0f;
    // A quit whose save failed stayed in the game; the next quit leaves without the save.
    bool mLeaveUnsaved = false;
    // The window was closed on a game that could not be saved: start-up's caller says so in a box.
    bool mUnsavedAtClose = false;

    // The best-times table that a finished game enters; set by the menu with the sound player.
    HiScore* mBestTimes = nullptr;
    // The test build's extra key: gets every key-down that reaches the screen controls, which
    // then go on with it as the game does. Null in the game.
    void (*mKeyDownHook)(Farm& farm, const zelc::Event& event) = nullptr;

private:
    // loadGame's steps after the file has been read.
    bool buildGame(zelc::file::TCfgFile& save);
    bool loadViewAndInterface();
    bool loadBoards();
    bool loadFarmAndTown(zelc::file::TCfgFile& save);
    bool loadWorldMenuAndTutorial(zelc::file::TCfgFile& save);
    void flyToSavedCrop(zelc::file::TCfgFile& save);

    // update's parts.
    bool updateQuit();
    bool updateLostLevel(float dt);
    // What the town and the truck will still pay: booked deliveries, caught boars, loaded orders.
    long long incomeOnItsWay() const;
    void testLosing();
    void updateInterface(int ms);
    void pickCrop();
    void collectIncome();
    bool updateWin(float dt);
    void updateBoardsAndPlay(float dt, int ms);
    void winLevel();
    // The level-complete board's entry and texts; the level's time is still on the level clock.
    void showLevelSummary();
    void finishGame();

    // handleEvent's parts; each returns true when the event ends there.
    bool handleLostBoard(const zelc::Event& event);
    bool handleLevelCompleteBoard(const zelc::Event& event);
    bool handleGoalOrFinishedBoard(const zelc::Event& event);
    bool handleInterface(const zelc::Event& event);
    void applyInterfaceClick();
    void flyToCrop(int crop);
    bool handleScreenControls(const zelc::Event& event, bool& leftPressed, bool& leftReleased);
    // The window no longer sees the buttons: what they held is let go where the pointer was.
    void releaseHeldButtons();
    void dismissBoard();
    void openPauseMenu();

    // Board motion: an entering board closes on the centre, a leaving one runs off to the right.
    void placeEnteringBoard(int sprite, bool fadeIn500);
    void moveEnteringBoard(int sprite, float dt);
    // True once the board has left the screen.
    bool moveLeavingBoard(int sprite, float dt);

    void renderBoard();
    // The developer editing mode; handleEditor returns true when the event ends there.
    bool handleEditor(const zelc::Event& event);
    void renderEditor();
};

// "HH:MM:SS" of a number of seconds, the hours not limited to two digits.
std::wstring timeText(uint32_t seconds);
// The bonus of a completed level from its goal and the orders completed and failed.
int levelBonus(int goal, int completed, int failed);

} // namespace game
