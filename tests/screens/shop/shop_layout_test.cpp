// The shop's layout on the built data tree at the screen sizes the game offers: everything a
// player needs lies on the screen, and nothing that must be read is covered by something else.
#include "game/screens/shop/shop_state.h"

#include "tests/framework/headless_screen.h"
#include "tests/framework/log_capture.h"

#include <gtest/gtest.h>

#include <filesystem>

using zelc::tv3du::TSprite;

namespace {

struct Rect {
    float left, top, right, bottom;
};

Rect rectOf(TSprite& sprite)
{
    return {sprite.mX, sprite.mY, sprite.mX + sprite.getWidth(), sprite.mY + sprite.getHeight()};
}

bool overlap(const Rect& a, const Rect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool inside(const Rect& inner, const Rect& outer)
{
    const float slack = 0.01f;
    return inner.left >= outer.left - slack && inner.right <= outer.right + slack &&
           inner.top >= outer.top - slack && inner.bottom <= outer.bottom + slack;
}

struct Size {
    int width, height;
};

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
    // The buttons stand below the board in a stair at the bottom right: the buy and cancel
    // buttons reach past the right edge by a fifth and a tenth, the leave button's lowest fifth
    // hangs below the screen, so their labels belong in their upper left parts.
    for (TSprite* button : {&shop.mBuyButton, &shop.mCancelButton, &shop.mLeaveButton}) {
        Rect rect = rectOf(*button);
        EXPECT_FALSE(overlap(rect, board));
        EXPECT_LE(rect.left + 0.8f * button->getWidth(), 100.01f);
        EXPECT_GE(rect.top, 0.0f);
    }
    EXPECT_NEAR(rectOf(shop.mLeaveButton).bottom, 100.0f + 0.2f * shop.mLeaveButton.getHeight(), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Screens, ShopLayout,
                         testing::Values(Size{800, 600}, Size{1920, 1200}, Size{1280, 720}),
                         [](const testing::TestParamInfo<Size>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

} // namespace
