// The shop's layout on the built data tree at the screen sizes the game offers: everything a
// player needs lies on the screen, and nothing that must be read is covered by something else.
#include "game/screens/shop/shop_state.h"

#include "tests/framework/headless_screen.h"
#include "tests/framework/log_capture.h"
#include "tests/support/drawn_rect.h"

#include <gtest/gtest.h>

#include <filesystem>

using zelc::tv3du::TSprite;

namespace {

using testing_support::inside;
using testing_support::overlap;
using Rect = testing_support::ScreenRect;

Rect rectOf(TSprite& sprite)
{
    return testing_support::spriteRect(sprite);
}

struct Size {
    int width, height;
};

constexpr int last = 143;

std::string texture(int index)
{
    return testing_support::spriteTexture(L"Data\\Scripts\\Shop Sprites.dat", index);
}

class ShopLayout : public testing::TestWithParam<Size> {
protected:
    ShopLayout() : mSaved(std::filesystem::current_path())
    {
        std::filesystem::current_path(SORVANE_GAME_DIR);
    }
    ~ShopLayout() override { std::filesystem::current_path(mSaved); }

    std::filesystem::path mSaved;
    testing_support::HeadlessScreen mScreen{GetParam().width, GetParam().height};
    testing_support::LogCapture mLog;
};

TEST_P(ShopLayout, EverythingToReadLiesOnTheScreenUncovered)
{
    game::ShopState shop;
    ASSERT_TRUE(shop.load(nullptr, nullptr)) << mLog.text();
    shop.layout();
    const Rect screen{0.0f, 0.0f, 100.0f, 100.0f};
    Rect background = rectOf(shop.mBackground);
    EXPECT_NEAR(background.right, 100.0f, 0.01f);
    EXPECT_NEAR(background.bottom, 100.0f, 0.01f);
    EXPECT_TRUE(inside(rectOf(shop.mFirstVisitPanel), screen));

    Rect board = rectOf(shop.mPriceBoard);
    EXPECT_TRUE(inside(board, screen));
    EXPECT_NEAR(board.right, 100.0f, 0.01f);
    for (int p = 0; p < game::shopPageCount; ++p) {
        SCOPED_TRACE(testing::Message() << "page " << p);
        game::ShopPage& page = shop.mPages[static_cast<size_t>(p)];
        Rect tab = rectOf(page.mTab);
        EXPECT_TRUE(inside(tab, screen));
        // Two columns of five.
        EXPECT_FLOAT_EQ(page.mTab.mX, shop.mPages[static_cast<size_t>(p < 5 ? 0 : 5)].mTab.mX);
        EXPECT_FALSE(overlap(tab, board));
        for (int j = 0; j < game::shopItemCount; ++j) {
            SCOPED_TRACE(testing::Message() << "item " << j);
            if (p == game::shopTruckPage && j >= game::shopTruckModelCount) {
                EXPECT_FALSE(overlap(rectOf(page.mItems[static_cast<size_t>(j)].mPicture), screen));
                continue;
            }
            Rect picture = rectOf(page.mItems[static_cast<size_t>(j)].mPicture);
            EXPECT_TRUE(inside(picture, screen));
            EXPECT_FALSE(overlap(picture, board));
            for (int q = 0; q < game::shopPageCount; ++q)
                EXPECT_FALSE(overlap(picture, rectOf(shop.mPages[static_cast<size_t>(q)].mTab)))
                    << "tab " << q;
            EXPECT_TRUE(inside(rectOf(page.mDescriptions[static_cast<size_t>(j)]), board));
        }
    }
    // The buttons stand in a stair at the bottom right, partly beyond the edges: what each
    // shows lies on the screen, clear of the board and of the other two, and reacts to the
    // mouse as that button (the hot area lies 2.5 below the drawn rectangle, and a lower button
    // takes the mouse before the one above it).
    using testing_support::drawnRect;
    struct Button {
        TSprite* sprite;
        int script;
    };
    const Button buttons[] = {{&shop.mLeaveButton, last - 10}, {&shop.mCancelButton, last - 9},
                              {&shop.mBuyButton, last - 8}};
    const Rect shownBoard = drawnRect(shop.mPriceBoard, texture(last - 7));
    for (size_t b = 0; b < 3; ++b) {
        SCOPED_TRACE(testing::Message() << "button " << b);
        TSprite& button = *buttons[b].sprite;
        const Rect shown = drawnRect(button, texture(buttons[b].script));
        ASSERT_FALSE(shown.empty());
        EXPECT_TRUE(inside(shown, screen));
        EXPECT_FALSE(overlap(shown, shownBoard));
        // Hovered, it rises by 0.13 of its height, still clear of the board and of the others.
        Rect risen = shown;
        risen.top -= 0.13f * button.getHeight();
        risen.bottom -= 0.13f * button.getHeight();
        EXPECT_FALSE(overlap(risen, shownBoard)) << "hovered";
        for (size_t other = 0; other < 3; ++other) {
            if (other != b) {
                EXPECT_FALSE(overlap(risen, drawnRect(*buttons[other].sprite, texture(buttons[other].script))))
                    << "hovered, over button " << other;
            }
        }
        const Rect hot{button.mX, button.mY + 2.5f, button.mX + button.getWidth(),
                                              button.mY + button.getHeight() + 2.5f};
        EXPECT_TRUE(inside(shown, hot));
        for (size_t before = 0; before < b; ++before) {
            TSprite& other = *buttons[before].sprite;
            EXPECT_FALSE(overlap(shown, drawnRect(other, texture(buttons[before].script)))) << "button " << before;
            const Rect otherHot{other.mX, other.mY + 2.5f, other.mX + other.getWidth(),
                                                       other.mY + other.getHeight() + 2.5f};
            EXPECT_FALSE(overlap(shown, otherHot)) << "button " << before << " takes its clicks";
        }
    }
    EXPECT_NEAR(rectOf(shop.mLeaveButton).bottom, 100.0f + 0.2f * shop.mLeaveButton.getHeight(), 0.01f);
    // The cash shows at the board's plate from the start, below the description's paper.
    EXPECT_LT(shownBoard.bottom, 100.0f);
}

INSTANTIATE_TEST_SUITE_P(Screens, ShopLayout,
                         testing::Values(Size{800, 600}, Size{1024, 768}, Size{1280, 720}, Size{1280, 768},
                                         Size{1280, 800}, Size{1366, 768}, Size{1440, 900}, Size{1600, 1200},
                                         Size{1920, 1080}, Size{1920, 1200}),
                         [](const testing::TestParamInfo<Size>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

} // namespace
