// The game's five screens in a real 800 x 600 window, the main loop run at a fixed step of
// game time, and a scripted player whose every click, drag and key goes through the X server:
// level 1 won without the cash key by following the tutorial, then the shop with one item
// bought, then level 2 played until something is sold. Then the test build's cash key, as its
// entry installs it, pressed in each state of the play screen. Frames go to build/frames/.
#include "framework/cfg_file.h"
#include "framework/scramble_key.h"
#include "framework/screen2d.h"
#include "framework/sprite.h"
#include "framework/window.h"
#include "game/app/game_states.h"
#include "game/farm/crops/crop.h"
#include "game/farm/farm.h"
#include "game/farm/logistics/town.h"
#include "game/farm/view/game_camera.h"
#include "game/screens/play/pause_menu.h"
#include "game/screens/play/play_state.h"
#include "game/screens/interface/player_interface.h"
#include "game/screens/shop/shop_state.h"
#include "game/screens/interface/tutorial.h"
#include "game/services/profiles_list.h"
#include "game/testbuild/cash_key.h"
#include "platform/engine/engine.h"
#include "platform/paths/paths.h"
#include "tests/e2e/farm_player.h"
#include "tests/e2e/game_window.h"
#include "tests/e2e/gl_test_support.h"
#include "tests/e2e/scripted_input.h"
#include "tests/support/temp_dir.h"
#include "tools/balance/balance_game.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using gltest::Picture;
using gltest::Rgb;
using testing_support::FarmPlayer;
using testing_support::ScriptedInput;
using zelc::gWindow;
using zelc::tv3du::TSprite;

namespace {

constexpr int width = 800;
constexpr int height = 600;
// The frame step the loop gives the game: its largest, so that minutes of play take seconds.
constexpr int stepMs = 100;
// Every frame of a click or a key is drawn, of the others one in so many.
constexpr int drawEvery = 25;
constexpr long long minuteMs = 60000;
constexpr int carrots = 1;

std::string minutes(double seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d", static_cast<int>(seconds) / 60,
                  static_cast<int>(seconds) % 60);
    return text;
}

Rgb average(const Picture& picture, int x, int y, int half = 2)
{
    return testing_support::averageColour(picture, x, y, half);
}

// The price board's place in the shop's sprite script, counted from its end.
constexpr int priceBoardSprite = 143 - 7;

// The texture file of a sprite of the shop's script, as a path from the game's folder.
std::string shopTexture(int index)
{
    zelc::file::TCfgFile script;
    if (!script.load(L"Data\\Scripts\\Shop Sprites.dat", false, ""))
        return {};
    zelc::file::TCfgFile::Section* section = script.getSectionAt(static_cast<size_t>(index));
    zelc::file::TCfgFile::Entry* file =
        section ? script.getEntry(section->mName, "Texture filename") : nullptr;
    return file ? platform::resolvePath(file->mValue).string() : std::string();
}

std::string scrambled(std::string text)
{
    zelc::file::TCfgFile::scramble(text.data(), text.size(), std::string(zelc::file::kScrambleKey),
                                   text.data());
    return text;
}

double wallSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

class LevelPlayTest : public testing::Test {
protected:
    void SetUp() override
    {
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        // The boar's raids, the orders and the seedlings' growth draw from the C generator.
        std::srand(16);
        mGame.enterGameFolder("level1");

        game::ProfilesList& profiles = game::ProfilesList::instance();
        profiles.mFolder = platform::widen(mUser.path().string() + "/");
        profiles.mFile.mSections = {{"Player", {{"Save file", "Player_save.dat"}, {"Last used", "yes"}}}};
        profiles.mCurrent = 0;
        // A new player's game, as the menu makes it.
        fs::copy_file("Data/Scripts/Default.dat", mUser.path() / "Player_save.dat");

        ASSERT_TRUE(mGame.open(zelc::TVideoMode{width, height, 32, false, false, 0, 1.0f, 0}));
        mXWindow = mGame.xWindow();
        ASSERT_NE(mXWindow, 0u);
        // Before anything loads: the input's renderer takes over the window.
        mInput = std::make_unique<ScriptedInput>(mXWindow, width, height, stepMs, drawEvery);
        ASSERT_TRUE(mInput->ready()) << "no GL renderer on the window";
        const wchar_t* failure = game::createStates(mStates);
        ASSERT_EQ(failure, nullptr) << "a screen did not load";
        game::registerStates(gWindow.mStateManager, mStates);
    }

