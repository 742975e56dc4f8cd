/*
 * Plays a score through a FluidSynth synth made for this one call and returns interleaved stereo
 * samples. Notes become on and off events at exact frames, sorted by time; the synth then renders
 * the stretch up to the next event, receives the events due there, and goes on until the requested
 * length is filled. Calls share only the lifetime mutex, so several threads can render at once.
 */
#include "tools/datagen/gm_synth.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace datagen {

namespace {

struct Event {
    size_t frame;
    bool on;
    int channel, key, velocity;
};

// FluidSynth fills shared tables when its first synth is made: making and freeing synths one
// at a time keeps renders on several threads from racing there.
std::mutex gLifetime;

} // namespace

Sound renderScore(const std::filesystem::path& soundFont, const Score& score, double seconds, int rate)
{
    Sound out;
    out.channels = 2;
    out.rate = rate;
    // Held while the synth is made and the font is loaded, then released so that the long
    // rendering part runs in parallel. The early return releases it through the destructor.
    std::unique_lock<std::mutex> lifetime(gLifetime);
    fluid_settings_t* settings = new_fluid_settings();
    fluid_settings_setnum(settings, "synth.sample-rate", double(rate));
    fluid_settings_setint(settings, "synth.reverb.active", 1);
    fluid_settings_setint(settings, "synth.chorus.active", 0);
    fluid_settings_setint(settings, "synth.cpu-cores", 1);
    fluid_settings_setint(settings, "synth.polyphony", 128);
    fluid_settings_setnum(settings, "synth.gain", 0.5);
    fluid_synth_t* synth = new_fluid_synth(settings);
    if (!synth || fluid_synth_sfload(synth, soundFont.string().c_str(), 1) == FLUID_FAILED) {
        // The synth goes before its settings, which must outlive it.
        if (synth)
            delete_fluid_synth(synth);
        delete_fluid_settings(settings);
        return out;
    }
    lifetime.unlock();
    fluid_synth_set_interp_method(synth, -1, FLUID_INTERP_LINEAR); // the font's samples are plain
    for (int c = 0; c < 16; ++c) {
        if (c != kDrums)
            fluid_synth_program_change(synth, c, score.programs[c]);
        // Controllers 7, 10, 91 and 93 are volume, pan, reverb send and chorus send.
        fluid_synth_cc(synth, c, 7, score.volumes[c]);
        fluid_synth_cc(synth, c, 10, score.pans[c]);
        fluid_synth_cc(synth, c, 91, score.reverb);
        fluid_synth_cc(synth, c, 93, 0);
    }
    std::vector<Event> events;
    for (const Note& n : score.notes) {
        const size_t on = size_t(std::lround(n.at * rate));
        const size_t off = size_t(std::lround((n.at + n.length) * rate));
        // A velocity of 0 would count as a note off in MIDI, so the lowest is 1.
        events.push_back({on, true, n.channel, n.key, std::clamp(n.velocity, 1, 127)});
        // The off comes at least one frame after its on. A zero-length note at frame 100 ends at
        // 101; with both at 100, the sort would put the off first and the key would hang.
        events.push_back({std::max(off, on + 1), false, n.channel, n.key, 0});
    }
    // Offs before ons at the same frame, so that a repeated key starts again.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.frame != b.frame ? a.frame < b.frame : (!a.on && b.on);
    });
    const size_t frames = size_t(seconds * rate);
    std::vector<float> left(frames), right(frames);
    size_t at = 0, next = 0;
    while (at < frames) {
        while (next < events.size() && events[next].frame <= at) {
            const Event& e = events[next++];
            if (e.on)
                fluid_synth_noteon(synth, e.channel, e.key, e.velocity);
            else
                fluid_synth_noteoff(synth, e.channel, e.key);
        }
        // Stopping at the next event keeps notes exact to the frame. With the first event at frame
        // 11025, the blocks are 4096, 4096 and 2833 frames long. Events at or beyond the end are
        // never sent.
        const size_t until = next < events.size() ? std::min(frames, events[next].frame) : frames;
        size_t count = std::min<size_t>(until - at, 4096);
        if (count == 0)
            count = 1;
        fluid_synth_write_float(synth, int(count), left.data() + at, 0, 1, right.data() + at, 0, 1);
        at += count;
    }
    lifetime.lock();
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    lifetime.unlock();
    out.samples.resize(frames * 2);
    for (size_t i = 0; i < frames; ++i) {
        out.samples[2 * i] = left[i];
        out.samples[2 * i + 1] = right[i];
    }
    return out;
}

} // namespace datagen
