// What the mixer plays: a stream or an effect that adds its next frames into the mix. Voices
// are shared between the game's thread, the mixer and (streams) the decoding thread.
#pragma once

#include <cstddef>

namespace platform::audio {

class Voice {
public:
    virtual ~Voice() = default;

    // Mixer only: adds the voice's next `count` stereo frames into `out`. Never blocks,
    // allocates or touches a file.
    virtual void mixInto(float* out, size_t count) = 0;

    // Manual devices only, on the thread that mixes: how many frames the voice can give
    // without running dry; effects and voices that are not playing never run dry.
    virtual size_t framesReady() { return static_cast<size_t>(-1); }
};

// out += in * volume, the volume moving by `step` per frame from `volume`; returns the volume
// after the last frame. Written so that the compiler can vectorise both loops.
inline float mixScaled(float* out, const float* in, size_t count, float volume, float step)
{
    if (step == 0.0f) {
        for (size_t i = 0; i < count * 2; ++i)
            out[i] += in[i] * volume;
        return volume;
    }
    for (size_t i = 0; i < count; ++i) {
        float frameVolume = volume + step * static_cast<float>(i);
        out[2 * i] += in[2 * i] * frameVolume;
        out[2 * i + 1] += in[2 * i + 1] * frameVolume;
    }
    return volume + step * static_cast<float>(count);
}

} // namespace platform::audio
