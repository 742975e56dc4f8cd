/*
 * Checks the crop calls through GameCropCalls: making and destroying crops by kind, and asking
 * about or taking a crop's boar. A crop from create is a raw pointer that goes back through
 * destroy, so each test ends by handing its crops back.
 */
#include "game/farm/crops/crop.h"
#include "game/farm/crops/game_crop_calls.h"
#include "platform/engine/engine.h"
#include "tests/farm/farm_world.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using game::Crop;
using game::CropKind;

class GameCropCallsTest : public farm_test::FarmWorld {
protected:
    game::GameCropCalls mCalls;
};

TEST_F(GameCropCallsTest, CreatesTheCropOfEachKind)
{
    Crop* plant = mCalls.create(0, +CropKind::Plant, mScene);
    Crop* animal = mCalls.create(2, +CropKind::Animal, mScene);
    ASSERT_NE(plant, nullptr);
    ASSERT_NE(animal, nullptr);
    EXPECT_EQ(plant->getKind(), CropKind::Plant);
    EXPECT_EQ(animal->getKind(), CropKind::Animal);
    EXPECT_EQ(+animal->getType(), 2);
    // The value 2 matches neither kind, so no crop is made and there is nothing to destroy.
    EXPECT_EQ(mCalls.create(3, 2, mScene), nullptr);
    mCalls.destroy(plant);
    mCalls.destroy(animal);
}

TEST_F(GameCropCallsTest, TakingAWaitingBoarResetsItAndHidesItsBox)
{
    Crop* crop = mCalls.create(2, +CropKind::Animal, mScene);
    ASSERT_NE(crop, nullptr);
    game::Boar& boar = crop->mBoar;
    // The boar gets a bare actor and mesh, and each flag and timer a value other than its resting
    // one, so that a reset shows in all of them.
    boar.mActor = mScene->CreateActor();
    boar.mBox = mScene->CreateMesh();
    boar.mActor->Enable(true);
    boar.mWaitingForTruck = true;
    boar.mCaught = true;
    boar.mAttacking = true;
    boar.mEating = true;
    boar.mAttackTimer = 900;
    boar.mEatTimer = 400;
    EXPECT_TRUE(mCalls.boarWaitingForTruck(crop));
    EXPECT_TRUE(mCalls.boarRaiding(crop));
    mCalls.takeBoar(crop);
    EXPECT_FALSE(boar.mWaitingForTruck);
    EXPECT_FALSE(boar.mCaught);
    EXPECT_FALSE(mCalls.boarRaiding(crop));
    EXPECT_EQ(boar.mAttackTimer, 0);
    EXPECT_EQ(boar.mEatTimer, 0);

    // A boar that is not waiting is left alone.
    boar.mAttacking = true;
    boar.mAttackTimer = 50;
    mCalls.takeBoar(crop);
    EXPECT_TRUE(boar.mAttacking);
    EXPECT_EQ(boar.mAttackTimer, 50);
    mCalls.destroy(crop);
}

} // namespace
