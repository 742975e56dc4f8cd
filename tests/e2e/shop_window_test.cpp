// The shop in a real window at 800 x 600 and 1920 x 1200 with the default game's farm and town:
// the first visit's panel, then a page opened and its crop bought with real clicks. The frames
// are saved under the build folder and checked against the pictures they show.
#include "framework/cfg_file.h"
#include "framework/scramble_key.h"
#include "framework/screen2d.h"
#include "framework/window.h"
#include "game/farm/crops/crop.h"
#include "game/farm/farm.h"
#include "game/farm/logistics/town.h"
#include "game/screens/play/play_state.h"
#include "game/screens/shop/shop_state.h"
#include "game/services/profiles_list.h"
#include "platform/engine/engine.h"
#include "platform/engine/engine_test_hooks.h"
#include "platform/paths/paths.h"
#include "tests/e2e/game_window.h"
#include "tests/e2e/gl_test_support.h"
#include "tests/e2e/window_support.h"
#include "tests/farm/silent_interface.h"
#include "tests/support/drawn_rect.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

using farm_test::SilentInterface;
using gltest::Picture;
using gltest::Rgb;
using zelc::gWindow;
using zelc::tv3du::TSprite;

namespace {

constexpr int Wheat = 8;

struct Size {
    int width, height;
};

// The mean colour of a 5 x 5 patch.
Rgb patch(const Picture& picture, int x, int y)
{
    Rgb sum;
    int count = 0;
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            Rgb c = gltest::pixel(picture, x + dx, y + dy);
            if (c.r < 0)
                continue;
            sum.r += c.r;
            sum.g += c.g;
            sum.b += c.b;
            ++count;
        }
    }
    return count ? Rgb{sum.r / count, sum.g / count, sum.b / count} : Rgb{-1, -1, -1};
}

class ShopWindow : public testing::TestWithParam<Size> {
protected:
    void SetUp() override
    {
        mWindow.enterGameFolder("shop");
        const Size size = GetParam();
        ASSERT_TRUE(mWindow.open(zelc::TVideoMode{size.width, size.height, 32, false, false, 0, 1.0f, 0}));
        tv::test_hooks::fixFrameTime(*gWindow.mEngine, 16.0f);
        mXWindow = mWindow.xWindow();
        ASSERT_NE(mXWindow, 0u);

        mScene = new CTVScene;
        zelc::file::TCfgFile save;
        ASSERT_TRUE(save.load(L"Data\\Scripts\\Default.dat", false, std::string(zelc::file::kScrambleKey)));
        mFarm.mScene = mScene;
        mFarm.mPlayerInterface = &mInterface;
        ASSERT_TRUE(mFarm.load(save, nullptr));
        mTown = new game::Town(&mInterface);
        mTown->mCrops = mFarm.mCrops;
        ASSERT_TRUE(mTown->load(save, mFarm.mStorehouse));
        mPlay.mFarm = &mFarm;
        mPlay.mTown = mTown;
        // A profile whose game the shop's entry saves, as a player's would be.
        game::ProfilesList& profiles = game::ProfilesList::instance();
        mSavedProfiles = profiles.mFile;
        mSavedFolder = profiles.mFolder;
        mSavedCurrent = profiles.mCurrent;
        profiles.mFolder = platform::widen(mUser.path().string() + "/");
        profiles.mFile.mSections = {{"Shopper", {{"Save file", "Shopper_save.dat"}, {"Last used", "yes"}}}};
        profiles.mCurrent = 0;
        ASSERT_TRUE(mShop.load(nullptr, &mPlay));
        mShop.addState(&mReturned, "Play state");
        mShop.addState(&mShop, "Shop state");
    }
    void TearDown() override
    {
        mPlay.mFarm = nullptr;
        mPlay.mTown = nullptr;
        game::ProfilesList& profiles = game::ProfilesList::instance();
        profiles.mFile = mSavedProfiles;
        profiles.mFolder = mSavedFolder;
        profiles.mCurrent = mSavedCurrent;
        delete mTown;
        mFarm.unload();
        delete mScene;
        mWindow.close();
    }