    void TearDown() override
    {
        if (mStates.mPlay) {
            mStates.mPlay->unloadGame();
            delete mStates.mPlay->mCamera;
            mStates.mPlay->mCamera = nullptr;
        }
        game::releaseStates(mStates);
        mGame.close();
    }

    game::PlayState& play() { return *mStates.mPlay; }
    // The screen registered under that name.
    zelc::TEventsListener* currentOf(const std::string& name)
    {
        const zelc::TStateManager& manager = gWindow.mStateManager;
        for (size_t i = 0; i < manager.mStateNames.size(); ++i)
            if (manager.mStateNames[i] == name)
                return manager.mStates[i];
        return nullptr;
    }
    fs::path savePath() const { return mUser.path() / "Player_save.dat"; }
    // The player's saved game: the new player's, with pieces of it replaced.
    void writeSave(const std::vector<std::pair<std::string, std::string>>& changes)
    {
        std::string text = scrambled(testing_support::readBytes("Data/Scripts/Default.dat"));
        for (const auto& [from, to] : changes) {
            size_t at = text.find(from);
            ASSERT_NE(at, std::string::npos) << from;
            text.replace(at, from.size(), to);
        }
        std::ofstream(savePath(), std::ios::binary | std::ios::trunc) << scrambled(text);
    }
    // The game unloaded as after a quit, for another one.
    void unloadGame()
    {
        play().unloadGame();
        play().reset();
    }

    // The menu's Play: the profile's game loaded into the play screen.
    void startGame()
    {
        ASSERT_TRUE(play().loadGame(game::ProfilesList::instance().getCurrentSavePath(), mStates.mMenu));
        gWindow.mStateManager.changeState("Play state");
    }
    // Passes until `done` holds; false after `gameMs` of game time.
    bool passUntil(const std::function<bool()>& done, long long gameMs = minuteMs)
    {
        long long until = mInput->gameMs() + gameMs;
        while (!done()) {
            if (mInput->gameMs() > until || !mInput->pass())
                return false;
        }
        return true;
    }
    // Passes until the sprite has stopped moving and fading.
    bool settled(TSprite* sprite)
    {
        if (!sprite)
            return false;
        float x = sprite->mX, y = sprite->mY;
        return passUntil([&] {
            bool still = sprite->mX == x && sprite->mY == y && sprite->mFadeDirection == 0;
            x = sprite->mX;
            y = sprite->mY;
            return still;
        });
    }
    Picture frame(const std::string& name)
    {
        std::string path = (mGame.frames() / (name + ".png")).string();
        EXPECT_TRUE(mInput->saveFrame(path)) << path;
        return gltest::readPng(path);
    }
    bool clickOn(TSprite& sprite, float u = 0.5f, float v = 0.5f)
    {
        return clickAt(sprite.mX + u * sprite.getWidth(), sprite.mY + v * sprite.getHeight());
    }
    // A hand comes near, then onto the point, and clicks: a screen that is still fading may
    // take the first move only to unblock its input.
    bool clickAt(float x, float y) { return mInput->moveTo(x - 0.5f, y) && mInput->click(x, y); }
    // The frame's pixel under a point of a sprite (fractions of its size) against the same
    // point of the sprite's own texture.
    void expectSpriteDrawn(const Picture& shot, TSprite& sprite, float u, float v, const char* what,
                           const std::string& texture)
    {
        Picture image = gltest::readPng(texture);
        ASSERT_GT(image.width, 0) << texture;
        int x = static_cast<int>((sprite.mX + u * sprite.getWidth()) * width / 100.0f);
        int y = static_cast<int>((sprite.mY + v * sprite.getHeight()) * height / 100.0f);
        int tx = static_cast<int>(sprite.mTextureX + u * sprite.mTextureWidth);
        int ty = static_cast<int>(sprite.mTextureY + v * sprite.mTextureHeight);
        EXPECT_TRUE(gltest::near(average(shot, x, y, 1), average(image, tx, ty, 1), 40))
            << what << " at " << x << "," << y << ": " << average(shot, x, y, 1) << " against its texture "
            << average(image, tx, ty, 1);
    }

