// A sound player whose effects each sit on a test-only device of their own, so that mixing
// every device tells which (group, index) effects were played since the last look.
#pragma once

#include "game/services/sound_player.h"

#include <filesystem>
#include <set>
#include <utility>
#include <vector>

namespace screens_test {

using EffectId = std::pair<int, int>;

class EffectRecorder {
public:
    // Groups 0 to 13 with six effects each.
    explicit EffectRecorder(const std::filesystem::path& folder);

    // The effects played since the last call; playing stops them.
    std::set<EffectId> played();

    game::SoundPlayer mPlayer;

private:
    struct Probe {
        EffectId mId;
        AdrDeviceRef mDevice;
        AdrEffectRef mEffect;
    };
    std::vector<Probe> mProbes;
};

} // namespace screens_test
