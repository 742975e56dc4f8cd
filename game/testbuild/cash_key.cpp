#include "game/testbuild/cash_key.h"

#include "framework/event.h"
#include "game/farm/farm.h"
#include "platform/win32/win_messages.h"

namespace game {

namespace {

constexpr int cashPerPress = 500;

} // namespace

void applyCashKey(Farm& farm, const zelc::Event& event)
{
    if (event.mType != zelc::EventType::KeyDown || event.mParam1.mInt != VK_ADD)
        return;
    // A sum past the largest cash makes it 0.
    farm.addCash(cashPerPress, Farm::Overflow::ToZero);
}

} // namespace game
