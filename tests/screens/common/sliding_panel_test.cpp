/*
 * Drives a SlidingPanel by hand and compares its sprites' tops with positions worked out in
 * advance, in percent of the screen. setPosition lays the column out at once, folded or unfolded
 * as mHidden says, while show and hide only start a movement that update carries on by the seconds
 * it is given. Unfolding counts mCurrent up from the first sprite, folding counts it down from the
 * last to -1. The update after the last sprite is placed is the one that sets mIdle and changes
 * mHidden, so loops wait on mIdle.
 */
#include "game/screens/common/sliding_panel.h"

#include "tests/framework/headless_screen.h"
#include "tests/framework/recording_backend.h"

#include <gtest/gtest.h>

#include <vector>

using game::SlidingPanel;
using testing_support::HeadlessScreen;
using zelc::tv3du::TSprite;

namespace {

// At 1920 x 1200 with scaling on, a source 120 pixels high is 10 percent of the screen.
class SlidingPanelTest : public testing::Test {
protected:
    SlidingPanelTest() : mScreen(1920, 1200) {}

    // A panel of sprites of the given heights in screen percent, placed at (x, y).
    SlidingPanel panel(const std::vector<float>& heights, float x, float y, bool unfolded = false)
    {
        SlidingPanel result;
        for (float height : heights) {
            TSprite sprite;
            sprite.mTextureWidth = 200.0f;
            // At a screen height of 1200 one percent is 12 pixels, so a height of 10 becomes 120.
            sprite.mTextureHeight = height * 12.0f;
            result.mSprites.push_back(sprite);
        }
        // Has to come before setPosition, which picks the layout by this value.
        if (unfolded)
            result.mHidden = 0;
        result.setPosition(x, y);
        return result;
    }
    static std::vector<float> tops(const SlidingPanel& panel)
    {
        std::vector<float> out;
        for (const TSprite& sprite : panel.mSprites)
            out.push_back(sprite.mY);
        return out;
    }
    static void expectTops(const SlidingPanel& panel, const std::vector<float>& expected, const char* when)
    {
        // Ends this helper on a mismatch, so that the loop does not index past the sprites; the
        // calling test goes on.
        ASSERT_EQ(panel.mSprites.size(), expected.size()) << when;
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_NEAR(panel.mSprites[i].mY, expected[i], 1e-3f) << when << ", sprite " << i;
            EXPECT_FLOAT_EQ(panel.mSprites[i].mX, panel.mX) << when << ", sprite " << i;
        }
    }

    HeadlessScreen mScreen;
};

TEST_F(SlidingPanelTest, StartsFoldedAndIdle)
{
    SlidingPanel empty;
    EXPECT_EQ(empty.mHidden, 1);
    EXPECT_FLOAT_EQ(empty.mSpeed, 170.0f);
    EXPECT_FLOAT_EQ(empty.mX, 5.0f);
    EXPECT_FLOAT_EQ(empty.mY, 0.0f);
    EXPECT_FLOAT_EQ(empty.mOverlap, 0.03f);
    EXPECT_FALSE(empty.mShowing);
    EXPECT_FALSE(empty.mHiding);
    EXPECT_TRUE(empty.mIdle);
    EXPECT_EQ(empty.mCurrent, 0);
}

// The unfolded tops add up from the anchor: 20 + 10 - 0.15 = 29.85, then 29.85 + 5 - 0.15 = 34.7.
TEST_F(SlidingPanelTest, LayoutsUnfoldedAndFolded)
{
    // Each sprite overlaps the one above by 3 % of its own height.
    expectTops(panel({10, 5, 5}, 7, 20, true), {20, 29.85f, 34.7f}, "unfolded");
    // Folded, every lower edge lies on the anchor line: above the screen for an anchor at 0.
    expectTops(panel({10, 5, 5}, 7, 0), {-10, -5, -5}, "folded at 0");
    // Each top is the anchor less the sprite's own height, 20 - 10 and 20 - 5, so sprites of equal
    // height lie on each other.
    expectTops(panel({10, 5, 5}, 7, 20), {10, 15, 15}, "folded at 20");
}

TEST_F(SlidingPanelTest, PlacingAgainLaysTheColumnOutAtTheNewAnchor)
{
    SlidingPanel p = panel({10, 5, 5}, 7, 20, true);
    p.setPosition(50, 40);
    expectTops(p, {40, 49.85f, 54.7f}, "unfolded");
    p.mHidden = 1;
    // Changing mHidden moves nothing by itself; the sprites take the folded layout only with this
    // call.
    p.setPosition(30, 40);
    expectTops(p, {30, 35, 35}, "folded");
}

