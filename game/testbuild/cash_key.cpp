#include "game/testbuild/cash_key.h"

#include "framework/event.h"
#include "game/farm/farm.h"
#include "platform/win32/win_messages.h"

#include <climits>

namespace game {

namespace {

constexpr int cashPerPress = 500;

} // namespace

void applyCashKey(Farm& farm, const zelc::Event& event)
{
    if (event.mType != zelc::EventType::KeyDown || event.mParam1.mInt != VK_ADD)
        return;
    farm.mCash = farm.mCash > INT_MAX - cashPerPress ? 0 : farm.mCash + cashPerPress;
}

} // namespace game
