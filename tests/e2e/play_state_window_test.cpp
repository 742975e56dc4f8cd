// The play screen in a real 1280 x 800 window on the GL renderer, driven through the main loop's
// passes with input from the window system: the goal board, the farm from the default camera,
// the carrots close up after buying seedlings, and the pause menu. Frames are written to
// build/frames/play and checked where something must be drawn.
#include "framework/cfg_file.h"
#include "framework/events_listener.h"
#include "framework/scramble_key.h"
#include "framework/screen2d.h"
#include "framework/sprite.h"
#include "framework/window.h"
#include "game/farm/crops/crop.h"
#include "game/farm/farm.h"
#include "game/farm/view/game_camera.h"
#include "game/screens/interface/player_interface.h"
#include "game/screens/interface/tutorial.h"
#include "game/screens/play/play_state.h"
#include "game/services/profiles_list.h"
#include "platform/engine/engine.h"
#include "platform/engine/engine_test_hooks.h"
#include "platform/paths/paths.h"
#include "tests/e2e/game_window.h"
#include "tests/e2e/gl_test_support.h"
#include "tests/e2e/x11_requests.h"
#include "tests/support/drawn_rect.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using gltest::Rgb;
using testing_support::readBytes;
using testing_support::spriteTexturePath;
using zelc::gWindow;
using zelc::tv3du::TSprite;

namespace {

std::string scrambled(std::string text)
{
    zelc::file::TCfgFile::scramble(text.data(), text.size(), std::string(zelc::file::kScrambleKey),
                                   text.data());
    return text;
}

// The average colour of a small square, to look past filtering and text edges.
Rgb average(const gltest::Picture& picture, int x, int y, int half = 3)
{
    return testing_support::averageColour(picture, x, y, half);
}

class PlayWindowTest : public testing::Test {
protected:
    // The window's size; 1280 x 800 unless a test asks for another.
    virtual std::pair<int, int> windowSize() const { return {1280, 800}; }

    void SetUp() override
    {
        std::tie(width, height) = windowSize();
        mWindow.enterGameFolder("play");

        game::ProfilesList& profiles = game::ProfilesList::instance();
        profiles.mFolder = platform::widen(mUser.path().string() + "/");
        profiles.mFile.mSections = {{"Tester", {{"Save file", "Tester_save.dat"}, {"Last used", "yes"}}}};
        profiles.mCurrent = 0;

        ASSERT_TRUE(mWindow.open(zelc::TVideoMode{width, height, 32, false, false, 0, 1.0f, 0}));
        mXWindow = mWindow.xWindow();
        ASSERT_NE(mXWindow, 0u);
        mPlay.addState(&mPlay, "Play state");
        mPlay.addState(&mMenu, "Menu state");
        mPlay.addState(&mShop, "Shop state");
        mPlay.addState(&mStory, "Story state");
        // The pointer rests inside the window, where the window system sends keys too.
        xdo("mousemove --window " + std::to_string(mXWindow) + " 640 700");
    }

    void TearDown() override
    {
        mPlay.unloadGame();
        delete mPlay.mCamera;
        mPlay.mCamera = nullptr;
        mWindow.close();
    }

    void xdo(const std::string& arguments)
    {
        ASSERT_TRUE(testing_support::xdo(arguments)) << "xdotool " << arguments;
    }
    // The pointer to a point in screen percent and a left click there.
    void clickAt(float x, float y)
    {
        int px = static_cast<int>(x * width / 100.0f);
        int py = static_cast<int>(y * height / 100.0f);
        xdo("mousemove --window " + std::to_string(mXWindow) + " " + std::to_string(px) + " " +
            std::to_string(py));
        passes(3);
        xdo("click 1");
        passes(3);
    }
    void clickOn(TSprite* sprite)
    {
        clickAt(sprite->mX + sprite->getWidth() / 2.0f, sprite->mY + sprite->getHeight() / 2.0f);
    }
    void key(const char* name)
    {
        xdo(std::string("key ") + name);
        passes(3);
    }

