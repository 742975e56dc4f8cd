// sorvane-audio-demo: plays a looping track and, once a second, an effect through the default
// audio device for a few seconds. Without files it makes its own (a short tune and a chirp).
//   sorvane-audio-demo [TRACK [EFFECT [SECONDS]]]
#include "platform/audio/audio.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <sndfile.h>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// With one channel a frame is a single sample, so the vector's size is the frame count. Returns
// false, after a message, when the file cannot be opened.
bool writeSound(const fs::path& path, int format, int rate, const std::vector<float>& mono)
{
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 1;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) {
        // There is no handle after a failed open, so the null argument asks for the library's last
        // general error.
        std::fprintf(stderr, "sorvane-audio-demo: cannot write %s: %s\n", path.c_str(), sf_strerror(nullptr));
        return false;
    }
    sf_writef_float(file, mono.data(), static_cast<sf_count_t>(mono.size()));
    sf_close(file);
    return true;
}

// Four bars of a plucked arpeggio; it ends where it starts, so it loops cleanly.
std::vector<float> makeTune(int rate)
{
    const double notes[] = {261.63, 329.63, 392.00, 523.25, 392.00, 329.63, 293.66, 349.23};
    // A quarter of a second per note: 11025 frames at 44100 Hz, so the eight notes last two
    // seconds.
    size_t noteFrames = static_cast<size_t>(rate) / 4;
    std::vector<float> samples;
    for (double frequency : notes)
        for (size_t i = 0; i < noteFrames; ++i) {
            double t = static_cast<double>(i) / rate;
            // A 5 ms rise and a 20 ms raised-cosine fall to zero: no step at a note's edges.
            const double left = static_cast<double>(noteFrames - i) / rate;
            // Halfway through the fall, with 10 ms left, the cosine is 0 and the factor 0.5.
            const double release = left < 0.02 ? 0.5 - 0.5 * std::cos(std::numbers::pi * left / 0.02) : 1.0;
            // Decay, rise and release multiply. The rise reaches 1 at t = 0.005.
            double envelope = std::exp(-6.0 * t) * std::min(1.0, t * 200.0) * release;
            samples.push_back(
                static_cast<float>(0.3 * envelope * std::sin(2.0 * std::numbers::pi * frequency * t)));
        }
    return samples;
}

// A quarter-second rising chirp.
std::vector<float> makeChirp(int rate)
{
    std::vector<float> samples(static_cast<size_t>(rate) / 4);
    double phase = 0.0;
    for (size_t i = 0; i < samples.size(); ++i) {
        double t = static_cast<double>(i) / static_cast<double>(samples.size());
        // The phase is summed step by step because the frequency climbs from 600 towards 1800 Hz;
        // multiplying the current frequency by the time would sweep too fast.
        phase += 2.0 * std::numbers::pi * (600.0 + 1200.0 * t) / rate;
        samples[i] = static_cast<float>(0.4 * (1.0 - t) * std::sin(phase));
    }
    return samples;
}

} // namespace

int main(int argc, char** argv)
{
    std::string track = argc > 1 ? argv[1] : "";
    std::string effectFile = argc > 2 ? argv[2] : "";
    // atoi gives 0 for text that is no number, which becomes one second.
    int seconds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 4;

    fs::path scratch;
    // The scratch folder is made only if at least one sound has to be generated; otherwise the
    // path stays empty and nothing is removed at the end.
    if (track.empty() || effectFile.empty()) {
        std::string pattern = (fs::temp_directory_path() / "sorvane-audio-demo-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            return 1;
        scratch = pattern;
        if (track.empty()) {
            track = (scratch / "tune.ogg").string();
            if (!writeSound(track, SF_FORMAT_OGG | SF_FORMAT_VORBIS, 44100, makeTune(44100)))
                return 1;
        }
        if (effectFile.empty()) {
            effectFile = (scratch / "chirp.wav").string();
            if (!writeSound(effectFile, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, makeChirp(22050)))
                return 1;
        }
    }

    int status = 0;
    {
        // The block releases the effect, the stream and the device, in that order, before the
        // scratch files they may be reading are deleted.
        AdrDeviceRef device = AdrOpenDevice();
        AdrStreamRef music = AdrOpenSound(device, AdrOpenSampleSource(track, 0), true);
        AdrEffectRef effect = AdrOpenSoundEffect(device, AdrOpenSampleSource(effectFile, 0), 0);
        std::printf("device: %s at %d Hz\n", device->getName().c_str(), device->getRate());
        // A sound that cannot be opened shows up as a null reference. If both failed, the message
        // names the track.
        if (!music || !effect) {
            std::fprintf(stderr, "sorvane-audio-demo: cannot open %s\n",
                         !music ? track.c_str() : effectFile.c_str());
            status = 1;
        } else {
            music->setRepeat(true);
            music->setVolume(0.8f);
            music->play();
            for (int second = 0; second < seconds; ++second) {
                effect->play();
                // The generated chirp lasts a quarter of a second, so it has ended before the next
                // one starts.
                std::this_thread::sleep_for(std::chrono::seconds(1));
                // The track repeats, so the position can drop back between two lines; the
                // two-second tune wraps during the default four seconds.
                std::printf("%d s: track at frame %d of %d\n", second + 1, music->getPosition(),
                            music->getLength());
            }
            music->stop();
        }
    }
    if (!scratch.empty()) {
        // Cleaning up is best effort: a failure here does not change the exit status.
        std::error_code error;
        fs::remove_all(scratch, error);
    }
    return status;
}
