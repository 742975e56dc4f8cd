/*
 * Fills a sound player with entries that share one silent effect, except for a single audible tone
 * at the chosen group and index. Since the rest add nothing to the mix, any signal found by played
 * comes from that tone. A test hands mPlayer to the code it exercises and asks played afterwards.
 */
#include "tests/farm/effect_probe.h"

#include "tests/services/wav_file.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace farm_test {

namespace {
constexpr int groups = 14;
constexpr int effectsPerGroup = 3;
} // namespace

EffectProbe::EffectProbe(const std::filesystem::path& folder, int group, int index)
{
    std::filesystem::path silent = folder / "silent.wav";
    std::filesystem::path tone = folder / "tone.wav";
    screens_test::writeSineWav(silent, 0.05, 0.0);
    screens_test::writeSineWav(tone, 0.05, 0.8);
    mPlayer.mDevice = AdrOpenDevice("manual");
    AdrEffectRef quiet = AdrOpenSoundEffect(mPlayer.mDevice, AdrOpenSampleSource(silent.string()), 0);
    mProbe = AdrOpenSoundEffect(mPlayer.mDevice, AdrOpenSampleSource(tone.string()), 0);
    for (int g = 0; g < groups; ++g) {
        game::SoundEffectGroup& effects = mPlayer.mEffectGroups.emplace_back();
        // Groups hold at least three effects, and as many as the probed index needs.
        for (int i = 0; i < std::max(effectsPerGroup, index + 1); ++i) {
            // A group outside 0 to 13 matches nothing, which leaves every entry silent.
            bool probed = g == group && i == index;
            effects.mEffects.push_back(
                {"effect", probed ? tone.string() : silent.string(), probed ? mProbe : quiet});
        }
    }
}

bool EffectProbe::played()
{
    std::vector<float> mixed(2 * 512);
    if (!mPlayer.mDevice || !mPlayer.mDevice->mix(mixed.data(), 512))
        return false;
    // Stopped after mixing, so the rest of a tone longer than these 512 stereo frames isn't
    // reported again by the next call.
    mProbe->stop();
    for (float sample : mixed)
        if (std::fabs(sample) > 0.01f)
            return true;
    return false;
}

} // namespace farm_test
