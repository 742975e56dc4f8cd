// A visit to the shop from a loaded game: entering saves the game with the new level's counters
// at zero, leaving saves it again with the purchases and the next goal.
#include "framework/cfg_file.h"
#include "game/farm/crops/crop.h"
#include "game/farm/farm.h"
#include "game/farm/logistics/town.h"
#include "game/screens/shop/shop_state.h"
#include "tests/screens/play_world.h"
#include "tests/screens/shop_world.h"

#include <gtest/gtest.h>

namespace {

constexpr int Wheat = 8;

class ShopVisit : public screens_test::PlayWorld {
protected:
    // A value of the profile's saved game, by section and key.
    std::string saved(const std::string& section, const std::string& key)
    {
        zelc::file::TCfgFile file;
        zelc::file::TCfgFile::parse(savedText(), file.mSections);
        zelc::file::TCfgFile::Entry* entry = file.getEntry(section, key);
        return entry ? entry->mValue : "(none)";
    }
    void clickOn(zelc::tv3du::TSprite& sprite, float u = 0.5f, float v = 0.5f, float shiftY = 0.0f)
    {
        float x = sprite.mX + u * sprite.getWidth();
        float y = sprite.mY + shiftY + v * sprite.getHeight();
        // Two moves, the first may only lift the block of a page's fade.
        mShopScreen.handleEvent(screens_test::mouseMove(x, y));
        mShopScreen.handleEvent(screens_test::mouseMove(x, y));
        mShopScreen.handleEvent(screens_test::buttonUp(zelc::MouseButton::Left));
    }
    void settle()
    {
        for (int i = 0; i < 10; ++i)
            mShopScreen.update(0.1f, 100);
    }

    // The default game's farm and town in the play state, as a loaded game has them.
    void loadFarm()
    {
        mScene = std::make_unique<CTVScene>();
        screens_test::loadDefaultFarm(mScene.get(), mInterface, mFarm, mTown);
        mPlay.mFarm = &mFarm;
        mPlay.mTown = mTown.get();
    }
    void TearDown() override
    {
        mPlay.mFarm = nullptr;
        mPlay.mTown = nullptr;
        mTown.reset();
        mFarm.unload();
    }

    std::unique_ptr<CTVScene> mScene;
    screens_test::SilentInterface mInterface;
    game::Farm mFarm;
    std::unique_ptr<game::Town> mTown;
    game::ShopState mShopScreen;
};

TEST_F(ShopVisit, EnteringAndLeavingSaveTheGame)
{
    loadFarm();
    ASSERT_TRUE(mShopScreen.load(nullptr, &mPlay)) << log();
    mPlay.mLevelTimeMs = 61000;
    mPlay.mTown->mOrdersCompleted = 5;
    mPlay.mTown->mOrdersFailed = 1;
    mPlay.mFarm->mCash = 1000;

    mShopScreen.onEnter(&mPlay);
    EXPECT_EQ(saved("Game", "Level time"), "0");
    EXPECT_EQ(saved("Town", "Orders completed"), "0");
    EXPECT_EQ(saved("Town", "Orders failed"), "0");
    EXPECT_EQ(saved("Town", "Player goal"), "0");

    // Past the first visit's panel, the wheat bought, and out.
    mShopScreen.handleEvent(screens_test::buttonUp(zelc::MouseButton::Left));
    clickOn(mShopScreen.mPages[Wheat].mTab);
    settle();
    clickOn(mShopScreen.mBuyButton, 0.75f, 0.2f, 2.5f);
    settle();
    clickOn(mShopScreen.mLeaveButton, 0.5f, 0.5f, 2.5f);
    ASSERT_TRUE(mShopScreen.mLeaving);
    EXPECT_EQ(saved("Wheat", "Available"), "no") << "saved only when the shop is left";
    mShopScreen.onLeave(&mPlay);
    EXPECT_EQ(saved("Wheat", "Available"), "yes");
    EXPECT_EQ(saved("Town", "Player goal"), "1");
    EXPECT_EQ(saved("Farm", "Cash"), std::to_string(1000 - mShopScreen.mPages[Wheat].mPrice));
}

} // namespace
