/*
 * Runs the real play state on a save file in a temporary folder. The constructor swaps three
 * process-wide things for the test's own, namely the working folder, the window's state manager
 * and the profile list, and the destructor puts them back. Saved text is scrambled on its way to
 * disk and unscrambled on its way back, so tests handle plain text. Loading must write the save
 * before the play state reads it; after that, time passes only as frames are stepped by hand.
 */
#include "tests/screens/play_world.h"

#include "framework/cfg_file.h"
#include "framework/scramble_key.h"
#include "game/farm/view/game_camera.h"
#include "platform/engine/engine_test_hooks.h"
#include "platform/paths/paths.h"

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace screens_test {

namespace {

const char* const saveName = "Tester_save.dat";

// One call serves both directions: writeSave scrambles with it, defaultText and savedText read
// with it, so it relies on scrambling twice giving the text back. The by-value parameter is the
// buffer worked on in place.
std::string scrambled(std::string text)
{
    zelc::file::TCfgFile::scramble(text.data(), text.size(), std::string(zelc::file::kScrambleKey),
                                   text.data());
    return text;
}

} // namespace

// The members are built before this body runs, so the old folder and state manager are copied
// before anything below replaces them.
PlayWorld::PlayWorld() : mOldCwd(fs::current_path()), mSavedStates(zelc::gWindow.mStateManager)
{
    // The game reads "Data\..." from the folder it runs in.
    fs::current_path(SORVANE_GAME_DIR);
    zelc::gWindow.mStateManager = zelc::TStateManager();
    zelc::gWindow.mStateManager.addState(&mMenu, "Menu state");
    zelc::gWindow.mStateManager.addState(&mShop, "Shop state");
    zelc::gWindow.mStateManager.addState(&mStory, "Story state");
    zelc::gWindow.mStateManager.addState(&mPlay, "Play state");

    game::ProfilesList& profiles = game::ProfilesList::instance();
    mSavedFolder = profiles.mFolder;
    mSavedProfiles = profiles.mFile;
    mSavedCurrent = profiles.mCurrent;
    // File names are appended straight to mFolder, hence the slash at the end.
    profiles.mFolder = platform::widen(mUser.path().string() + "/");
    // The profile's save name must be the one savePath() uses, or writeSave and loadGame would
    // work on different files.
    profiles.mFile.mSections = {{"Tester", {{"Save file", saveName}, {"Last used", "yes"}}}};
    profiles.mCurrent = 0;
    // A fixed frame step keeps fades and flights the same from run to run.
    tv::test_hooks::fixFrameTime(mScreen.engine(), 20.0f);
}

// The game goes first, while the engine, the folder and the profile list it was loaded with are
// still in place.
PlayWorld::~PlayWorld()
{
    mPlay.unloadGame();
    mPlay.reset();
    delete mPlay.mCamera;
    mPlay.mCamera = nullptr;
    game::ProfilesList& profiles = game::ProfilesList::instance();
    profiles.mFolder = mSavedFolder;
    profiles.mFile = mSavedProfiles;
    profiles.mCurrent = mSavedCurrent;
    // The test's manager points at states that are members of this object, so it has to be
    // replaced before they are destroyed.
    zelc::gWindow.mStateManager = mSavedStates;
    fs::current_path(mOldCwd);
}

std::string PlayWorld::defaultText()
{
    std::string bytes = readBytes(fs::path(SORVANE_GAME_DIR) / "Data/Scripts/Default.dat");
    return scrambled(bytes);
}

fs::path PlayWorld::savePath() const
{
    return mUser.path() / saveName;
}

void PlayWorld::writeSave(const std::string& text) const
{
    // Truncating keeps the tail of a longer, older save from surviving. The stream closes on
    // return, so the file is complete for a load that follows at once.
    std::ofstream out(savePath(), std::ios::binary | std::ios::trunc);
    out << scrambled(text);
}

std::string PlayWorld::savedBytes() const
{
    return readBytes(savePath());
}

std::string PlayWorld::savedText() const
{
    return scrambled(savedBytes());
}

void PlayWorld::loadDefault()
{
    // A game already loaded goes first, as the play state's own callers do it.
    if (mPlay.mScene) {
        mPlay.unloadGame();
        mPlay.reset();
    }
    writeSave(defaultText());
    ASSERT_TRUE(mPlay.loadGame(game::ProfilesList::instance().getCurrentSavePath(), nullptr)) << log();
    zelc::gWindow.mStateManager.changeState("Play state");
}

void PlayWorld::frames(int count, int ms)
{
    for (int i = 0; i < count; ++i) {
        tv::test_hooks::advance(mScreen.engine(), static_cast<float>(ms));
        // The same step in two units: 20 ms is passed as 0.02 seconds and as 20. The engine's
        // clock moves first, so update sees fades and flights already advanced.
        mPlay.update(static_cast<float>(ms) / 1000.0f, ms);
    }
}

void PlayWorld::startPlaying()
{
    loadDefault();
    // The camera flies to the saved crop and the fade runs first.
    for (int i = 0; i < 500 && !(mPlay.mCamera->mIdle && mPlay.mFadeEffect.IsFadeFinished()); ++i)
        frames(1);
    ASSERT_TRUE(mPlay.mGoalBoardShown);
    send(buttonUp(zelc::MouseButton::Left));
    ASSERT_TRUE(mPlay.mGoalBoardLeaving);
    // Both waits are bounded, 500 frames or 10 seconds of game time above and 200 frames or 4
    // seconds here, so a board that never leaves fails the check below and does not hang the test.
    for (int i = 0; i < 200 && mPlay.mGoalBoardLeaving; ++i)
        frames(1);
    ASSERT_FALSE(mPlay.mGoalBoardLeaving);
}

std::string PlayWorld::currentState() const
{
    const zelc::TStateManager& states = zelc::gWindow.mStateManager;
    for (size_t i = 0; i < states.mStates.size(); ++i) {
        // States and names are parallel lists, so the index of the matching pointer also finds the
        // name.
        if (states.mStates[i] == states.mCurrentState)
            return states.mStateNames[i];
    }
    return {};
}

zelc::Event closeEvent()
{
    zelc::Event event{};
    event.mType = zelc::EventType::Close;
    return event;
}

} // namespace screens_test
