// Building a level from a saved game, and tearing it down again.
#include "game/screens/play/play_state.h"

#include "framework/cfg_file.h"
#include "framework/debug_log.h"
#include "framework/scramble_key.h"
#include "framework/window.h"
#include "game/farm/crops/crop.h"
#include "game/farm/farm.h"
#include "game/farm/logistics/town.h"
#include "game/farm/view/game_camera.h"
#include "game/farm/view/world.h"
#include "game/screens/interface/player_interface.h"
#include "game/screens/interface/tutorial.h"
#include "game/screens/play/saved_game_end.h"
#include "game/services/c_numbers.h"
#include "platform/engine/tv_scene.h"
#include "platform/paths/paths.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <new>

using zelc::TDebugLog;
using zelc::file::TCfgFile;

namespace game {

namespace {

const wchar_t* const boardScript = L"Data\\Scripts\\Game.dat";
const char* const boardFont = "Data\\Fonts\\Board Font.fnt";
constexpr uint32_t textureColorKey = 0xFFFAFFACu;
constexpr float fadeMs = 300.0f;
// The level clock hands its seconds over once it has reached 2147483646 ms and adds the frame's
// milliseconds first, so it may be saved above that: any value it holds loads again.
constexpr long long levelTimeLimit = UINT32_MAX;

void log(const char* message)
{
    TDebugLog::instance()->write("%s", message);
}

// One step's result logged with its SUCCESSFUL or FAILED line.
bool logged(bool ok, const char* success, const char* failure)
{
    log(ok ? success : failure);
    return ok;
}

// A number read from the saved game: a plain decimal from 0 to `limit`. Text that is no number
// reads as 0, as the C runtime reads it; a negative or larger value is refused.
bool readNumber(const std::string& text, long long limit, uint32_t& value)
{
    errno = 0;
    char* end = nullptr;
    long long number = std::strtoll(text.c_str(), &end, 10);
    if (end == text.c_str()) {
        value = 0;
        return true;
    }
    if (errno == ERANGE || number < 0 || number > limit)
        return false;
    value = static_cast<uint32_t>(number);
    return true;
}

} // namespace

bool PlayState::loadGame(const std::wstring& path, MenuState* menu)
{
    log("<CPlayState: loadGame()> Start...");
    std::string name = platform::narrow(path);
    TCfgFile save;
    if (!save.load(path, false, std::string(zelc::file::kScrambleKey))) {
        TDebugLog::instance()->write("<CPlayState: loadGame()> Loading save game file \"%s\" FAILED",
                                     name.c_str());
        return false;
    }
    TDebugLog::instance()->write("<CPlayState: loadGame()> Loading save game file \"%s\" SUCCESSFUL",
                                 name.c_str());
    mMenuState = menu;

    // The camera and the clocks are read by position from the last two sections: a file without
    // them (empty, cut short, not a saved game) is refused before anything is built.
    const TCfgFile::Section* end = savedGameEnd(save);
    if (!end) {
        TDebugLog::instance()->write(
            "<CPlayState: loadGame()> Save game file \"%s\" does not end with its camera and game sections",
            name.c_str());
        return false;
    }
    const std::vector<TCfgFile::Entry>& game = end->mEntries;
    uint32_t levelTime = 0;
    uint32_t gameTime = 0;
    if (!readNumber(game[0].mValue, levelTimeLimit, levelTime) ||
        !readNumber(game[1].mValue, INT_MAX, gameTime)) {
        TDebugLog::instance()->write(
            "<CPlayState: loadGame()> Save game file \"%s\" holds a clock out of range", name.c_str());
        return false;
    }
    // "Level won" follows "Game finished"; a game saved before it was written has none.
    uint32_t won = 0;
    if (game.size() > 3 && !readNumber(game[3].mValue, static_cast<long long>(LevelWon::shop), won)) {
        TDebugLog::instance()->write(
            "<CPlayState: loadGame()> Save game file \"%s\" holds an unknown won-level stage", name.c_str());
        return false;
    }
    if (!buildGame(save)) {
        TDebugLog::instance()->writeLastFile("<CPlayState: loadGame()>");
        return false;
    }
    flyToSavedCrop(save);
    mLevelTimeMs = levelTime;
    mGameTimeS = gameTime;
    mLevelWon = static_cast<LevelWon>(won);
    mFadeEffect.FadeIn(fadeMs);
    log("<CPlayState: loadGame()> ...end");
    return true;
}

bool PlayState::buildGame(TCfgFile& save)
{
    if (!loadViewAndInterface() || !loadBoards() || !loadFarmAndTown(save) || !loadWorldMenuAndTutorial(save))
        return false;
    for (int i = 0; i < cropCount; ++i) {
        Crop* crop = mFarm->mCrops[static_cast<size_t>(i)];
        if (crop && crop->isAvailable())
            mPlayerInterface->addActiveCrop(i);
    }
    return true;
}

bool PlayState::loadViewAndInterface()
{
    mScene = new (std::nothrow) CTVScene;
    if (!logged(mScene, "<CPlayState: loadGame()> Creating game scene object SUCCESSFUL",
                "<CPlayState: loadGame()> Creating game scene object FAILED"))
        return false;
    // The models' textures get the engine's automatic colour key.
    mScene->SetTextureColorKey(textureColorKey, true);
    int filter = zelc::gWindow.mVideoMode.mTextureFilter;
    TDebugLog::instance()->write("<PlayState: load()> Setting texture filter to %d", filter);
    mScene->SetTextureFilter(filter);

    // The camera is made once and stays where the player left it for every later game.
    if (!mCamera) {
        mCamera = new (std::nothrow) TCamera;
        if (!logged(mCamera, "<CPlayState: loadGame()> Creating game camera SUCCESSFUL",
                    "<CPlayState: loadGame()> Creating game camera FAILED"))
            return false;
        if (!logged(mCamera->load(), "<CPlayState: loadGame()> Loading game camera SUCCESSFUL",
                    "<CPlayState: loadGame()> Loading game camera FAILED"))
            return false;
    }

    if (!mPlayerInterface) {
        mPlayerInterface = new (std::nothrow) PlayerInterface;
        if (!logged(mPlayerInterface, "<PlayState: loadGame()> Creating player's interface SUCCESSFUL",
                    "<PlayState: loadGame()> Creating player's interface FAILED"))
            return false;
        if (!logged(mPlayerInterface->load(mSoundPlayer),
                    "<PlayState: loadGame()> Loading player's interface SUCCESSFUL",
                    "<PlayState: loadGame()> Loading player's interface FAILED"))
            return false;
    }
    return true;
}

bool PlayState::loadBoards()
{
    log("<PlayState: loadGame()> Loading sprites...");
    // Every board is shown by its index: a script with fewer than four is refused.
    bool sprites = mBoardSprites.loadFromScript(boardScript) && mBoardSprites.mSprites.size() >= board::count;
    if (!logged(sprites, "<PlayState: loadGame()> Loading sprites SUCCESSFUL",
                "<PlayState: loadGame()> Loading sprites FAILED"))
        return false;
    log("<PlayState: loadGame()> Loading summary font...");
    return logged(mBoardFont.loadFont(boardFont), "<PlayState: loadGame()> Loading summary font SUCCESSFUL",
                  "<PlayState: loadGame()> Loading summary font FAILED");
}

bool PlayState::loadFarmAndTown(TCfgFile& save)
{
    mFarm = new (std::nothrow) Farm;
    if (!logged(mFarm, "<PlayState: loadGame()> Creating player's farm object SUCCESSFUL",
                "<PlayState: loadGame()> Creating player's farm object FAILED"))
        return false;
    mFarm->mScene = mScene;
    mFarm->mPlayerInterface = mPlayerInterface;
    if (!logged(mFarm->load(save, mSoundPlayer),
                "<PlayState: loadGame()> Loading player's farm data SUCCESSFUL",
                "<PlayState: loadGame()> Loading player's farm data FAILED"))
        return false;

    if (!mTown) {
        mTown = new (std::nothrow) Town(mPlayerInterface);
        if (!logged(mTown, "<PlayState: loadGame()> Creating Town object SUCCESSFUL",
                    "<PlayState: loadGame()> Creating Town object FAILED"))
            return false;
        if (!logged(mTown->load(save, mFarm->mStorehouse),
                    "<PlayState: loadGame()> Loading town data SUCCESSFUL",
                    "<PlayState: loadGame()> Loading town data FAILED"))
            return false;
        mTown->mCrops = mFarm->mCrops;
        mTown->updateCropProducts();
    }
    // Every rule reads the goal of the current level: a level the town does not have is refused.
    if (mTown->mPlayerGoal < 0 || static_cast<size_t>(mTown->mPlayerGoal) >= mTown->mGoals.size()) {
        TDebugLog::instance()->write(
            "<PlayState: loadGame()> Saved level %d is not one of the town's %zu levels", mTown->mPlayerGoal,
            mTown->mGoals.size());
        return false;
    }
    return true;
}

bool PlayState::loadWorldMenuAndTutorial(TCfgFile& save)
{
    if (!mWorld) {
        mWorld = new (std::nothrow) World(mScene);
        if (!logged(mWorld && mWorld->load(), "<PlayState: loadGame()> Loading world data SUCCESSFUL",
                    "<PlayState: loadGame()> Loading world data FAILED"))
            return false;
    }
    if (!mPauseMenu) {
        mPauseMenu = new (std::nothrow) PauseMenu(this);
        if (!logged(mPauseMenu && mPauseMenu->load(),
                    "<PlayState: loadGame()> Loading pause menu data SUCCESSFUL",
                    "<PlayState: loadGame()> Loading pause menu data FAILED"))
            return false;
    }
    if (!mTutorial) {
        // The tutorial logs its own failure.
        mTutorial = new (std::nothrow) Tutorial(mPlayerInterface, mFarm, mTown, mSoundPlayer);
        if (!mTutorial || !mTutorial->load(save))
            return false;
    }
    return true;
}

void PlayState::flyToSavedCrop(TCfgFile& save)
{
    // Any value but a crop index starts no flight.
    int centre = textToInt(save.mSections[save.mSections.size() - 2].mEntries[0].mValue);
    if (centre >= 0 && centre < cropCount) {
        if (Crop* crop = mFarm->mCrops[static_cast<size_t>(centre)])
            mCamera->flyTo(crop->mCameraTarget);
    }
}

void PlayState::unloadGame()
{
    if (mFarm) {
        mFarm->unload();
        delete mFarm;
        mFarm = nullptr;
    }
    delete mTown;
    mTown = nullptr;
    // The world's engine objects go with the scene below.
    delete mWorld;
    mWorld = nullptr;
    if (mPauseMenu) {
        mPauseMenu->releaseSprites();
        delete mPauseMenu;
        mPauseMenu = nullptr;
    }
    delete mPlayerInterface;
    mPlayerInterface = nullptr;
    if (mTutorial) {
        mTutorial->mSprites.clear();
        delete mTutorial;
        mTutorial = nullptr;
    }
    if (mScene) {
        mScene->DestroyAllActors();
        mScene->DestroyAllMeshes();
        delete mScene;
        mScene = nullptr;
    }
}

} // namespace game
