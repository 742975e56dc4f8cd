// A sound player whose screen effects (groups 10 and 13) each sit on a test-only device of their
// own, so that mixing every device tells which of them were played since the last look.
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
    // Groups 0 to 13 with six effects each; only groups 10 and 13 are recorded.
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
