// A sound player that plays nothing and records which effects were asked for, so that a test
// can tell whether one effect (group, index) was played.
#pragma once

#include "game/services/sound_player.h"

#include <utility>
#include <vector>

namespace farm_test {

class RecordingSoundPlayer : public game::SoundPlayer {
public:
    void playEffect(int group, int index) override { mPlayed.emplace_back(group, index); }

    // (group, index) of every effect played, oldest first.
    std::vector<std::pair<int, int>> mPlayed;
};

class EffectProbe {
public:
    EffectProbe(int group, int index) : mGroup(group), mIndex(index) {}

    // True when the probed effect was played since the last call.
    bool played();

    RecordingSoundPlayer mPlayer;

private:
    int mGroup;
    int mIndex;
    size_t mSeen = 0;
};

} // namespace farm_test
