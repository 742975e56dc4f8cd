/*
 * Drives Product through hand-made update steps and checks the public fields it leaves behind. The
 * ageing cases count updates until mGone turns true, so lifetime, fade-in and holding show up as a
 * shift in one number. The other tests look at the type rule, at what a constructor takes from a
 * template sprite, and at where the sprite sits while held and after release.
 */
#include "game/farm/products/product.h"
#include "game/farm/view/screen_projection.h"
#include "tests/farm/farm_world.h"

#include <gtest/gtest.h>

using game::Product;

namespace {

struct AgeingCase {
    const char* name;
    int lifetime;
    bool fadeIn;
    int draggedUpdates; // updates at the start during which the product is held
    int ms;
    int goneAtUpdate;
};

// GoogleTest finds this overload by argument-dependent lookup, so a failing case prints its name
// instead of the struct's raw bytes.
void PrintTo(const AgeingCase& c, std::ostream* out)
{
    *out << c.name;
}

class ProductAgeing : public farm_test::FarmWorld, public testing::WithParamInterface<AgeingCase> {};

} // namespace

TEST_P(ProductAgeing, GoesInTheFirstUpdateAfterItsFadeOutEnded)
{
    const AgeingCase& c = GetParam();
    Product product(2, c.lifetime, nullptr, 3, c.fadeIn);
    product.mDragged = c.draggedUpdates > 0;
    int update = 0;
    // The cap of 100 turns a product that is never gone into a failed count instead of an endless
    // loop.
    while (!product.mGone && update < 100) {
        ++update;
        product.update(c.ms * 0.001f, c.ms);
        // Counting starts at 1, so a case with 0 dragged updates never matches. Three held updates
        // move the end from update 4 to update 7.
        if (update == c.draggedUpdates) {
            EXPECT_EQ(product.mElapsed, 0) << "a held product does not age";
            product.mDragged = false;
        }
    }
    EXPECT_EQ(update, c.goneAtUpdate);
    EXPECT_FALSE(product.mFading);
}

INSTANTIATE_TEST_SUITE_P(Products, ProductAgeing,
                         testing::Values(AgeingCase{"OneSecondInHalves", 1, false, 0, 500, 4},
                                         AgeingCase{"FadingInFirst", 1, true, 0, 500, 5},
                                         AgeingCase{"NoLifetime", 0, false, 0, 500, 2},
                                         AgeingCase{"SlowFadeOut", 0, false, 0, 100, 5},
                                         AgeingCase{"HeldThreeUpdates", 1, false, 3, 500, 7}),
                         [](const testing::TestParamInfo<AgeingCase>& info) { return info.param.name; });

TEST(Product, ProcessedTypesAreTheOddProductNumbers)
{
    // -1 is odd as well, yet it must not count as processed.
    const std::pair<int, bool> cases[] = {{0, false}, {1, true},   {16, false},
                                          {17, true}, {18, false}, {-1, false}};
    for (auto [type, processed] : cases) {
        EXPECT_EQ(Product::isProcessedType(type), processed) << type;
        EXPECT_EQ(Product(type).mProcessed, processed) << type;
    }
}

TEST(Product, ConstructionCopiesTheTemplateAndFadesIn)
{
    zelc::tv3du::TSprite sprite;
    sprite.mTextureWidth = 32;
    sprite.mAlpha = 100;
    Product product(4, 7, &sprite, 2, true);
    EXPECT_EQ(product.mSprite.mTextureWidth, 32);
    EXPECT_EQ(product.mSprite.mAlpha, 0.0f);
    EXPECT_EQ(product.mSprite.mFadeDirection, 1);
    EXPECT_TRUE(product.mSprite.mBobbing);
    EXPECT_EQ(product.mLifetime, 7);
    EXPECT_EQ(product.mCellNumber, 2);
    EXPECT_FALSE(product.mGone);

    // The same template still yields an alpha of 100, so the first constructor faded its own copy
    // and left the template alone.
    Product still(4, 7, &sprite, 2, false);
    EXPECT_EQ(still.mSprite.mAlpha, 100.0f);
    EXPECT_EQ(still.mSprite.mFadeDirection, 0);
    EXPECT_TRUE(still.mSprite.mBobbing);
}

using ProductOnScreen = farm_test::FarmWorld;

TEST_F(ProductOnScreen, HeldProductKeepsItsSpriteWhereTheMouseLeftIt)
{
    Product product(2, 5, nullptr, -1, false);
    product.mDragged = true;
    product.mSprite.mX = 42.0f;
    product.mSprite.mY = 17.0f;
    product.update(0.1f, 100);
    EXPECT_EQ(product.mSprite.mX, 42.0f);
    EXPECT_EQ(product.mSprite.mY, 17.0f);

    // Let go, it floats over its world point again.
    product.mDragged = false;
    product.mPosition = {0.0f, 0.0f, 0.0f};
    product.update(0.1f, 100);
    glm::vec2 expected = game::projectToScreenPercent(product.mPosition);
    // The projected point is the sprite's middle, hence half the width comes off to get the left
    // edge.
    EXPECT_FLOAT_EQ(product.mSprite.mX, expected.x - product.mSprite.getWidth() * 0.5f);
}
