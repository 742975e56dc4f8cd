/*
 * Checks how farm animals and fish appear, walk, produce and leave, by feeding them updates of
 * chosen length. For an animal, the fixture writes a data file and models, loads a prototype,
 * initialises the tested animal from it, gives it an actor and then places it; most tests go on to
 * let it grow in. Updates drive the objects' own timers, while advance moves the actors'
 * animations and paths, so a test that waits for an animation to end calls advance before update.
 * The fish tests build on the same fixture but need no prototype.
 */
#include "game/farm/crops/crop_catalogue.h"
#include "game/farm/field/animal.h"
#include "game/farm/field/seedling_fish.h"
#include "game/farm/support/engine_values.h"
#include "tests/farm/farm_world.h"

#include <gtest/gtest.h>

#include <cmath>

using game::Animal;
using game::RemoveCause;
using game::SeedlingFish;
using game::SeedlingState;

namespace {

class AnimalTest : public farm_test::FarmWorld {
protected:
    // A seedling data file whose death effect is the given model.
    std::wstring seedlingFile(const std::string& deathModel)
    {
        std::string texture = writeTexture("product.bmp");
        // The death model's extension decides the kind of effect: a .tvm file is loaded as a mesh
        // and a .tva file as an actor, and the two end an animal differently.
        return writeWideFile("Cow.dat", "[Product]\nTexture=" + texture +
                                            "\nX=0\nY=0\nWidth=32\nHeight=32\nLifetime=6\n"
                                            "Offset x=0\nOffset y=0.5\nOffset z=0\n\n"
                                            "[Death]\nModel=" +
                                            deathModel + "\nBlending=yes\nAlpha=0\nColor=-1\nSpeed=2\n");
    }

    // Four animations: the file's one second, then standing, walking, standing again.
    CTVActor* animalActor()
    {
        CTVActor* actor = mScene->CreateActor(nullptr);
        // EXPECT is used because gtest's ASSERT macros return without a value and so cannot stand
        // in a function that returns a pointer.
        EXPECT_TRUE(actor->LoadTVA(writeModel("cow.tva", {1.0f, 1.0f, 1.0f, 1.0f})));
        // The added ranges get the ids 1, 2 and 3 after the file's own animation 0; the tests
        // compare these ids with mAnimation.
        actor->AddAnimationRange(0, 0.0f, 10.0f);
        actor->AddAnimationRange(0, 10.0f, 20.0f);
        actor->AddAnimationRange(0, 20.0f, 30.0f);
        return actor;
    }

    // A cell animal initialised from a prototype loaded with that death effect.
    void makeAnimal(const std::string& deathModel)
    {
        // A failed ASSERT leaves only this helper, not the test that called it, so the log text is
        // added to show why the load failed.
        ASSERT_TRUE(mPrototype.load(seedlingFile(deathModel), mScene, mNode)) << mLog.text();
        mAnimal.initFrom(mPrototype);
        mAnimal.setActor(animalActor());
    }

