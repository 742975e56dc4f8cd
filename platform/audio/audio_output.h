// Where the mix goes: an SDL audio device (falling back to SDL's dummy driver), or a silent
// output whose clock thread pulls the mix at the device's rate, so positions still advance.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace platform::audio {

// What an output pulls its frames from: the device's mixer.
class MixSource {
public:
    virtual ~MixSource() = default;
    // `count` interleaved stereo float frames; called from the output's own thread.
    virtual void render(float* out, size_t count) = 0;
};

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Starts pulling frames from the source.
    virtual void start() = 0;
    // Stops pulling frames for good; when it returns, no render call is running.
    virtual void stop() = 0;
    int rate() const { return mRate; }
    const std::string& name() const { return mName; }

protected:
    int mRate = 0;
    std::string mName;
};

// The default SDL device, or SDL's dummy driver when it cannot be opened; null when neither
// opens. Named "sdl/<driver>".
std::unique_ptr<AudioOutput> openSdlOutput(MixSource& source);
// Named "silent".
std::unique_ptr<AudioOutput> openSilentOutput(MixSource& source, int rate);

} // namespace platform::audio