    // Main-loop passes: every waiting message, then one frame.
    void passes(int count) { ASSERT_TRUE(mWindow.passes(count)); }
    // Passes until `done` holds; false after `seconds`.
    bool passUntil(const std::function<bool()>& done, double seconds = 30.0)
    {
        return mWindow.passUntil(done, seconds);
    }
    // The last presented frame as build/frames/play/<name>.png, read back.
    gltest::Picture frame(const std::string& name) { return mWindow.frame(name); }
    // The profile's saved game from the default game, with pieces replaced.
    void writeSave(std::initializer_list<std::pair<std::string, std::string>> edits = {})
    {
        std::string text = scrambled(readBytes("Data/Scripts/Default.dat"));
        for (const auto& [from, to] : edits)
            text.replace(text.find(from), from.size(), to);
        std::ofstream(mUser.path() / "Tester_save.dat", std::ios::binary) << scrambled(text);
    }
    void loadAndEnter()
    {
        ASSERT_TRUE(mPlay.loadGame(game::ProfilesList::instance().getCurrentSavePath(), nullptr));
        mPlay.changeState("Play state");
    }
    // The window's pixel under a point of a sprite (fractions of its size), and the sprite's
    // own texture at the same place.
    void expectSpriteDrawn(const gltest::Picture& shot, TSprite* sprite, float fx, float fy, const char* what,
                           const std::string& texture)
    {
        ASSERT_NE(sprite, nullptr) << what;
        int x = static_cast<int>((sprite->mX + fx * sprite->getWidth()) * width / 100.0f);
        int y = static_cast<int>((sprite->mY + fy * sprite->getHeight()) * height / 100.0f);
        gltest::Picture image = gltest::readPng(texture);
        int tx = static_cast<int>(sprite->mTextureX + fx * sprite->mTextureWidth);
        int ty = static_cast<int>(sprite->mTextureY + fy * sprite->mTextureHeight);
        EXPECT_TRUE(gltest::near(average(shot, x, y, 1), average(image, tx, ty, 1), 40))
            << what << " at " << x << "," << y << ": " << average(shot, x, y, 1) << " against its texture "
            << average(image, tx, ty, 1);
    }

