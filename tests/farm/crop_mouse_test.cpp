// Dragging products with the mouse: picking them up, moving them, and dropping them onto the
// palettes or into the processing machine.
#include "game/farm/crops/crop.h"
#include "game/farm/support/engine_values.h"
#include "tests/farm/crop_world.h"
#include "tests/farm/effect_probe.h"

#include <gtest/gtest.h>

using farm_test::EffectProbe;
using farm_test::PenLayout;
using farm_test::SavedCrop;
using game::CargoPalette;
using game::Crop;
using game::CropType;
using game::Product;

namespace {

// The unary plus turns the enum into the int that the product functions and the effect probe take.
constexpr int carrot = +CropType::Carrot;

// Each test loads a carrot crop with load(), places ground products or runs the machine, and then
// drives Crop::onMouse through press, move and release. A test that watches another effect than
// the default calls probe() before load(), because load() hands over the address of the probe's
// player. The tests then read the crop's own fields to see what was picked up and where it went.
class CropMouseTest : public farm_test::CropWorld {
protected:
    void load(const PenLayout& layout = PenLayout{}, int palettes = 3)
    {
        writePen(CropType::Carrot, layout);
        mCrop = makeCrop(CropType::Carrot);
        SavedCrop saved;
        saved.palettes = palettes;
        ASSERT_TRUE(loadCrop(*mCrop, sectionText(CropType::Carrot, saved), &mProbe->mPlayer)) << mLog.text();
    }

    // Chooses the effect to watch by group and index. It replaces the probe object, so it has to
    // run before load() passes on the new player's address.
    void probe(int group, int index) { mProbe = std::make_unique<EffectProbe>(group, index); }

    // A ground product whose sprite's top left corner lies at `at`; its index.
    int groundProduct(const glm::vec2& at)
    {
        // The sprite comes from the field's prototype, so the crop must be loaded first.
        Product product(game::rawProduct(carrot), 20, mCrop->mField.mPrototype->getProductSprite(), 1, false);
        product.mSprite.mX = at.x;
        product.mSprite.mY = at.y;
        mCrop->mField.mProducts.push_back(product);
        // An index is returned rather than a reference, because the next push_back may move the
        // vector's elements.
        return static_cast<int>(mCrop->mField.mProducts.size()) - 1;
    }

    // Looks the product up anew at each call, so a test can add products in between and still use
    // its older indices.
    Product& ground(int index) { return mCrop->mField.mProducts[static_cast<size_t>(index)]; }

    static glm::vec2 centreOf(zelc::tv3du::TSprite& sprite)
    {
        return {sprite.mX + sprite.getWidth() * 0.5f, sprite.mY + sprite.getHeight() * 0.5f};
    }

    static glm::vec2 centreOf(CargoPalette& palette)
    {
        // Called for its effect on mScreenRect, which is read on the next line; the return value
        // isn't needed.
        palette.getScreenRect();
        const auto& r = palette.mScreenRect;
        // Elements 0 and 2 are the horizontal limits and 1 and 3 the vertical ones, so {10, 20,
        // 30, 60} has its centre at (20, 40).
        return {(r[0] + r[2]) * 0.5f, (r[1] + r[3]) * 0.5f};
    }

    // The arguments of onMouse are the mouse position, its movement, the press flag and the
    // release flag. A press relies on the position, while a drag goes by the movement alone, so
    // move() and release() can pass a zero position.
    void press(const glm::vec2& at) { mCrop->onMouse(at, {0.0f, 0.0f}, true, false); }
    void move(const glm::vec2& by) { mCrop->onMouse({0.0f, 0.0f}, by, false, false); }
    void release() { mCrop->onMouse({0.0f, 0.0f}, {0.0f, 0.0f}, false, true); }

    // Picks up the product whose sprite is centred at `from` and drops it centred at `to`.
    void drag(const glm::vec2& from, const glm::vec2& to)
    {
        press(from);
        // The sprite shifts by the mouse movement, so a centre that starts at `from` ends at `to`:
        // from (32, 22) to (50, 60) is a movement of (18, 38).
        move(to - from);
        release();
    }

    // Installed, through its start animation, with `count` products processed and lying beside it.
    void processedProducts(int count)
    {
        // The start animation runs on the engine's clock, so advance() lets it end, and the update
        // with no elapsed time lets the machine notice that before products are added.
        mCrop->setProcessingMachine(true, false);
        advance(1000.0f);
        mCrop->mProcessingMachine.update(0.0f, 0);
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(mCrop->mProcessingMachine.addProduct(Product(game::rawProduct(carrot))));
        // The limit of 200 steps of 0.1 seconds gives the machine 20 seconds; if it fails to
        // deliver, the assertion below reports it instead of the loop running on.
        for (int step = 0;
             step < 200 && mCrop->mProcessingMachine.mOutput.size() < static_cast<size_t>(count); ++step)
            mCrop->mProcessingMachine.update(0.1f, 100);
        ASSERT_EQ(mCrop->mProcessingMachine.mOutput.size(), static_cast<size_t>(count));
        // The products have faded in and stand over their places.
        for (int step = 0; step < 10; ++step)
            mCrop->mProcessingMachine.update(0.1f, 100);
    }

