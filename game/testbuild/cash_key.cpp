#include "game/testbuild/cash_key.h"

#include "game/farm/farm.h"
#include "game/screens/play_state.h"

#include <climits>

namespace game {

namespace {

constexpr int keypadPlus = 0x6B;
constexpr int cashPerPress = 500;

} // namespace

void applyCashKey(Farm& farm, int virtualKey)
{
    if (virtualKey != keypadPlus)
        return;
    farm.mCash = farm.mCash > INT_MAX - cashPerPress ? 0 : farm.mCash + cashPerPress;
}

void cashKeyHook(PlayState& play, int virtualKey)
{
    if (play.mFarm)
        applyCashKey(*play.mFarm, virtualKey);
}

} // namespace game
