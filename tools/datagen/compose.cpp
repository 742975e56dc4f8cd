/*
 * Turns a Style into a list of timed notes for the synth. Each section first gets a melody made
 * from its chord roots; the form is then played through, adding the melody, bass, accompaniment,
 * pad and drums of each section in turn. Notes are thus grouped by section and part, not sorted by
 * time. Random choices come from seeded dice, so the order of draws is part of the result: one
 * more or one fewer changes what follows.
 */
#include "tools/datagen/compose.h"

#include <algorithm>
#include <cmath>

namespace datagen {

namespace {

// Indices of the parts in the score's programs, volumes and pans, and the channel of each note.
constexpr int kMelody = 0, kChords = 1, kBass = 2, kPad = 3;

class Dice {
public:
    explicit Dice(uint32_t seed) : mNoise(seed) {}
    float unit() { return mNoise.next() * 0.5f + 0.5f; } // 0..1
    // The min covers a unit() of exactly 1, which would otherwise give n.
    int below(int n) { return std::min(n - 1, int(unit() * float(n))); }

private:
    Noise mNoise;
};

const int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
const int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};

struct Key {
    int tonic;
    const int* steps;
    // The key of scale degree d (any integer, octaves included) relative to the tonic.
    int at(int d) const
    {
        // Floors instead of using integer division, which would round negative degrees towards
        // zero. With tonic 67 in major, degree -1 lies in octave -1 and gives 67 - 12 + 11 = 66.
        const int octave = int(std::floor(double(d) / 7.0));
        return tonic + 12 * octave + steps[((d % 7) + 7) % 7];
    }
};

// Rhythms of one bar in beats; each sums to the bar.
const std::vector<std::vector<double>> kFourBeat = {
    {1, 1, 1, 1}, {2, 1, 1}, {1, 0.5, 0.5, 2}, {1.5, 0.5, 1, 1}, {0.5, 0.5, 1, 2}, {3, 1}, {1, 1, 2}, {4}};
const std::vector<std::vector<double>> kThreeBeat = {{1, 1, 1}, {2, 1}, {1, 0.5, 0.5, 1}, {1.5, 0.5, 1}, {3}};

struct Phrase {
    std::vector<std::pair<double, int>> notes; // (beats, scale degree; -100 rests)
};

// A melody for one section: chord tones on the bar's first beat, steps between, a long note
// at each phrase end.
Phrase melodyFor(const std::vector<int>& chords, int beats, Dice& dice)
{
    Phrase p;
    // Starts on the root or the third of the first chord.
    int degree = chords.empty() ? 0 : chords[0] + 2 * dice.below(2);
    const auto& rhythms = beats == 3 ? kThreeBeat : kFourBeat;
    for (size_t bar = 0; bar < chords.size(); ++bar) {
        const int root = chords[bar];
        // Every fourth bar closes a phrase: in four beats, a note of three beats and a rest of
        // one.
        const bool phraseEnd = bar % 4 == 3;
        std::vector<double> rhythm = phraseEnd ? std::vector<double>{double(beats - 1), 1.0}
                                               : rhythms[size_t(dice.below(int(rhythms.size()) - 1))];
        for (size_t i = 0; i < rhythm.size(); ++i) {
            if (phraseEnd && i == 1) {
                p.notes.push_back({rhythm[i], -100}); // breathe
                continue;
            }
            if (i == 0) {
                // The nearest chord tone (root, third or fifth) to where the line stands.
                int best = root, bestDistance = 100;
                for (int octave = -1; octave <= 1; ++octave)
                    for (int tone : {0, 2, 4}) {
                        const int d = root + tone + 7 * octave;
                        // Candidates come in rising order, so on a tie the lower one stays. For
                        // root 4 with the line at 1, the fifth an octave down is 4 + 4 - 7 = 1,
                        // and the line holds.
                        if (std::abs(d - degree) < bestDistance) {
                            best = d;
                            bestDistance = std::abs(d - degree);
                        }
                    }
                degree = best;
            } else {
                const int step = dice.below(5) - 2; // -2..2, mostly steps
                // A step of 0 becomes 1, so the line moves on within the bar unless the clamp
                // below holds it.
                degree += step == 0 ? 1 : step;
            }
            // Keeps the tune in a narrow range, and well away from the -100 that marks a rest.
            degree = std::clamp(degree, -2, 9);
            p.notes.push_back({rhythm[i], degree});
        }
    }
    return p;
}

} // namespace