    int width = 0;
    int height = 0;
    testing_support::TempDir mUser;
    game::PlayState mPlay{nullptr};
    testing_support::StandInState mMenu, mShop, mStory;
    unsigned long mXWindow = 0;
    testing_support::GameWindow mWindow;
};

TEST_F(PlayWindowTest, DefaultGameWithItsBoardsCropsAndPauseMenu)
{
    // A new game that starts with no crop to fly to: the farm from the default camera.
    writeSave({{"Center at=1", "Center at=-1"}});
    loadAndEnter();
    ASSERT_TRUE(passUntil([&] { return mPlay.mFadeEffect.IsFadeFinished(); }));
    TSprite* goal = mPlay.mBoardSprites.getSprite(game::board::goal);
    ASSERT_TRUE(passUntil([&] {
        return std::abs(goal->mX - (50.0f - goal->getWidth() / 2.0f)) < 0.2f && goal->mFadeDirection == 0;
    }));
    passes(2);
    gltest::Picture board = frame("goal_board");
    // The board's wood above its green field, where no text lies.
    expectSpriteDrawn(board, goal, 0.1f, 0.4f, "goal board", "Data/Textures/Boards/Goal.png");
    expectSpriteDrawn(board, goal, 0.35f, 0.55f, "goal board's field", "Data/Textures/Boards/Goal.png");

    clickAt(50.0f, 50.0f);
    ASSERT_TRUE(passUntil([&] { return !mPlay.mGoalBoardLeaving && !mPlay.mGoalBoardShown; }));
    passes(5);
    gltest::Picture farm = frame("farm_default_camera");
    // The interface over it: the money panel and the menu button.
    const char* bars = "Data\\Scripts\\Interface\\Bar sprites.dat";
    expectSpriteDrawn(farm, mPlay.mPlayerInterface->mBarSprites.getSprite(game::bar_sprite::moneyPanel), 0.5f,
                      0.2f, "money panel", spriteTexturePath(bars, game::bar_sprite::moneyPanel));
    expectSpriteDrawn(farm, mPlay.mPlayerInterface->mBarSprites.getSprite(game::bar_sprite::menuButton), 0.5f,
                      0.5f, "menu button", spriteTexturePath(bars, game::bar_sprite::menuButton));
    // The farm fills the screen: not the clear colour in its middle or its corners.
    Rgb middle = average(farm, width / 2, height / 2);
    EXPECT_FALSE(gltest::near(middle, Rgb{0, 0, 0}, 10)) << middle;
    EXPECT_FALSE(gltest::near(middle, average(farm, 20, 20), 2)) << "a flat screen";

    // The real default game: the camera flies from where it stands to the carrots.
    mPlay.unloadGame();
    mPlay.reset();
    writeSave();
    loadAndEnter();
    ASSERT_FALSE(mPlay.mCamera->mIdle);
    ASSERT_TRUE(passUntil([&] { return mPlay.mCamera->mIdle && mPlay.mFadeEffect.IsFadeFinished(); }));
    clickAt(50.0f, 50.0f);
    ASSERT_TRUE(passUntil([&] { return !mPlay.mGoalBoardLeaving && !mPlay.mGoalBoardShown; }));
    ASSERT_EQ(mPlay.mFarm->mSelectedCrop, 1) << "the carrots are selected";
    // Past the walk-through, so that the interface takes clicks at once.
    mPlay.mTutorial->mStep = game::tutorial_step::finishedAfterMachine;
    passes(40);
    int cash = mPlay.mFarm->mCash;
    game::Crop& carrots = *mPlay.mFarm->mCrops[1];
    TSprite* buy = mPlay.mPlayerInterface->mBuySprites.getSprite(1);
    ASSERT_NE(buy, nullptr);
    clickOn(buy);
    EXPECT_TRUE(carrots.hasSeedlings());
    EXPECT_EQ(mPlay.mFarm->mCash, cash - carrots.getSeedlingPrice());
    passes(60);
    gltest::Picture closeUp = frame("carrots_close_up");
    expectSpriteDrawn(closeUp, buy, 0.1f, 0.5f, "carrots' buy button",
                      spriteTexturePath("Data\\Scripts\\Interface\\Buy sprites.dat", 1));
    Rgb centre = average(closeUp, width / 2, height / 2);
    EXPECT_FALSE(gltest::near(centre, average(farm, width / 2, height / 2), 6))
        << "the close-up shows something else than the whole farm";

    key("Escape");
    ASSERT_TRUE(mPlay.mPauseMenu->mVisible);
    ASSERT_TRUE(
        passUntil([&] { return mPlay.mPauseMenu->mPanel.mHidden == 0 && mPlay.mPauseMenu->mPanel.mIdle; }));
    passes(2);
    gltest::Picture menu = frame("pause_menu");
    // The warm tint over the top of the screen and the three buttons on it.
    Rgb before = average(closeUp, width / 10, 12);
    Rgb tinted = average(menu, width / 10, 12);
    EXPECT_GT(tinted.r + tinted.g - 2 * tinted.b, before.r + before.g - 2 * before.b + 40)
        << before << " became " << tinted;
    for (int i = 0; i < 3; ++i)
        expectSpriteDrawn(menu, &mPlay.mPauseMenu->mPanel.mSprites[static_cast<size_t>(i)], 0.08f, 0.5f,
                          "pause menu button", "Data/Textures/Pause/Pause buttons.png");
    EXPECT_TRUE(mPlay.mFarm->mPaused);

    key("Escape");
    ASSERT_TRUE(passUntil([&] { return !mPlay.mPauseMenu->mVisible; }));
    EXPECT_FALSE(mPlay.mFarm->mPaused);
    passes(5);
    frame("after_pause_menu");

    // A save that fails is said on the screen, over the farm.
    std::filesystem::path savePath = mUser.path() / "Tester_save.dat";
    std::filesystem::permissions(savePath, std::filesystem::perms::owner_read);
    key("Escape");
    ASSERT_TRUE(
        passUntil([&] { return mPlay.mPauseMenu->mPanel.mHidden == 0 && mPlay.mPauseMenu->mPanel.mIdle; }));
    clickOn(&mPlay.mPauseMenu->mPanel.mSprites[1]);
    ASSERT_TRUE(passUntil([&] { return !mPlay.mPauseMenu->mVisible; }));
    passes(2);
    ASSERT_TRUE(mPlay.mNotice.shown());
    gltest::Picture notSaved = frame("not_saved");
    Rgb band = average(notSaved, width / 20, height * 17 / 100);
    // A dark band, drawn over the picture behind it.
    EXPECT_LT(band.r + band.g + band.b, 200) << "the notice's band: " << band;
    std::filesystem::permissions(savePath, std::filesystem::perms::owner_all);

    // Closing the window keeps the game with the seedlings bought.
    ASSERT_TRUE(testing_support::requestClose(mXWindow));
    ASSERT_TRUE(passUntil([&] { return gWindow.mQuit || gWindow.mMsg.message == WM_QUIT; }, 10.0));
    std::string saved = scrambled(readBytes(mUser.path() / "Tester_save.dat"));
    EXPECT_NE(saved.find("Cash=" + std::to_string(mPlay.mFarm->mCash) + "\n"), std::string::npos);
}

// A quick click whose press and release the window queues in one pass of the main loop (a slow
// frame, a touchpad tap): the play screen takes the press first and is left holding nothing, so
// a plain move afterwards does not turn the camera.
TEST_F(PlayWindowTest, AQuickClickInOnePassLeavesNoButtonHeld)
{
    writeSave();
    loadAndEnter();
    ASSERT_TRUE(passUntil([&] { return mPlay.mCamera->mIdle && mPlay.mFadeEffect.IsFadeFinished(); }));
    clickAt(50.0f, 50.0f);
    ASSERT_TRUE(passUntil([&] { return !mPlay.mGoalBoardLeaving && !mPlay.mGoalBoardShown; }));
    mPlay.mTutorial->mStep = game::tutorial_step::finishedAfterMachine;
    xdo("mousemove --window " + std::to_string(mXWindow) + " 200 400");
    passes(20);

    struct Click {
        const char* button;
        bool* held;
    };
    for (Click click : {Click{"3", &mPlay.mRightButtonHeld}, Click{"1", &mPlay.mLeftButtonHeld}}) {
        SCOPED_TRACE(std::string("button ") + click.button);
        xdo(std::string("click ") + click.button);
        // Both halves queued before the pass that hands them on.
        const auto& events = gWindow.mStateManager.mEvents;
        auto queuedRelease = [&] {
            return std::any_of(events.begin(), events.end(),
                               [](const zelc::Event& e) { return e.mType == zelc::EventType::ButtonUp; });
        };
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!queuedRelease() && std::chrono::steady_clock::now() < deadline)
            gWindow.messagePass();
        ASSERT_TRUE(queuedRelease()) << "the click never arrived";
        passes(1);
        EXPECT_FALSE(*click.held);
    }
    glm::vec3 before = mPlay.mCamera->mPosition;
    xdo("mousemove --window " + std::to_string(mXWindow) + " 500 300");
    passes(10);
    EXPECT_EQ(mPlay.mCamera->mPosition, before) << "a plain move turns the camera";
    frame("after_quick_clicks");
}

