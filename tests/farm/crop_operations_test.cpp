// The crop's small operations: planting, feeding, prices, availability, selection, the
// processing machine, pausing, and where an animal's death effect shows.
#include "game/farm/crops/crop.h"
#include "game/farm/field/animal.h"
#include "game/farm/support/engine_values.h"
#include "platform/engine/core/scene_object.h"
#include "tests/farm/crop_world.h"

#include <gtest/gtest.h>

#include <cstdlib>

using farm_test::PenLayout;
using farm_test::SavedCrop;
using game::Crop;
using game::CropType;
using game::Product;

namespace {

// A null mesh counts as hidden. EXPECT_TRUE(shown(...)) thus also proves the mesh exists, while
// EXPECT_FALSE does not.
bool shown(CTVMesh* mesh)
{
    return mesh && mesh->object().enabled;
}

bool shown(CTVActor* actor)
{
    return actor && actor->object().enabled;
}

// Loads crops from generated pens and sections, then calls their operations and reads their
// members directly. Two clocks matter: advance() moves the engine's animations and update() moves
// the game's timers, taking the same step in seconds and in milliseconds. A test that moves just
// one of them holds the other still on purpose.
class CropOperationsTest : public farm_test::CropWorld {
protected:
    // Writes the pen before loading, since the crop reads it during load. The check is an EXPECT
    // because an ASSERT cannot be used in a function that returns a value; a failed load is
    // reported and the crop is still returned.
    std::unique_ptr<Crop> loaded(CropType type, const SavedCrop& saved = SavedCrop{},
                                 const PenLayout& layout = PenLayout{})
    {
        writePen(type, layout);
        auto crop = makeCrop(type);
        EXPECT_TRUE(loadCrop(*crop, sectionText(type, saved))) << mLog.text();
        return crop;
    }

    static SavedCrop notBought()
    {
        SavedCrop saved;
        saved.available = "no";
        // The default section has one palette, which belongs to a bought crop.
        saved.palettes = 0;
        return saved;
    }
};

} // namespace

TEST_F(CropOperationsTest, PlantingFillsTheFieldOnePurchaseAtATime)
{
    for (CropType type : {CropType::Tomato, CropType::Sheep}) {
        auto crop = loaded(type);
        EXPECT_EQ(crop->getKind(), static_cast<game::CropKind>(game::cropKinds[static_cast<size_t>(+type)]));
        EXPECT_EQ(crop->getType(), type);
        EXPECT_FALSE(crop->hasSeedlings());
        // Three per purchase into four cells: the second purchase plants the last one.
        EXPECT_TRUE(crop->plantSeedlings());
        // An update of zero length: the crop processes the planting, yet no time passes for thirst
        // or growth.
        crop->update(0.0f, 0);
        EXPECT_TRUE(crop->hasSeedlings());
        EXPECT_EQ(crop->mField.countLivingSeedlings(), 3);
        EXPECT_TRUE(crop->plantSeedlings());
        // The purchases planted 3 + 1 = 4 seedlings, so a third finds no free cell and returns
        // false.
        EXPECT_FALSE(crop->plantSeedlings());
    }
    auto odd = loaded(CropType::Apple);
    // The field is still empty here, so the refusal comes from the kind and not from a lack of
    // room.
    odd->mField.mKind = 7;
    EXPECT_FALSE(odd->plantSeedlings());
}

TEST_F(CropOperationsTest, ProductsOnTheGroundCountUntilCollected)
{
    auto crop = loaded(CropType::Carrot);
    EXPECT_FALSE(crop->hasProducts());
    EXPECT_EQ(crop->getFirstProduct(), nullptr);
    Product collected(2);
    // A collected product stays in the list with mGone set, so the first one to collect is at
    // index 1, not 0.
    collected.mGone = true;
    crop->mField.mProducts = {collected, Product(2), Product(2)};
    EXPECT_TRUE(crop->hasProducts());
    // The result points into the field's own list rather than to a copy, so a change to the list
    // can invalidate it.
    EXPECT_EQ(crop->getFirstProduct(), &crop->mField.mProducts[1]);
    for (Product& product : crop->mField.mProducts)
        product.mGone = true;
    // The list still has three entries; the answer must come from their flags and not from its
    // size.
    EXPECT_FALSE(crop->hasProducts());
}

