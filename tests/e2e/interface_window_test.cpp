// The in-level interface in a real window on the GL renderer at 800 x 600 and 1920 x 1200:
// nine crop icons, a full order row, the buttons, the cash and the goal. The frames are written
// to build/frames/interface and checked where the menu button, an icon and a card must show.
#include "framework/cfg_file.h"
#include "framework/screen2d.h"
#include "framework/window.h"
#include "game/farm/logistics/town.h"
#include "game/screens/interface/player_interface.h"
#include "game/screens/interface/tutorial.h"
#include "platform/engine/engine.h"
#include "platform/engine/engine_test_hooks.h"
#include "platform/engine/tv_screen2d_immediate.h"
#include "platform/paths/paths.h"
#include "tests/e2e/game_window.h"
#include "tests/e2e/gl_test_support.h"
#include "tests/support/drawn_rect.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;
using gltest::Rgb;
using testing_support::spriteTexturePath;
using zelc::gWindow;
using zelc::tv3du::TSprite;

namespace {

// The average colour of a small square, to look past filtering.
Rgb average(const gltest::Picture& picture, int x, int y, int half = 1)
{
    return testing_support::averageColour(picture, x, y, half);
}

class InterfaceWindowTest : public testing::TestWithParam<std::pair<int, int>> {
protected:
    void SetUp() override
    {
        mWidth = GetParam().first;
        mHeight = GetParam().second;
        mWindow.enterGameFolder("interface");
        ASSERT_TRUE(mWindow.open(zelc::TVideoMode{mWidth, mHeight, 32, false, false, 0, 1.0f, 0}));
        ASSERT_NE(zelc::gScreen2D, nullptr);
    }
    void TearDown() override { mWindow.close(); }

    // One frame of the interface over a dark backdrop, as the play screen draws it.
    gltest::Picture frame(game::PlayerInterface& ui, const std::string& name,
                          game::Tutorial* tutorial = nullptr)
    {
        gWindow.mEngine->GetViewport()->SetBackgroundColor(0xFF203018u);
        gWindow.mEngine->BeginFrame(false);
        zelc::gScreen2D->beginFrame();
        ui.render();
        ui.renderCropMarker(+game::CropType::Carrot);
        if (tutorial)
            tutorial->render();
        zelc::gScreen2D->mScreen2D->End();
        gWindow.mEngine->EndFrame();
        std::string path = (mWindow.frames() / (name + ".png")).string();
        EXPECT_TRUE(tv::test_hooks::saveScreenshot(*gWindow.mEngine, path)) << path;
        return gltest::readPng(path);
    }
    // The window's pixel at a point of a sprite (fractions of its size) against the sprite's
    // own texture at the same place.
    void expectSpriteDrawn(const gltest::Picture& shot, TSprite* sprite, float fx, float fy, const char* what,
                           const std::string& texture)
    {
        ASSERT_NE(sprite, nullptr) << what;
        int x =
            static_cast<int>((sprite->mX + fx * sprite->getWidth()) * static_cast<float>(mWidth) / 100.0f);
        int y =
            static_cast<int>((sprite->mY + fy * sprite->getHeight()) * static_cast<float>(mHeight) / 100.0f);
        ASSERT_GE(x, 0) << what;
        ASSERT_LT(x, mWidth) << what;
        ASSERT_GE(y, 0) << what;
        ASSERT_LT(y, mHeight) << what;
        gltest::Picture image = gltest::readPng(texture);
        int tx = static_cast<int>(sprite->mTextureX + fx * sprite->mTextureWidth);
        int ty = static_cast<int>(sprite->mTextureY + fy * sprite->mTextureHeight);
        EXPECT_TRUE(gltest::near(average(shot, x, y), average(image, tx, ty), 40))
            << what << " at " << x << "," << y << ": " << average(shot, x, y) << " against its texture "
            << average(image, tx, ty);
    }