    // mOutput holds indices into mProducts, hence the two lookups. Position 0 is the oldest
    // finished product, and positions shift down when an older one leaves.
    Product& output(size_t position)
    {
        game::ProcessingMachine& machine = mCrop->mProcessingMachine;
        return machine.mProducts[static_cast<size_t>(machine.mOutput[position])];
    }

    // Declared before mCrop, so that it is destroyed after the crop that was given its player's
    // address.
    std::unique_ptr<EffectProbe> mProbe = std::make_unique<EffectProbe>(0, 0);
    std::unique_ptr<Crop> mCrop;
};

} // namespace

TEST(CropRects, OverlapMeansSharingAnArea)
{
    // Each rectangle is given as its two smaller coordinates followed by its two larger ones.
    struct Case {
        float a[4];
        float b[4];
        bool overlap;
    };
    const Case cases[] = {
        {{0, 0, 10, 10}, {5, 5, 15, 15}, true},       {{0, 0, 10, 10}, {2, 2, 4, 4}, true}, // inside
        {{0, 0, 10, 10}, {10, 0, 20, 10}, false},                                           // touching edges
        {{0, 0, 10, 10}, {0, 10, 10, 20}, false},     {{0, 0, 10, 10}, {11, 0, 20, 10}, false},
        {{0, 0, 10, 10}, {9.9f, 9.9f, 20, 20}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Crop::rectsOverlap(c.a[0], c.a[1], c.a[2], c.a[3], c.b[0], c.b[1], c.b[2], c.b[3]),
                  c.overlap);
        // Overlap is symmetric, so each pair is tried in both orders; the inside case thereby also
        // tests a rectangle that encloses the other.
        EXPECT_EQ(Crop::rectsOverlap(c.b[0], c.b[1], c.b[2], c.b[3], c.a[0], c.a[1], c.a[2], c.a[3]),
                  c.overlap);
    }
}

TEST_F(CropMouseTest, APressPicksTheNewestSteadyProductUnderTheMouse)
{
    // Five products lie almost on one spot. The three added last are fading in, fading out or
    // gone, so the search has to pass over them and still prefer `newer` to `older`.
    load();
    int older = groundProduct({40.0f, 40.0f});
    int newer = groundProduct({40.5f, 40.5f});
    int fadingIn = groundProduct({40.5f, 40.5f});
    ground(fadingIn).mSprite.fadeIn();
    int fadingOut = groundProduct({40.5f, 40.5f});
    ground(fadingOut).mSprite.fadeOut();
    int gone = groundProduct({40.5f, 40.5f});
    ground(gone).mGone = true;
    // The other sprites are shifted by only 0.5, so the centre of the oldest one lies over them
    // too.
    glm::vec2 under = centreOf(ground(older).mSprite);

    // Moving without a press picks nothing.
    mCrop->onMouse(under, {1.0f, 1.0f}, false, false);
    EXPECT_EQ(mCrop->mDraggedProduct, -1);
    press(under);
    EXPECT_EQ(mCrop->mDraggedProduct, newer);
    EXPECT_FALSE(mCrop->mDraggingMachineProduct);
    EXPECT_TRUE(ground(newer).mDragged);
    EXPECT_FALSE(ground(older).mDragged);
}

TEST_F(CropMouseTest, EveryEventWhileDraggingMovesTheProduct)
{
    load();
    int index = groundProduct({30.0f, 20.0f});
    press(centreOf(ground(index).mSprite));
    move({2.0f, -1.0f});
    // The press flag during a drag must not start a new pick: the event counts as a movement like
    // the one before. The sprite goes from 30 + 2 + 0.5 to 32.5 and from 20 - 1 + 0.5 to 19.5.
    mCrop->onMouse({0.0f, 0.0f}, {0.5f, 0.5f}, true, false);
    EXPECT_FLOAT_EQ(ground(index).mSprite.mX, 32.5f);
    EXPECT_FLOAT_EQ(ground(index).mSprite.mY, 19.5f);
    // Dropped over nothing, it stays on the ground and goes back to its place at its next update.
    release();
    EXPECT_EQ(mCrop->mDraggedProduct, -1);
    EXPECT_FALSE(ground(index).mDragged);
    EXPECT_FALSE(ground(index).mGone);
}

