/*
 * Pairs each successful start of SDL audio with one stop. SDL counts the starts, so audio stays up
 * until its last user is gone.
 */
#include "platform/audio/sdl_audio_use.h"

#include "platform/audio/audio_log.h"

#include <SDL.h>

namespace platform::audio {

SdlAudioUse::SdlAudioUse()
{
    preferCleanResampling();
    if (SDL_WasInit(SDL_INIT_AUDIO)) {
        mStarted = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        return;
    }
    // The override forces the dummy driver for this start only; the reset below lets a later start
    // choose its driver as usual.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    mStarted = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    // A failed start may leave SDL with no subsystem running, and the destructor will not clean up
    // when mStarted is false.
    if (!mStarted && SDL_WasInit(0) == 0)
        SDL_Quit();
    if (!mStarted)
        logLine("SDL audio does not start (%s): resampling with SDL's own resampler", SDL_GetError());
}

SdlAudioUse::~SdlAudioUse()
{
    if (mStarted)
        stopSdlAudio();
}

void stopSdlAudio()
{
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (SDL_WasInit(0) == 0)
        SDL_Quit();
}

// SDL picks its resampler when audio starts, so this goes before every start.
void preferCleanResampling()
{
    SDL_SetHintWithPriority(SDL_HINT_AUDIO_RESAMPLING_MODE, "fast", SDL_HINT_DEFAULT);
}

} // namespace platform::audio