    // From the play screen's entry to the goal board dismissed by a click.
    void throughGoalBoard(const std::string& name)
    {
        TSprite* goal = play().mBoardSprites.getSprite(game::board::goal);
        ASSERT_TRUE(passUntil([&] { return play().mFadeEffect.IsFadeFinished() && play().mCamera->mIdle; }));
        ASSERT_TRUE(play().mGoalBoardShown);
        ASSERT_TRUE(settled(goal));
        Picture board = frame(name);
        expectSpriteDrawn(board, *goal, 0.1f, 0.4f, "goal board", "Data/Textures/Boards/Goal.png");
        ASSERT_TRUE(mInput->click(50.0f, 50.0f));
        ASSERT_TRUE(passUntil([&] { return !play().mGoalBoardShown && !play().mGoalBoardLeaving; }));
    }

    testing_support::TempDir mUser;
    game::GameStates mStates;
    Picture mFarmAtStart;
    std::unique_ptr<ScriptedInput> mInput;
    unsigned long mXWindow = 0;
    testing_support::GameWindow mGame;
};

TEST_F(LevelPlayTest, LevelOneWonByTheTutorialThenTheShopAndLevelTwo)
{
    startGame();
    // The pointer into the window first, where the window system sends the keys too.
    ASSERT_TRUE(mInput->moveTo(50.0f, 90.0f));
    throughGoalBoard("01_goal_board");
    if (HasFatalFailure())
        return;
    ASSERT_EQ(play().mFarm->mSelectedCrop, carrots) << "the game opens on the carrots";
    mFarmAtStart = frame("01_farm");
    const int startCash = play().mFarm->mCash;

    FarmPlayer player(*mInput, play());
    player.mOnMoment = [&](const std::string& name) { frame("02_" + name); };
    const auto wallStart = std::chrono::steady_clock::now();
    const long long start = mInput->gameMs();
    const long long limit = start + 15 * minuteMs;
    while (!play().mLevelCompleteShown && mInput->gameMs() < limit && !play().mLevelLost)
        ASSERT_TRUE(player.turn()) << "an input did not reach the window";
    const double wonAfter = static_cast<double>(mInput->gameMs() - start) / 1000.0;
    std::printf("level 1: %s of game time (%lld frames of %d ms), %d purchases, %d feeds, %d products onto "
                "palettes, %d boars caught, %d orders delivered, %d failed, cash %d at the end\n",
                minutes(wonAfter).c_str(), (mInput->gameMs() - start) / stepMs, stepMs, player.mBought,
                player.mFed, player.mDropped, player.mBoarsCaught, play().mTown->mOrdersCompleted,
                play().mTown->mOrdersFailed, play().mFarm->mCash);
    std::printf("level 1 took %.1f s of wall time\n", wallSince(wallStart));
    ASSERT_FALSE(play().mLevelLost) << "the level was lost";
    ASSERT_TRUE(play().mLevelCompleteShown)
        << "level 1 not won in 15 minutes of game time: " << play().mFarm->mCash << " of "
        << play().currentGoal();
    EXPECT_GE(player.mBought, 1);
    EXPECT_GE(player.mDropped, 1);
    EXPECT_GT(play().mTown->mOrdersCompleted, 0) << "won without a delivery";
    EXPECT_GE(play().mTutorial->mStep, game::tutorial_step::finished) << "the tutorial did not end";
    // The game's own level clock tells the same time.
    EXPECT_NEAR(static_cast<double>(play().mGameTimeS), wonAfter, 1.0);
    EXPECT_GE(wonAfter, 3 * 60.0);
    EXPECT_LE(wonAfter, 12 * 60.0);

    // The balance model's tutorial follower on the same data.
    std::string error;
    auto rules = balance::loadRules(SORVANE_GAME_DIR, std::string(zelc::file::kScrambleKey), error);
    ASSERT_TRUE(rules) << error;
    const auto modelStart = std::chrono::steady_clock::now();
    const double model = balance::playGame(*rules).followerLevel1;
    RecordProperty("level1_game_seconds", static_cast<int>(wonAfter));
    RecordProperty("level1_model_seconds", static_cast<int>(model));
    std::printf("the balance model took %.1f s of wall time\n", wallSince(modelStart));
    std::printf("level 1 by the balance model's tutorial follower: %s; scripted player / model = %.2f\n",
                minutes(model).c_str(), wonAfter / model);
    EXPECT_GT(wonAfter, model / 2.0);
    EXPECT_LT(wonAfter, model * 2.0);

    // The level-complete board with the time, the orders and the bonus; its continue area
    // leads to the shop.
    TSprite* complete = play().mBoardSprites.getSprite(game::board::levelComplete);
    ASSERT_TRUE(settled(complete));
    Picture won = frame("03_level_complete");
    expectSpriteDrawn(won, *complete, 0.08f, 0.5f, "level-complete board",
                      "Data/Textures/Boards/Level complete.png");
    EXPECT_GT(play().mFarm->mCash, startCash);
    ASSERT_TRUE(clickOn(*complete, 0.7f, 0.85f));
    ASSERT_TRUE(passUntil([&] { return gWindow.mStateManager.mCurrentState == mStates.mShop; }));

    // The shop: the first visit's panel, the carrots' page, one item bought, then leave.
    game::ShopState& shop = *mStates.mShop;
    ASSERT_TRUE(mInput->passes(30));
    ASSERT_TRUE(shop.mShowFirstVisitPanel);
    frame("04_shop_first_visit");
    ASSERT_TRUE(clickOn(shop.mFirstVisitPanel));
    ASSERT_TRUE(passUntil([&] { return !shop.mShowFirstVisitPanel; }, 10000));
    game::ShopPage& page = shop.mPages[carrots];
    ASSERT_TRUE(clickOn(page.mTab));
    ASSERT_TRUE(
        passUntil([&] { return shop.mSelectedPage == carrots && page.mOpen && !page.mFadingIn; }, 10000));
    ASSERT_TRUE(mInput->passes(20));
    int item = -1;
    for (int j = 0; j < static_cast<int>(page.mItems.size()) && item < 0; ++j)
        if (page.mItems[j].mState == game::ShopItemState::Buyable &&
            page.mItems[j].mPrice <= play().mFarm->mCash)
            item = j;
    ASSERT_GE(item, 0) << "nothing on the carrots' page to buy with " << play().mFarm->mCash;
    ASSERT_TRUE(clickOn(page.mItems[item].mPicture));
    ASSERT_TRUE(mInput->passes(10));
    ASSERT_EQ(shop.mSelectedItem, item);
    const int cashInShop = play().mFarm->mCash;
    // The buy button's upper right corner, which no other button covers.
    ASSERT_TRUE(clickAt(shop.mBuyButton.mX + 0.75f * shop.mBuyButton.getWidth(),
                        shop.mBuyButton.mY + 2.5f + 0.2f * shop.mBuyButton.getHeight()));
    ASSERT_TRUE(mInput->passes(20));
    ASSERT_EQ(page.mItems[item].mState, game::ShopItemState::Owned) << "item " << item << " not bought";
    EXPECT_EQ(play().mFarm->mCash, cashInShop - page.mItems[item].mPrice);
    Picture bought = frame("05_shop_bought");
    std::printf("shop: carrots' item %d bought for %d\n", item, page.mItems[item].mPrice);
    expectSpriteDrawn(bought, shop.mPriceBoard, 0.5f, 0.03f, "the price board",
                      shopTexture(priceBoardSprite));
    ASSERT_TRUE(clickOn(shop.mLeaveButton));
    ASSERT_TRUE(passUntil([&] { return gWindow.mStateManager.mCurrentState == mStates.mPlay; }));

    // Level 2: its goal, then play until something is sold, for at most two minutes.
    EXPECT_EQ(play().mTown->mPlayerGoal, 1);
    throughGoalBoard("06_level2_goal_board");
    if (HasFatalFailure())
        return;
    player.mOnMoment = [&](const std::string& name) { frame("07_level2_" + name); };
    const int levelTwoCash = play().mFarm->mCash;
    const long long levelTwo = mInput->gameMs();
    while (play().mTown->mOrdersCompleted == 0 && mInput->gameMs() < levelTwo + 2 * minuteMs &&
           !play().mLevelLost)
        ASSERT_TRUE(player.turn());
    // A little longer, so the picture shows a farm at work.
    ASSERT_TRUE(mInput->passes(20));
    // The palette just bought stands on the farm, where there was grass.
    game::CargoPalette second = play().mFarm->mCrops[carrots]->mMagazine.mPalettes[1];
    EXPECT_TRUE(second.mAvailable);
    second.getScreenRect();
    Picture levelTwoFarm = frame("08_level2_farm");
    std::printf("level 2: first order delivered after %s of game time, cash %d -> %d\n",
                minutes(static_cast<double>(mInput->gameMs() - levelTwo) / 1000.0).c_str(), levelTwoCash,
                play().mFarm->mCash);
    EXPECT_GT(play().mTown->mOrdersCompleted, 0) << "nothing sold in two minutes of level 2";
    EXPECT_FALSE(play().mLevelLost);
    // The farm, not a board or a black screen.
    Rgb middle = average(levelTwoFarm, width / 2, height / 2, 4);
    EXPECT_GT(middle.r + middle.g + middle.b, 60) << middle;
    int px = static_cast<int>((second.mScreenRect[0] + second.mScreenRect[2]) / 2.0f * width / 100.0f);
    int py = static_cast<int>((second.mScreenRect[1] + second.mScreenRect[3]) / 2.0f * height / 100.0f);
    Rgb palette = average(levelTwoFarm, px, py, 3);
    Rgb grass = average(mFarmAtStart, px, py, 3);
    EXPECT_FALSE(gltest::near(palette, grass, 20))
        << "no second palette at " << px << "," << py << ": " << palette;
}

