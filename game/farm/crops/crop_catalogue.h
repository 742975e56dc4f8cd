// The nine crops in their fixed order, their kinds, the product numbering and the constant
// tables that the farm's source files share (names, script folders, waypoint type names).
#pragma once

#include <array>
#include <string>

namespace game {

// Index into the farm's crop list, its saved-game section, icon, sound group, shop page and
// truck stop.
enum class CropType : int {
    Apple = 0,
    Carrot = 1,
    Chicken = 2,
    Cow = 3,
    Currant = 4,
    Fish = 5,
    Sheep = 6,
    Tomato = 7,
    Wheat = 8,
};

constexpr int cropCount = 9;

enum class CropKind : int {
    Plant = 0,
    Animal = 1,
};

// Fields that hold a crop type or kind are plain ints (-1 before they are set): +CropType::Fish.
constexpr int operator+(CropType type)
{
    return static_cast<int>(type);
}
constexpr int operator+(CropKind kind)
{
    return static_cast<int>(kind);
}

// Truck stop 9 is the storehouse, 0 to 8 the crops, -1 no stop.
constexpr int StorehouseStop = 9;

// A product number 0 to 17: crop t yields raw product 2t and processed product 2t + 1.
using ProductType = int;

constexpr ProductType rawProduct(int cropType)
{
    return 2 * cropType;
}
constexpr ProductType processedProduct(int cropType)
{
    return 2 * cropType + 1;
}
constexpr int cropOfProduct(ProductType product)
{
    return product / 2;
}

extern const std::array<std::wstring, cropCount> cropNames;
extern const std::array<int, cropCount> cropKinds;
// scriptsFolder then pensFolder.
extern const std::array<std::wstring, 2> scriptFolders;
extern const std::wstring& scriptsFolder;
extern const std::wstring& pensFolder;
// In WaypointType order: Crop 0, Crossroad 1, Storehouse 2.
extern const std::array<std::string, 3> waypointTypeNames;

} // namespace game
