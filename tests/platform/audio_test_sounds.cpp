/*
 * Generates test sound files with libsndfile, pulls mixed output from a device and measures it. A
 * test writes a file, opens and plays it, then hands the mix to the measuring functions. Mixes are
 * interleaved stereo, with frame i at i * 2 and i * 2 + 1. Ranges count frames, and first + count
 * must lie within the mix.
 */
#include "tests/platform/audio_test_sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sndfile.h>

namespace audio_test {

// Calls sample with the frame index for each channel, so all channels carry the same signal. If
// the file cannot be created, the test is marked failed and the path is still returned.
std::filesystem::path writeSound(const std::filesystem::path& path, const SoundFormat& format,
                                 const std::function<float(int)>& sample)
{
    std::filesystem::create_directories(path.parent_path());
    SF_INFO info{};
    info.samplerate = format.rate;
    info.channels = format.channels;
    switch (format.container) {
    case Container::Wav:
        info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
        break;
    case Container::Ogg:
        info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
        break;
    case Container::Flac:
        info.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_24;
        break;
    }
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    EXPECT_NE(file, nullptr) << sf_strerror(nullptr);
    if (!file)
        return path;
    if (format.container == Container::Ogg) {
        // Must be set before the first write. High quality keeps the Vorbis loss small enough to
        // compare with a pure sine.
        double quality = 0.9;
        sf_command(file, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
    }
    std::vector<float> frames(static_cast<size_t>(format.frames) * static_cast<size_t>(format.channels));
    for (int i = 0; i < format.frames; ++i)
        for (int c = 0; c < format.channels; ++c)
            frames[static_cast<size_t>(i * format.channels + c)] = sample(i);
    EXPECT_EQ(sf_writef_float(file, frames.data(), format.frames), format.frames);
    sf_close(file);
    return path;
}

std::filesystem::path writeSine(const std::filesystem::path& path, const SoundFormat& format,
                                double frequency, double amplitude)
{
    double omega = 2.0 * std::numbers::pi * frequency / format.rate;
    return writeSound(path, format,
                      [=](int i) { return static_cast<float>(amplitude * std::sin(omega * i)); });
}

std::vector<float> mixFrames(AdrDevice& device, size_t frames)
{
    constexpr size_t kBlock = 1024;
    std::vector<float> mix(frames * 2);
    for (size_t done = 0; done < frames;) {
        size_t count = std::min(kBlock, frames - done);
        // Decoding runs on its own thread, so waiting keeps the mix from outrunning it. 2500
        // frames go as 1024, 1024 and 452; a failed check does not end the loop.
        EXPECT_TRUE(device.waitUntilBuffered(count));
        EXPECT_TRUE(device.mix(&mix[done * 2], count));
        done += count;
    }
    return mix;
}

double rms(const std::vector<float>& mix, size_t first, size_t count, int channel)
{
    double sum = 0.0;
    for (size_t i = first; i < first + count; ++i) {
        double x = mix[i * 2 + static_cast<size_t>(channel)];
        sum += x * x;
    }
    return std::sqrt(sum / static_cast<double>(count));
}

double peak(const std::vector<float>& mix, size_t first, size_t count)
{
    double most = 0.0;
    for (size_t i = first * 2; i < (first + count) * 2; ++i)
        most = std::max(most, static_cast<double>(std::fabs(mix[i])));
    return most;
}

double largestStep(const std::vector<float>& mix, size_t first, size_t count)
{
    double most = 0.0;
    for (size_t i = first + 1; i < first + count; ++i)
        for (size_t c = 0; c < 2; ++c)
            most = std::max(most, static_cast<double>(std::fabs(mix[i * 2 + c] - mix[(i - 1) * 2 + c])));
    return most;
}

// Rests on sin(a - w) + sin(a + w) = 2 cos(w) sin(a): a pure sine leaves about zero at any phase
// or amplitude, while a skipped frame stands out. Silence also gives zero, so check the level too.
// Fewer than three frames return 0.
double sineResidual(const std::vector<float>& mix, size_t first, size_t count, double omega)
{
    double twoCos = 2.0 * std::cos(omega);
    double most = 0.0;
    for (size_t i = first + 1; i + 1 < first + count; ++i)
        for (size_t c = 0; c < 2; ++c) {
            double residual = mix[(i - 1) * 2 + c] + mix[(i + 1) * 2 + c] - twoCos * mix[i * 2 + c];
            most = std::max(most, std::fabs(residual));
        }
    return most;
}

} // namespace audio_test
