// The shop's rules on the farm and the town: which pages and items can be bought at the
// current level, what a purchase costs, and how the purchases reach the crops and the truck.
#pragma once

#include "game/screens/shop/shop_page.h"

#include <vector>

namespace game {

class Farm;
class Town;

namespace shop_rules {

// The level being started, 1-based.
int currentLevel(const Town& town);
// Every page's and item's state from the farm and the town; pages past the crops and the
// truck page are left alone.
void refreshAvailability(std::vector<ShopPage>& pages, Farm& farm, const Town& town);

enum class Purchase {
    None,
    Page,
    Item,
};
// Buys the selected page when it is buyable and affordable, else the selected item; takes the
// price from the cash and adds it to `spent`; a crop bought brings its first palette, which is
// marked owned with it. An item that could never be installed (on a crop not owned, or the
// palette that comes with a crop bought in this visit) is refused, and so is
// a purchase after which no crop of the farm holds seedlings or can buy them.
Purchase buy(std::vector<ShopPage>& pages, int page, int item, Farm& farm, int& spent);
// Installs every owned crop, machine and palette not installed yet, and the owned trucks.
void applyPurchase(const std::vector<ShopPage>& pages, Farm& farm);
// The next goal, never past the last one.
void advanceGoal(Town& town);

} // namespace shop_rules

} // namespace game