Score compose(const Style& style, double& seconds)
{
    Score score;
    score.programs[kMelody] = style.melody;
    score.programs[kChords] = style.chords;
    score.programs[kBass] = style.bass;
    // A pad of -1 means none; it is raised to 0 here to stay a valid program, and the test on
    // style.pad below adds no pad notes.
    score.programs[kPad] = std::max(0, style.pad);
    score.volumes[kMelody] = 96;
    score.volumes[kChords] = 80;
    score.volumes[kBass] = 92;
    score.volumes[kPad] = 60;
    score.volumes[kDrums] = 70;
    score.pans[kMelody] = 58;
    score.pans[kChords] = 80;
    score.pans[kPad] = 44;
    const Key key{style.tonic, style.minor ? kMinor : kMajor};
    // Seconds per beat: 0.6 at 100 bpm. Lengths in phrases are in beats, those in the score in
    // seconds.
    const double beat = 60.0 / style.bpm;
    const int beats = style.beatsPerBar;
    Dice dice(style.seed);

    // One melody per section, reused on each return with a varied second half.
    std::vector<Phrase> melodies;
    for (const auto& section : style.sections)
        melodies.push_back(melodyFor(section, beats, dice));

    double bar0 = 0.0;
    int sectionCount = 0;
    // Entries are used as indices without a check, so each must name an existing section.
    for (int s : style.form) {
        const auto& chords = style.sections[size_t(s)];
        Phrase melody = melodies[size_t(s)];
        if (sectionCount++ > 0 && chords.size() > 4) {
            // Separate dice, seeded by the place in the form, leave the draws of the main dice
            // undisturbed.
            Dice variation(style.seed * 31 + uint32_t(sectionCount));
            const Phrase other = melodyFor(chords, beats, variation);
            double half = 0.0;
            for (size_t i = 0; i < melody.notes.size(); ++i) {
                // half counts the beats passed so far; with eight bars of four beats, notes are
                // exchanged from beat 16 on.
                if (half >= double(chords.size() / 2 * size_t(beats)) && i < other.notes.size())
                    melody.notes[i] = other.notes[i];
                half += melody.notes[i].first;
            }
        }
        // Melody, an octave lower than the tonic's octave for the lower instruments' sake.
        double t = bar0;
        for (const auto& [length, degree] : melody.notes) {
            // A rest adds no note but still moves the time on.
            if (degree > -100)
                score.notes.push_back(
                    {t, length * beat * 0.92, kMelody, key.at(degree),
                     78 + dice.below(14) + (std::fmod(t - bar0, beat * beats) < 1e-6 ? 8 : 0)});
            t += length * beat;
        }
        for (size_t bar = 0; bar < chords.size(); ++bar) {
            const double at = bar0 + double(bar) * beats * beat;
            const int root = chords[bar];
            // Every other scale step from the root, so the scale decides between major and minor
            // chords. In major on 67, root 1 gives 57, 60 and 64, a minor chord.
            const int chord[3] = {key.at(root) - 12, key.at(root + 2) - 12, key.at(root + 4) - 12};
            // Bass: root on the first beat, fifth or root on the middle one.
            score.notes.push_back({at, beat * (beats == 3 ? 2.8 : 1.9), kBass, key.at(root) - 24, 92});
            // The second bass note takes the fifth in every other bar; bars of three beats have
            // just the long root.
            if (beats == 4)
                score.notes.push_back(
                    {at + 2 * beat, beat * 1.9, kBass, key.at(root + (bar % 2 ? 4 : 0)) - 24, 84});
            switch (style.accompaniment) {
            case Accompaniment::Strum:
                for (int b = 0; b < beats; ++b)
                    for (int n = 0; n < 3; ++n)
                        score.notes.push_back({at + b * beat + n * 0.012, beat * 0.9, kChords, chord[n],
                                               (b % 2 ? 58 : 72) - n * 4});
                break;
            case Accompaniment::Arpeggio:
                for (int e = 0; e < beats * 2; ++e) {
                    // Two notes per beat, going low, middle, top, middle, with the top one raised
                    // an octave. Each lasts 1.2 beats, so it rings into the next.
                    const int order[4] = {0, 1, 2, 1};
                    const int k = chord[order[e % 4]] + (e % 4 == 2 ? 12 : 0);
                    score.notes.push_back(
                        {at + e * beat * 0.5, beat * 1.2, kChords, k, 60 + (e % 2 ? 0 : 10)});
                }
                break;
            case Accompaniment::Pad:
                for (int n = 0; n < 3; ++n)
                    score.notes.push_back({at, beats * beat * 0.98, kChords, chord[n], 62});
                break;
            case Accompaniment::Waltz:
                // Begins at beat 1, leaving the first beat to the bass.
                for (int b = 1; b < beats; ++b)
                    for (int n = 0; n < 3; ++n)
                        score.notes.push_back({at + b * beat, beat * 0.7, kChords, chord[n] + 12, 60});
                break;
            }
            if (style.pad >= 0)
                for (int n = 0; n < 3; ++n)
                    score.notes.push_back({at, beats * beat * 0.99, kPad, chord[n], 50});
            if (style.drums) {
                for (int b = 0; b < beats; ++b) {
                    const double bt = at + b * beat;
                    if (b == 0 || (beats == 4 && b == 2))
                        score.notes.push_back({bt, 0.1, kDrums, 36, 70}); // kick
                    // In four beats the stick falls between the kicks, on the second and fourth;
                    // in three it takes both beats after the kick.
                    if (beats == 4 ? b % 2 == 1 : b > 0)
                        score.notes.push_back({bt, 0.1, kDrums, 37, 50}); // side stick
                    score.notes.push_back({bt, 0.05, kDrums, 42, 34});
                    score.notes.push_back({bt + beat * 0.5, 0.05, kDrums, 42, 24});
                }
            }
        }
        bar0 += double(chords.size()) * beats * beat;
    }
    // Taken from the bar count, not the end of the last note, so the length stays a whole number
    // of bars: eight bars of four beats at 100 bpm make 19.2 seconds.
    seconds = bar0;
    return score;
}

} // namespace datagen