// The play screen at 800 x 600, 1280 x 800 and 1920 x 1200.
class PlayWindowSizes : public PlayWindowTest, public testing::WithParamInterface<std::pair<int, int>> {
protected:
    std::pair<int, int> windowSize() const override { return GetParam(); }
};

// A game saved on the level-complete board comes back to that board with its summary and the
// cash as saved (the bonus already in it), and its continue leads on to the shop.
TEST_P(PlayWindowSizes, GameSavedOnTheLevelCompleteBoardComesBackToIt)
{
    writeSave({{"Cash=150\n", "Cash=1090\n"},
               {"Level time=0\nGame time=0\nGame finished=no",
                "Level time=3725999\nGame time=100\nGame finished=no\nLevel won=1"}});
    loadAndEnter();
    ASSERT_TRUE(mPlay.mLevelCompleteShown);
    EXPECT_FALSE(mPlay.mGoalBoardShown);
    TSprite* board = mPlay.mBoardSprites.getSprite(game::board::levelComplete);
    ASSERT_TRUE(passUntil([&] {
        return mPlay.mCamera->mIdle && mPlay.mFadeEffect.IsFadeFinished() && board->mFadeDirection == 0 &&
               std::abs(board->mX - (50.0f - board->getWidth() / 2.0f)) < 0.2f;
    }));
    passes(2);
    gltest::Picture shot =
        frame("level_complete_loaded_" + std::to_string(width) + "x" + std::to_string(height));
    expectSpriteDrawn(shot, board, 0.1f, 0.4f, "level-complete board",
                      spriteTexturePath("Data\\Scripts\\Game.dat", 0));
    EXPECT_EQ(mPlay.mLevelTimeText, L"01:02:05");
    EXPECT_EQ(mPlay.mFarm->mCash, 1090);

    clickAt(board->mX + 0.7f * board->getWidth(), board->mY + 0.85f * board->getHeight());
    ASSERT_TRUE(passUntil([&] { return gWindow.mStateManager.mCurrentState == &mShop; }, 10.0));
    EXPECT_EQ(mPlay.mFarm->mCash, 1090);
    EXPECT_EQ(mPlay.mGameTimeS, 100u) << "the level's time was counted before the save";
}

