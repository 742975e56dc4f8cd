/*
 * Pins the crop catalogue's lookups: product numbers to crops and back, and the tables indexed by
 * crop number.
 */
#include "game/farm/crops/crop_catalogue.h"

#include <gtest/gtest.h>

using namespace game;

TEST(CropCatalogue, ProductNumbersMapBackToTheirCrop)
{
    EXPECT_EQ(cropOfProduct(17), +CropType::Wheat);
    EXPECT_EQ(cropOfProduct(0), +CropType::Apple);
    EXPECT_EQ(rawProduct(+CropType::Fish), 10);
    EXPECT_EQ(processedProduct(+CropType::Fish), 11);
}

TEST(CropCatalogue, TablesFollowTheCropOrder)
{
    EXPECT_EQ(cropNames[+CropType::Fish], L"Fish");
    EXPECT_EQ(cropNames[+CropType::Wheat], L"Wheat");
    // Written out by crop number, so an entry out of step with the crop order fails at its own
    // index.
    const int kinds[] = {0, 0, 1, 1, 0, 1, 1, 0, 0};
    for (int crop = 0; crop < cropCount; ++crop)
        EXPECT_EQ(cropKinds[crop], kinds[crop]) << crop;
    EXPECT_EQ(pensFolder + cropNames[+CropType::Fish], L"Data\\Scripts\\Pens\\Fish");
    EXPECT_EQ(scriptsFolder, L"Data\\Scripts\\");
    EXPECT_EQ(waypointTypeNames[1], "Crossroad");
    EXPECT_EQ(StorehouseStop, 9);
}