    int mWidth = 0;
    int mHeight = 0;
    testing_support::GameWindow mWindow;
};

TEST_P(InterfaceWindowTest, NineCropsAFullOrderRowCashAndGoalShowWhereTheyBelong)
{
    game::PlayerInterface ui;
    ASSERT_TRUE(ui.load(nullptr));
    for (int crop = 0; crop < 9; ++crop) {
        ui.addActiveCrop(crop);
        ui.setCropIndicator(crop, static_cast<float>(crop) * 11.0f);
    }
    for (int uid = 0; uid < 9; ++uid) {
        game::Order order;
        order.mUid = uid;
        order.mAvailabilityTime = 60;
        order.mProductType = 2 * uid + uid % 2;
        order.mProductsToCollect = 3 + uid % 4;
        ui.addOrder(order);
        game::OrderCard& card = ui.mOrderCards[static_cast<size_t>(uid)];
        card.mAvailable = uid % 3;
        card.mProgress = static_cast<float>(uid) * 10.0f;
    }
    ui.setBoarRaid(+game::CropType::Cow, true);
    ui.mSelectedCrop = +game::CropType::Carrot;
    ui.mBuyPrice = 150;
    ui.mFeedPrice = 20;
    ui.mGoal = 25000;
    ui.setCash(12345);
    for (int step = 0; step < 150; ++step) {
        ui.update(0.02f);
        for (int crop = 0; crop < 9; ++crop)
            ui.setCropIndicator(crop, static_cast<float>(crop) * 11.0f);
    }
    ASSERT_EQ(ui.mButtonsCrop, +game::CropType::Carrot);
    EXPECT_EQ(ui.mCashText, L"$ 12 345");

    std::string name = std::to_string(mWidth) + "x" + std::to_string(mHeight);
    gltest::Picture shot = frame(ui, name);
    ASSERT_EQ(shot.width, mWidth);
    ASSERT_EQ(shot.height, mHeight);

    const char* bar = "Data\\Scripts\\Interface\\Bar sprites.dat";
    expectSpriteDrawn(shot, ui.mBarSprites.getSprite(game::bar_sprite::menuButton), 0.5f, 0.3f, "menu button",
                      spriteTexturePath(bar, game::bar_sprite::menuButton));
    expectSpriteDrawn(shot, ui.mBarSprites.getSprite(game::bar_sprite::moneyPanel), 0.05f, 0.5f,
                      "money panel", spriteTexturePath(bar, game::bar_sprite::moneyPanel));
    // An icon that carries neither the marker nor the raid picture, above its name plate.
    const int wheat = +game::CropType::Wheat;
    expectSpriteDrawn(shot, ui.mCropSprites.getSprite(wheat), 0.45f, 0.3f, "wheat icon",
                      spriteTexturePath("Data\\Scripts\\Interface\\Crop sprites.dat", wheat));
    // The last card of the row, between its count plate and its picture.
    const char* orders = "Data\\Scripts\\Interface\\Order sprites.dat";
    TSprite& lastCard = ui.mOrderCards[8].mCardSprite;
    expectSpriteDrawn(shot, &lastCard, 0.5f, 0.33f, "order card",
                      spriteTexturePath(orders, static_cast<int>(ui.mOrderSprites.mSprites.size()) - 1));
    TSprite& picture = ui.mOrderCards[8].mProductIcon;
    expectSpriteDrawn(shot, &picture, 0.45f, 0.5f, "ordered product", spriteTexturePath(orders, 2 * 16));
    // The buy button of the selected crop, beside its price.
    expectSpriteDrawn(shot, ui.mBuySprites.getSprite(+game::CropType::Carrot), 0.7f, 0.8f, "buy button",
                      spriteTexturePath("Data\\Scripts\\Interface\\Buy sprites.dat", +game::CropType::Carrot));

    // The middle of the screen shows the backdrop: the interface keeps to the edges.
    EXPECT_TRUE(gltest::near(average(shot, mWidth / 2, mHeight / 2), Rgb{0x30, 0x20, 0x18}, 12) ||
                gltest::near(average(shot, mWidth / 2, mHeight / 2), Rgb{0x18, 0x30, 0x20}, 12))
        << average(shot, mWidth / 2, mHeight / 2);
}

// The tip of a hint's tail: its picture's lowest opaque pixel in the rightmost column that has
// one, in screen percent where the hint stands.
struct TailTip {
    float x = 0.0f, y = 0.0f;
};

TailTip tailTip(TSprite& hint, const std::string& texture)
{
    gltest::Picture image = gltest::readPng(platform::resolvePath(texture).string());
    TailTip tip;
    for (int x = image.width - 1; x >= 0; --x) {
        int lowest = -1;
        for (int y = 0; y < image.height; ++y)
            if (image.rgba[(static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4 + 3] > 128)
                lowest = y;
        if (lowest >= 0) {
            tip.x = hint.mX + hint.getWidth() * static_cast<float>(x) / static_cast<float>(image.width);
            tip.y = hint.mY + hint.getHeight() * static_cast<float>(lowest) / static_cast<float>(image.height);
            return tip;
        }
    }
    return tip;
}

TEST_P(InterfaceWindowTest, TutorialHintsStandBesideWhatTheyPointAt)
{
    game::PlayerInterface ui;
    ASSERT_TRUE(ui.load(nullptr));
    for (int crop = 0; crop < 9; ++crop)
        ui.addActiveCrop(crop);
    ui.mSelectedCrop = +game::CropType::Carrot;
    for (int step = 0; step < 100; ++step)
        ui.update(0.02f);

    // Step 5 shows its hint once the town has an order.
    game::Town town(&ui);
    game::Order open;
    open.mProductType = 2;
    open.mProductsToCollect = 3;
    town.mOrders.push_back(open);
    ui.addOrder(open);
    for (int step = 0; step < 100; ++step) {
        ui.update(0.02f);
        for (int crop = 0; crop < 9; ++crop)
            ui.setCropIndicator(crop, 30.0f);
    }

    // The hint of each step, faded in, over the interface.
    for (int step : {1, 4, 5, 9}) {
        game::Tutorial tutorial(&ui, nullptr, &town, nullptr);
        zelc::file::TCfgFile save;
        zelc::file::TCfgFile::parse("[Tutorial]\nCurrent step=" + std::to_string(step) + "\n",
                                    save.mSections);
        ASSERT_TRUE(tutorial.load(save));
        for (int i = 0; i < 30; ++i)
            tutorial.update(0.02f);
        std::string name =
            std::to_string(mWidth) + "x" + std::to_string(mHeight) + "-hint" + std::to_string(step);
        gltest::Picture shot = frame(ui, name, &tutorial);
        TSprite* hint = tutorial.mSprites.getSprite(step);
        EXPECT_GE(hint->mX, 0.0f) << step;
        EXPECT_GE(hint->mY, 0.0f) << step;
        EXPECT_LE(hint->mX + hint->getWidth(), 100.0f) << step;
        EXPECT_LE(hint->mY + hint->getHeight(), 100.0f) << step;
        // Below the text, inside the bubble (the thirst hint waits for a thirsty crop: only its
        // place is checked).
        if (step != 9)
            expectSpriteDrawn(
            shot, hint, 0.5f, 0.82f, "hint",
            platform::resolvePath("Data\\Textures\\Tutorial\\Hint " + std::to_string(step) + ".png")
                .string());
        // The tail's tip points at the control the hint names: level with the menu button and
        // with BUY, and down and right towards WATER.
        const TailTip tip = tailTip(*hint, "Data\\Textures\\Tutorial\\Hint " + std::to_string(step) + ".png");
        TSprite* named = step == 1   ? ui.mBarSprites.getSprite(game::bar_sprite::menuButton)
                         : step == 4 ? ui.mBuySprites.getSprite(+game::CropType::Carrot)
                         : step == 9 ? ui.mFeedSprites.getSprite(+game::CropType::Carrot)
                                     : nullptr;
        if (!named)
            continue;
        if (step == 9) {
            EXPECT_GT(named->mX + 0.5f * named->getWidth(), tip.x) << "WATER lies right of the tip";
            EXPECT_GT(named->mY + 0.5f * named->getHeight(), tip.y) << "WATER lies below the tip";
            EXPECT_LT(named->mY, tip.y + 12.0f) << "WATER far below the tip";
        } else {
            EXPECT_GE(tip.y, named->mY + 0.2f * named->getHeight()) << "step " << step << " points above";
            EXPECT_LE(tip.y, named->mY + 0.8f * named->getHeight()) << "step " << step << " points below";
            EXPECT_LT(tip.x, named->mX + 0.5f * named->getWidth()) << step;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(TwoScreens, InterfaceWindowTest,
                         testing::Values(std::pair{800, 600}, std::pair{1280, 800}, std::pair{1920, 1200}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

} // namespace
