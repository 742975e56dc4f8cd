// The audio mixer: the cost of mixing one second of output with two music streams and
// sixteen effects playing, and the same second with the streams' decoding included.
#include "platform/audio/audio.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <sndfile.h>
#include <string>
#include <vector>

namespace {

// Counted in sample frames, not floats: one second at 48 kHz. The stereo output buffer holds twice
// as many floats, and offsets into it are doubled.
constexpr size_t kSecond = 48000;
constexpr size_t kBlock = 1024;

std::string writeSine(const std::filesystem::path& path, int format, int rate, int channels, int frames,
                      double frequency)
{
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file)
        std::abort();
    std::vector<float> samples(static_cast<size_t>(frames) * static_cast<size_t>(channels));
    // Samples are interleaved, so i / channels is the frame number: in stereo, samples 6 and 7
    // both belong to frame 3 and get the same value.
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<float>(
            0.3 * std::sin(2.0 * std::numbers::pi * frequency * static_cast<double>(i / channels) / rate));
    sf_writef_float(file, samples.data(), frames);
    sf_close(file);
    return path.string();
}

// What the game plays at a busy moment: two tracks (one fading out, one in) and sixteen effects.
struct BusyScene {
    BusyScene()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "sorvane-bench-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so the path is copied to folder only after
        // this call.
        if (!::mkdtemp(pattern.data()))
            std::abort();
        folder = pattern;
        // 441000 frames at 44100 Hz give ten seconds of music, and the effect's 44100 at 22050 Hz
        // give two. An effect thus outlasts the one second mixed per iteration, while the music
        // has to repeat.
        std::string music =
            writeSine(folder / "music.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 44100, 2, 441000, 220.0);
        std::string effect =
            writeSine(folder / "effect.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 1, 44100, 660.0);
        device = AdrOpenDevice("manual");
        for (float volume : {0.8f, 0.3f}) {
            streams.push_back(AdrOpenSound(device, AdrOpenSampleSource(music, 0), true));
            streams.back()->setRepeat(true);
            streams.back()->setVolume(volume);
            streams.back()->play();
        }
        for (int i = 0; i < 16; ++i) {
            effects.push_back(AdrOpenSoundEffect(device, AdrOpenSampleSource(effect, 0), 0));
            effects.back()->setVolume(0.8f);
        }
        out.resize(kSecond * 2);
    }
    ~BusyScene()
    {
        // Sounds are let go before the device they were opened on, and the files after both. The
        // error_code overload keeps a failed removal from throwing out of the destructor.
        streams.clear();
        effects.clear();
        device.reset();
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }
    void startEffects()
    {
        for (const AdrEffectRef& effect : effects)
            effect->play();
    }

    std::filesystem::path folder;
    AdrDeviceRef device;
    std::vector<AdrStreamRef> streams;
    std::vector<AdrEffectRef> effects;
    std::vector<float> out;
};

// The callback's work alone: the time the decoding thread needs to keep up is left out.
void BM_MixSecondTwoStreamsSixteenEffects(benchmark::State& state)
{
    BusyScene scene;
    for (auto _ : state) {
        scene.startEffects();
        // A second is 46 full blocks and one of 896 frames (48000 - 47104). Each untimed wait asks
        // for 8192 frames, exactly the eight blocks the inner loop may then mix.
        for (size_t done = 0; done < kSecond;) {
            state.PauseTiming();
            scene.device->waitUntilBuffered(8192);
            state.ResumeTiming();
            for (size_t block = 0; block < 8 && done < kSecond; ++block, done += kBlock)
                scene.device->mix(&scene.out[done * 2], std::min(kBlock, kSecond - done));
        }
        benchmark::DoNotOptimize(scene.out.data());
    }
    // One iteration is one second of sound, so the rate tells how many times faster than playback
    // the mixer runs: 2 ms an iteration would show 500.
    state.counters["realtime_x"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MixSecondTwoStreamsSixteenEffects)->Unit(benchmark::kMicrosecond);

// Mixing as fast as the streams' decoding thread (Ogg Vorbis, resampled) keeps up.
void BM_DecodeAndMixSecondTwoStreamsSixteenEffects(benchmark::State& state)
{
    BusyScene scene;
    for (auto _ : state) {
        scene.startEffects();
        for (size_t done = 0; done < kSecond; done += kBlock) {
            size_t count = std::min(kBlock, kSecond - done);
            // The wait is timed here and covers just the next block, so any time spent short of
            // decoded sound counts.
            scene.device->waitUntilBuffered(count);
            scene.device->mix(&scene.out[done * 2], count);
        }
        benchmark::DoNotOptimize(scene.out.data());
    }
    state.counters["realtime_x"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
// Wall time, because the CPU time of this thread would leave out the work of the decoding thread
// it waits for.
BENCHMARK(BM_DecodeAndMixSecondTwoStreamsSixteenEffects)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
