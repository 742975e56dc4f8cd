/*
 * Loads the default game's farm and town from the script in the game's folder, drops them in the
 * reverse order after the test, and builds shop pages with uniform prices.
 */
#include "tests/screens/shop_world.h"

#include "framework/cfg_file.h"
#include "framework/scramble_key.h"
#include "game/farm/logistics/storehouse.h"
#include "game/farm/logistics/truck.h"

#include <filesystem>

namespace screens_test {

void ShopWorld::SetUp()
{
    FarmWorld::SetUp();
    // The game reads "Data\..." from the folder it runs in.
    std::filesystem::current_path(SORVANE_GAME_DIR);
    loadDefaultFarm(mScene, mInterface, mFarm, mTown);
}

void loadDefaultFarm(CTVScene* scene, SilentInterface& interface, game::Farm& farm,
                     std::unique_ptr<game::Town>& town)
{
    zelc::file::TCfgFile save;
    ASSERT_TRUE(save.load(L"Data\\Scripts\\Default.dat", false, std::string(zelc::file::kScrambleKey)));
    farm.mScene = scene;
    farm.mPlayerInterface = &interface;
    ASSERT_TRUE(farm.load(save, nullptr));
    town = std::make_unique<game::Town>(&interface);
    // The town takes over the farm's crops and loads with its storehouse, so the farm has to be
    // loaded before it.
    town->mCrops = farm.mCrops;
    ASSERT_TRUE(town->load(save, farm.mStorehouse));
}

void ShopWorld::TearDown()
{
    // The town goes first, as it was set up with this farm's crops and storehouse.
    mTown.reset();
    mFarm.unload();
    FarmWorld::TearDown();
}

game::Truck& ShopWorld::truck()
{
    return *mFarm.mStorehouse->mTruck;
}

std::vector<game::ShopPage> plainPages()
{
    std::vector<game::ShopPage> pages(game::shopPageCount);
    for (game::ShopPage& page : pages) {
        page.mPrice = 100;
        for (game::ShopItem& item : page.mItems)
            item.mPrice = 100;
    }
    // The truck's page itself costs nothing; its items keep the price of 100.
    pages[game::shopTruckPage].mPrice = 0;
    return pages;
}

} // namespace screens_test
