/*
 * Takes seedlings through their life on a real actor: growing in, standing alive while the growth
 * animation runs, and shrinking away after removal. Two clocks are involved: update() changes the
 * scale and the state, while advance() moves the engine's animation. A finished animation counts
 * as a product only at the next update(), so the tests call advance() first and update() after it.
 */
#include "game/farm/crops/crop_catalogue.h"
#include "game/farm/field/plant.h"
#include "game/farm/field/seedling_apple.h"
#include "game/farm/support/engine_values.h"
#include "tests/farm/farm_world.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using game::Plant;
using game::RemoveCause;
using game::Seedling;
using game::SeedlingApple;
using game::SeedlingCarrot;
using game::SeedlingState;

namespace {

class PlantTest : public farm_test::FarmWorld {
protected:
    // An actor whose one-second animation (30 key frames) is split into three stages.
    CTVActor* stagedActor()
    {
        CTVActor* actor = mScene->CreateActor(nullptr);
        EXPECT_TRUE(actor->LoadTVA(writeModel("plant.tva", {0.5f, 1.0f, 0.5f, 1.0f})));
        // The whole animation is ID 0 and these ranges become IDs 1 and 2, each 15 key frames or
        // half a second at normal speed.
        actor->AddAnimationRange(0, 0.0f, 15.0f);
        actor->AddAnimationRange(0, 15.0f, 30.0f);
        return actor;
    }

    // The 7 and the 6 come back as mPeriodValue and mCellNumber, which
    // CycleRestartsAtFullSizeWithOneProductReady checks.
    void placeAtFullSize(Seedling& seedling, float period = 1.0f)
    {
        seedling.place({1.0f, 0.0f, 2.0f}, {0.0f, 0.3f, 0.0f}, {1.0f, 1.0f, 1.0f}, 0.0f, period, 7, 4, 6);
    }

    // Updates in steps of 100 ms until the plant stands grown.
    void growIn(Seedling& seedling)
    {
        // Three updates are enough at full size; the limit of ten keeps a plant that fails to grow
        // from hanging the test.
        for (int i = 0; i < 10 && seedling.getState() == SeedlingState::Appearing; ++i)
            seedling.update(0.1f, 100);
        ASSERT_EQ(seedling.getState(), SeedlingState::Alive);
    }
};

struct GrowthCase {
    const char* name;
    std::function<std::unique_ptr<Seedling>()> make;
    bool heightOnly;
};

// GoogleTest finds this by argument type and prints the name instead of the raw bytes of the
// struct.
void PrintTo(const GrowthCase& c, std::ostream* out)
{
    *out << c.name;
}

class PlantGrowth : public PlantTest, public testing::WithParamInterface<GrowthCase> {};

} // namespace

// Each 0.1 s step adds 0.4 to the scale: 0.4, 0.8, then 1.2, which is cut to exactly 1 as the
// plant becomes Alive. Dying runs the same way down, 0.6, 0.2 and then below zero, when the
// seedling is gone. With heightOnly, x and z stay at 1 throughout.
TEST_P(PlantGrowth, GrowsInOnItsOwnAxesAtFourUnitsASecond)
{
    std::unique_ptr<Seedling> seedling = GetParam().make();
    seedling->setActor(stagedActor());
    placeAtFullSize(*seedling);
    EXPECT_EQ(seedling->getState(), SeedlingState::Appearing);

    seedling->update(0.1f, 100);
    glm::vec3 scale = game::actorScale(seedling->getActor());
    float across = GetParam().heightOnly ? 1.0f : 0.4f;
    EXPECT_NEAR(scale.x, across, 1e-5);
    EXPECT_NEAR(scale.y, 0.4f, 1e-5);
    EXPECT_NEAR(scale.z, across, 1e-5);

    seedling->update(0.1f, 100);
    EXPECT_EQ(seedling->getState(), SeedlingState::Appearing);
    seedling->update(0.1f, 100);
    EXPECT_EQ(seedling->getState(), SeedlingState::Alive);
    scale = game::actorScale(seedling->getActor());
    EXPECT_EQ(scale.x, 1.0f);
    EXPECT_EQ(scale.y, 1.0f);

    // Dying shrinks it on the same axes until it is gone.
    seedling->remove(RemoveCause::Thirst);
    EXPECT_EQ(seedling->getState(), SeedlingState::Disappearing);
    seedling->update(0.1f, 100);
    scale = game::actorScale(seedling->getActor());
    EXPECT_NEAR(scale.x, GetParam().heightOnly ? 1.0f : 0.6f, 1e-5);
    EXPECT_NEAR(scale.y, 0.6f, 1e-5);
    for (int i = 0; i < 2; ++i)
        seedling->update(0.1f, 100);
    EXPECT_TRUE(seedling->isGone());
}

