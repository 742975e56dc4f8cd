/*
 * Checks how a palette of four boxes takes products, hides and shows them, places its boxes and
 * works out its screen rectangle. The fixture loads one palette mesh and one box model and gives
 * each box its own copy of the box actor. Products go in through putProduct(), which refuses them
 * unless the palette is available, and the tests read the outcome straight from mBoxes. No test
 * here advances engine time, so the key frames they compare come from direct calls, not from
 * playback.
 */
#include "game/farm/products/cargo_palette.h"
#include "game/farm/support/engine_values.h"
#include "game/farm/view/screen_projection.h"
#include "tests/farm/farm_world.h"

#include <gtest/gtest.h>

using game::CargoPalette;
using game::Product;

namespace {

class CargoPaletteTest : public farm_test::FarmWorld {
protected:
    void SetUp() override
    {
        // Has to run before the models are loaded, because mScene comes from the base class.
        FarmWorld::SetUp();
        std::string paletteModel = writeModel("palette.tvm", {2.0f, 0.5f, 2.0f, 0.0f});
        std::string boxModel = writeModel("box.tva", {1.0f, 1.0f, 1.0f, 1.0f});
        mPalette.mMesh = mScene->CreateMesh(nullptr);
        ASSERT_TRUE(mPalette.mMesh->LoadTVM(paletteModel));
        CTVActor* box = mScene->CreateActor(nullptr);
        ASSERT_TRUE(box->LoadTVA(boxModel));
        for (game::CargoBox& cargo : mPalette.mBoxes) {
            // A separate actor for each box lets a filled box stand at its last frame while its
            // empty neighbour stays at frame 0.
            cargo.mActor = box->Duplicate(nullptr);
            // Without looping the animation can stop at its last frame, which is how a full box is
            // shown.
            cargo.mActor->SetAnimationLoop(false);
        }
    }

    CargoPalette mPalette;
};

struct PutCase {
    const char* name;
    bool available;
    int filled;
    bool accepted;
};

class PalettePut : public CargoPaletteTest, public testing::WithParamInterface<PutCase> {};

} // namespace

TEST_P(PalettePut, TheFirstEmptyBoxOfAnAvailablePaletteTakesTheProduct)
{
    const PutCase& c = GetParam();
    mPalette.setAvailable(true);
    for (int i = 0; i < c.filled; ++i)
        ASSERT_TRUE(mPalette.putProduct(Product(6)));
    // Set only after the filling loop, since an unavailable palette would have refused those
    // products too.
    mPalette.setAvailable(c.available);

    EXPECT_EQ(mPalette.putProduct(Product(6)), c.accepted);
    int filled = 0;
    for (const game::CargoBox& box : mPalette.mBoxes)
        filled += box.mEmpty ? 0 : 1;
    EXPECT_EQ(filled, c.filled + (c.accepted ? 1 : 0));
    if (c.accepted) {
        // Boxes fill in index order: with three filled, the new product must be in box 3.
        EXPECT_FALSE(mPalette.mBoxes[static_cast<size_t>(c.filled)].mEmpty);
    }
}

INSTANTIATE_TEST_SUITE_P(Palettes, PalettePut,
                         testing::Values(PutCase{"EmptyPalette", true, 0, true},
                                         PutCase{"ThreeFilled", true, 3, true},
                                         PutCase{"Full", true, 4, false},
                                         PutCase{"NotBought", false, 0, false}),
                         [](const testing::TestParamInfo<PutCase>& info) { return info.param.name; });

TEST_F(CargoPaletteTest, StoredProductIsAGoneInvisibleCopy)
{
    mPalette.setAvailable(true);
    Product product(6, 9, nullptr, 4, true);
    // A value other than zero, so that the check below proves the stored copy starts again at 0.
    product.mElapsed = 1234;
    ASSERT_TRUE(mPalette.putProduct(product));
    const Product& stored = mPalette.mBoxes[0].mProduct;
    EXPECT_EQ(stored.mType, 6);
    EXPECT_TRUE(stored.mGone);
    EXPECT_FALSE(stored.mFading);
    EXPECT_EQ(stored.mElapsed, 0);
    EXPECT_EQ(stored.mCellNumber, -1);
    EXPECT_EQ(stored.mSprite.mAlpha, 0.0f);
    EXPECT_EQ(stored.mSprite.mColor, 0x00FFFFFFu);
    EXPECT_FALSE(stored.mSprite.mBobbing);

    // A filled box ignores a second product.
    mPalette.mBoxes[0].putProduct(Product(8));
    EXPECT_EQ(mPalette.mBoxes[0].mProduct.mType, 6);

    mPalette.mBoxes[0].clear();
    EXPECT_TRUE(mPalette.mBoxes[0].mEmpty);
    EXPECT_EQ(mPalette.mBoxes[0].mActor->GetKeyFrame(), 0.0f);
}