TEST_F(CropOperationsTest, FeedingQuenchesAThirstOfAtLeastOne)
{
    auto crop = loaded(CropType::Cow);
    EXPECT_EQ(crop->getSeedlingPrice(), 13);
    EXPECT_EQ(crop->getFeedPrice(), 11);
    struct Case {
        float thirst;
        bool fed;
    };
    for (Case c :
         {Case{0.0f, false}, Case{0.9f, false}, Case{1.0f, true}, Case{57.5f, true}, Case{130.0f, true}}) {
        crop->mField.mThirst = c.thirst;
        // A nonzero mark, so that a refused feeding which reset the timer would be noticed.
        crop->mField.mThirstElapsed = 1234;
        EXPECT_EQ(crop->getThirst(), c.thirst);
        EXPECT_EQ(crop->feed(), c.fed) << c.thirst;
        // Feeding clears thirst completely or not at all: 0.9 stays 0.9 with the timer at 1234,
        // while 57.5 and 130 both drop to 0 with the timer at 0.
        EXPECT_EQ(crop->getThirst(), c.fed ? 0.0f : c.thirst) << c.thirst;
        EXPECT_EQ(crop->mField.mThirstElapsed, c.fed ? 0 : 1234) << c.thirst;
    }
}

TEST_F(CropOperationsTest, BuyingACropShowsItAndItsFirstPalette)
{
    auto crop = loaded(CropType::Apple, notBought());
    EXPECT_FALSE(shown(crop->mMesh));
    // Set by hand, as this crop owns no machine. It lets the test see the actor stay hidden while
    // the crop is not available and appear once it is.
    crop->mProcessingMachine.mShown = true;

    // Not bought: the pen still shows, the machine does not.
    crop->setAvailable(false, false);
    EXPECT_FALSE(crop->isAvailable());
    EXPECT_TRUE(shown(crop->mMesh));
    EXPECT_FALSE(shown(crop->mProcessingMachine.mActor));
    EXPECT_FALSE(crop->mMagazine.mPalettes[0].mAvailable);
    EXPECT_FALSE(crop->mShowIndicator);

    crop->setAvailable(true, true);
    EXPECT_TRUE(crop->isAvailable());
    EXPECT_TRUE(crop->mShowIndicator);
    // Showing the machine and owning it are separate: its actor is visible below although none is
    // installed.
    EXPECT_FALSE(crop->hasProcessingMachine());
    EXPECT_TRUE(shown(crop->mProcessingMachine.mActor));
    EXPECT_TRUE(crop->mMagazine.mPalettes[0].mAvailable);
    EXPECT_TRUE(shown(crop->mMagazine.mPalettes[0].mMesh));
    EXPECT_FALSE(crop->mMagazine.mPalettes[1].mAvailable);
    // The indicator is never cleared here.
    crop->setAvailable(true, false);
    EXPECT_TRUE(crop->mShowIndicator);
}

TEST_F(CropOperationsTest, InstallingAndRemovingTheMachineCarriesItsPalette)
{
    auto crop = loaded(CropType::Wheat);
    // The second argument asks for the indicator, as it does in setAvailable().
    crop->setProcessingMachine(true, true);
    EXPECT_TRUE(crop->hasProcessingMachine());
    EXPECT_EQ(crop->getProcessingMachine(), &crop->mProcessingMachine);
    EXPECT_TRUE(crop->mShowIndicator);
    EXPECT_TRUE(shown(crop->mProcessingMachine.mActor));
    EXPECT_TRUE(shown(crop->mMagazine.mProcessedPalette.mMesh));
    EXPECT_TRUE(shown(crop->mMagazine.mProcessedPalette.mBoxes[3].mActor));

    crop->setProcessingMachine(false, true);
    EXPECT_FALSE(crop->hasProcessingMachine());
    EXPECT_FALSE(shown(crop->mProcessingMachine.mActor));
    // Removal must reach the palette and its boxes as well as the machine, and both the flag and
    // the visible object of each.
    EXPECT_FALSE(crop->mMagazine.mProcessedPalette.mAvailable);
    EXPECT_FALSE(shown(crop->mMagazine.mProcessedPalette.mMesh));
    EXPECT_FALSE(crop->mMagazine.mProcessedPalette.mBoxes[3].mAvailable);
    EXPECT_FALSE(shown(crop->mMagazine.mProcessedPalette.mBoxes[3].mActor));
}