TEST_F(SlidingPanelTest, UnfoldingPlacesOneSpriteAfterAnotherKeepingTheOvershootBehind)
{
    SlidingPanel p = panel({10, 5, 5}, 7, 0);
    p.show();
    EXPECT_TRUE(p.mShowing);
    EXPECT_FALSE(p.mIdle);
    EXPECT_EQ(p.mHidden, 1);

    // One second at 170 % per second passes every target at once.
    p.update(1.0f);
    // The sprites still to be placed move together, but only the current one is checked against
    // its target. The header would reach 160 and is put at 0, while the others go from -5 to 165
    // although that is past their places.
    expectTops(p, {0, 165, 165}, "step 1");
    EXPECT_EQ(p.mCurrent, 1);
    p.update(1.0f);
    // Sprite 1 is now the current one and is put back to 9.85; sprite 2 moves on to 165 + 170 =
    // 335.
    expectTops(p, {0, 9.85f, 335}, "step 2");
    p.update(1.0f);
    expectTops(p, {0, 9.85f, 14.7f}, "step 3");
    EXPECT_EQ(p.mCurrent, 3);
    EXPECT_EQ(p.mHidden, 1); // the end is noticed one step after the last sprite found its place
    EXPECT_FALSE(p.mIdle);

    p.update(1.0f);
    EXPECT_FALSE(p.mShowing);
    EXPECT_TRUE(p.mIdle);
    EXPECT_EQ(p.mHidden, 0);
    expectTops(p, {0, 9.85f, 14.7f}, "unfolded");
}

TEST_F(SlidingPanelTest, UnfoldingInSmallStepsStopsEachSpriteOnItsTarget)
{
    SlidingPanel p = panel({10, 5, 5}, 7, 0);
    p.mSpeed = 100.0f;
    p.show();
    // 10 % per step: the header reaches its place exactly after one step.
    p.update(0.1f);
    EXPECT_EQ(p.mCurrent, 1);
    expectTops(p, {0, 5, 5}, "step 1");
    p.update(0.04f); // 4 %: sprite 1 at 9, short of 9.85
    EXPECT_EQ(p.mCurrent, 1);
    expectTops(p, {0, 9, 9}, "step 2");
    p.update(0.01f); // 10 > 9.85: placed
    EXPECT_EQ(p.mCurrent, 2);
    // Sprite 2 keeps the 10 it reached with sprite 1 and continues from there.
    expectTops(p, {0, 9.85f, 10}, "step 3");
}

TEST_F(SlidingPanelTest, FoldingSlidesEachSpriteUnderTheOneAbove)
{
    SlidingPanel p = panel({10, 5, 5}, 7, 20, true);
    p.hide();
    EXPECT_TRUE(p.mHiding);
    EXPECT_FALSE(p.mIdle);
    EXPECT_EQ(p.mCurrent, 2);

    p.update(1.0f);
    // Only the last sprite moves at first; its target is the top of the one above it, 29.85.
    expectTops(p, {20, 29.85f, 29.85f}, "step 1");
    p.update(1.0f);
    // Sprites already folded travel on with the current one: sprite 2 goes to 29.85 - 170 =
    // -140.15, while sprite 1 is placed at the header's 20.
    expectTops(p, {20, 20, -140.15f}, "step 2");
    p.update(1.0f);
    // The header rises until its lower edge is on the anchor line; the others keep their overshoot.
    expectTops(p, {10, -150, -310.15f}, "step 3");
    EXPECT_EQ(p.mCurrent, -1);
    EXPECT_EQ(p.mHidden, 0);

    p.update(1.0f);
    EXPECT_FALSE(p.mHiding);
    EXPECT_TRUE(p.mIdle);
    EXPECT_EQ(p.mHidden, 1);
}

TEST_F(SlidingPanelTest, AFoldingSpriteIsPlacedOnceItIsATenthAboveItsTarget)
{
    SlidingPanel p = panel({10, 5, 5}, 7, 20, true);
    p.mSpeed = 1.0f;
    p.hide();
    // 29.8 is past the target by 0.05 only. The next step reaches 29.7, which is 0.15 past, and
    // the sprite is put back on 29.85.
    p.update(4.9f); // 34.7 to 29.8: not yet 0.1 above 29.85
    EXPECT_EQ(p.mCurrent, 2);
    EXPECT_NEAR(p.mSprites[2].mY, 29.8f, 1e-3f);
    p.update(0.1f); // 29.7
    EXPECT_EQ(p.mCurrent, 1);
    EXPECT_NEAR(p.mSprites[2].mY, 29.85f, 1e-3f);
}

