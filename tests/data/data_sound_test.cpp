// The built sounds against the targets the data generator levels them to: music tracks long
// enough, looping without a click and at -20 LUFS; effects soft, clean at the ends, without hiss
// above 16 kHz and between -30 and -20 LUFS, under the music.
#include "platform/audio/sound_file.h"
#include "tests/data/data_reader.h"
#include "tools/datagen/measure/loudness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

using namespace datatest;

namespace {

struct Decoded {
    int channels = 0, rate = 0;
    std::vector<float> samples;
};

Decoded decode(const std::string& gamePath)
{
    Decoded d;
    auto file = platform::audio::SoundFile::open(resolve(gamePath));
    if (!file)
        return d;
    d.channels = file->channels();
    d.rate = file->rate();
    std::vector<float> block(4096 * size_t(d.channels));
    while (size_t n = file->read(block.data(), 4096))
        d.samples.insert(d.samples.end(), block.begin(), block.begin() + long(n * size_t(d.channels)));
    return d;
}

std::vector<std::string> soundFiles(const char* extension)
{
    const auto sound = load("Data\\Scripts\\Sound.dat");
    EXPECT_TRUE(sound.has_value());
    std::set<std::string> files;
    if (sound)
        for (const Entry& e : sound->sections[0].entries)
            if (e.value.ends_with(extension))
                files.insert(e.value);
    return {files.begin(), files.end()};
}

TEST(DataSound, MusicTracksAreLongLevelledAndLoopWithoutAClick)
{
    const auto tracks = soundFiles(".ogg");
    EXPECT_GE(tracks.size(), 4u);
    for (const std::string& track : tracks) {
        const Decoded d = decode(track);
        ASSERT_GT(d.samples.size(), 0u) << track;
        const std::vector<float> m = loudness::mono(d.samples, d.channels);
        const float seconds = float(m.size()) / float(d.rate);
        EXPECT_GE(seconds, 90.0f) << track;
        const float lufs = loudness::integrated(d.samples, d.channels, d.rate);
        EXPECT_NEAR(lufs, -20.0f, 1.5f) << track;
        EXPECT_LE(loudness::peak(d.samples), 0.95f) << track;

        // The join steps no further than the music itself does from one sample to the next.
        std::vector<float> steps;
        for (size_t i = 1; i < m.size(); ++i)
            steps.push_back(std::fabs(m[i] - m[i - 1]));
        std::nth_element(steps.begin(), steps.begin() + long(steps.size() * 999 / 1000), steps.end());
        const float usual = steps[steps.size() * 999 / 1000];
        EXPECT_LE(std::fabs(m.front() - m.back()), std::max(usual, 0.01f))
            << track << ": a click at the loop";
        // No fade at either side of the join: the last and first two seconds are about as loud.
        const size_t half = size_t(d.rate * 2);
        const std::vector<float> head(m.begin(), m.begin() + long(half)), tail(m.end() - long(half), m.end());
        EXPECT_NEAR(loudness::integrated(head, 1, d.rate), loudness::integrated(tail, 1, d.rate), 10.0f)
            << track << ": the loop fades at its join";
    }
}

TEST(DataSound, EffectsAreSoftCleanAndUnderTheMusic)
{
    const auto effects = soundFiles(".wav");
    EXPECT_GE(effects.size(), 30u);
    std::set<std::vector<float>> distinct;
    for (const std::string& effect : effects) {
        const Decoded d = decode(effect);
        ASSERT_GT(d.samples.size(), 0u) << effect;
        EXPECT_TRUE(distinct.insert(d.samples).second) << effect << " sounds exactly like another effect";
        EXPECT_LE(loudness::peak(d.samples), 0.72f) << effect << ": peaks above -3 dBFS";
        const float lufs = loudness::integrated(d.samples, d.channels, d.rate);
        EXPECT_GE(lufs, -32.0f) << effect;
        EXPECT_LE(lufs, -20.5f) << effect << ": as loud as the music or louder";
        EXPECT_LT(loudness::bandAbove(d.samples, d.channels, d.rate, 16000.0f), -40.0f)
            << effect << ": energy above 16 kHz";
        // Starts and ends at rest, so that neither end clicks.
        EXPECT_LT(std::fabs(d.samples.front()), 0.01f) << effect;
        EXPECT_LT(std::fabs(d.samples.back()), 0.01f) << effect;
    }
}

} // namespace