    // The cell's centre is x 4, z 6 and the walk circle has radius 0.8. The period is in seconds,
    // while the ripe value made from it is in milliseconds: 1.0 gives 1000.
    void place(float period = 1.0f)
    {
        mAnimal.place({4.0f, 0.0f, 6.0f}, {0.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, 0.8f, period, 3, 2, 4);
    }

    void growIn()
    {
        // Growing in takes three updates of 100 ms; the limit of ten keeps the loop finite if the
        // animal never becomes alive.
        for (int i = 0; i < 10 && mAnimal.getState() == SeedlingState::Appearing; ++i)
            mAnimal.update(0.1f, 100);
        ASSERT_EQ(mAnimal.getState(), SeedlingState::Alive);
    }

    Animal mPrototype{+game::CropType::Cow};
    Animal mAnimal{+game::CropType::Cow, 1.0f};
};

} // namespace

TEST_F(AnimalTest, PrototypeLoadsItsDeathEffectHidden)
{
    makeAnimal(writeModel("cloud.tvm", {1.0f, 1.0f, 1.0f, 0.0f}));
    EXPECT_FALSE(mPrototype.mDeathEffect.mIsActor);
    ASSERT_NE(mPrototype.mDeathEffect.mMesh, nullptr);
    EXPECT_EQ(mPrototype.mDeathEffectSpeed, 2.0f);
    EXPECT_EQ(mPrototype.mProductLifetime, 6);
    EXPECT_EQ(mPrototype.mProductOffset.y, 0.5f);
    // The cell got its own copy of the effect, the prototype's sprite and five walk nodes.
    EXPECT_NE(mAnimal.mDeathEffect.mMesh, mPrototype.mDeathEffect.mMesh);
    EXPECT_EQ(mAnimal.getProductSprite(), mPrototype.getProductSprite());
    EXPECT_EQ(mAnimal.mWalkPath->GetNodeCount(), 5);
}

TEST_F(AnimalTest, GrowsInBeforeItProducesOrWalks)
{
    makeAnimal(writeModel("cloud.tvm", {1.0f, 1.0f, 1.0f, 0.0f}));
    place();
    EXPECT_EQ(mAnimal.getState(), SeedlingState::Appearing);
    // The actor starts flat, with no height, and has its full scale once the animal is alive.
    EXPECT_EQ(game::actorScale(mAnimal.getActor()).y, 0.0f);
    // The idle interval is in seconds and may be either value, so tests must read it instead of
    // assuming one.
    EXPECT_TRUE(mAnimal.mIdleInterval == 5 || mAnimal.mIdleInterval == 6);
    EXPECT_EQ(mAnimal.mAnimation, 1);
    // The next node is one past the node the animal starts on, so with five nodes the start lies
    // between 0 and 4.
    int start = mAnimal.mNextNode - 1;
    EXPECT_GE(start, 0);
    EXPECT_LT(start, 5);
    EXPECT_EQ(mAnimal.getActor()->GetPathPosition(), static_cast<float>(start));

    mAnimal.update(0.1f, 100);
    mAnimal.update(0.1f, 100);
    // Both timers stand still while the animal is appearing; after 200 ms they are still 0, and
    // the third update makes it alive.
    EXPECT_EQ(mAnimal.mProductTimer, 0);
    EXPECT_EQ(mAnimal.mIdleTimer, 0);
    mAnimal.update(0.1f, 100);
    EXPECT_EQ(mAnimal.getState(), SeedlingState::Alive);
    EXPECT_EQ(game::actorScale(mAnimal.getActor()).y, 1.0f);
}

TEST_F(AnimalTest, WalkCircleLiesAroundTheCell)
{
    makeAnimal(writeModel("cloud.tvm", {1.0f, 1.0f, 1.0f, 0.0f}));
    place();
    for (int i = 0; i < 5; ++i) {
        TV_3DVECTOR node = mAnimal.mWalkPath->GetNode(i);
        EXPECT_NEAR(std::hypot(node.x - 4.0f, node.z - 6.0f), 0.8f, 1e-4) << i;
        EXPECT_EQ(node.y, 0.0f);
    }
}

TEST_F(AnimalTest, ProducesOncePerPeriodWhileAlive)
{
    makeAnimal(writeModel("cloud.tvm", {1.0f, 1.0f, 1.0f, 0.0f}));
    place(1.0f);
    growIn();
    // Ten updates add up to the full 1000 ms, yet nothing is ready; it is the eleventh that
    // delivers the product and resets the timer.
    for (int i = 0; i < 10; ++i)
        mAnimal.update(0.1f, 100);
    EXPECT_EQ(mAnimal.mReadyCount, 0);
    EXPECT_EQ(mAnimal.getRipeValue(), 1000.0f);
    mAnimal.update(0.1f, 100);
    EXPECT_EQ(mAnimal.mReadyCount, 1);
    EXPECT_EQ(mAnimal.mProductTimer, 0);
}

TEST_F(AnimalTest, WalkEndsAtTheNextWholePathPosition)
{
    makeAnimal(writeModel("cloud.tvm", {1.0f, 1.0f, 1.0f, 0.0f}));
    place();
    growIn();
    CTVActor* actor = mAnimal.getActor();
    int next = mAnimal.mNextNode;
    // Walking is set by hand, so the test does not depend on which animation the animal would pick
    // next.
    mAnimal.mAnimation = 2;
    // Just short of the node, the walk must go on; exactly on it, the animal must stand and take
    // the following node as its next target.
    actor->SetPathPosition(static_cast<float>(next) - 0.01f);
    mAnimal.update(0.016f, 16);
    EXPECT_EQ(mAnimal.mAnimation, 2);

    // The path gets a speed first, so that the unchanged position after the later advance proves
    // that the update stopped the movement.
    actor->SetPathSpeed(0.1f, true);
    actor->SetPathPosition(static_cast<float>(next));
    mAnimal.update(0.016f, 16);
    EXPECT_EQ(mAnimal.mAnimation, 1);
    EXPECT_EQ(mAnimal.mNextNode, next + 1);
    EXPECT_EQ(actor->GetAnimationID(), 1);
    advance(500.0f);
    EXPECT_EQ(actor->GetPathPosition(), static_cast<float>(next)) << "standing still";
}

TEST_F(AnimalTest, IdlesForItsIntervalBeforeTheNextAnimation)
{
    makeAnimal(writeModel("cloud.tvm", {1.0f, 1.0f, 1.0f, 0.0f}));
    place();
    growIn();
    int interval = mAnimal.mIdleInterval;
    int elapsed = 0;
    // The timer is still 0 before the first update, so the test on elapsed lets the loop begin; it
    // ends when the timer has gone back to 0.
    while (mAnimal.mIdleTimer > 0 || elapsed == 0) {
        advance(100.0f);
        mAnimal.update(0.1f, 100);
        elapsed += 100;
        ASSERT_LT(elapsed, 20000);
    }
    // The idle timer ran its interval (plus the wait for the standing animation to end).
    EXPECT_GE(elapsed, interval * 1000);
    // The extra 500 ms cover the rest of the standing animation: an interval of 5 must end between
    // 5000 and 5500 ms.
    EXPECT_LE(elapsed, interval * 1000 + 500);
    EXPECT_GE(mAnimal.mAnimation, 1);
    EXPECT_LE(mAnimal.mAnimation, 3);
    EXPECT_TRUE(mAnimal.mIdleInterval == 5 || mAnimal.mIdleInterval == 6);
    EXPECT_EQ(mAnimal.getActor()->GetAnimationID(), mAnimal.mAnimation);
}

TEST_F(AnimalTest, MeshDeathEffectEndsTheAnimalAtTheNextUpdate)
{
    makeAnimal(writeModel("cloud.tvm", {1.0f, 1.0f, 1.0f, 0.0f}));
    place();
    growIn();
    // A mesh effect has no animation to wait for, so the animal is disappearing only until its
    // next update.
    mAnimal.remove(RemoveCause::Thirst);
    EXPECT_EQ(mAnimal.getState(), SeedlingState::Disappearing);
    EXPECT_EQ(mAnimal.mProductTimer, 0);
    glm::vec3 effect = game::toVec3(mAnimal.mDeathEffect.mMesh->GetPosition());
    glm::vec3 animal = game::actorPosition(mAnimal.getActor());
    // The effect is placed 0.1 above the animal's own position.
    EXPECT_NEAR(effect.y, animal.y + 0.1f, 1e-5);
    mAnimal.update(0.016f, 16);
    EXPECT_TRUE(mAnimal.isGone());
}

TEST_F(AnimalTest, ActorDeathEffectKeepsTheAnimalUntilItsAnimationEnds)
{
    makeAnimal(writeModel("cloud.tva", {1.0f, 1.0f, 1.0f, 1.0f}));
    ASSERT_TRUE(mAnimal.mDeathEffect.mIsActor);
    place();
    growIn();
    mAnimal.remove(RemoveCause::Boar);
    EXPECT_EQ(mAnimal.getState(), SeedlingState::Disappearing);
    // At speed 2, these 300 ms play 0.6 of the effect's one second, so the animal must stay; the
    // next 300 ms bring it to 1.2 and past the end.
    advance(300.0f);
    mAnimal.update(0.3f, 300);
    EXPECT_EQ(mAnimal.getState(), SeedlingState::Disappearing);
    // One second at the effect's speed 2.
    advance(300.0f);
    mAnimal.update(0.3f, 300);
    EXPECT_TRUE(mAnimal.isGone());
}

TEST_F(AnimalTest, CycleRemovalEndsTheAnimalWithoutEffect)
{
    makeAnimal(writeModel("cloud.tva", {1.0f, 1.0f, 1.0f, 1.0f}));
    place();
    growIn();
    // Uses an actor effect on purpose, as that is the kind that delays the end after other causes;
    // here the animal is gone without a single update.
    mAnimal.remove(RemoveCause::Cycle);
    EXPECT_TRUE(mAnimal.isGone());
    EXPECT_FALSE(mAnimal.mDeathEffect.mActor->IsAnimationFinished());
}

TEST_F(AnimalTest, FailsWithoutItsDeathEffectSection)
{
    // The same file as the fixture writes, but without the [Death] section.
    std::string texture = writeTexture("product.bmp");
    std::wstring file = writeWideFile("Cow.dat", "[Product]\nTexture=" + texture +
                                                     "\nX=0\nY=0\nWidth=32\nHeight=32\nLifetime=6\n"
                                                     "Offset x=0\nOffset y=0.5\nOffset z=0\n");
    EXPECT_FALSE(mPrototype.load(file, mScene, mNode));
    // The log is checked too, so that a load failing for some other reason does not pass.
    EXPECT_NE(mLog.text().find("<Animal: load()> Unable to get section 1"), std::string::npos);
}

namespace {

class FishTest : public AnimalTest {
protected:
    void SetUp() override
    {
        // Runs first, so that the farm world's setup is done before the fish's actor is created in
        // its scene.
        AnimalTest::SetUp();
        mFishActor = mScene->CreateActor(nullptr);
        ASSERT_TRUE(mFishActor->LoadTVA(writeModel("fish.tva", {1.0f, 0.5f, 1.0f, 1.0f})));
        mFish.setActor(mFishActor);
        mFish.place({2.0f, -0.5f, 2.0f}, {}, {1.0f, 1.0f, 1.0f}, 0.0f, 1.0f, 0, 3, 1);
    }

