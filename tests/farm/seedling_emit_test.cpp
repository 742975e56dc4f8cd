/*
 * Checks how a plant's ready products become entries in a ground list. The fixture stands a Tomato
 * plant's actor at (3, 0, 4) on cell 5, and the tests then call emitProducts on lists they
 * prepare: an empty one, one mixing live and gone products, and one whose gone slot must stay
 * untouched because nothing is ready.
 */
#include "game/farm/crops/crop_catalogue.h"
#include "game/farm/field/plant.h"
#include "game/farm/support/engine_values.h"
#include "tests/farm/farm_world.h"

#include <gtest/gtest.h>

using game::Plant;
using game::Product;

namespace {

class SeedlingEmit : public farm_test::FarmWorld {
protected:
    void SetUp() override
    {
        FarmWorld::SetUp();
        CTVActor* actor = mScene->CreateActor(nullptr);
        // A failed ASSERT in SetUp makes gtest skip the test body, so no test runs on a plant
        // without an actor.
        ASSERT_TRUE(actor->LoadTVA(writeModel("plant.tva", {1.0f, 1.0f, 1.0f, 1.0f})));
        mPlant.setActor(actor);
        mPlant.mProductOffset = {0.0f, 0.5f, 0.0f};
        mPlant.mProductLifetime = 9;
        mPlant.place({3.0f, 0.0f, 4.0f}, {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, 0.0f, 1.0f, 1, 9, 5);
    }

    static Product live(int cell)
    {
        Product product(0, 5, nullptr, cell, false);
        return product;
    }
    static Product gone(int cell)
    {
        Product product = live(cell);
        product.mGone = true;
        return product;
    }

    Plant mPlant{+game::CropType::Tomato};
};

} // namespace

TEST_F(SeedlingEmit, StacksReadyProductsAboveTheActor)
{
    std::vector<Product> ground;
    mPlant.mReadyCount = 3;
    mPlant.emitProducts(ground);
    EXPECT_EQ(mPlant.mReadyCount, 0);
    ASSERT_EQ(ground.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // The y offset is multiplied by the place in the stack, giving heights 0, 0.5 and 1.0.
        EXPECT_EQ(ground[i].mPosition, glm::vec3(3.0f, 0.5f * static_cast<float>(i), 4.0f)) << i;
        EXPECT_EQ(ground[i].mType, 2 * +game::CropType::Tomato);
        EXPECT_EQ(ground[i].mCellNumber, 5);
        EXPECT_EQ(ground[i].mLifetime, 9);
        EXPECT_EQ(ground[i].mSprite.mFadeDirection, 1) << "emitted products fade in";
    }
}

TEST_F(SeedlingEmit, RecycledSlotStacksOnlyOnTheCellsLiveProductsBeforeIt)
{
    std::vector<Product> ground = {live(5), live(2), gone(5), live(5)};
    mPlant.mReadyCount = 2;
    mPlant.emitProducts(ground);
    ASSERT_EQ(ground.size(), 5u);
    // The gone slot is reused with one live product of cell 5 before it.
    EXPECT_FALSE(ground[2].mGone);
    EXPECT_EQ(ground[2].mCellNumber, 5);
    // 1 * 0.5: index 1 lies on cell 2 and index 3 comes after the slot, so neither adds height.
    EXPECT_EQ(ground[2].mPosition.y, 0.5f);
    // No gone slot is left: the second one goes to the end, over three products of cell 5.
    EXPECT_EQ(ground[4].mCellNumber, 5);
    // 3 * 0.5: indices 0, 2 and 3 count, the slot just refilled included.
    EXPECT_EQ(ground[4].mPosition.y, 1.5f);
}

TEST_F(SeedlingEmit, NothingReadyEmitsNothing)
{
    std::vector<Product> ground = {gone(5)};
    mPlant.emitProducts(ground);
    EXPECT_EQ(ground.size(), 1u);
    EXPECT_TRUE(ground[0].mGone);
}