// The key is pressed as a player presses it, through the X server, in the play state the test
// build makes; it counts only where key events reach the screen controls.
TEST_F(LevelPlayTest, CashKeyOfTheTestBuildCountsOnlyWhereKeysReachTheScreenControls)
{
    mGame.enterGameFolder("cash_key_states");
    play().mKeyDownHook = game::applyCashKey;
    const std::string plus = "KP_Add";
    auto press = [&](const std::string& keysym) { return mInput->keyDown(keysym) && mInput->keyUp(keysym); };
    ASSERT_TRUE(mInput->moveTo(50.0f, 90.0f));

    // During the play screen's fade-in, and then on the goal board.
    startGame();
    ASSERT_TRUE(press(plus));
    EXPECT_EQ(play().mFarm->mCash, 150) << "during the fade";
    ASSERT_TRUE(passUntil([&] { return play().mFadeEffect.IsFadeFinished() && play().mCamera->mIdle; }));
    ASSERT_TRUE(press(plus));
    EXPECT_EQ(play().mFarm->mCash, 150) << "on the goal board";
    ASSERT_TRUE(mInput->click(50.0f, 50.0f));
    ASSERT_TRUE(passUntil([&] { return !play().mGoalBoardShown && !play().mGoalBoardLeaving; }));

    // In play: keypad plus adds 500, the main keyboard's equals key nothing, the pause menu
    // takes every key.
    ASSERT_TRUE(press(plus));
    EXPECT_EQ(play().mFarm->mCash, 650);
    ASSERT_TRUE(press("equal"));
    ASSERT_TRUE(press("plus"));
    EXPECT_EQ(play().mFarm->mCash, 650) << "the main keyboard's keys";
    ASSERT_TRUE(press("Escape"));
    ASSERT_TRUE(play().mPauseMenu->mVisible);
    ASSERT_TRUE(press(plus));
    EXPECT_EQ(play().mFarm->mCash, 650) << "with the pause menu open";
    ASSERT_TRUE(
        passUntil([&] { return play().mPauseMenu->mPanel.mHidden == 0 && play().mPauseMenu->mPanel.mIdle; }));
    Picture paused = frame("pause_menu");
    for (int i = 0; i < 3; ++i)
        expectSpriteDrawn(paused, play().mPauseMenu->mPanel.mSprites[static_cast<size_t>(i)], 0.08f, 0.5f,
                          "pause menu button", "Data/Textures/Pause/Pause buttons.png");
    ASSERT_TRUE(press("Escape"));
    ASSERT_TRUE(passUntil([&] { return !play().mPauseMenu->mVisible; }));

    // The key completes the level; on its board it counts no more.
    ASSERT_TRUE(press(plus));
    ASSERT_TRUE(passUntil([&] { return play().mLevelCompleteShown; }, 1000));
    ASSERT_TRUE(settled(play().mBoardSprites.getSprite(game::board::levelComplete)));
    int withBonus = play().mFarm->mCash;
    EXPECT_GE(withBonus, 1150);
    ASSERT_TRUE(press(plus));
    EXPECT_EQ(play().mFarm->mCash, withBonus) << "on the level-complete board";
    frame("level_complete");
    unloadGame();

    // The last level: the key finishes the game; on the finished-game board it counts no more.
    const int lastGoal = 262000;
    writeSave({{"Cash=150", "Cash=" + std::to_string(lastGoal - 400)}, {"Player goal=0", "Player goal=9"}});
    startGame();
    ASSERT_TRUE(passUntil([&] { return play().mFadeEffect.IsFadeFinished() && play().mCamera->mIdle; }));
    ASSERT_EQ(play().currentGoal(), lastGoal);
    ASSERT_TRUE(mInput->click(50.0f, 50.0f));
    ASSERT_TRUE(passUntil([&] { return !play().mGoalBoardShown && !play().mGoalBoardLeaving; }));
    ASSERT_TRUE(press(plus));
    ASSERT_TRUE(passUntil([&] { return play().mFinishedBoardWaiting; }));
    ASSERT_TRUE(press(plus));
    EXPECT_EQ(play().mFarm->mCash, lastGoal + 100) << "on the finished-game board";
    Picture finished = frame("game_finished");
    expectSpriteDrawn(finished, *play().mBoardSprites.getSprite(game::board::finished), 0.08f, 0.5f,
                      "finished-game board", "Data/Textures/Boards/Game finished.png");
    unloadGame();

    // A lost level: no seedlings and too little for any.
    writeSave({{"Cash=150", "Cash=10"}});
    startGame();
    ASSERT_TRUE(passUntil([&] { return play().mLevelLost && !play().mLostBoardEntering; }));
    ASSERT_TRUE(press(plus));
    EXPECT_EQ(play().mFarm->mCash, 10) << "after the level was lost";
    Picture lost = frame("level_lost");
    expectSpriteDrawn(lost, *play().mBoardSprites.getSprite(game::board::lost), 0.08f, 0.5f,
                      "level-lost board", "Data/Textures/Boards/Level lost.png");
    unloadGame();

    // While the pause menu's quit fades out: the saved game keeps the cash it had.
    writeSave({});
    startGame();
    ASSERT_TRUE(passUntil([&] { return play().mFadeEffect.IsFadeFinished() && play().mCamera->mIdle; }));
    ASSERT_TRUE(mInput->click(50.0f, 50.0f));
    ASSERT_TRUE(passUntil([&] { return !play().mGoalBoardShown && !play().mGoalBoardLeaving; }));
    ASSERT_TRUE(press("Escape"));
    ASSERT_TRUE(
        passUntil([&] { return play().mPauseMenu->mPanel.mHidden == 0 && play().mPauseMenu->mPanel.mIdle; }));
    // The Quit button, the third from the top.
    ASSERT_TRUE(mInput->click(50.0f, 145.0f * 100.0f / height));
    ASSERT_TRUE(play().mQuitting);
    ASSERT_TRUE(press(plus));
    ASSERT_TRUE(passUntil([&] { return gWindow.mStateManager.mCurrentState == currentOf("Menu state"); }));
    zelc::file::TCfgFile save;
    ASSERT_TRUE(
        save.load(platform::widen(savePath().string()), false, std::string(zelc::file::kScrambleKey)));
    ASSERT_NE(save.getEntry("Farm", "Cash"), nullptr);
    EXPECT_EQ(save.getEntry("Farm", "Cash")->mValue, "150") << "during the quit";
}

} // namespace
