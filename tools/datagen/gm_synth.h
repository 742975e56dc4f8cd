// Renders notes with FluidSynth and a General MIDI sound font: the instruments of the music
// and of the musical cues. Offline and single-threaded, so the samples are the same every build.
#pragma once

#include "tools/datagen/audio.h"

#include <filesystem>
#include <vector>

namespace datagen {

constexpr int kDrums = 9; // the General MIDI percussion channel

struct Note {
    double at = 0.0;     // seconds
    double length = 0.5; // seconds held
    int channel = 0;
    int key = 60;
    int velocity = 90;
};

struct Score {
    int programs[16] = {0}; // General MIDI program per channel (the drum channel ignores it)
    int volumes[16] = {100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100};
    int pans[16] = {64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64};
    int reverb = 40; // send level of every channel
    std::vector<Note> notes;
};

// Stereo samples of `seconds` at `rate` with every note played; empty when the sound font does
// not load.
Sound renderScore(const std::filesystem::path& soundFont, const Score& score, double seconds,
                  int rate = kSampleRate);

} // namespace datagen
