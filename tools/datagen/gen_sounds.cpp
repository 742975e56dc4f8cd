// The game's sounds: short effects per use (WAV) and two music tracks that loop without a
// seam (Ogg Vorbis). Everything is synthesised from fixed seeds.
#include "tools/datagen/audio.h"
#include "tools/datagen/generators.h"

#include <cmath>
#include <functional>
#include <future>

namespace datagen {

namespace {

using Mono = std::vector<float>;

Tone tone(Wave w, float a, float b, float seconds, float volume, float release = 0.08f, float lowpass = 0)
{
    Tone t;
    t.wave = w;
    t.startHz = a;
    t.endHz = b;
    t.seconds = seconds;
    t.volume = volume;
    t.release = std::min(release, seconds);
    t.lowpass = lowpass;
    return t;
}

void effect(Context& c, const std::string& name, const std::function<void(Mono&)>& make, float peak = 0.8f)
{
    Mono m;
    make(m);
    normalise(m, peak);
    fadeEdges(m, 0.003f);
    writeWav(c.out, "Sounds/" + name + ".wav", Sound{1, m});
}

void metal(Mono& m, float at, float base, float seconds, float volume)
{
    for (float ratio : {1.0f, 2.76f, 5.4f, 8.9f})
        addTone(
            m, at,
            tone(Wave::Sine, base * ratio, base * ratio, seconds / ratio * 1.5f, volume / ratio, seconds));
}

void effects(Context& c)
{
    effect(c, "Click", [](Mono& m) {
        addTone(m, 0, tone(Wave::Sine, 1400, 900, 0.05f, 0.6f, 0.04f));
        addTone(m, 0, tone(Wave::Noise, 1, 1, 0.01f, 0.3f, 0.01f, 4000), 2);
    });
    effect(
        c, "Type", [](Mono& m) { addTone(m, 0, tone(Wave::Triangle, 1900, 1700, 0.035f, 0.5f, 0.03f)); },
        0.5f);
    effect(c, "Button", [](Mono& m) {
        addTone(m, 0, tone(Wave::Triangle, 660, 660, 0.06f, 0.5f, 0.03f));
        addTone(m, 0.05f, tone(Wave::Triangle, 990, 990, 0.08f, 0.5f, 0.06f));
    });
    effect(c, "Order done", [](Mono& m) {
        const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
        for (int i = 0; i < 4; ++i)
            addTone(m, i * 0.08f, tone(Wave::Triangle, notes[i], notes[i], 0.22f, 0.5f, 0.18f));
    });
    effect(c, "New order", [](Mono& m) {
        addTone(m, 0, tone(Wave::Sine, 880, 880, 0.45f, 0.6f, 0.4f));
        addTone(m, 0, tone(Wave::Sine, 2640, 2640, 0.2f, 0.15f, 0.18f));
        addTone(m, 0.16f, tone(Wave::Sine, 1318.5f, 1318.5f, 0.55f, 0.6f, 0.5f));
    });
    effect(c, "Water", [](Mono& m) {
        addTone(m, 0, tone(Wave::Noise, 1, 1, 0.6f, 0.5f, 0.4f, 1800), 7);
        for (int i = 0; i < 6; ++i)
            addTone(m, 0.05f + i * 0.08f,
                    tone(Wave::Sine, 500 + i * 90.0f, 1200 + i * 120.0f, 0.05f, 0.3f, 0.03f));
    });
    effect(c, "Feed", [](Mono& m) {
        for (int i = 0; i < 4; ++i)
            addTone(m, i * 0.07f, tone(Wave::Noise, 1, 1, 0.05f, 0.6f, 0.04f, 2500), 11 + uint32_t(i));
        addTone(m, 0, tone(Wave::Sine, 160, 80, 0.15f, 0.6f, 0.1f));
    });
    effect(
        c, "Coin",
        [](Mono& m) {
            addTone(m, 0, tone(Wave::Square, 1318.5f, 1318.5f, 0.07f, 0.35f, 0.02f));
            addTone(m, 0.06f, tone(Wave::Square, 1760, 1760, 0.25f, 0.35f, 0.22f));
        },
        0.6f);
    effect(c, "Select", [](Mono& m) { addTone(m, 0, tone(Wave::Triangle, 520, 620, 0.09f, 0.6f, 0.06f)); });
    effect(c, "Buy", [](Mono& m) {
        metal(m, 0, 1400, 0.5f, 0.5f);
        addTone(m, 0.1f, tone(Wave::Square, 1568, 1568, 0.08f, 0.25f, 0.03f));
        addTone(m, 0.17f, tone(Wave::Square, 2093, 2093, 0.3f, 0.25f, 0.25f));
    });
    effect(
        c, "Shop click", [](Mono& m) { addTone(m, 0, tone(Wave::Sine, 900, 700, 0.04f, 0.5f, 0.03f)); },
        0.6f);
    effect(
        c, "Hover", [](Mono& m) { addTone(m, 0, tone(Wave::Sine, 1500, 1800, 0.04f, 0.3f, 0.03f)); }, 0.35f);
    effect(c, "Boar grunt", [](Mono& m) {
        for (int i = 0; i < 2; ++i) {
            Tone t = tone(Wave::Saw, 95, 70, 0.28f, 0.7f, 0.12f, 700);
            t.vibratoHz = 28;
            t.vibratoDepth = 0.25f;
            addTone(m, i * 0.32f, t);
            addTone(m, i * 0.32f, tone(Wave::Noise, 1, 1, 0.25f, 0.25f, 0.1f, 900), 21 + uint32_t(i));
        }
    });
    effect(c, "Boar caught", [](Mono& m) {
        metal(m, 0, 420, 0.7f, 0.6f);
        Tone squeal = tone(Wave::Saw, 900, 1500, 0.35f, 0.35f, 0.15f, 2500);
        squeal.vibratoHz = 12;
        squeal.vibratoDepth = 0.04f;
        addTone(m, 0.12f, squeal);
    });
    effect(
        c, "Cue",
        [](Mono& m) {
            addTone(m, 0, tone(Wave::Sine, 1046.5f, 1046.5f, 0.4f, 0.5f, 0.35f));
            addTone(m, 0.09f, tone(Wave::Sine, 1568, 1568, 0.45f, 0.45f, 0.4f));
        },
        0.6f);
    effect(c, "Box drop", [](Mono& m) {
        addTone(m, 0, tone(Wave::Sine, 190, 90, 0.14f, 0.8f, 0.1f));
        addTone(m, 0, tone(Wave::Noise, 1, 1, 0.06f, 0.5f, 0.05f, 1200), 31);
    });
    effect(c, "Machine in", [](Mono& m) {
        addTone(m, 0, tone(Wave::Sine, 130, 60, 0.2f, 0.8f, 0.15f));
        metal(m, 0.08f, 300, 0.3f, 0.4f);
        addTone(m, 0.15f, tone(Wave::Noise, 1, 1, 0.25f, 0.2f, 0.2f, 600), 33);
    });
    // One hint per crop, each its own sound.
    effect(c, "Apple", [](Mono& m) {
        addTone(m, 0, tone(Wave::Sine, 700, 220, 0.09f, 0.8f, 0.06f));
        addTone(m, 0.12f, tone(Wave::Sine, 650, 200, 0.09f, 0.6f, 0.06f));
    });
    effect(c, "Carrot", [](Mono& m) {
        for (int i = 0; i < 4; ++i)
            addTone(m, i * 0.09f, tone(Wave::Noise, 1, 1, 0.06f, 0.7f, 0.05f, 5000), 41 + uint32_t(i));
    });
    effect(c, "Chicken", [](Mono& m) {
        for (int i = 0; i < 3; ++i)
            addTone(m, i * 0.13f, tone(Wave::Saw, 620 - i * 30.0f, 420, 0.09f, 0.6f, 0.05f, 2200));
        addTone(m, 0.42f, tone(Wave::Saw, 700, 900, 0.25f, 0.6f, 0.15f, 2500));
    });
    effect(c, "Cow", [](Mono& m) {
        Tone t = tone(Wave::Saw, 150, 105, 1.0f, 0.7f, 0.4f, 700);
        t.attack = 0.12f;
        t.vibratoHz = 5;
        t.vibratoDepth = 0.02f;
        addTone(m, 0, t);
    });
    effect(c, "Currant", [](Mono& m) {
        addTone(m, 0, tone(Wave::Sine, 1568, 1568, 0.35f, 0.5f, 0.3f));
        addTone(m, 0.07f, tone(Wave::Sine, 2093, 2093, 0.35f, 0.4f, 0.3f));
        addTone(m, 0.14f, tone(Wave::Sine, 2637, 2637, 0.4f, 0.3f, 0.35f));
    });
    effect(c, "Fish", [](Mono& m) {
        addTone(m, 0, tone(Wave::Noise, 1, 1, 0.5f, 0.7f, 0.4f, 1400), 51);
        for (int i = 0; i < 5; ++i)
            addTone(m, 0.2f + i * 0.07f,
                    tone(Wave::Sine, 400 + i * 70.0f, 900 + i * 90.0f, 0.05f, 0.3f, 0.03f));
    });
    effect(c, "Sheep", [](Mono& m) {
        Tone t = tone(Wave::Saw, 330, 300, 0.65f, 0.7f, 0.25f, 1600);
        t.attack = 0.05f;
        t.vibratoHz = 9;
        t.vibratoDepth = 0.07f;
        addTone(m, 0, t);
    });
    effect(c, "Tomato", [](Mono& m) {
        addTone(m, 0, tone(Wave::Noise, 1, 1, 0.2f, 0.6f, 0.15f, 700), 61);
        addTone(m, 0, tone(Wave::Sine, 240, 110, 0.2f, 0.6f, 0.15f));
    });
    effect(c, "Wheat", [](Mono& m) {
        for (int i = 0; i < 6; ++i)
            addTone(m, i * 0.08f, tone(Wave::Noise, 1, 1, 0.12f, 0.4f + 0.05f * float(i % 2), 0.1f, 3200),
                    71 + uint32_t(i));
    });
    // Ambient sounds of the farm, played at random while a level runs.
    effect(
        c, "Birds",
        [](Mono& m) {
            const float at[] = {0, 0.15f, 0.42f, 0.55f, 0.9f, 1.02f};
            for (int i = 0; i < 6; ++i)
                addTone(m, at[i], tone(Wave::Sine, 2600 + i * 180.0f, 3600 - i * 90.0f, 0.08f, 0.4f, 0.05f));
        },
        0.4f);
    effect(
        c, "Rooster",
        [](Mono& m) {
            const float notes[] = {600, 820, 760, 520};
            const float lengths[] = {0.15f, 0.2f, 0.4f, 0.35f};
            float t = 0;
            for (int i = 0; i < 4; ++i) {
                Tone k = tone(Wave::Saw, notes[i], notes[i] * 0.95f, lengths[i], 0.6f, 0.1f, 2400);
                k.vibratoHz = 18;
                k.vibratoDepth = 0.03f;
                addTone(m, t, k);
                t += lengths[i] * 0.9f;
            }
        },
        0.45f);
    effect(
        c, "Breeze",
        [](Mono& m) {
            Tone t = tone(Wave::Noise, 1, 1, 2.5f, 0.6f, 1.2f, 450);
            t.attack = 1.0f;
            addTone(m, 0, t, 81);
        },
        0.35f);
    effect(
        c, "Far cow",
        [](Mono& m) {
            Tone t = tone(Wave::Saw, 135, 100, 1.1f, 0.6f, 0.5f, 400);
            t.attack = 0.2f;
            addTone(m, 0, t);
        },
        0.3f);
}

// A loop of `bars` bars; notes ringing past the end are folded back onto the start, so the
// track joins itself without a seam.
struct Song {
    float bpm;
    std::vector<std::vector<float>> chords; // root, third, fifth in Hz, one chord per bar
    std::vector<float> scale;               // melody notes
    uint32_t seed;
};

Sound music(const Song& song)
{
    const float beat = 60.0f / song.bpm;
    const int bars = int(song.chords.size());
    const float length = bars * 4 * beat;
    const size_t frames = size_t(length * kSampleRate);
    Mono left, right;
    Noise dice(song.seed);
    for (int bar = 0; bar < bars; ++bar) {
        const auto& chord = song.chords[size_t(bar)];
        const float t0 = bar * 4 * beat;
        for (int b = 0; b < 4; ++b) {
            addPluck(left, t0 + b * beat, chord[0] * 0.5f, beat * 1.6f, 0.5f,
                     song.seed + uint32_t(bar * 4 + b));
            if (b % 2 == 1)
                addTone(left, t0 + b * beat + beat * 0.5f, tone(Wave::Noise, 1, 1, 0.05f, 0.12f, 0.04f, 7000),
                        100 + uint32_t(b));
        }
        for (float note : chord) {
            Tone pad = tone(Wave::Triangle, note, note, 4 * beat, 0.09f, beat * 1.2f, 2000);
            pad.attack = beat * 0.6f;
            addTone(right, t0, pad);
            addTone(left, t0, pad);
        }
        for (int step = 0; step < 8; ++step) {
            if (dice.next() < -0.2f)
                continue;
            const size_t idx = size_t((dice.next() * 0.5f + 0.5f) * float(song.scale.size() - 1) + 0.5f);
            const float when = t0 + step * beat * 0.5f;
            addPluck(right, when, song.scale[std::min(idx, song.scale.size() - 1)], beat * 1.2f, 0.35f,
                     song.seed * 7 + uint32_t(bar * 8 + step));
        }
    }
    auto fold = [frames](Mono& m) {
        if (m.size() < frames)
            m.resize(frames, 0.0f);
        for (size_t i = frames; i < m.size(); ++i)
            m[i % frames] += m[i];
        m.resize(frames);
    };
    fold(left);
    fold(right);
    Sound mono;
    mono.samples.resize(frames);
    for (size_t i = 0; i < frames; ++i)
        mono.samples[i] = left[i] + right[i];
    normalise(mono.samples, 0.7f);
    return mono;
}

// Both tracks are made and encoded side by side; the encoder is the slow part of the build.
void writeMusic(Context& c, const std::vector<std::pair<std::string, Song>>& songs)
{
    std::vector<std::future<std::pair<bool, std::string>>> jobs;
    for (const auto& [name, song] : songs)
        jobs.push_back(std::async(std::launch::async, [&song = song] {
            std::string bytes;
            const bool ok = encodeOgg(music(song), 0.4f, bytes);
            return std::make_pair(ok, bytes);
        }));
    for (size_t i = 0; i < songs.size(); ++i) {
        auto [ok, bytes] = jobs[i].get();
        if (ok)
            c.out.write("Music/" + songs[i].first + ".ogg", bytes);
        else
            c.out.fail("cannot encode music " + songs[i].first);
    }
}

} // namespace

void generateSounds(Context& c)
{
    effects(c);
    const float G = 196.0f, D = 146.83f, E = 164.81f, C = 130.81f, B = 123.47f;
    auto triad = [](float root, float third, float fifth) {
        return std::vector<float>{root, root * third, root * fifth};
    };
    const float maj3 = 1.2599f, min3 = 1.1892f, fifth = 1.4983f;
    Song day{100, {}, {392, 440, 493.88f, 587.33f, 659.25f, 783.99f}, 5};
    for (int i = 0; i < 4; ++i)
        for (auto chord :
             {triad(G, maj3, fifth), triad(D, maj3, fifth), triad(E, min3, fifth), triad(C, maj3, fifth)})
            day.chords.push_back(chord);
    const float F = 174.61f, Dm = 146.83f, Bb = 116.54f;
    Song road{112, {}, {349.23f, 392, 440, 523.25f, 587.33f, 698.46f}, 9};
    for (int i = 0; i < 4; ++i)
        for (auto chord : {triad(F, maj3, fifth), triad(Dm, min3, fifth), triad(Bb, maj3, fifth),
                           triad(C * 1.0f, maj3, fifth)})
            road.chords.push_back(chord);
    (void)B;
    writeMusic(c, {{"Farm day", day}, {"Market road", road}});
}

} // namespace datagen