    // Updates of 100 ms until the timer has reached the period and the animation started.
    void startProducing()
    {
        // Ten updates fill the period of 1000 ms and the eleventh starts the production animation,
        // which mPlaying shows.
        for (int i = 0; i < 11; ++i)
            mFish.update(0.1f, 100);
        ASSERT_TRUE(mFish.mPlaying);
    }

    SeedlingFish mFish;
    CTVActor* mFishActor = nullptr;
};

} // namespace

TEST_F(FishTest, IsAliveAtOnceAndProducesAfterItsAnimation)
{
    // Unlike an animal, a fish skips the appearing state and is alive as soon as it is placed.
    EXPECT_EQ(mFish.getState(), SeedlingState::Alive);
    EXPECT_EQ(game::actorPosition(mFishActor).y, -0.5f);
    startProducing();
    // The end of the period only starts the animation. The product is counted by the first update
    // after the animation has finished, which advancing 1100 ms makes sure of.
    EXPECT_EQ(mFish.mReadyCount, 0);
    advance(1100.0f);
    mFish.update(0.1f, 100);
    EXPECT_EQ(mFish.mReadyCount, 1);
    EXPECT_FALSE(mFish.mPlaying);
    EXPECT_EQ(mFish.mProductTimer, 0);
}

TEST_F(FishTest, StaysWhileItsProductionAnimationPlays)
{
    startProducing();
    // While the animation plays, a removal leaves the fish alive but sets its product timer back
    // to 0.
    mFish.remove(RemoveCause::Thirst);
    EXPECT_EQ(mFish.getState(), SeedlingState::Alive);
    EXPECT_EQ(mFish.mProductTimer, 0);

    SeedlingFish idle;
    // The second fish gets an actor of its own, and as it is not producing, its removal takes
    // effect at once.
    CTVActor* actor = mFishActor->Duplicate(nullptr);
    idle.setActor(actor);
    idle.place({0.0f, 0.0f, 0.0f}, {}, {1.0f, 1.0f, 1.0f}, 0.0f, 1.0f, 0, 3, 1);
    idle.remove(RemoveCause::Boar);
    EXPECT_TRUE(idle.isGone());
}