    // Frames as the main loop runs them, the window's messages first.
    void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            testing_support::pumpFor(0.0);
            gWindow.mStateManager.dispatchEvents();
            zelc::TEventsListener* state = gWindow.mStateManager.mCurrentState;
            state->update(0.016f, 16);
            gWindow.mEngine->BeginFrame(false);
            state->render();
            gWindow.mEngine->EndFrame();
        }
    }
    // A click where the sprite's point (fractions of its size) is, through the X server.
    void click(TSprite& sprite, float u = 0.5f, float v = 0.5f, float shiftY = 0.0f)
    {
        const Size size = GetParam();
        int x =
            static_cast<int>((sprite.mX + u * sprite.getWidth()) * 0.01f * static_cast<float>(size.width));
        int y = static_cast<int>((sprite.mY + shiftY + v * sprite.getHeight()) * 0.01f *
                                 static_cast<float>(size.height));
        // Two moves, as a hand makes many: the first may only lift the block of a page's fade.
        for (int dx : {-2, 0}) {
            ASSERT_TRUE(testing_support::xdo("mousemove --window " + std::to_string(mXWindow) + " " +
                                             std::to_string(x + dx) + " " + std::to_string(y)));
            frames(3);
        }
        ASSERT_TRUE(testing_support::xdo("click 1"));
        frames(3);
    }
    // The last frame, saved as a PNG under the build folder.
    Picture shot(const std::string& name)
    {
        const Size size = GetParam();
        const std::filesystem::path path =
            mWindow.frames() /
            ("shop-" + std::to_string(size.width) + "x" + std::to_string(size.height) + "-" + name + ".png");
        EXPECT_TRUE(tv::test_hooks::saveScreenshot(*gWindow.mEngine, path.string())) << path;
        return gltest::readPng(path.string());
    }
    // The sprite's point (fractions of its size) in the frame looks as in its own image, seen
    // through a dark veil of that opacity (a locked item's overlay).
    void expectShows(const Picture& frame, TSprite& sprite, int scriptIndex, float u, float v,
                     const char* what, float veil = 0.0f)
    {
        const Size size = GetParam();
        Picture image = gltest::readPng(imageOf(scriptIndex));
        ASSERT_GT(image.width, 0) << what;
        Rgb expected = patch(image, static_cast<int>(sprite.mTextureX + u * sprite.mTextureWidth),
                             static_cast<int>(sprite.mTextureY + v * sprite.mTextureHeight));
        auto through = [veil](int channel) {
            return static_cast<int>(channel * (1.0f - veil) + 0x1A * veil);
        };
        expected = {through(expected.r), through(expected.g), through(expected.b)};
        Rgb seen = patch(frame, static_cast<int>((sprite.mX + u * sprite.getWidth()) * 0.01f * size.width),
                         static_cast<int>((sprite.mY + v * sprite.getHeight()) * 0.01f * size.height));
        EXPECT_TRUE(gltest::near(seen, expected, 40)) << what << ": " << seen << " instead of " << expected;
    }
    // Pixels of the frame's rectangle (screen percent) that are nearly white: the price texts.
    int whitePixels(const Picture& frame, float left, float top, float right, float bottom)
    {
        const Size size = GetParam();
        int count = 0;
        for (int y = static_cast<int>(top * 0.01f * size.height);
             y < static_cast<int>(bottom * 0.01f * size.height); ++y)
            for (int x = static_cast<int>(left * 0.01f * size.width);
                 x < static_cast<int>(right * 0.01f * size.width); ++x) {
                Rgb c = gltest::pixel(frame, x, y);
                count += c.r > 230 && c.g > 230 && c.b > 230 ? 1 : 0;
            }
        return count;
    }
    std::string imageOf(int scriptIndex);

    testing_support::GameWindow mWindow;
    testing_support::TempDir mUser;
    zelc::file::TCfgFile mSavedProfiles;
    std::wstring mSavedFolder;
    int mSavedCurrent = -1;
    unsigned long mXWindow = 0;
    CTVScene* mScene = nullptr;
    SilentInterface mInterface;
    game::Farm mFarm;
    game::Town* mTown = nullptr;
    game::PlayState mPlay{nullptr};
    game::ShopState mShop;
    testing_support::StandInState mReturned;
};