TEST_F(CropOperationsTest, SelectionShowsTheContentsAndKeepsTheBoarAway)
{
    SavedCrop saved;
    // Both upgrades are bought so that their actors are visible at first and deselecting has
    // something to hide.
    saved.production = "yes";
    saved.resource = "yes";
    auto crop = loaded(CropType::Chicken, saved);
    ASSERT_TRUE(crop->plantSeedlings());
    crop->update(0.0f, 0);
    // The pointer stays good for the whole test, because selection shows or hides the actor and
    // leaves the seedling in its cell.
    CTVActor* animal = crop->mField.mGrids[0]->mCells[0][0].mSeedling->getActor();
    ASSERT_TRUE(shown(animal));
    ASSERT_TRUE(crop->isSelected());

    crop->setSelected(false);
    EXPECT_FALSE(crop->isSelected());
    EXPECT_TRUE(shown(crop->mMesh));
    EXPECT_FALSE(shown(animal));
    EXPECT_FALSE(shown(crop->mProductionMachine.mActor));
    EXPECT_FALSE(shown(crop->mResourceMachine.mActor));
    EXPECT_FALSE(shown(crop->mMagazine.mPalettes[0].mMesh));
    // The boar's timer runs while the crop is deselected and stops when it is selected.
    EXPECT_TRUE(crop->mBoar.mTimerOn);

    crop->setSelected(true);
    EXPECT_TRUE(shown(crop->mMesh));
    EXPECT_TRUE(shown(animal));
    EXPECT_TRUE(shown(crop->mProductionMachine.mActor));
    EXPECT_TRUE(shown(crop->mMagazine.mPalettes[0].mMesh));
    EXPECT_FALSE(crop->mBoar.mTimerOn);

    // A crop selected from the start keeps its boar away once the farm selects it again.
    auto fresh = loaded(CropType::Chicken);
    ASSERT_TRUE(fresh->mBoar.mTimerOn);
    // The flag is already true here, so setSelected() must do its work even when the value does
    // not change; returning early would leave the timer running.
    fresh->setSelected(true);
    EXPECT_FALSE(fresh->mBoar.mTimerOn);
    EXPECT_TRUE(shown(fresh->mMesh));
}

TEST_F(CropOperationsTest, NoSeedlingIsShownWhereItsPenIsNot)
{
    for (CropType type : {CropType::Tomato, CropType::Fish, CropType::Chicken}) {
        auto crop = loaded(type);
        // Buys until a purchase is refused, which leaves the field full.
        while (crop->plantSeedlings()) {
        }
        crop->update(0.0f, 0);
        // Starting from a selected crop, this order covers deselecting, selecting and deselecting
        // again.
        for (bool selected : {false, true, false}) {
            crop->setSelected(selected);
            size_t seen = 0;
            for (const auto& grid : crop->mField.mGrids)
                for (const auto& row : grid->mCells)
                    for (const auto& cell : row)
                        if (cell.mSeedling && shown(cell.mSeedling->getActor())) {
                            // Counting keeps the check below from passing merely because no
                            // seedling was visible.
                            ++seen;
                            EXPECT_TRUE(shown(crop->mMesh)) << static_cast<int>(type) << " selected " << selected;
                        }
            // Animals go with their crop's selection; plants and fish always show.
            if (type != CropType::Chicken || selected) {
                // Skipped for deselected chickens, whose count may be zero.
                EXPECT_GT(seen, 0u) << static_cast<int>(type);
            }
        }
    }
}

TEST_F(CropOperationsTest, SelectingACropNotBoughtOnlyStoresTheFlag)
{
    auto crop = loaded(CropType::Currant, notBought());
    // The state after load is remembered rather than assumed, as the test is about it not
    // changing.
    bool timer = crop->mBoar.mTimerOn;
    crop->setSelected(false);
    EXPECT_FALSE(crop->isSelected());
    EXPECT_EQ(crop->mBoar.mTimerOn, timer);
    // Shown by hand, because a crop that is not bought loads with its pen hidden. A selection that
    // touched the mesh would now be noticed.
    crop->mMesh->Enable(true);
    crop->setSelected(true);
    crop->setSelected(false);
    EXPECT_TRUE(shown(crop->mMesh));
    EXPECT_EQ(crop->mBoar.mTimerOn, timer);
}

TEST_F(CropOperationsTest, PositionAndRotationComeFromThePenNode)
{
    PenLayout layout;
    // These numbers are exact in binary floating point, so the comparisons below need no
    // tolerance, and the three axes differ so that a swap would show.
    layout.position = {-7.0f, 1.0f, 9.0f};
    layout.rotation = {0.0f, 1.25f, 0.0f};
    auto crop = loaded(CropType::Fish, SavedCrop{}, layout);
    EXPECT_EQ(crop->getPosition(), layout.position);
    EXPECT_EQ(crop->getRotation(), layout.rotation);
    EXPECT_EQ(crop->getMagazine(), &crop->mMagazine);
}

