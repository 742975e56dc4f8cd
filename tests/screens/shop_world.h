// The real farm and town of the built data tree's default game, loaded on the headless engine
// at 1920 x 1200, for tests of the shop's rules and screen; and shop pages with chosen prices.
#pragma once

#include "game/farm/farm.h"
#include "game/farm/logistics/town.h"
#include "game/farm/logistics/truck.h"
#include "game/screens/shop/shop_page.h"
#include "tests/farm/farm_world.h"
#include "tests/farm/silent_interface.h"

#include <memory>
#include <vector>

namespace screens_test {

using farm_test::SilentInterface;

class ShopWorld : public farm_test::FarmWorld {
protected:
    void SetUp() override;
    void TearDown() override;

    game::Crop& crop(int type) { return *mFarm.mCrops[static_cast<size_t>(type)]; }
    game::Truck& truck();

    SilentInterface mInterface;
    game::Farm mFarm;
    std::unique_ptr<game::Town> mTown;
};

// The default game's farm and town on that scene, from the game's folder (the working one).
void loadDefaultFarm(CTVScene* scene, SilentInterface& interface, game::Farm& farm,
                     std::unique_ptr<game::Town>& town);

// Ten pages, every price 100 and every level 1 unless a test changes them.
std::vector<game::ShopPage> plainPages();

} // namespace screens_test
