// Sound sources of the effects: voiced calls through formant filters (animals), filtered noise
// (water, grain, wind, rustling) and filters to keep every effect soft and free of hiss.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace datagen {

using Mono = std::vector<float>;

struct Formant {
    float hz = 500, bandwidth = 100, gain = 1;
};

// A call: a band-limited buzz whose pitch glides (with a bump in the middle) through three
// formants that move from `from` to `to`, with breath noise, vibrato and tremolo.
struct Voice {
    float seconds = 0.5f;
    float startHz = 200, endHz = 200, bumpHz = 0;
    float vibratoHz = 0, vibratoDepth = 0; // depth as a fraction of the pitch
    float tremoloHz = 0, tremoloDepth = 0; // depth as a fraction of the amplitude
    std::array<Formant, 3> from{}, to{};
    float breath = 0.05f; // noise share of the source
    float attack = 0.03f, release = 0.1f, volume = 0.5f;
};
void addVoice(Mono& m, float at, const Voice& v, uint32_t seed);

// Noise through a band that may sweep, with a flutter of its loudness.
struct Hiss {
    float seconds = 0.3f;
    float lowHz = 200, highHz = 2000, endLowHz = 200, endHighHz = 2000;
    float flutterHz = 0, flutterDepth = 0;
    float attack = 0.02f, release = 0.1f, volume = 0.5f;
};
void addHiss(Mono& m, float at, const Hiss& h, uint32_t seed);

// A soft sine with a pitch glide and smooth ends: knocks, thumps, chirps and bubbles.
void addGlide(Mono& m, float at, float seconds, float startHz, float endHz, float volume, float attack,
              float release);

void lowPass(Mono& m, float hz);  // 4th order, Butterworth
void highPass(Mono& m, float hz); // 2nd order, Butterworth

} // namespace datagen