// The image of the sprite script's sprite at that place, as a path here.
std::string ShopWindow::imageOf(int scriptIndex)
{
    zelc::file::TCfgFile script;
    EXPECT_TRUE(script.load(L"Data\\Scripts\\Shop Sprites.dat", false, ""));
    zelc::file::TCfgFile::Section* section = script.getSectionAt(static_cast<size_t>(scriptIndex));
    zelc::file::TCfgFile::Entry* file =
        section ? script.getEntry(section->mName, "Texture filename") : nullptr;
    if (!file)
        return {};
    std::string name = file->mValue;
    for (char& c : name)
        c = c == '\\' ? '/' : c;
    return name;
}

// Places in the sprite script: the pages' own sprites, then the shared ones from its end.
constexpr int lastSprite = 143;
// The locked overlay's veil (150 of 255) at the item overlays' highest alpha (136 of 255).
constexpr float lockedVeil = 150.0f / 255.0f * 136.0f / 255.0f;

int tabSprite(int page)
{
    return 13 * page;
}
int descriptionSprite(int page, int item)
{
    return 13 * page + 7 + item;
}
int pictureSprite(int page, int item)
{
    return 13 * page + 1 + item;
}

TEST_P(ShopWindow, TheFirstVisitThenABoughtCropReadAsTheyShould)
{
    mFarm.mCash = 1000;
    mShop.changeState("Shop state");
    frames(30);
    ASSERT_TRUE(mShop.mShowFirstVisitPanel);
    Picture first = shot("first-visit");
    expectShows(first, mShop.mFirstVisitPanel, lastSprite - 11, 0.5f, 0.06f, "the panel's frame");
    expectShows(first, mShop.mBackground, lastSprite, 0.05f, 0.95f, "the background below the panel");

    click(mShop.mFirstVisitPanel);
    ASSERT_FALSE(mShop.mShowFirstVisitPanel);
    // No page open yet: the board already shows the cash on its plate, and the buttons stand
    // whole on the screen.
    Picture opened = shot("opened");
    {
        TSprite& board = mShop.mPriceBoard;
        EXPECT_GT(whitePixels(opened, board.mX + 5.0f, board.mY + 68.0f, board.mX + board.getWidth(),
                              board.mY + 76.0f),
                  30);
        for (auto [button, index] : {std::pair{&mShop.mBuyButton, lastSprite - 8},
                                     std::pair{&mShop.mCancelButton, lastSprite - 9},
                                     std::pair{&mShop.mLeaveButton, lastSprite - 10}}) {
            testing_support::ScreenRect shown = testing_support::drawnRect(*button, imageOf(index));
            EXPECT_TRUE(testing_support::inside(shown, {0.0f, 0.0f, 100.0f, 100.0f})) << index;
            expectShows(opened, *button, index, 0.08f, 0.3f, "a button's plate");
        }
    }
    game::ShopPage& wheat = mShop.mPages[Wheat];
    click(wheat.mTab);
    frames(40);
    ASSERT_EQ(mShop.mSelectedPage, Wheat);
    ASSERT_TRUE(wheat.mOpen);
    Picture open = shot("page");
    // The pictures stay readable under their overlays: a locked one's lock is in its corner.
    ASSERT_EQ(wheat.mItems[0].mState, game::ShopItemState::Locked);
    expectShows(open, wheat.mItems[0].mPicture, pictureSprite(Wheat, 0), 0.45f, 0.45f,
                "the machine's picture", lockedVeil);
    expectShows(open, mShop.mPriceBoard, lastSprite - 7, 0.5f, 0.03f, "the price board");

    // The buy button, in its upper right corner that no other button covers.
    click(mShop.mBuyButton, 0.75f, 0.2f, 2.5f);
    frames(40);
    ASSERT_EQ(wheat.mState, game::ShopItemState::Owned);
    EXPECT_EQ(mFarm.mCash, 1000 - wheat.mPrice);
    Picture bought = shot("bought");
    TSprite& board = mShop.mPriceBoard;
    // The price and the cash, white on the board's plates.
    EXPECT_GT(
        whitePixels(bought, board.mX + 5.0f, board.mY + 9.0f, board.mX + board.getWidth(), board.mY + 20.0f),
        30);
    EXPECT_GT(
        whitePixels(bought, board.mX + 5.0f, board.mY + 68.0f, board.mX + board.getWidth(), board.mY + 76.0f),
        30);
    // The bought crop's tab shows it owned at once, with the new marker left of the owned one
    // (the next palette is for sale from this level on).
    ASSERT_EQ(wheat.tabMarker(), game::ShopMarker::New);
    TSprite owned = wheat.mOwnedMarker;
    owned.mX = wheat.mTab.mX + 0.95f * wheat.mTab.getWidth() - owned.getWidth();
    owned.mY = wheat.mTab.mY + 0.05f * wheat.mTab.getHeight();
    expectShows(bought, owned, lastSprite - 12, 0.5f, 0.5f, "the owned marker on the bought crop's tab");
    TSprite marker = wheat.mNewMarker;
    marker.mX = owned.mX - marker.getWidth();
    marker.mY = owned.mY;
    expectShows(bought, marker, lastSprite - 13, 0.15f, 0.5f, "the new marker beside it");
    // Its first palette came with it.
    EXPECT_EQ(wheat.mItems[3].mState, game::ShopItemState::Owned);
    expectShows(bought, wheat.mTab, tabSprite(Wheat), 0.25f, 0.5f, "the crop on its tab");
    expectShows(bought, wheat.mItems[3].mPicture, pictureSprite(Wheat, 3), 0.3f, 0.5f,
                "the first palette's picture");
    // An item chosen: its description on the board, its price on the board's plate.
    click(wheat.mItems[3].mPicture);
    frames(10);
    ASSERT_EQ(mShop.mSelectedItem, 3);
    Picture chosen = shot("item");
    expectShows(chosen, wheat.mDescriptions[3], descriptionSprite(Wheat, 3), 0.5f, 0.05f, "the description");
    EXPECT_GT(
        whitePixels(chosen, board.mX + 5.0f, board.mY + 9.0f, board.mX + board.getWidth(), board.mY + 20.0f),
        30);

    // The trucks: the starting one owned, the next ones locked until their levels.
    game::ShopPage& trucks = mShop.mPages[game::shopTruckPage];
    click(trucks.mTab);
    frames(40);
    ASSERT_EQ(mShop.mSelectedPage, game::shopTruckPage);
    Picture truckPage = shot("trucks");
    expectShows(truckPage, trucks.mItems[0].mPicture, pictureSprite(game::shopTruckPage, 0), 0.3f, 0.5f,
                "the starting truck");
    ASSERT_EQ(trucks.mItems[1].mState, game::ShopItemState::Locked);
    expectShows(truckPage, trucks.mItems[1].mPicture, pictureSprite(game::shopTruckPage, 1), 0.3f, 0.5f,
                "the next truck", lockedVeil);

    // A save that failed on the way in, said over the top of the shop.
    mShop.mNotice.show(game::notSavedNotice);
    frames(2);
    shot("not-saved");
    mShop.mNotice.clear();
}

