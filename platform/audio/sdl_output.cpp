// The SDL audio device: float stereo at 44.1 or 48 kHz, the mixer running in its callback.
#include "platform/audio/audio_log.h"
#include "platform/audio/audio_output.h"
#include "platform/audio/sdl_audio_use.h"

#include <SDL.h>

namespace platform::audio {

namespace {

constexpr int kPreferredRate = 48000;
// About 21 ms at 48 kHz: short enough for effects to follow clicks.
constexpr Uint16 kBufferFrames = 1024;

class SdlOutput final : public AudioOutput {
public:
    SdlOutput(SDL_AudioDeviceID device, int rate) : mDevice(device)
    {
        mRate = rate;
        const char* driver = SDL_GetCurrentAudioDriver();
        mName = std::string("sdl/") + (driver ? driver : "unknown");
    }
    ~SdlOutput() override
    {
        stop();
        stopSdlAudio();
    }
    void start() override { SDL_PauseAudioDevice(mDevice, 0); }
    void stop() override
    {
        // Closing waits for a running callback to return.
        if (mDevice != 0)
            SDL_CloseAudioDevice(mDevice);
        mDevice = 0;
    }

private:
    SDL_AudioDeviceID mDevice;
};

void SDLCALL mixCallback(void* user, Uint8* stream, int length)
{
    static_cast<MixSource*>(user)->render(reinterpret_cast<float*>(stream),
                                          static_cast<size_t>(length) / (2 * sizeof(float)));
}

SDL_AudioDeviceID openDevice(MixSource& source, int allowedChanges, SDL_AudioSpec& obtained)
{
    SDL_AudioSpec wanted{};
    wanted.freq = kPreferredRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = kBufferFrames;
    wanted.callback = mixCallback;
    wanted.userdata = &source;
    return SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, allowedChanges);
}

// The current driver's default device; SDL converts to the hardware's format, and only the
// rate may differ from ours, when the hardware runs at 44.1 kHz.
std::unique_ptr<AudioOutput> tryOpen(MixSource& source)
{
    preferCleanResampling();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logLine("SDL audio does not start: %s", SDL_GetError());
        if (SDL_WasInit(0) == 0)
            SDL_Quit();
        return nullptr;
    }
    SDL_AudioSpec obtained{};
    SDL_AudioDeviceID device = openDevice(source, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE, obtained);
    if (device != 0 && obtained.freq != 44100 && obtained.freq != 48000) {
        SDL_CloseAudioDevice(device);
        device = openDevice(source, 0, obtained);
    }
    if (device == 0) {
        const char* driver = SDL_GetCurrentAudioDriver();
        logLine("no audio device on SDL's %s driver: %s", driver ? driver : "unknown", SDL_GetError());
        stopSdlAudio();
        return nullptr;
    }
    return std::make_unique<SdlOutput>(device, obtained.freq);
}

} // namespace

std::unique_ptr<AudioOutput> openSdlOutput(MixSource& source)
{
    if (std::unique_ptr<AudioOutput> output = tryOpen(source))
        return output;
    // A driver may start and then fail to open any device (ALSA without a sound card): start
    // audio again on the dummy driver, which always has a device.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    std::unique_ptr<AudioOutput> output = tryOpen(source);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    return output;
}

} // namespace platform::audio
