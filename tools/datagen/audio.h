// Sound synthesis for the game's effects and music, and writers for WAV (effects) and
// Ogg Vorbis (music) through libsndfile. Everything is seeded: the same bytes every build.
#pragma once

#include "tools/datagen/output.h"

#include <cstdint>
#include <string>
#include <vector>

namespace datagen {

// The rate the game's audio device runs at: effects are then taken as they are, not resampled
// at start-up.
constexpr int kSampleRate = 48000;

// Mono or interleaved stereo samples in -1..1.
struct Sound {
    int channels = 1;
    std::vector<float> samples;
    int rate = kSampleRate;
    size_t frames() const { return samples.size() / size_t(channels); }
};

enum class Wave { Sine, Square, Saw, Triangle, Noise };

// A deterministic noise source.
class Noise {
public:
    explicit Noise(uint32_t seed) : mState(seed * 747796405u + 2891336453u) {}
    float next();

private:
    uint32_t mState;
};

struct Tone {
    Wave wave = Wave::Sine;
    float startHz = 440, endHz = 440; // exponential sweep over the tone
    float seconds = 0.2f;
    float attack = 0.005f, release = 0.1f; // linear attack, exponential-ish release to zero
    float volume = 0.5f;
    float vibratoHz = 0, vibratoDepth = 0; // depth as a fraction of the pitch
    float lowpass = 0;                     // one-pole cut-off in Hz, 0 for none
};

// Adds a tone into mono samples at `at` seconds, growing the buffer as needed.
void addTone(std::vector<float>& mono, float at, const Tone& tone, uint32_t seed = 1);
// A short plucked string (Karplus-Strong) at `at` seconds.
void addPluck(std::vector<float>& mono, float at, float hz, float seconds, float volume, uint32_t seed);
void normalise(std::vector<float>& samples, float peak);
void fadeEdges(std::vector<float>& mono, float seconds); // a few milliseconds, against clicks

bool writeWav(Output& out, const std::string& relative, const Sound& sound);
// Encodes without touching the tree, so that tracks can be encoded side by side.
bool encodeOgg(const Sound& sound, float quality, std::string& bytes);

// libsndfile stamps each Ogg stream with a random serial number; this makes it fixed and
// recomputes every page's checksum, so the file is the same on every build.
bool fixOggSerial(std::string& bytes, uint32_t serial);

} // namespace datagen
