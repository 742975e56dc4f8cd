// Keeps SDL's audio started while a silent or manual device lives. Their mixers need no SDL
// device, but SDL's audio streams resample through libsamplerate (clean, also across the
// chunks a stream is fed in) only while SDL audio is started; its own resampler is not clean.
#pragma once

namespace platform::audio {

class SdlAudioUse {
public:
    // Starts SDL audio on the dummy driver unless something started it already.
    SdlAudioUse();
    ~SdlAudioUse();
    SdlAudioUse(const SdlAudioUse&) = delete;
    SdlAudioUse& operator=(const SdlAudioUse&) = delete;

private:
    bool mStarted = false;
};

// Stops one start of SDL audio. When nothing of SDL is left started, SDL is shut down too, so
// that what it keeps for the whole program (a DBus connection) goes with it.
void stopSdlAudio();

// Asks SDL's audio streams for libsamplerate's fastest sinc converter (clean enough for a game,
// and quick) unless the user chose a mode; it counts from the next start of SDL audio.
void preferCleanResampling();

} // namespace platform::audio
