/*
 * Synthesises sounds and mixes them into a mono buffer. The add functions turn a start time into a
 * sample index, let place grow the buffer and add onto what is there, so sounds may overlap.
 * addVoice sends a harmonic buzz mixed with noise through three moving band-passes, addHiss
 * filters noise alone, and addGlide is a bare sine. lowPass and highPass rewrite the whole buffer,
 * so they affect only what was added before them.
 */
#include "tools/datagen/voices.h"

#include "tools/datagen/audio.h"

#include <algorithm>
#include <cmath>

namespace datagen {

namespace {

constexpr float kPi = 3.14159265f;

// Raised-cosine attack and release: no corner for the ear to hear as a click.
float envelope(float t, float seconds, float attack, float release)
{
    float e = 1.0f;
    if (attack > 0 && t < attack)
        e = 0.5f - 0.5f * std::cos(kPi * t / attack);
    // The release multiplies the attack, so a sound too short for both still fades at each end.
    const float left = seconds - t;
    if (release > 0 && left < release)
        e *= 0.5f - 0.5f * std::cos(kPi * std::max(0.0f, left) / release);
    return e;
}

// Chamberlin state-variable band-pass, cheap to retune every sample.
struct BandPass {
    float low = 0, band = 0;
    float run(float in, float hz, float bandwidth)
    {
        // This filter turns unstable as its centre nears a sixth of the sample rate, so hz is
        // capped just below; f then stays under about 0.93.
        const float f = 2.0f * std::sin(kPi * std::min(hz, kSampleRate / 6.5f) / kSampleRate);
        // Damping is bandwidth over centre: 100 Hz wide at 1000 Hz gives 0.1. The lower clamp
        // keeps some damping, so the filter cannot ring forever.
        const float q = std::clamp(bandwidth / std::max(hz, 1.0f), 0.02f, 1.9f);
        low += f * band;
        const float high = in - low - q * band;
        band += f * high;
        return band;
    }
};

struct Biquad {
    // These defaults pass the input through unchanged; x1 to y2 hold the last two inputs and
    // outputs.
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    float run(float x)
    {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return float(y);
    }
};

// Coefficients are divided by a0 here so that run needs no division. The low-pass has a gain of 1
// at 0 Hz, the high-pass at half the sample rate.
Biquad makeFilter(bool high, float hz, double q)
{
    const double w = 2.0 * 3.14159265358979 * hz / kSampleRate, alpha = std::sin(w) / (2.0 * q),
                 c = std::cos(w), a0 = 1.0 + alpha;
    Biquad f;
    f.b0 = (high ? (1.0 + c) : (1.0 - c)) / 2.0 / a0;
    f.b1 = (high ? -(1.0 + c) : (1.0 - c)) / a0;
    f.b2 = f.b0;
    f.a1 = -2.0 * c / a0;
    f.a2 = (1.0 - alpha) / a0;
    return f;
}

// Only grows the buffer, filling with silence, so earlier sounds are kept.
void place(Mono& m, size_t start, size_t count)
{
    if (m.size() < start + count)
        m.resize(start + count, 0.0f);
}

} // namespace

void addVoice(Mono& m, float at, const Voice& v, uint32_t seed)
{
    const size_t start = size_t(at * kSampleRate), count = size_t(v.seconds * kSampleRate);
    place(m, start, count);
    Noise noise(seed);
    std::array<BandPass, 3> filters{};
    double phase = 0.0;
    for (size_t i = 0; i < count; ++i) {
        const float t = float(i) / kSampleRate, u = t / v.seconds;
        // The sweep is geometric, so both frequencies must be above zero: 200 to 800 Hz passes 400
        // at the middle, where the bump is at its peak.
        float hz = v.startHz * std::pow(v.endHz / v.startHz, u) + v.bumpHz * std::sin(kPi * u);
        if (v.vibratoHz > 0)
            hz *= 1.0f + v.vibratoDepth * std::sin(2.0f * kPi * v.vibratoHz * t);
        // Summed per sample rather than computed from t, so the wave has no jumps while the pitch
        // moves. Dropping whole cycles changes no harmonic, since k is an integer.
        phase += double(hz) / kSampleRate;
        phase -= std::floor(phase);
        // A buzz of harmonics up to 7 kHz, falling off like a sawtooth.
        float source = 0.0f;
        // At 200 Hz this gives 35 harmonics; the floor of 1 keeps the fundamental above 7 kHz.
        const int harmonics = std::max(1, int(7000.0f / hz));
        for (int k = 1; k <= harmonics; ++k)
            source += std::sin(float(2.0 * 3.14159265358979 * k * phase)) / float(k);
        source = source * (1.0f - v.breath) + noise.next() * v.breath * 2.0f;
        float out = 0.0f;
        for (size_t f = 0; f < 3; ++f) {
            const Formant& a = v.from[f];
            const Formant& b = v.to[f];
            // The three filters run side by side on the same source, each sliding from its first
            // formant setting to its last.
            out += filters[f].run(source, a.hz + (b.hz - a.hz) * u,
                                  a.bandwidth + (b.bandwidth - a.bandwidth) * u) *
                   (a.gain + (b.gain - a.gain) * u);
        }
        float amp = envelope(t, v.seconds, v.attack, v.release) * v.volume;
        // Tremolo only lowers the level, moving between 1 and 1 - tremoloDepth.
        if (v.tremoloHz > 0)
            amp *= 1.0f - v.tremoloDepth * (0.5f + 0.5f * std::sin(2.0f * kPi * v.tremoloHz * t));
        m[start + i] += out * amp;
    }
}

void addHiss(Mono& m, float at, const Hiss& h, uint32_t seed)
{
    const size_t start = size_t(at * kSampleRate), count = size_t(h.seconds * kSampleRate);
    place(m, start, count);
    Noise noise(seed);
    BandPass a, b;
    for (size_t i = 0; i < count; ++i) {
        const float t = float(i) / kSampleRate, u = t / h.seconds;
        const float low = h.lowHz + (h.endLowHz - h.lowHz) * u,
                    high = h.highHz + (h.endHighHz - h.highHz) * u;
        // The centre is the geometric mean: edges at 1000 and 4000 Hz give 2000, with a width of
        // 3000.
        const float centre = std::sqrt(low * high), width = std::max(20.0f, high - low);
        const float x = a.run(noise.next(), centre, width);
        float amp = envelope(t, h.seconds, h.attack, h.release) * h.volume;
        if (h.flutterHz > 0)
            amp *= 1.0f - h.flutterDepth * (0.5f + 0.5f * std::sin(2.0f * kPi * h.flutterHz * t));
        // A second pass with the same settings steepens both sides of the band.
        m[start + i] += b.run(x, centre, width) * amp;
    }
}

void addGlide(Mono& m, float at, float seconds, float startHz, float endHz, float volume, float attack,
              float release)
{
    const size_t start = size_t(at * kSampleRate), count = size_t(seconds * kSampleRate);
    place(m, start, count);
    double phase = 0.0;
    for (size_t i = 0; i < count; ++i) {
        const float t = float(i) / kSampleRate;
        phase += double(startHz * std::pow(endHz / startHz, t / seconds)) / kSampleRate;
        m[start + i] +=
            float(std::sin(2.0 * 3.14159265358979 * phase)) * volume * envelope(t, seconds, attack, release);
    }
}

void lowPass(Mono& m, float hz)
{
    // These two q values make the pair a fourth-order Butterworth: flat below the cutoff and 3 dB
    // down at hz.
    Biquad a = makeFilter(false, hz, 0.5411961), b = makeFilter(false, hz, 1.3065630);
    for (float& s : m)
        s = b.run(a.run(s));
}

void highPass(Mono& m, float hz)
{
    // A single stage at this q is a second-order Butterworth, falling 12 dB per octave below hz.
    Biquad a = makeFilter(true, hz, 0.7071068);
    for (float& s : m)
        s = a.run(s);
}

} // namespace datagen