TEST_F(CropMouseTest, AProductDroppedOnAPaletteFillsItsFirstFreeBox)
{
    probe(carrot, 2);
    load();
    int index = groundProduct({30.0f, 20.0f});
    CargoPalette& palette = mCrop->mMagazine.mPalettes[0];
    drag(centreOf(ground(index).mSprite), centreOf(palette));
    // A product that was taken is marked as gone but stays in the list, so its index can still be
    // used here.
    EXPECT_TRUE(ground(index).mGone);
    EXPECT_FALSE(palette.mBoxes[0].mEmpty);
    EXPECT_EQ(palette.mBoxes[0].mProduct.mType, game::rawProduct(carrot));
    EXPECT_TRUE(palette.mBoxes[1].mEmpty);
    EXPECT_TRUE(mProbe->played());
    EXPECT_EQ(mCrop->mDraggedProduct, -1);
}

TEST_F(CropMouseTest, APaletteThatRefusesPassesTheProductOn)
{
    // Palettes 1 and 2 overlap, so that a product can be dropped over both.
    PenLayout layout;
    // One unit between the two palettes is little enough for their screen rectangles to overlap.
    layout.paletteOffsets[1] = layout.paletteOffsets[0] + glm::vec3(1.0f, 0.0f, 0.0f);
    struct Case {
        const char* what;
        int palettes; // bought
        bool firstFull;
        int expected; // palette that takes it, -1 none
    };
    const Case cases[] = {
        {"first full", 2, true, 1},
        {"second not bought", 1, true, -1},
        {"first has room", 2, false, 0},
    };
    for (const Case& c : cases) {
        // A new probe and crop for each case, so no boxes or effects carry over.
        probe(carrot, 2);
        load(layout, c.palettes);
        game::Magazine& magazine = mCrop->mMagazine;
        // The palette has four boxes; the loop does nothing unless the case wants it full.
        for (int b = 0; c.firstFull && b < 4; ++b)
            ASSERT_TRUE(magazine.mPalettes[0].putProduct(Product(game::rawProduct(carrot))));
        // played() reports what has happened since its last call, so this discards anything from
        // filling the boxes and leaves only the drop to be counted.
        mProbe->played();
        glm::vec2 first = centreOf(magazine.mPalettes[0]);
        glm::vec2 second = centreOf(magazine.mPalettes[1]);
        int index = groundProduct({30.0f, 20.0f});
        // The middle between the two centres lies over both palettes, so the order in which they
        // are asked decides who gets the product.
        drag(centreOf(ground(index).mSprite), (first + second) * 0.5f);
        EXPECT_EQ(ground(index).mGone, c.expected >= 0) << c.what;
        EXPECT_EQ(mProbe->played(), c.expected >= 0) << c.what;
        EXPECT_EQ(magazine.mPalettes[1].mBoxes[0].mEmpty, c.expected != 1) << c.what;
        // Box 0 of the first palette says something only here; in the other cases it was filled
        // before the drop.
        if (c.expected == 0) {
            EXPECT_FALSE(magazine.mPalettes[0].mBoxes[0].mEmpty) << c.what;
        }
    }
}

TEST_F(CropMouseTest, AProductDroppedNearTheInstalledMachineGoesIn)
{
    probe(carrot, 1);
    load();
    game::ProcessingMachine& machine = mCrop->mProcessingMachine;
    // Brings the input point's screen position up to date before it is copied as the target of the
    // drops.
    machine.updateInputScreenPosition();
    glm::vec2 input = machine.mInputScreenPosition;

    // Not installed: the product stays on the ground.
    int first = groundProduct({30.0f, 20.0f});
    drag(centreOf(ground(first).mSprite), input);
    EXPECT_FALSE(ground(first).mGone);
    EXPECT_FALSE(mProbe->played());

    // No update follows the installation, so the machine has to accept a product straight away.
    mCrop->setProcessingMachine(true, false);
    int second = groundProduct({30.0f, 20.0f});
    // Just outside the drop radius of 4 percent, then just inside it.
    drag(centreOf(ground(second).mSprite), input + glm::vec2(4.1f, 0.0f));
    EXPECT_FALSE(ground(second).mGone);
    // The refused drop left the sprite where it was released, so the second drag starts from its
    // present centre. The distance from the sprite's centre to the input point is 4.1 the first
    // time and 3.9 now, on either side of the limit of 4.
    drag(centreOf(ground(second).mSprite), input + glm::vec2(0.0f, 3.9f));
    EXPECT_TRUE(ground(second).mGone);
    // A product that goes in is also moved to the machine's input point.
    EXPECT_EQ(ground(second).mPosition, machine.mInputPoint);
    EXPECT_EQ(machine.mQueue.size(), 1u);
    EXPECT_TRUE(mProbe->played());

    // With five queued, a sixth returns to the ground.
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(machine.addProduct(Product(game::rawProduct(carrot))));
    int sixth = groundProduct({30.0f, 20.0f});
    drag(centreOf(ground(sixth).mSprite), input);
    EXPECT_FALSE(ground(sixth).mGone);
    EXPECT_FALSE(ground(sixth).mDragged);
    EXPECT_EQ(machine.mQueue.size(), 5u);
    EXPECT_FALSE(mProbe->played());
}

