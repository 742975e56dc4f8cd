/*
 * Checks that a plant reads its product sprite, lifetime and offset from a config text, and that
 * load returns false and logs a message when the section, the texture or later keys are missing.
 * The load helper writes the text to Seedling.dat and hands that to the fixture's plant, so
 * repeated loads within a test act on the same plant.
 */
#include "game/farm/crops/crop_catalogue.h"
#include "game/farm/field/plant.h"
#include "tests/farm/farm_world.h"

#include <gtest/gtest.h>

using game::Plant;

namespace {

class SeedlingLoad : public farm_test::FarmWorld {
protected:
    bool load(const std::string& text)
    {
        return mPlant.load(writeWideFile("Seedling.dat", text), mScene, mNode);
    }
    // Searches the whole log, so a message from an earlier load in the same test matches too.
    bool logged(const std::string& line) const { return mLog.text().find(line) != std::string::npos; }

    Plant mPlant{+game::CropType::Wheat};
};

} // namespace

TEST_F(SeedlingLoad, ReadsTheProductSpriteLifetimeAndOffset)
{
    std::string texture = writeTexture("grain.bmp");
    ASSERT_TRUE(
        load("[P]\nTexture=" + texture + "\nX=8\nY=4\nW=16\nH=12\nLifetime=7\nOx=0.1\nOy=0.6\nOz=-0.2\n"));
    ASSERT_NE(mPlant.getProductSprite(), nullptr);
    EXPECT_GT(mPlant.getProductSprite()->mTexture, 0);
    EXPECT_EQ(mPlant.getProductSprite()->mTextureX, 8.0f);
    EXPECT_EQ(mPlant.getProductSprite()->mTextureHeight, 12.0f);
    EXPECT_EQ(mPlant.mProductLifetime, 7);
    EXPECT_EQ(mPlant.mProductOffset, glm::vec3(0.1f, 0.6f, -0.2f));
}

TEST_F(SeedlingLoad, FailuresAreLogged)
{
    EXPECT_FALSE(load(""));
    EXPECT_TRUE(logged("<Seedling: load()> Unable to get section 0"));

    EXPECT_FALSE(load("[P]\nTexture=missing.bmp\nX=0\nY=0\nW=1\nH=1\nLifetime=7\nOx=0\nOy=0\nOz=0\n"));
    EXPECT_TRUE(logged("<Seedling: load> Loading sprite \"missing.bmp\" FAILED"));
    EXPECT_EQ(mPlant.mProductLifetime, 5) << "nothing after the sprite is read";

    // The texture exists here, so load gets past the sprite and fails on the absent offset keys.
    EXPECT_FALSE(load("[P]\nTexture=" + writeTexture("grain.bmp") + "\nX=0\nY=0\nW=1\nH=1\nLifetime=7\n"));
    EXPECT_TRUE(logged("<Seedling: load()> Section 0 of"));
}
