/*
 * Fills a sound player with effects that all use one tone file, then finds out which were played
 * by mixing a block from each recorded device and looking for sound in it. The constructor makes
 * the groups and the probes together, so a probe's id is the group and place of its effect in the
 * player.
 */
#include "tests/screens/effect_recorder.h"

#include "tests/services/wav_file.h"

#include <cmath>

namespace screens_test {

namespace {
constexpr int groups = 14;
constexpr int effectsPerGroup = 6;
constexpr size_t mixFrames = 512;

bool recorded(int group)
{
    return group == 10 || group == 13;
}
} // namespace

EffectRecorder::EffectRecorder(const std::filesystem::path& folder)
{
    std::filesystem::path tone = folder / "recorded tone.wav";
    writeSineWav(tone, 0.05, 0.8);
    // The other groups share one effect that is never listened to.
    AdrDeviceRef unheard = AdrOpenDevice("manual");
    AdrEffectRef other = AdrOpenSoundEffect(unheard, AdrOpenSampleSource(tone.string()), 0);
    for (int g = 0; g < groups; ++g) {
        game::SoundEffectGroup& effects = mPlayer.mEffectGroups.emplace_back();
        for (int i = 0; i < effectsPerGroup; ++i) {
            if (!recorded(g)) {
                effects.mEffects.push_back({"effect", tone.string(), other});
                continue;
            }
            Probe probe{{g, i}, AdrOpenDevice("manual"), nullptr};
            probe.mEffect = AdrOpenSoundEffect(probe.mDevice, AdrOpenSampleSource(tone.string()), 0);
            effects.mEffects.push_back({"effect", tone.string(), probe.mEffect});
            mProbes.push_back(probe);
        }
    }
}

std::set<EffectId> EffectRecorder::played()
{
    std::set<EffectId> heard;
    // Two floats for each frame, one per channel, so 512 frames need 1024. The buffer is reused
    // for all probes.
    std::vector<float> mixed(2 * mixFrames);
    for (Probe& probe : mProbes) {
        if (!probe.mDevice || !probe.mDevice->mix(mixed.data(), mixFrames))
            continue;
        // Stopped once its block is mixed, so the next call reports only effects started after
        // this one.
        probe.mEffect->stop();
        // The whole block is searched because a sine starts at zero and keeps crossing it; one
        // sample above the threshold is enough.
        for (float sample : mixed) {
            if (std::fabs(sample) > 0.01f) {
                heard.insert(probe.mId);
                break;
            }
        }
    }
    return heard;
}

} // namespace screens_test