TEST_F(CropOperationsTest, PausingStopsTheMachinesAndTheWalkingBoar)
{
    SavedCrop saved;
    // The resource machine is the pump whose animation is watched below.
    saved.resource = "yes";
    auto crop = loaded(CropType::Sheep, saved);
    crop->setProcessingMachine(true, false);
    // Lets the processing machine's starting animation run out, and the update then takes note of
    // it. The machine has to be ready before a product is added.
    advance(1000.0f);
    crop->update(0.0f, 0);
    ASSERT_TRUE(crop->mProcessingMachine.addProduct(Product(12)));
    ASSERT_TRUE(crop->plantSeedlings());
    crop->update(0.0f, 0);
    game::Boar& boar = crop->mBoar;
    // The timer counts milliseconds and the interval is in seconds: an interval of 20 needs 20000.
    // With the timer at its limit, an update of zero length starts the attack.
    boar.mAttackTimer = boar.mAttackInterval * 1000;
    crop->update(0.0f, 0);
    ASSERT_TRUE(boar.mAttacking);
    CTVActor* machine = crop->mProcessingMachine.mActor;
    CTVActor* pump = crop->mResourceMachine.mActor;

    crop->pauseAnimations();
    EXPECT_TRUE(crop->mProcessingMachine.mPaused);
    // Read after the pause, so exact equality is right: any movement during the next 500 ms is an
    // error.
    float machineFrame = machine->GetKeyFrame();
    float pumpFrame = pump->GetKeyFrame();
    float boarPlace = boar.mActor->GetPathPosition();
    advance(500.0f);
    EXPECT_EQ(machine->GetKeyFrame(), machineFrame);
    EXPECT_EQ(pump->GetKeyFrame(), pumpFrame);
    EXPECT_EQ(boar.mActor->GetPathPosition(), boarPlace);

    crop->resumeAnimations();
    EXPECT_FALSE(crop->mProcessingMachine.mPaused);
    advance(500.0f);
    // Asks for a difference only, because an animation that starts over may show a lower frame.
    // The boar's place on its path must grow.
    EXPECT_NE(machine->GetKeyFrame(), machineFrame);
    EXPECT_NE(pump->GetKeyFrame(), pumpFrame);
    EXPECT_GT(boar.mActor->GetPathPosition(), boarPlace);
}

TEST_F(CropOperationsTest, AnEatingBoarStaysPutWhenResumed)
{
    auto crop = loaded(CropType::Tomato);
    ASSERT_TRUE(crop->plantSeedlings());
    crop->update(0.0f, 0);
    game::Boar& boar = crop->mBoar;
    boar.mAttackTimer = boar.mAttackInterval * 1000;
    crop->update(0.0f, 0);
    // Same units as the attack timer: milliseconds against a delay in seconds. The boar must be
    // attacking already, hence the two updates in this order.
    boar.mEatTimer = boar.mEatDelay * 1000;
    crop->update(0.0f, 0);
    ASSERT_TRUE(boar.mEating);
    float place = boar.mActor->GetPathPosition();
    float frame = boar.mActor->GetKeyFrame();
    crop->pauseAnimations();
    crop->resumeAnimations();
    advance(500.0f);
    // Resuming must restart the eating animation but not the walk, so the place stays the same
    // while the frame moves on.
    EXPECT_EQ(boar.mActor->GetPathPosition(), place);
    EXPECT_GT(boar.mActor->GetKeyFrame(), frame);
}

TEST_F(CropOperationsTest, AMachinePausedWhileItsLastCycleRunsOutFinishesItAfterResume)
{
    auto crop = loaded(CropType::Sheep);
    game::ProcessingMachine& machine = crop->mProcessingMachine;
    crop->setProcessingMachine(true, false);
    advance(1000.0f);
    crop->update(0.0f, 0);
    // The machine must be past its start before it takes work.
    ASSERT_FALSE(machine.mStarting);
    ASSERT_TRUE(machine.addProduct(Product(12)));
    // Three seconds of work put the product out; the work animation then runs out once.
    for (int step = 0; step < 31 && machine.mOutput.empty(); ++step)
        crop->update(0.1f, 100);
    // The loop allows 31 steps of 100 ms, one more than the three seconds need. It does not call
    // advance(), so the animation stands still and has time left afterwards.
    ASSERT_EQ(machine.mOutput.size(), 1u);
    ASSERT_FALSE(machine.mWorking);
    advance(100.0f);
    // Makes sure the pause falls inside the last cycle; with a finished animation the checks below
    // would prove nothing.
    ASSERT_FALSE(machine.mActor->IsAnimationFinished());

    crop->pauseAnimations();
    float frame = machine.mActor->GetKeyFrame();
    advance(500.0f);
    EXPECT_EQ(machine.mActor->GetKeyFrame(), frame);
    crop->resumeAnimations();
    advance(100.0f);
    EXPECT_GT(machine.mActor->GetKeyFrame(), frame);
    // Long enough for the rest of the cycle, after which the machine is idle.
    advance(5000.0f);
    EXPECT_TRUE(machine.mActor->IsAnimationFinished());

    // An idle machine whose animation has run out stays still after a pause.
    crop->pauseAnimations();
    crop->resumeAnimations();
    frame = machine.mActor->GetKeyFrame();
    advance(500.0f);
    // Resuming must not play a finished animation again.
    EXPECT_EQ(machine.mActor->GetKeyFrame(), frame);
}