TEST_F(CropMouseTest, AProcessedProductGoesOnlyOntoTheProcessedPalette)
{
    probe(carrot, 2);
    load();
    processedProducts(1);
    // Clears the probe of what the processing may have played.
    mProbe->played();
    glm::vec2 at = centreOf(output(0).mSprite);

    // A raw palette does not take it: it stays at the machine.
    drag(at, centreOf(mCrop->mMagazine.mPalettes[0]));
    EXPECT_EQ(mCrop->mProcessingMachine.mOutput.size(), 1u);
    EXPECT_FALSE(output(0).mDragged);
    EXPECT_TRUE(mCrop->mMagazine.mPalettes[0].mBoxes[0].mEmpty);
    EXPECT_FALSE(mProbe->played());

    // The failed drag moved the sprite, so an update without elapsed time runs before its centre
    // is read again.
    mCrop->mProcessingMachine.update(0.0f, 0);
    at = centreOf(output(0).mSprite);
    press(at);
    // This flag tells which list mDraggedProduct refers to: here it is position 0 in the machine's
    // output, not ground product 0.
    EXPECT_TRUE(mCrop->mDraggingMachineProduct);
    EXPECT_EQ(mCrop->mDraggedProduct, 0);
    move(centreOf(mCrop->mMagazine.mProcessedPalette) - at);
    release();
    EXPECT_TRUE(mCrop->mProcessingMachine.mOutput.empty());
    const game::CargoBox& box = mCrop->mMagazine.mProcessedPalette.mBoxes[0];
    EXPECT_FALSE(box.mEmpty);
    EXPECT_EQ(box.mProduct.mType, game::processedProduct(carrot));
    EXPECT_TRUE(mProbe->played());
    EXPECT_EQ(mCrop->mDraggedProduct, -1);
}

TEST_F(CropMouseTest, ADraggedProcessedProductKeepsItsIdentityWhenAnOlderOneAgesOut)
{
    load();
    processedProducts(2);
    game::ProcessingMachine& machine = mCrop->mProcessingMachine;
    // The index into mProducts identifies the product even when its position in mOutput changes.
    int newest = machine.mOutput[1];
    glm::vec2 at = centreOf(output(1).mSprite);
    press(at);
    ASSERT_EQ(mCrop->mDraggedProduct, 1);

    // The older product runs out of time and leaves the list while the newer one is held.
    output(0).mElapsed = output(0).mLifetime * 1000;
    // Up to four seconds are allowed for the old product to leave the output list.
    for (int step = 0; step < 40 && machine.mOutput.size() > 1; ++step)
        machine.update(0.1f, 100);
    ASSERT_EQ(machine.mOutput.size(), 1u);
    ASSERT_EQ(machine.mOutput[0], newest);

    // The held product has moved from position 1 to position 0. A drop that still used position 1
    // would point past the end of the list.
    move(centreOf(mCrop->mMagazine.mProcessedPalette) - at);
    release();
    EXPECT_TRUE(machine.mOutput.empty());
    EXPECT_FALSE(mCrop->mMagazine.mProcessedPalette.mBoxes[0].mEmpty);
}

TEST_F(CropMouseTest, APressOnTheBoarCatchesItAndPicksNothing)
{
    probe(12, 1);
    load();
    ASSERT_TRUE(mCrop->plantSeedlings());
    mCrop->update(0.0f, 0);
    game::Boar& boar = mCrop->mBoar;
    // The timer is in milliseconds and the interval in seconds. Once the timer has reached the
    // interval, an update with no elapsed time starts the attack.
    boar.mAttackTimer = boar.mAttackInterval * 1000;
    mCrop->update(0.0f, 0);
    ASSERT_TRUE(boar.mAttacking);
    glm::vec2 at = boar.getScreenPosition();
    // The product lies under the same point as the boar, so the press has to choose between them.
    int index = groundProduct(at - glm::vec2(0.5f, 0.5f));

    press(at);
    EXPECT_TRUE(boar.mWaitingForTruck);
    EXPECT_EQ(mCrop->mDraggedProduct, -1);
    EXPECT_FALSE(ground(index).mDragged);
    EXPECT_TRUE(mProbe->played());
    // The next press takes the product.
    press(at);
    EXPECT_EQ(mCrop->mDraggedProduct, index);
}
