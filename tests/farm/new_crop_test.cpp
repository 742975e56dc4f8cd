/*
 * Checks that newCrop makes a crop of the kind and type asked for, which the caller then owns, and
 * returns null for a kind value that is neither plant nor animal.
 */
#include "game/farm/crops/new_crop.h"

#include "game/farm/crops/crop.h"
#include "tests/farm/farm_world.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using game::Crop;
using game::CropKind;

class NewCropTest : public farm_test::FarmWorld {};

TEST_F(NewCropTest, MakesTheCropOfEachKind)
{
    std::unique_ptr<Crop> plant(game::newCrop(0, +CropKind::Plant, mScene));
    std::unique_ptr<Crop> animal(game::newCrop(2, +CropKind::Animal, mScene));
    ASSERT_NE(plant, nullptr);
    ASSERT_NE(animal, nullptr);
    EXPECT_EQ(plant->getKind(), CropKind::Plant);
    EXPECT_EQ(animal->getKind(), CropKind::Animal);
    EXPECT_EQ(+animal->getType(), 2);
    EXPECT_EQ(game::newCrop(3, 2, mScene), nullptr);
}

} // namespace