TEST_F(CropOperationsTest, ABoarPausedDuringAMealEatsOnAtThatMealsSpeed)
{
    PenLayout layout;
    // Speeds 0.1 to 0.9: the meal and the next one almost surely differ.
    layout.eatSpeed[0] = 0.1f;
    layout.eatSpeed[1] = 1.0f;
    auto crop = loaded(CropType::Tomato, SavedCrop{}, layout);
    ASSERT_TRUE(crop->plantSeedlings());
    crop->update(0.0f, 0);
    game::Boar& boar = crop->mBoar;
    boar.mAttackTimer = boar.mAttackInterval * 1000;
    crop->update(0.0f, 0);
    // Read before the meal starts, because the update that starts it replaces mEatSpeed with the
    // speed of the next meal.
    float mealSpeed = boar.mEatSpeed;
    boar.mEatTimer = boar.mEatDelay * 1000;
    crop->update(0.0f, 0);
    ASSERT_TRUE(boar.mEating);
    // The next meal's speed is drawn as this one starts.
    for (int draw = 0; draw < 50 && boar.mEatSpeed == mealSpeed; ++draw)
        boar.mEatSpeed = 0.1f * static_cast<float>(1 + std::rand() % 9);
    // With equal speeds, a resume that wrongly used the next meal's speed would pass unnoticed.
    // The loop above redraws from nine values, up to 50 times, until they differ.
    ASSERT_NE(boar.mEatSpeed, mealSpeed);

    float frame = boar.mActor->GetKeyFrame();
    advance(1000.0f);
    // One second of undisturbed eating serves as the measure for the second after the pause.
    float unpaused = boar.mActor->GetKeyFrame() - frame;
    crop->pauseAnimations();
    frame = boar.mActor->GetKeyFrame();
    crop->resumeAnimations();
    advance(1000.0f);
    // With a meal at 0.5 and the next at 0.2, resuming at the wrong speed would cover two fifths
    // of the distance and fail.
    EXPECT_NEAR(boar.mActor->GetKeyFrame() - frame, unpaused, 0.01f);
}

TEST_F(CropOperationsTest, ADeathEffectShowsWhereItsAnimalDiedOnAPenAwayFromTheOrigin)
{
    PenLayout layout;
    // The offset separates field coordinates from world coordinates; with the pen at the origin
    // the two could not be told apart.
    layout.position = {100.0f, 0.0f, 50.0f};
    auto crop = loaded(CropType::Cow, SavedCrop{}, layout);
    ASSERT_TRUE(crop->plantSeedlings());
    for (int i = 0; i < 10; ++i) {
        // Ten steps of 100 ms on both clocks bring the animal to the Alive state asserted below.
        crop->update(0.1f, 100);
        advance(100.0f);
    }
    auto* animal = dynamic_cast<game::Animal*>(crop->mField.mGrids[0]->mCells[0][0].mSeedling.get());
    ASSERT_NE(animal, nullptr);
    ASSERT_EQ(animal->getState(), game::SeedlingState::Alive);
    // Read before remove(), so the place of death does not depend on what removal does to the
    // actor.
    glm::vec3 where = game::actorPosition(animal->getActor());
    // The cells lie in the world at the field's origin plus the pen's position.
    EXPECT_GT(where.x, 100.0f);

    animal->remove(game::RemoveCause::Thirst);
    CTVMesh* effect = animal->mDeathEffect.mMesh;
    ASSERT_TRUE(shown(effect));
    game::Box3 box = game::meshBoundingBox(effect);
    // Taken from the mesh's bounding box, so it tells where the effect really appears. Without the
    // pen's offset it would be 100 off in x and 50 in z.
    glm::vec3 centre = (box.min + box.max) * 0.5f;
    EXPECT_NEAR(centre.x, where.x, 0.01f);
    EXPECT_NEAR(centre.z, where.z, 0.01f);
    // Height is checked at the bottom of the box, which lies 0.1 above the animal's position, so
    // the size of the effect does not matter.
    EXPECT_NEAR(box.min.y, where.y + 0.1f, 0.01f);
}
