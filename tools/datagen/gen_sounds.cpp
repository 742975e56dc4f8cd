// The game's sounds: effects per use (WAV) and four music tracks that loop without a seam (Ogg
// Vorbis). Musical cues and the music are played on a General MIDI sound font; animal calls are
// formant voices and object sounds filtered noise. Every sound is levelled to a loudness target.
#include "tools/datagen/audio.h"
#include "tools/datagen/compose.h"
#include "tools/datagen/generators.h"
#include "tools/datagen/gm_synth.h"
#include "tools/datagen/measure/loudness.h"
#include "tools/datagen/voices.h"

#include <cmath>
#include <functional>
#include <future>

namespace datagen {

// Loudness targets in LUFS (integrated, BS.1770): the music sits at -20; effects stay under it
// so that they are heard without jumping out. The data test checks the built files against them.
constexpr float kMusicLufs = -20.0f;
constexpr float kCueLufs = -22.0f;     // order, coin, purchase and tutorial cues
constexpr float kCallLufs = -23.0f;    // crop hints, animals, the boar, water, feed, boxes
constexpr float kUiLufs = -26.0f;      // clicks, hovers, typing
constexpr float kAmbientLufs = -30.0f; // the farm's random background sounds
constexpr float kEffectPeak = 0.7f;    // -3 dBFS
constexpr float kMusicPeak = 0.89f;    // -1 dBFS
// The sound font's samples hold little above 10 kHz: the music is played and stored at half the
// effects' rate, which halves the time the data build spends on it.
constexpr int kMusicRate = 22050;

namespace {

struct Hit {
    double at, length;
    int key, velocity;
};

// A few notes of one General MIDI instrument, mixed to mono.
Mono instrument(const Context& c, int program, const std::vector<Hit>& hits, double seconds)
{
    Score score;
    score.programs[0] = program;
    score.reverb = 25;
    for (const Hit& h : hits)
        score.notes.push_back({h.at, h.length, 0, h.key, h.velocity});
    const Sound s = renderScore(c.soundFont, score, seconds);
    return loudness::mono(s.samples, s.channels);
}

void effect(Context& c, const std::string& name, Mono m, float target)
{
    highPass(m, 40.0f);
    lowPass(m, 11000.0f); // nothing of an effect needs the top octave: 8th order, twice
    lowPass(m, 11000.0f);
    fadeEdges(m, 0.005f);
    const float measured = loudness::integrated(m, 1, kSampleRate), top = loudness::peak(m);
    if (measured < -90.0f || top <= 0.0f) {
        c.out.fail("silent effect " + name);
        return;
    }
    const float gain = std::min(std::pow(10.0f, (target - measured) / 20.0f), kEffectPeak / top);
    for (float& s : m)
        s *= gain;
    writeWav(c.out, "Sounds/" + name + ".wav", Sound{1, m});
}

Formant f(float hz, float bandwidth, float gain = 1.0f)
{
    return {hz, bandwidth, gain};
}

void cues(Context& c)
{
    effect(c, "Click", instrument(c, 115, {{0, 0.08, 79, 70}}, 0.25), kUiLufs);
    effect(c, "Type", instrument(c, 115, {{0, 0.05, 84, 45}}, 0.15), kUiLufs - 2.0f);
    effect(c, "Button", instrument(c, 12, {{0, 0.12, 72, 80}, {0.06, 0.2, 79, 80}}, 0.5), kUiLufs);
    effect(c, "Select", instrument(c, 12, {{0, 0.2, 76, 80}}, 0.45), kUiLufs);
    effect(c, "Shop click", instrument(c, 115, {{0, 0.06, 72, 60}}, 0.2), kUiLufs);
    effect(c, "Hover", instrument(c, 8, {{0, 0.1, 91, 50}}, 0.35), kUiLufs - 3.0f);
    effect(c, "Order done",
           instrument(
               c, 9, {{0, 0.3, 72, 90}, {0.09, 0.3, 76, 90}, {0.18, 0.3, 79, 90}, {0.27, 0.7, 84, 100}}, 1.4),
           kCueLufs);
    effect(c, "New order", instrument(c, 8, {{0, 0.35, 79, 90}, {0.16, 0.6, 84, 95}}, 1.2), kCueLufs);
    effect(c, "Coin", instrument(c, 10, {{0, 0.15, 88, 90}, {0.07, 0.5, 95, 90}}, 0.9), kCueLufs);
    {
        Mono buy = instrument(c, 12, {{0, 0.4, 60, 90}, {0, 0.4, 64, 85}, {0, 0.4, 67, 85}}, 1.0);
        const Mono shine = instrument(c, 9, {{0.12, 0.5, 84, 80}}, 1.0);
        for (size_t i = 0; i < buy.size() && i < shine.size(); ++i)
            buy[i] += shine[i];
        effect(c, "Buy", buy, kCueLufs);
    }
    effect(c, "Cue", instrument(c, 11, {{0, 0.4, 79, 85}, {0.12, 0.7, 86, 85}}, 1.3), kCueLufs);
    effect(c, "Currant", instrument(c, 8, {{0, 0.2, 88, 80}, {0.07, 0.2, 91, 75}, {0.14, 0.4, 95, 70}}, 0.9),
           kCallLufs);
    effect(c, "Boar caught",
           instrument(c, 13, {{0, 0.1, 72, 90}, {0.07, 0.1, 76, 90}, {0.14, 0.4, 79, 95}}, 0.9), kCueLufs);
}

void calls(Context& c)
{
    {
        Mono m; // a cow: "mm" opening into "oo", falling
        Voice v;
        v.seconds = 1.1f;
        v.startHz = 118;
        v.endHz = 92;
        v.bumpHz = 8;
        v.vibratoHz = 5;
        v.vibratoDepth = 0.015f;
        v.from = {f(250, 80), f(700, 120, 0.3f), f(2200, 200, 0.08f)};
        v.to = {f(380, 100), f(850, 130, 0.5f), f(2300, 200, 0.12f)};
        v.breath = 0.06f;
        v.attack = 0.18f;
        v.release = 0.35f;
        addVoice(m, 0, v, 3);
        effect(c, "Cow", m, kCallLufs);
        Mono far;
        v.seconds = 1.3f;
        v.startHz = 110;
        v.endHz = 86;
        addVoice(far, 0, v, 4);
        lowPass(far, 900.0f);
        effect(c, "Far cow", far, kAmbientLufs);
    }
    {
        Mono m; // a sheep: "baa" with a bleating tremolo
        Voice v;
        v.seconds = 0.75f;
        v.startHz = 340;
        v.endHz = 300;
        v.vibratoHz = 7;
        v.vibratoDepth = 0.04f;
        v.tremoloHz = 9;
        v.tremoloDepth = 0.5f;
        v.from = {f(650, 110), f(1250, 140, 0.6f), f(2600, 250, 0.2f)};
        v.to = {f(750, 120), f(1150, 140, 0.5f), f(2500, 250, 0.15f)};
        v.breath = 0.12f;
        v.attack = 0.06f;
        v.release = 0.25f;
        addVoice(m, 0, v, 5);
        effect(c, "Sheep", m, kCallLufs);
    }
    {
        Mono m; // a hen: three clucks and a rising "bawk"
        for (int i = 0; i < 3; ++i) {
            Voice v;
            v.seconds = 0.09f;
            v.startHz = 520 - i * 25.0f;
            v.endHz = 430;
            v.from = v.to = {f(800, 150), f(1800, 200, 0.5f), f(2900, 300, 0.2f)};
            v.breath = 0.15f;
            v.attack = 0.01f;
            v.release = 0.05f;
            addVoice(m, i * 0.14f, v, 10 + uint32_t(i));
        }
        Voice bawk;
        bawk.seconds = 0.3f;
        bawk.startHz = 560;
        bawk.endHz = 760;
        bawk.from = {f(700, 140), f(1600, 200, 0.5f), f(2800, 300, 0.2f)};
        bawk.to = {f(900, 150), f(1700, 200, 0.5f), f(2900, 300, 0.2f)};
        bawk.breath = 0.1f;
        bawk.attack = 0.02f;
        bawk.release = 0.15f;
        addVoice(m, 0.45f, bawk, 13);
        effect(c, "Chicken", m, kCallLufs);
    }
    {
        Mono m; // a rooster's crow
        const float starts[] = {0.0f, 0.16f, 0.38f, 0.8f};
        const float lengths[] = {0.16f, 0.22f, 0.42f, 0.4f};
        const float pitches[] = {520, 700, 660, 480};
        for (int i = 0; i < 4; ++i) {
            Voice v;
            v.seconds = lengths[i];
            v.startHz = pitches[i];
            v.endHz = pitches[i] * 0.92f;
            v.vibratoHz = 14;
            v.vibratoDepth = 0.02f;
            v.from = v.to = {f(750, 130), f(1400, 180, 0.6f), f(2700, 300, 0.2f)};
            v.breath = 0.1f;
            v.attack = 0.03f;
            v.release = 0.08f;
            addVoice(m, starts[i], v, 20 + uint32_t(i));
        }
        effect(c, "Rooster", m, kAmbientLufs);
    }
    {
        Mono m; // the boar: two low, rough grunts
        for (int i = 0; i < 2; ++i) {
            Voice v;
            v.seconds = 0.26f;
            v.startHz = 92;
            v.endHz = 70;
            v.vibratoHz = 31;
            v.vibratoDepth = 0.2f;
            v.from = v.to = {f(420, 120), f(1050, 150, 0.5f), f(2300, 250, 0.1f)};
            v.breath = 0.35f;
            v.attack = 0.03f;
            v.release = 0.1f;
            addVoice(m, i * 0.33f, v, 30 + uint32_t(i));
        }
        effect(c, "Boar grunt", m, kCallLufs);
    }
}

void objects(Context& c)
{
    {
        Mono m; // pouring water with a few bubbles
        addHiss(m, 0, {0.7f, 500, 2500, 350, 1800, 13, 0.3f, 0.08f, 0.35f, 0.5f}, 40);
        for (int i = 0; i < 5; ++i)
            addGlide(m, 0.08f + i * 0.11f, 0.06f, 450 + i * 70.0f, 900 + i * 90.0f, 0.25f, 0.01f, 0.04f);
        effect(c, "Water", m, kCallLufs);
    }
    {
        Mono m; // grain poured into a trough
        for (int i = 0; i < 5; ++i)
            addHiss(m, i * 0.07f, {0.08f, 1200, 4500, 1000, 4000, 0, 0, 0.01f, 0.05f, 0.5f},
                    50 + uint32_t(i));
        addGlide(m, 0, 0.15f, 170, 90, 0.4f, 0.01f, 0.1f);
        effect(c, "Feed", m, kCallLufs);
    }
    {
        Mono m; // a crate set down on wood
        addGlide(m, 0, 0.18f, 190, 85, 0.7f, 0.004f, 0.15f);
        addHiss(m, 0, {0.07f, 300, 1500, 200, 900, 0, 0, 0.003f, 0.06f, 0.4f}, 60);
        effect(c, "Box drop", m, kCallLufs);
    }
    {
        Mono m; // into the machine: a soft slide and a low clunk
        addHiss(m, 0, {0.25f, 300, 1200, 200, 700, 0, 0, 0.05f, 0.15f, 0.4f}, 61);
        addGlide(m, 0.18f, 0.22f, 140, 70, 0.6f, 0.005f, 0.18f);
        addGlide(m, 0.18f, 0.3f, 420, 400, 0.12f, 0.005f, 0.25f);
        effect(c, "Machine in", m, kCallLufs);
    }
    {
        Mono m; // an apple knocked on: two woody taps
        addGlide(m, 0, 0.09f, 620, 300, 0.6f, 0.003f, 0.07f);
        addGlide(m, 0.13f, 0.09f, 580, 280, 0.45f, 0.003f, 0.07f);
        effect(c, "Apple", m, kCallLufs);
    }
    {
        Mono m; // a carrot pulled from the soil
        addHiss(m, 0, {0.25f, 300, 1500, 500, 2500, 20, 0.4f, 0.05f, 0.08f, 0.4f}, 70);
        addGlide(m, 0.22f, 0.08f, 300, 700, 0.5f, 0.005f, 0.06f);
        effect(c, "Carrot", m, kCallLufs);
    }
    {
        Mono m; // a fish jumping: a splash and bubbles
        addHiss(m, 0, {0.45f, 400, 3500, 200, 1200, 0, 0, 0.01f, 0.35f, 0.6f}, 80);
        for (int i = 0; i < 4; ++i)
            addGlide(m, 0.2f + i * 0.08f, 0.05f, 380 + i * 60.0f, 800 + i * 80.0f, 0.2f, 0.01f, 0.03f);
        effect(c, "Fish", m, kCallLufs);
    }
    {
        Mono m; // a tomato squeezed
        addHiss(m, 0, {0.22f, 150, 800, 120, 500, 0, 0, 0.02f, 0.15f, 0.6f}, 90);
        addGlide(m, 0, 0.2f, 230, 120, 0.4f, 0.01f, 0.15f);
        effect(c, "Tomato", m, kCallLufs);
    }
    {
        Mono m; // wheat rustling in the wind
        addHiss(m, 0, {0.6f, 1500, 5000, 1800, 5500, 11, 0.6f, 0.1f, 0.25f, 0.5f}, 100);
        effect(c, "Wheat", m, kCallLufs);
    }
    {
        Mono m; // birds far off: short rising chirps
        const float at[] = {0, 0.15f, 0.42f, 0.55f, 0.9f, 1.02f};
        for (int i = 0; i < 6; ++i)
            addGlide(m, at[i], 0.08f, 2500 + i * 150.0f, 3400 - i * 80.0f, 0.3f, 0.015f, 0.05f);
        effect(c, "Birds", m, kAmbientLufs);
    }
    {
        Mono m; // a breeze
        addHiss(m, 0, {2.5f, 150, 600, 200, 800, 0.7f, 0.4f, 1.0f, 1.2f, 0.6f}, 110);
        effect(c, "Breeze", m, kAmbientLufs);
    }
}

struct Track {
    std::string name;
    Style style;
};

// Renders a whole number of bars and a tail, folds the tail (the notes ringing on and the
// reverb) back onto the start, so the loop's end flows into its beginning as the music would.
Sound playTrack(const Context& c, const Style& style)
{
    double seconds = 0.0;
    const Score score = compose(style, seconds);
    const double tail = 4.0;
    Sound s = renderScore(c.soundFont, score, seconds + tail, kMusicRate);
    if (s.samples.empty())
        return s;
    const size_t frames = size_t(seconds * kMusicRate);
    for (size_t i = frames * 2; i < s.samples.size(); ++i)
        s.samples[i - frames * 2] += s.samples[i];
    s.samples.resize(frames * 2);
    // One channel: half the encoding time, and the game mixes its sounds in mono anyway.
    s.samples = loudness::mono(s.samples, 2);
    s.channels = 1;
    const float measured = loudness::integrated(s.samples, 1, kMusicRate), top = loudness::peak(s.samples);
    const float gain = std::min(std::pow(10.0f, (kMusicLufs - measured) / 20.0f), kMusicPeak / top);
    for (float& v : s.samples)
        v *= gain;
    return s;
}

// The tracks are played and encoded side by side; the encoder is the slow part of the build.
void music(Context& c)
{
    Style day;
    day.tonic = 67;
    day.bpm = 100;
    day.melody = 73;
    day.chords = 25;
    day.bass = 32;
    day.sections = {{0, 4, 5, 3, 0, 3, 4, 4}, {5, 3, 0, 4, 5, 3, 1, 4}};
    day.form = {0, 0, 1, 0, 1};
    day.seed = 5;

    Style road = day;
    road.tonic = 65;
    road.bpm = 112;
    road.melody = 71;
    road.chords = 0;
    road.bass = 33;
    road.accompaniment = Accompaniment::Arpeggio;
    road.sections = {{0, 5, 3, 4, 0, 5, 1, 4}, {3, 4, 2, 5, 3, 4, 0, 4}};
    road.form = {0, 0, 1, 0, 1, 0};
    road.seed = 9;

    Style orchard = day;
    orchard.tonic = 74;
    orchard.bpm = 84;
    orchard.beatsPerBar = 3;
    orchard.melody = 68;
    orchard.chords = 46;
    orchard.bass = 32;
    orchard.pad = 48;
    orchard.accompaniment = Accompaniment::Waltz;
    orchard.drums = false;
    orchard.sections = {{0, 3, 4, 0, 5, 3, 4, 4}, {5, 1, 4, 0, 3, 0, 1, 4}};
    orchard.form = {0, 0, 1, 0, 1, 0};
    orchard.seed = 13;

    Style dance = day;
    dance.tonic = 69;
    dance.minor = true;
    dance.bpm = 120;
    dance.melody = 40;
    dance.chords = 21;
    dance.bass = 33;
    dance.sections = {{0, 6, 5, 6, 0, 3, 4, 4}, {5, 6, 0, 0, 5, 6, 4, 4}};
    dance.form = {0, 0, 1, 0, 1, 0, 0};
    dance.seed = 17;

    const std::vector<Track> tracks = {
        {"Farm day", day}, {"Market road", road}, {"Orchard breeze", orchard}, {"Harvest dance", dance}};
    std::vector<std::future<std::pair<bool, std::string>>> jobs;
    for (const Track& t : tracks)
        jobs.push_back(std::async(std::launch::async, [&c, &t] {
            std::string bytes;
            const Sound s = playTrack(c, t.style);
            const bool ok = !s.samples.empty() && encodeOgg(s, 0.35f, bytes);
            return std::make_pair(ok, bytes);
        }));
    for (size_t i = 0; i < tracks.size(); ++i) {
        auto [ok, bytes] = jobs[i].get();
        if (ok)
            c.out.write("Music/" + tracks[i].name + ".ogg", bytes);
        else
            c.out.fail("cannot play or encode the music track " + tracks[i].name);
    }
}

} // namespace

void generateSounds(Context& c)
{
    auto tracks = std::async(std::launch::async, [&c] { music(c); });
    cues(c);
    calls(c);
    objects(c);
    tracks.get();
}

} // namespace datagen