// A save that fails is told on the farm at every size: the notice lies on the screen, clear of
// the crop icons (a farm with every crop), their thirst bars, the selected crop's buttons, the
// money, the menu button and the order row.
TEST_P(PlayWindowSizes, AGameNotSavedIsToldOverNoControl)
{
    std::initializer_list<std::pair<std::string, std::string>> everyCrop = {
        {"[Apple]\nAvailable=no", "[Apple]\nAvailable=yes"},
        {"[Chicken]\nAvailable=no", "[Chicken]\nAvailable=yes"},
        {"[Cow]\nAvailable=no", "[Cow]\nAvailable=yes"},
        {"[Currant]\nAvailable=no", "[Currant]\nAvailable=yes"},
        {"[Fish]\nAvailable=no", "[Fish]\nAvailable=yes"},
        {"[Sheep]\nAvailable=no", "[Sheep]\nAvailable=yes"},
        {"[Tomato]\nAvailable=no", "[Tomato]\nAvailable=yes"},
        {"[Wheat]\nAvailable=no", "[Wheat]\nAvailable=yes"}};
    writeSave(everyCrop);
    loadAndEnter();
    ASSERT_TRUE(passUntil([&] { return mPlay.mCamera->mIdle && mPlay.mFadeEffect.IsFadeFinished(); }));
    clickAt(50.0f, 50.0f);
    ASSERT_TRUE(passUntil([&] { return !mPlay.mGoalBoardLeaving && !mPlay.mGoalBoardShown; }));
    mPlay.mTutorial->mStep = game::tutorial_step::finishedAfterMachine;
    passes(40);
    game::PlayerInterface& ui = *mPlay.mPlayerInterface;
    ASSERT_EQ(ui.mActiveCrops.size(), static_cast<size_t>(game::cropCount));

    fs::path savePath = mUser.path() / "Tester_save.dat";
    fs::permissions(savePath, fs::perms::owner_read);
    key("Escape");
    ASSERT_TRUE(
        passUntil([&] { return mPlay.mPauseMenu->mPanel.mHidden == 0 && mPlay.mPauseMenu->mPanel.mIdle; }));
    clickOn(&mPlay.mPauseMenu->mPanel.mSprites[1]);
    ASSERT_TRUE(passUntil([&] { return !mPlay.mPauseMenu->mVisible; }));
    fs::permissions(savePath, fs::perms::owner_all);
    passes(2);
    ASSERT_TRUE(mPlay.mNotice.shown());
    gltest::Picture shot = frame("not_saved_" + std::to_string(width) + "x" + std::to_string(height));

    game::Notice::Band band = mPlay.mNotice.band(mPlay.mBoardFont, game::PlayState::noticeTop);
    EXPECT_GE(band.left, 0.0f);
    EXPECT_LE(band.right, 100.0f);
    EXPECT_GE(band.top, 0.0f);
    EXPECT_LE(band.bottom, 100.0f);
    // The band itself is drawn, dark over the farm, beside the text's start.
    Rgb dark = average(shot, static_cast<int>((band.left + 0.7f) * width / 100.0f),
                       static_cast<int>((band.top + 0.7f) * height / 100.0f), 1);
    EXPECT_LT(dark.r + dark.g + dark.b, 200) << "the notice's band: " << dark;

    std::vector<std::pair<std::string, TSprite*>> controls = {
        {"money panel", ui.mBarSprites.getSprite(game::bar_sprite::moneyPanel)},
        {"menu button", ui.mBarSprites.getSprite(game::bar_sprite::menuButton)},
        {"buy button", ui.mBuySprites.getSprite(ui.mSelectedCrop)},
        {"feed button", ui.mFeedSprites.getSprite(ui.mSelectedCrop)}};
    for (int crop : ui.mActiveCrops) {
        controls.emplace_back("crop icon " + std::to_string(crop), ui.mCropSprites.getSprite(crop));
        controls.emplace_back("thirst bar " + std::to_string(crop), ui.mIndicatorSprites.getSprite(crop));
    }
    for (int index : ui.mVisibleCards)
        controls.emplace_back("order card", &ui.mOrderCards[static_cast<size_t>(index)].mCardSprite);
    for (auto& [what, sprite] : controls) {
        ASSERT_NE(sprite, nullptr) << what;
        float left = sprite->mX, top = sprite->mY;
        float right = left + sprite->getWidth(), bottom = top + sprite->getHeight();
        bool overlaps = left < band.right && band.left < right && top < band.bottom && band.top < bottom;
        EXPECT_FALSE(overlaps) << "the notice (" << band.left << "," << band.top << " to " << band.right
                               << "," << band.bottom << ") covers the " << what << " (" << left << "," << top
                               << " to " << right << "," << bottom << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, PlayWindowSizes,
                         testing::Values(std::pair{800, 600}, std::pair{1280, 800}, std::pair{1920, 1200}),
                         [](const testing::TestParamInfo<std::pair<int, int>>& info) {
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

} // namespace
