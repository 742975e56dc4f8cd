// The mixed level of streams and effects at volumes 1, 0.5 and 0, for every file kind the
// game ships: WAV at the device's rate, Ogg Vorbis at 44.1 kHz, mono FLAC at 22.05 kHz.
#include "platform/audio/audio.h"
#include "tests/platform/audio_test_sounds.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using audio_test::Container;
using audio_test::SoundFormat;

struct FileKind {
    const char* name;
    SoundFormat format;
    double frequency;
};

// Each file lasts one second, so none reaches its end in the half second the test mixes. A period
// is a whole number of frames in each: 100 for the first two, 50 for the FLAC.
const FileKind kFiles[] = {
    {"wav48k", {Container::Wav, 48000, 2, 48000}, 480.0},
    {"ogg44k", {Container::Ogg, 44100, 2, 44100}, 441.0},
    {"monoFlac22k", {Container::Flac, 22050, 1, 22050}, 441.0},
};

struct LevelCase {
    FileKind file;
    bool effect;
    float volume;
};

void PrintTo(const LevelCase& c, std::ostream* os)
{
    *os << c.file.name << (c.effect ? " effect" : " stream") << " at volume " << c.volume;
}

class AudioLevel : public testing::TestWithParam<LevelCase> {};

TEST_P(AudioLevel, MixedLevelFollowsTheVolume)
{
    const LevelCase& param = GetParam();
    testing_support::TempDir dir;
    // The name has no extension and the container comes from the format alone, so opening must go
    // by the file's contents.
    std::string path =
        audio_test::writeSine(dir.path() / "tone", param.file.format, param.file.frequency, 0.5);
    AdrDeviceRef device = AdrOpenDevice("manual");
    ASSERT_NE(device, nullptr);

    // Declared outside the branches so that the handle lives through the mix; a stream whose
    // handle is released falls silent.
    AdrStreamRef stream;
    AdrEffectRef effect;
    if (param.effect) {
        effect = AdrOpenSoundEffect(device, AdrOpenSampleSource(path, 0), 0);
        ASSERT_NE(effect, nullptr);
        effect->setVolume(param.volume);
        effect->play();
    } else {
        stream = AdrOpenSound(device, AdrOpenSampleSource(path, 0), true);
        ASSERT_NE(stream, nullptr);
        stream->setVolume(param.volume);
        stream->play();
    }
    std::vector<float> mix = audio_test::mixFrames(*device, 24000);

    double expected = audio_test::sineRms(0.5) * param.volume;
    for (int channel = 0; channel < 2; ++channel) {
        // Leaves out the first 4800 frames, so the start of the sound does not count, and measures
        // the remaining 19200.
        double level = audio_test::rms(mix, 4800, 19200, channel);
        // Volume 0 must give exact silence. Otherwise the tolerance scales with the level: at
        // volume 0.5 about 0.177 is expected, give or take 0.0035.
        if (param.volume == 0.0f)
            EXPECT_EQ(level, 0.0) << "channel " << channel;
        else
            EXPECT_NEAR(level, expected, expected * 0.02) << "channel " << channel;
    }
}

std::vector<LevelCase> levelCases()
{
    std::vector<LevelCase> cases;
    for (const FileKind& file : kFiles)
        for (bool effect : {false, true})
            for (float volume : {1.0f, 0.5f, 0.0f})
                cases.push_back({file, effect, volume});
    return cases;
}

std::string caseName(const testing::TestParamInfo<LevelCase>& info)
{
    const LevelCase& c = info.param;
    // Test names must be unique and cannot contain a dot, so the volume becomes a whole
    // percentage: 0.5 gives "ogg44kEffectVolume50".
    return std::string(c.file.name) + (c.effect ? "Effect" : "Stream") + "Volume" +
           std::to_string(static_cast<int>(c.volume * 100));
}

INSTANTIATE_TEST_SUITE_P(Files, AudioLevel, testing::ValuesIn(levelCases()), caseName);

} // namespace