TEST_F(CargoPaletteTest, BoxesStandOnThePaletteAroundItsPosition)
{
    mPalette.placeBoxes({10.0f, 1.0f, 20.0f});
    // Each box is 0.6 from the centre in x and z, and stands on the palette's top: 1.0 + 0.5 =
    // 1.5. The order is left then right at the greater z, then the same at the smaller z.
    const float expected[4][3] = {
        {9.4f, 1.5f, 20.6f}, {10.6f, 1.5f, 20.6f}, {9.4f, 1.5f, 19.4f}, {10.6f, 1.5f, 19.4f}};
    for (int i = 0; i < 4; ++i) {
        glm::vec3 position = game::actorPosition(mPalette.mBoxes[i].mActor);
        EXPECT_NEAR(position.x, expected[i][0], 1e-4) << i;
        EXPECT_NEAR(position.y, expected[i][1], 1e-4) << i;
        EXPECT_NEAR(position.z, expected[i][2], 1e-4) << i;
        glm::vec3 rotation = game::actorRotation(mPalette.mBoxes[i].mActor);
        EXPECT_EQ(rotation.x, 0.0f);
        // The turn about the vertical axis has no fixed value; it only has to lie within one full
        // circle.
        EXPECT_GE(rotation.y, 0.0f);
        EXPECT_LT(rotation.y, 6.28f);
    }
}

TEST_F(CargoPaletteTest, HiddenFilledBoxComesBackShowingFull)
{
    mPalette.setAvailable(true);
    ASSERT_TRUE(mPalette.putProduct(Product(6)));
    CTVActor* filled = mPalette.mBoxes[0].mActor;
    CTVActor* empty = mPalette.mBoxes[1].mActor;
    float length = filled->GetAnimationLength(0);
    ASSERT_GT(length, 0.0f);

    // Hiding must leave the filled box at its end frame, and showing it again must not replay the
    // filling from the start.
    mPalette.setVisible(false);
    EXPECT_FLOAT_EQ(filled->GetKeyFrame(), length);
    mPalette.setVisible(true);
    EXPECT_FLOAT_EQ(filled->GetKeyFrame(), length);
    EXPECT_EQ(empty->GetKeyFrame(), 0.0f);
    EXPECT_FALSE(empty->IsAnimationFinished());
}

TEST_F(CargoPaletteTest, UnavailablePaletteIgnoresVisibility)
{
    ASSERT_TRUE(mPalette.mBoxes[0].mEmpty);
    // Frame 5 is a mark: if setVisible() rewound the box despite the palette being unavailable, it
    // would be lost.
    mPalette.mBoxes[0].mActor->SetKeyFrame(5.0f);
    mPalette.setVisible(true);
    EXPECT_FLOAT_EQ(mPalette.mBoxes[0].mActor->GetKeyFrame(), 5.0f);
}

TEST_F(CargoPaletteTest, ScreenRectangleSpansTheProjectedCorners)
{
    mPalette.placeBoxes({0.0f, 0.0f, 0.0f});
    // Fills mScreenRect as left, top, right, bottom in percent of the screen, with y growing
    // downwards.
    mPalette.getScreenRect();
    EXPECT_LT(mPalette.mScreenRect[0], mPalette.mScreenRect[2]);
    EXPECT_GT(mPalette.mScreenRect[0], 0.0f);
    EXPECT_LT(mPalette.mScreenRect[2], 100.0f);
    // The camera looks down on the palette from in front: its near top corner projects below its
    // far bottom corner, and the rectangle still runs from top to bottom.
    glm::vec2 nearTop = game::projectToScreenPercent({-1.0f, 0.5f, -1.0f});
    glm::vec2 farBottom = game::projectToScreenPercent({1.0f, 0.0f, 1.0f});
    ASSERT_GT(nearTop.y, farBottom.y);
    EXPECT_LT(mPalette.mScreenRect[1], mPalette.mScreenRect[3]);
    EXPECT_NEAR(mPalette.mScreenRect[1], farBottom.y, 0.5f);
    EXPECT_NEAR(mPalette.mScreenRect[3], nearTop.y, 0.5f);
}
