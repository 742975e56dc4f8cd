/*
 * Checks how TSprite changes over time and how it measures itself on the screen. The fade and
 * bobbing tests make no engine: they set fields, call update with a time step and compare alpha,
 * colour, speed and place with sums worked out by hand. The tests that load a texture make a
 * HeadlessScreen first, since a sprite's size is a percentage of the screen's. There the screen is
 * declared before the sprite, so the sprite is destroyed while the engine still exists.
 */
#include "framework/sprite.h"
#include "tests/framework/headless_screen.h"

#include <gtest/gtest.h>

using testing_support::fixture;
using testing_support::HeadlessScreen;
using zelc::tv3du::TSprite;

namespace {

// The fade and bobbing tests below count on these values, so changing the default alpha, fade
// speed, bobbing limit or acceleration also shifts the numbers they expect.
TEST(Sprite, DefaultsAsDocumented)
{
    TSprite sprite;
    EXPECT_EQ(sprite.mTexture, 0);
    EXPECT_EQ(sprite.mColor, 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(sprite.mAlpha, 255.0f);
    EXPECT_FLOAT_EQ(sprite.mMaxAlpha, 255.0f);
    EXPECT_EQ(sprite.mFadeDirection, 0);
    EXPECT_FLOAT_EQ(sprite.mFadeSpeed, 800.0f);
    EXPECT_FALSE(sprite.mBobbing);
    EXPECT_FLOAT_EQ(sprite.mBobMaxSpeed, 0.3f);
    EXPECT_FLOAT_EQ(sprite.mBobAcceleration, 0.7f);
    EXPECT_FLOAT_EQ(sprite.mBobDirection, 1.0f);
    EXPECT_FLOAT_EQ(sprite.mScaleX, 1.0f);
    EXPECT_FLOAT_EQ(sprite.mScaleY, 1.0f);
}

TEST(Sprite, FadeOutFromRestRunsToZeroAndStops)
{
    TSprite sprite;
    sprite.fadeOut();
    EXPECT_EQ(sprite.mFadeDirection, -1);
    // A step of 0.1 at the default speed of 800 takes off 80: 255, 175, 95, 15. The fourth step
    // would pass zero, so alpha is held at 0 and the direction returns to 0; the fifth shows that
    // nothing moves afterwards.
    const float alphas[] = {175.0f, 95.0f, 15.0f, 0.0f, 0.0f};
    const int directions[] = {-1, -1, -1, 0, 0};
    for (int i = 0; i < 5; ++i) {
        sprite.update(0.1f);
        EXPECT_NEAR(sprite.mAlpha, alphas[i], 1e-3f) << "update " << i + 1;
        EXPECT_EQ(sprite.mFadeDirection, directions[i]) << "update " << i + 1;
        // The top byte of the colour carries the alpha and the other three stay white, so both
        // halves are checked after each update.
        EXPECT_EQ(sprite.mColor >> 24, static_cast<uint32_t>(alphas[i])) << "update " << i + 1;
        EXPECT_EQ(sprite.mColor & 0xFFFFFFu, 0xFFFFFFu);
    }
}

// Starting a fade-in at rest drops alpha to 0 at once, before any update.
TEST(Sprite, FadeInFromRestStartsAtZeroAndStopsAtMaxAlpha)
{
    TSprite sprite;
    sprite.mMaxAlpha = 200.0f;
    sprite.fadeIn();
    EXPECT_FLOAT_EQ(sprite.mAlpha, 0.0f);
    sprite.update(0.1f);
    EXPECT_NEAR(sprite.mAlpha, 80.0f, 1e-3f);
    // 80 plus 0.2 * 800 would be 240, so the fade stops at mMaxAlpha, 200, which is the 0xC8 in
    // the colour below.
    sprite.update(0.2f);
    EXPECT_FLOAT_EQ(sprite.mAlpha, 200.0f);
    EXPECT_EQ(sprite.mFadeDirection, 0);
    EXPECT_EQ(sprite.mColor, 0xC8FFFFFFu);
}

// Only a fade begun at rest may reset alpha. One that turns round midway goes on from where it is,
// here 95 and then 175, so the sprite does not jump in brightness.
TEST(Sprite, ReversingAFadeKeepsTheCurrentAlpha)
{
    TSprite sprite;
    sprite.fadeOut();
    sprite.update(0.1f);
    sprite.update(0.1f);
    ASSERT_NEAR(sprite.mAlpha, 95.0f, 1e-3f);
    sprite.fadeIn();
    EXPECT_NEAR(sprite.mAlpha, 95.0f, 1e-3f);
    EXPECT_EQ(sprite.mFadeDirection, 1);
    sprite.update(0.1f);
    EXPECT_NEAR(sprite.mAlpha, 175.0f, 1e-3f);
    // Asked again while running: only the direction changes.
    sprite.fadeOut();
    EXPECT_NEAR(sprite.mAlpha, 175.0f, 1e-3f);
}

// Even with no fade running, update rebuilds the whole colour from alpha and drops the green set
// here. The fraction is cut off, not rounded: 128.6 gives 0x80, which is 128.
TEST(Sprite, UpdateAtRestMakesTheColourWhite)
{
    TSprite sprite;
    sprite.mColor = 0xFF00FF00u;
    sprite.mAlpha = 128.6f;
    sprite.update(0.016f);
    EXPECT_EQ(sprite.mColor, 0x80FFFFFFu);
}

// Each update changes the speed by 0.7 * 0.1 = 0.07 and then adds the new speed to mY. After four
// updates the speed is 0.28, still under the limit of 0.3, so the direction holds.
TEST(Sprite, BobbingTurnsWhenTheSpeedReachesItsMaximum)
{
    TSprite sprite;
    sprite.mBobbing = true;
    sprite.mY = 10.0f;
    float expectedY = 10.0f;
    for (int i = 1; i <= 4; ++i) {
        sprite.update(0.1f);
        expectedY += 0.07f * static_cast<float>(i);
        EXPECT_NEAR(sprite.mBobSpeed, 0.07f * static_cast<float>(i), 1e-5f);
        EXPECT_FLOAT_EQ(sprite.mBobDirection, 1.0f) << "update " << i;
    }
    // The fifth update takes the speed to 0.35. It is not cut back to 0.3; only the direction
    // flips, so the next update lowers it to 0.28.
    sprite.update(0.1f);
    expectedY += 0.35f;
    EXPECT_NEAR(sprite.mBobSpeed, 0.35f, 1e-5f);
    EXPECT_FLOAT_EQ(sprite.mBobDirection, -1.0f);
    EXPECT_NEAR(sprite.mY, expectedY, 1e-4f);
    sprite.update(0.1f);
    EXPECT_NEAR(sprite.mBobSpeed, 0.28f, 1e-5f);
    EXPECT_FLOAT_EQ(sprite.mBobDirection, -1.0f);
}

TEST(Sprite, NoBobbingLeavesThePlace)
{
    TSprite sprite;
    sprite.mY = 10.0f;
    sprite.update(0.5f);
    EXPECT_FLOAT_EQ(sprite.mY, 10.0f);
    EXPECT_FLOAT_EQ(sprite.mBobSpeed, 0.0f);
}

TEST(Sprite, CopiesShareTheTextureAndEveryField)
{
    TSprite sprite;
    sprite.mTexture = 7;
    sprite.mX = 12.5f;
    sprite.mFadeDirection = -1;
    sprite.mBobbing = true;
    TSprite copy(sprite);
    EXPECT_EQ(copy.mTexture, 7);
    EXPECT_FLOAT_EQ(copy.mX, 12.5f);
    EXPECT_EQ(copy.mFadeDirection, -1);
    EXPECT_TRUE(copy.mBobbing);
}

// A screen size, whether screen scaling is on, and the size in percent expected for a 960 x 200
// pixel area.
struct SizeCase {
    int width;
    int height;
    bool scaling;
    float widthPercent;
    float heightPercent;
};

TEST(Sprite, LoadedSizeIsInScreenPercentWithTheScreenScale)
{
    // At 1920 x 1200 the scale is 1, so 960 pixels are 50 percent of the width. At 1024 x 768 they
    // are 93.75 percent, and with scaling on that shrinks by 768 / 1200.
    const SizeCase cases[] = {
        {1920, 1200, true, 50.0f, 200.0f / 12.0f},
        {1024, 768, false, 93.75f, 200.0f * 100.0f / 768.0f},
        // 1024 x 768 scales by height: 0.64.
        {1024, 768, true, 93.75f * 0.64f, 200.0f * 100.0f / 768.0f * 0.64f},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        HeadlessScreen screen(c.width, c.height);
        // Set before the load, because loadTexture works out the size with the scale.
        screen.screen().mScaling = c.scaling;
        TSprite sprite;
        ASSERT_TRUE(sprite.loadTexture(fixture("images/sheet.png"), 32, 16, 960, 200));
        EXPECT_NE(sprite.mTexture, 0);
        EXPECT_FLOAT_EQ(sprite.mTextureX, 32.0f);
        EXPECT_FLOAT_EQ(sprite.mTextureY, 16.0f);
        EXPECT_FLOAT_EQ(sprite.mLoadedWidth, 960.0f);
        EXPECT_FLOAT_EQ(sprite.mLoadedHeight, 200.0f);
        EXPECT_NEAR(sprite.mWidth, c.widthPercent, 1e-3f);
        EXPECT_NEAR(sprite.mHeight, c.heightPercent, 1e-3f);
    }
}

// The mWidth field keeps the loaded width, 50 percent, while getWidth multiplies it by mScaleX and
// gives 25.
TEST(Sprite, SizeAppliesTheSpriteScaleOnlyWhenAsked)
{
    HeadlessScreen screen(1920, 1200);
    TSprite sprite;
    ASSERT_TRUE(sprite.loadTexture(fixture("images/sheet.png"), 0, 0, 960, 240));
    sprite.mScaleX = 0.5f;
    sprite.mScaleY = 2.0f;
    EXPECT_NEAR(sprite.mWidth, 50.0f, 1e-4f);
    EXPECT_NEAR(sprite.getWidth(), 25.0f, 1e-4f);
    EXPECT_NEAR(sprite.mHeight, 40.0f, 1e-4f);
    EXPECT_NEAR(sprite.getHeight(), 40.0f, 1e-4f);
}

TEST(Sprite, ContainsItsAreaWithTheEdgesAndMovedDownWhenAsked)
{
    HeadlessScreen screen(1920, 1200);
    TSprite sprite;
    // 960 x 240 pixels: 50 x 20 percent, placed at (10, 30).
    ASSERT_TRUE(sprite.loadTexture(fixture("images/sheet.png"), 0, 0, 960, 240));
    sprite.mX = 10.0f;
    sprite.mY = 30.0f;
    struct Case {
        float x, y, lowerBy;
        bool inside;
    };
    // The area spans 10 to 60 across and 30 to 50 down, edges included. Lowering by 2.5 moves it
    // to 32.5 to 52.5, so a point at 31 falls out and one at 52.5 lies just on the edge.
    const Case cases[] = {
        {10.0f, 30.0f, 0.0f, true},  {60.0f, 50.0f, 0.0f, true},  {35.0f, 40.0f, 0.0f, true},
        {9.9f, 40.0f, 0.0f, false},  {60.1f, 40.0f, 0.0f, false}, {35.0f, 29.9f, 0.0f, false},
        {35.0f, 50.1f, 0.0f, false}, {35.0f, 31.0f, 2.5f, false}, {35.0f, 52.5f, 2.5f, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sprite.contains(c.x, c.y, c.lowerBy), c.inside) << c.x << ", " << c.y << " lowered " << c.lowerBy;
}

// A failed load is reported by the return value and leaves the texture at 0, so no stale handle
// remains.
TEST(Sprite, MissingTextureFails)
{
    HeadlessScreen screen(800, 600);
    TSprite sprite;
    EXPECT_FALSE(sprite.loadTexture(fixture("images/missing.png"), 0, 0, 10, 10));
    EXPECT_EQ(sprite.mTexture, 0);
}

} // namespace
