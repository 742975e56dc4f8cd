// The game's music, composed in code: a chord progression in sections, a bass, an accompaniment
// pattern, a melody that leans on the chord tones and soft drums, as notes for the GM synth.
#pragma once

#include "tools/datagen/gm_synth.h"

#include <cstdint>
#include <string>
#include <vector>

namespace datagen {

enum class Accompaniment { Strum, Arpeggio, Pad, Waltz };

struct Style {
    std::string name;
    int tonic = 67;     // MIDI key of the tonic, melody octave
    bool minor = false; // natural minor, else major
    double bpm = 100;
    int beatsPerBar = 4;
    int melody = 73, chords = 25, bass = 33, pad = -1; // GM programs; pad -1 for none
    Accompaniment accompaniment = Accompaniment::Strum;
    bool drums = true;
    // Chord roots as scale degrees (0 = tonic), one per bar, per section; the form names
    // sections by index. The last bar leads back to the first.
    std::vector<std::vector<int>> sections;
    std::vector<int> form;
    uint32_t seed = 1;
};

// The score and its length in seconds (a whole number of bars).
Score compose(const Style& style, double& seconds);

} // namespace datagen