// A hand clicking two tabs in turn once a second, through the X server: the mouse reaches the
// next tab while the last page still fades in and rests there until the click. Every click
// opens its page.
TEST_P(ShopWindow, TabsClickedOneSecondApartAllTake)
{
    mFarm.mCash = 1000;
    mTown->mPlayerGoal = 1;
    mShop.changeState("Shop state");
    frames(30);
    ASSERT_FALSE(mShop.mShowFirstVisitPanel);
    const Size size = GetParam();
    int taken = 0;
    for (int i = 0; i < 10; ++i) {
        const int p = i % 2 ? game::shopTruckPage : 1;
        TSprite& tab = mShop.mPages[static_cast<size_t>(p)].mTab;
        frames(9);
        const int x = static_cast<int>((tab.mX + 0.5f * tab.getWidth()) * 0.01f * static_cast<float>(size.width));
        const int y = static_cast<int>((tab.mY + 0.5f * tab.getHeight()) * 0.01f * static_cast<float>(size.height));
        ASSERT_TRUE(testing_support::xdo("mousemove --window " + std::to_string(mXWindow) + " " +
                                         std::to_string(x) + " " + std::to_string(y)));
        frames(51);
        ASSERT_TRUE(testing_support::xdo("click 1"));
        frames(2);
        taken += mShop.mSelectedPage == p ? 1 : 0;
        EXPECT_EQ(mShop.mSelectedPage, p) << "click " << i;
    }
    EXPECT_EQ(taken, 10);
    shot("tabs");
}

INSTANTIATE_TEST_SUITE_P(Screens, ShopWindow, testing::Values(Size{800, 600}, Size{1280, 800}, Size{1920, 1200}),
                         [](const testing::TestParamInfo<Size>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

} // namespace
