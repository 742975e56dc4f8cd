// A sound player on a device that only tests mix, whose effects of groups 0 to 13 are all
// silent but one: mixing tells whether that one effect was played.
#pragma once

#include "game/services/sound_player.h"

#include <filesystem>

namespace farm_test {

class EffectProbe {
public:
    // Three effects per group (more when the index needs them); only (group, index) makes a sound.
    EffectProbe(const std::filesystem::path& folder, int group, int index);

    // True when the probed effect was played since the last call.
    bool played();

    game::SoundPlayer mPlayer;

private:
    AdrEffectRef mProbe;
};

} // namespace farm_test
