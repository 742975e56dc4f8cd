// A shop page on its own: which markers its tab and items carry, and its selection looks
// (the grown tab and item, the fades that open and close it).
#include "game/screens/shop/shop_page.h"

#include "tests/framework/headless_screen.h"

#include <gtest/gtest.h>

using game::ShopItemState;
using game::ShopMarker;
using game::ShopPage;

namespace {

constexpr ShopItemState Owned = ShopItemState::Owned;
constexpr ShopItemState Locked = ShopItemState::Locked;
constexpr ShopItemState Buyable = ShopItemState::Buyable;

// The first four fields are input, the last two the markers expected for them.
struct MarkerCase {
    ShopItemState page;
    int pageLevel;
    ShopItemState item; // item 2's state
    int itemLevel;      // item 2's level
    ShopMarker tab;
    ShopMarker onItem;
};

// The current level is 3 in every case; the other items are owned.
TEST(ShopPageMarkers, NewMarksWhatBecameAvailableAtThisLevel)
{
    // New on the tab needs level 3 exactly: a buyable page at 3 has it, one at 2 does not. An item
    // at 3 that is not owned also gives the tab New, even while locked and without a marker itself
    // (page Owned at 1, item Locked at 3). A locked page shows none of this: at level 4, with a
    // locked item at 3, both markers are None.
    const MarkerCase cases[] = {
        {Buyable, 3, Owned, 1, ShopMarker::New, ShopMarker::Owned},
        {Buyable, 2, Owned, 1, ShopMarker::None, ShopMarker::Owned},
        {Buyable, 2, Buyable, 3, ShopMarker::New, ShopMarker::New},
        {Buyable, 3, Buyable, 3, ShopMarker::New, ShopMarker::New},
        {Owned, 1, Buyable, 3, ShopMarker::New, ShopMarker::New},
        {Owned, 1, Buyable, 2, ShopMarker::Owned, ShopMarker::None},
        {Owned, 1, Locked, 3, ShopMarker::New, ShopMarker::None},
        {Owned, 1, Owned, 3, ShopMarker::Owned, ShopMarker::Owned},
        {Locked, 4, Locked, 3, ShopMarker::None, ShopMarker::None},
    };
    for (const MarkerCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << static_cast<int>(c.page) << " level " << c.pageLevel
                                        << ", item " << static_cast<int>(c.item) << " level " << c.itemLevel);
        ShopPage page;
        page.mCurrentLevel = 3;
        page.mState = c.page;
        page.mLevel = c.pageLevel;
        // Item 2 is set to owned here too, so its own state must follow this loop.
        for (game::ShopItem& item : page.mItems)
            item.mState = Owned;
        page.mItems[2].mState = c.item;
        page.mItems[2].mLevel = c.itemLevel;
        EXPECT_EQ(page.tabMarker(), c.tab);
        EXPECT_EQ(page.itemMarker(2), c.onItem);
    }
}

class ShopPageLooks : public testing::Test {
protected:
    // Sizes are in pixels, positions in percent of the screen: on 1920 by 1200 the tab is 240 /
    // 1920 = 12.5 wide and 120 / 1200 = 10 high.
    ShopPageLooks()
    {
        mPage.mTab.mTextureWidth = 240.0f;
        mPage.mTab.mTextureHeight = 120.0f;
        mPage.mTab.mX = 1.0f;
        mPage.mTab.mY = 1.0f;
        for (game::ShopItem& item : mPage.mItems) {
            item.mPicture.mTextureWidth = 200.0f;
            item.mPicture.mTextureHeight = 150.0f;
            item.mPicture.mX = 30.0f;
            item.mPicture.mY = 10.0f;
        }
    }
    // Steps of 0.1 seconds: four of them, 0.4 seconds, outlast either fade.
    void frames(int count)
    {
        for (int i = 0; i < count; ++i)
            mPage.animate(0.1f);
    }

    // Declared before the page, so it is set up first and torn down last.
    testing_support::HeadlessScreen mScreen{1920, 1200};
    ShopPage mPage;
};

TEST_F(ShopPageLooks, HighlightGrowsTheTabAboutItsCentreAndOpensOnceTheItemsHaveFadedIn)
{
    mPage.highlight();
    EXPECT_FLOAT_EQ(mPage.mTab.mScaleX, 1.05f);
    // Both sides share the 5% growth, so the left edge moves by 2.5% of the width, to 1 - 0.3125 =
    // 0.6875, and the top to 1 - 0.25 = 0.75.
    EXPECT_NEAR(mPage.mTab.mX, 1.0f - 0.025f * 12.5f, 1e-4f);
    EXPECT_NEAR(mPage.mTab.mY, 1.0f - 0.025f * 10.0f, 1e-4f);
    EXPECT_TRUE(mPage.mFadingIn);
    EXPECT_FALSE(mPage.mOpen);
    EXPECT_FLOAT_EQ(mPage.mItems[0].mPicture.mAlpha, 0.0f);
    frames(1);
    EXPECT_FALSE(mPage.mOpen);
    frames(3);
    EXPECT_TRUE(mPage.mOpen);
    EXPECT_FALSE(mPage.mFadingIn);
    EXPECT_FLOAT_EQ(mPage.mItems[5].mBuyableOverlay.mAlpha, 255.0f);

    // Highlighted again (its crop just bought): the items fade in anew, the tab stays as it is.
    mPage.highlight();
    EXPECT_FLOAT_EQ(mPage.mTab.mScaleX, 1.05f);
    EXPECT_FLOAT_EQ(mPage.mItems[0].mPicture.mAlpha, 0.0f);
    // Unlike the first time, the page counts as open while its items still fade in.
    EXPECT_TRUE(mPage.mOpen);
}

TEST_F(ShopPageLooks, UnhighlightShrinksTheOpenPageAndDeselectsItsItem)
{
    mPage.highlight();
    frames(4);
    mPage.highlightItem(2);
    // Had the item never grown, the later check for 1.0 would prove nothing.
    ASSERT_FLOAT_EQ(mPage.mItems[2].mPicture.mScaleX, 1.05f);
    mPage.unhighlight();
    EXPECT_FLOAT_EQ(mPage.mTab.mScaleX, 1.0f);
    EXPECT_FLOAT_EQ(mPage.mItems[2].mPicture.mScaleX, 1.0f);
    EXPECT_EQ(mPage.mSelectedItem, -1);
    EXPECT_FALSE(mPage.mOpen);
    EXPECT_TRUE(mPage.mFadingOut);
    frames(4);
    EXPECT_FALSE(mPage.mFadingOut);
    EXPECT_FLOAT_EQ(mPage.mItems[0].mPicture.mAlpha, 0.0f);
    // A closed page unhighlighted again keeps its tab's size.
    mPage.unhighlight();
    // A second shrink would take the scale below 1.
    EXPECT_FLOAT_EQ(mPage.mTab.mScaleX, 1.0f);
}

} // namespace
