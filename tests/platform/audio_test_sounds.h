// Sounds the audio tests generate (sine waves and ramps as WAV, Ogg Vorbis or FLAC, written
// with libsndfile), and helpers that mix a manual device and measure what comes out.
#pragma once

#include "platform/audio/audio.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <vector>

namespace audio_test {

enum class Container { Wav, Ogg, Flac };

struct SoundFormat {
    Container container = Container::Wav;
    int rate = 48000;
    int channels = 2;
    int frames = 48000;
};

// Writes `format.frames` frames whose every channel is `sample(frame)`; returns the path.
std::filesystem::path writeSound(const std::filesystem::path& path, const SoundFormat& format,
                                 const std::function<float(int)>& sample);
// A sine of `amplitude` at `frequency` Hz, starting at phase 0.
std::filesystem::path writeSine(const std::filesystem::path& path, const SoundFormat& format,
                                double frequency, double amplitude);

// Mixes `frames` frames of a manual device in blocks of an SDL buffer, each after its streams
// have decoded it.
std::vector<float> mixFrames(AdrDevice& device, size_t frames);

// Over interleaved stereo frames [first, first + count) of one channel.
double rms(const std::vector<float>& mix, size_t first, size_t count, int channel);
double peak(const std::vector<float>& mix, size_t first, size_t count);
// The largest step between neighbouring frames of either channel.
double largestStep(const std::vector<float>& mix, size_t first, size_t count);
// The largest deviation from a pure sine of angular step `omega` per frame: a sine obeys
// x[n-1] + x[n+1] = 2 cos(omega) x[n], so any gap, seam or click shows up here.
double sineResidual(const std::vector<float>& mix, size_t first, size_t count, double omega);

// What a sine of `amplitude` measures as RMS.
inline double sineRms(double amplitude)
{
    return amplitude / 1.4142135623730951;
}

} // namespace audio_test