TEST_F(SlidingPanelTest, MovementsCannotBeInterrupted)
{
    SlidingPanel p = panel({10, 5, 5}, 7, 0);
    p.hide(); // folded already
    EXPECT_FALSE(p.mHiding);
    EXPECT_TRUE(p.mIdle);

    p.show();
    p.update(0.01f);
    p.hide(); // while unfolding
    p.show();
    EXPECT_TRUE(p.mShowing);
    EXPECT_FALSE(p.mHiding);
    // Still on the first sprite: the second show has neither restarted the movement nor skipped
    // ahead.
    EXPECT_EQ(p.mCurrent, 0);
    while (!p.mIdle)
        p.update(0.05f);
    EXPECT_EQ(p.mHidden, 0);
    p.show(); // unfolded already
    EXPECT_TRUE(p.mIdle);

    p.hide();
    p.update(0.01f);
    p.show(); // while folding
    EXPECT_TRUE(p.mHiding);
    EXPECT_FALSE(p.mShowing);
    while (!p.mIdle)
        p.update(0.05f);
    EXPECT_EQ(p.mHidden, 1);
    p.show(); // once the fold has ended
    EXPECT_TRUE(p.mShowing);
}

TEST_F(SlidingPanelTest, PlacingDuringAMovementDoesNotStopIt)
{
    SlidingPanel p = panel({10, 5, 5}, 7, 0);
    p.show();
    p.update(0.01f);
    // mHidden is still 1 while the panel unfolds, so this gives the folded layout, 10 - 10 = 0 and
    // 10 - 5 = 5, and the movement continues from there.
    p.setPosition(20, 10);
    EXPECT_TRUE(p.mShowing);
    expectTops(p, {0, 5, 5}, "folded at the new anchor");
    while (!p.mIdle)
        p.update(0.05f);
    expectTops(p, {10, 19.85f, 24.7f}, "unfolded at the new anchor");
}

TEST_F(SlidingPanelTest, APanelWithoutSpritesNeverMoves)
{
    SlidingPanel p;
    p.show();
    EXPECT_FALSE(p.mShowing);
    EXPECT_TRUE(p.mIdle);
    // Set by hand to get past the check for an already folded panel, so that the refusal comes
    // from the missing sprites.
    p.mHidden = 0;
    p.hide();
    EXPECT_FALSE(p.mHiding);
    p.update(1.0f);
    EXPECT_EQ(p.mHidden, 0);
    auto drawn = testing_support::drawnIn(mScreen.engine(), [&] { p.draw(); });
    EXPECT_TRUE(drawn.empty());
}

TEST_F(SlidingPanelTest, UpdatingRunsTheSpritesOwnFades)
{
    SlidingPanel p = panel({10, 5}, 7, 0);
    p.mSprites[1].fadeOut();
    // The panel is idle here, so the fade must advance even when nothing slides.
    p.update(0.1f);
    EXPECT_NEAR(p.mSprites[1].mAlpha, 175.0f, 1e-3f);
    EXPECT_EQ(p.mSprites[0].mColor, 0xFFFFFFFFu);
}

TEST_F(SlidingPanelTest, DrawsTheLastSpriteFirst)
{
    TSprite textured;
    ASSERT_TRUE(textured.loadTexture(testing_support::fixture("images/sheet.png"), 0, 0, 200, 120));
    SlidingPanel p;
    for (float height : {120.0f, 60.0f, 30.0f}) {
        // The copies show the same picture, so their heights of 120, 60 and 30 pixels are what
        // tells the draws apart.
        TSprite sprite = textured;
        sprite.mTextureHeight = height;
        p.mSprites.push_back(sprite);
    }
    p.mHidden = 0;
    p.setPosition(10, 20);

    auto drawn = testing_support::drawnIn(mScreen.engine(), [&] { p.draw(); });
    ASSERT_EQ(drawn.size(), 3u);
    // Pixel tops of sprites 2, 1 and 0, in that order.
    const float expected[] = {p.mSprites[2].mY * 12.0f, p.mSprites[1].mY * 12.0f, p.mSprites[0].mY * 12.0f};
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(drawn[i].corners[0].y, expected[i], 0.01f) << i;
    // 30 pixels is the height of the last sprite, which confirms that it was drawn first and at
    // its own size.
    EXPECT_NEAR(drawn[0].corners[2].y - drawn[0].corners[0].y, 30.0f, 0.01f);
}

} // namespace
