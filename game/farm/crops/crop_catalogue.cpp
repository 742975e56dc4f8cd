/*
 * Holds the definitions of the crop name, crop kind, script folder and waypoint name tables, each
 * indexed by position, so their order must match the enums and constants used as indexes.
 */
#include "game/farm/crops/crop_catalogue.h"

namespace game {

const std::array<std::wstring, cropCount> cropNames = {
    L"Apple", L"Carrot", L"Chicken", L"Cow", L"Currant", L"Fish", L"Sheep", L"Tomato", L"Wheat",
};

const std::array<int, cropCount> cropKinds = {0, 0, 1, 1, 0, 1, 1, 0, 0};

const std::array<std::wstring, 2> scriptFolders = {L"Data\\Scripts\\", L"Data\\Scripts\\Pens\\"};
const std::wstring& scriptsFolder = scriptFolders[0];
const std::wstring& pensFolder = scriptFolders[1];

const std::array<std::string, 3> waypointTypeNames = {"Crop", "Crossroad", "Storehouse"};

} // namespace game
