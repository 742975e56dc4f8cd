#include "tests/farm/effect_probe.h"

namespace farm_test {

bool EffectProbe::played()
{
    bool found = false;
    for (size_t i = mSeen; i < mPlayer.mPlayed.size(); ++i)
        found = found || mPlayer.mPlayed[i] == std::make_pair(mGroup, mIndex);
    mSeen = mPlayer.mPlayed.size();
    return found;
}

} // namespace farm_test