// The class matters as well as the crop: Wheat grows in height only as a Plant but on all axes as
// a SeedlingApple, and Carrot does the reverse between Plant and SeedlingCarrot. The names become
// part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Plants, PlantGrowth,
    testing::Values(
        GrowthCase{"Wheat", [] { return std::make_unique<Plant>(+game::CropType::Wheat); }, true},
        GrowthCase{"Tomato", [] { return std::make_unique<Plant>(+game::CropType::Tomato); }, false},
        GrowthCase{"CarrotPrototype", [] { return std::make_unique<Plant>(+game::CropType::Carrot); }, false},
        GrowthCase{"Carrot", [] { return std::make_unique<SeedlingCarrot>(); }, true},
        GrowthCase{"Apple", [] { return std::make_unique<SeedlingApple>(+game::CropType::Apple); }, false},
        GrowthCase{"StagedWheat", [] { return std::make_unique<SeedlingApple>(+game::CropType::Wheat); },
                   false}),
    [](const testing::TestParamInfo<GrowthCase>& info) { return info.param.name; });

TEST_F(PlantTest, CycleRestartsAtFullSizeWithOneProductReady)
{
    Plant plant(+game::CropType::Tomato);
    plant.setActor(stagedActor());
    placeAtFullSize(plant);
    growIn(plant);
    EXPECT_EQ(plant.mReadyCount, 0);

    // Longer than the one-second animation, so it has surely run out when update() looks at it.
    advance(1100.0f);
    ASSERT_TRUE(plant.getActor()->IsAnimationFinished());
    plant.update(0.016f, 16);
    EXPECT_EQ(plant.mReadyCount, 1);
    EXPECT_EQ(plant.getState(), SeedlingState::Alive);
    EXPECT_FALSE(plant.getActor()->IsAnimationFinished());
    glm::vec3 position = game::actorPosition(plant.getActor());
    EXPECT_EQ(position.x, 1.0f);
    EXPECT_EQ(position.z, 2.0f);
    EXPECT_EQ(game::actorScale(plant.getActor()).y, 1.0f);
    EXPECT_EQ(plant.mPeriodValue, 7);
    EXPECT_EQ(plant.mCellNumber, 6);
}

// Animation 0 is left out of the cycle: the plant starts at stage 1 and goes 2, 1, 2, with one
// product for each finished stage. Period 2 doubles the speed, so a stage of 15 frames takes 250
// ms and 300 ms is enough to end it.
TEST_F(PlantTest, StagedPlantMovesThroughItsStagesAndSkipsTheFirstAfterTheLast)
{
    SeedlingApple apple(+game::CropType::Apple);
    apple.setActor(stagedActor());
    ASSERT_EQ(apple.mAnimationCount, 3);
    placeAtFullSize(apple, 2.0f);
    EXPECT_EQ(apple.mStage, 1);
    EXPECT_EQ(apple.getActor()->GetAnimationID(), 1);
    growIn(apple);

    const int stages[] = {2, 1, 2};
    for (int i = 0; i < 3; ++i) {
        advance(300.0f);
        ASSERT_TRUE(apple.getActor()->IsAnimationFinished()) << i;
        apple.update(0.016f, 16);
        EXPECT_EQ(apple.mStage, stages[i]);
        EXPECT_EQ(apple.getActor()->GetAnimationID(), stages[i]);
        EXPECT_EQ(apple.mReadyCount, i + 1);
    }
}

TEST_F(PlantTest, NewPeriodReplaysTheRunningGrowthAnimation)
{
    Plant plant(+game::CropType::Currant);
    plant.setActor(stagedActor());
    placeAtFullSize(plant, 1.0f);
    advance(500.0f);
    plant.setPeriod(0.5f, 3);
    EXPECT_EQ(plant.getPeriod(), 0.5f);
    EXPECT_EQ(plant.mPeriodValue, 3);
    // Read after setPeriod, so only the new speed is measured: 0.6 s at 30 frames a second and
    // half speed is 9 frames.
    float frame = plant.getActor()->GetKeyFrame();
    advance(600.0f);
    EXPECT_NEAR(plant.getActor()->GetKeyFrame(), frame + 9.0f, 0.5f);
}

TEST_F(PlantTest, RipeValueIsTheGrowthAnimationsKeyFrame)
{
    Plant plant(+game::CropType::Currant);
    plant.setActor(stagedActor());
    placeAtFullSize(plant);
    // Frame 12 lies well inside the 30 frames, so no cycle ends between setting the value and
    // reading it.
    plant.setRipeValue(12.0f);
    EXPECT_FLOAT_EQ(plant.getRipeValue(), 12.0f);
}
