// The game's sound calls: one output device, sample sources read from sound files, streamed
// sounds (music) and single-instance sound effects, all behind reference-counted handles.
// Every call comes from the game's main thread; mixing and decoding run on threads of their own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform::audio {
class DeviceCore;
class EffectVoice;
class SoundFile;
class StreamVoice;
} // namespace platform::audio

class AdrDevice;
class AdrSource;
class AdrStream;
class AdrEffect;
using AdrDeviceRef = std::shared_ptr<AdrDevice>;
using AdrSourceRef = std::shared_ptr<AdrSource>;
using AdrStreamRef = std::shared_ptr<AdrStream>;
using AdrEffectRef = std::shared_ptr<AdrEffect>;

// File format for AdrOpenSampleSource: found from the file's contents (WAV, Ogg Vorbis, FLAC).
inline constexpr int AdrFormatAuto = 0;
// Effect type for AdrOpenSoundEffect: one instance; playing it while it plays restarts it.
inline constexpr int AdrEffectSingle = 0;

// Opens an output device. No name (or "") is the default device: the SDL audio device, else
// SDL's dummy driver, else a silent device whose clock still runs; never null. "silent"
// opens the silent device; "manual" opens a device without output that only tests mix (see
// AdrDevice::mix). Any other name gives null. No parameters are taken.
AdrDeviceRef AdrOpenDevice(const char* name = nullptr, const char* parameters = nullptr);

// Opens a sound file for decoding (any letter case, backslashes or slashes). Null, with a log
// line, when it is missing or cannot be decoded.
AdrSourceRef AdrOpenSampleSource(std::string_view path, int format = AdrFormatAuto);

// A sound on `device` that plays `source`, decoding it while it plays. Its volume is 1, repeat
// off, position 0, stopped. `streaming` is accepted either way: every sound streams. Null when
// either argument is null or the source's format cannot be converted.
AdrStreamRef AdrOpenSound(const AdrDeviceRef& device, const AdrSourceRef& source, bool streaming = true);

// A sound effect on `device`: the whole source is decoded now, so playing it opens no file.
// Its volume is 1. Null when an argument is null, the type is not AdrEffectSingle, or the
// source cannot be decoded.
AdrEffectRef AdrOpenSoundEffect(const AdrDeviceRef& device, const AdrSourceRef& source,
                                int type = AdrEffectSingle);

// An open output device; streams and effects keep it alive while they exist.
class AdrDevice {
public:
    explicit AdrDevice(std::shared_ptr<platform::audio::DeviceCore> core);
    ~AdrDevice();
    AdrDevice(const AdrDevice&) = delete;
    AdrDevice& operator=(const AdrDevice&) = delete;

    // "sdl/<driver>" ("sdl/pulseaudio", "sdl/dummy", ...), "silent" or "manual".
    const std::string& getName() const;
    // Output frames per second (44100 or 48000).
    int getRate() const;

    // For tests, on a "manual" device only (false on any other): mixes the next `frames`
    // stereo frames into `out` (2 * frames floats) exactly as the audio callback does.
    // Streams decode on their own thread; call waitUntilBuffered first to be sure they have.
    bool mix(float* out, size_t frames);
    // For tests, on a "manual" device only: waits until every playing stream has `frames`
    // frames decoded ahead (at most 8192) or has reached its end; false after `timeoutMs`.
    bool waitUntilBuffered(size_t frames, int timeoutMs = 5000);
    // For tests, on any device: keeps a copy of the next `frames` mixed frames (the first
    // call sizes the copy; a later one drops what is unread) for readCapture.
    void startCapture(size_t frames);
    size_t readCapture(float* out, size_t maxFrames);

    const std::shared_ptr<platform::audio::DeviceCore>& core() const { return mCore; }

private:
    std::shared_ptr<platform::audio::DeviceCore> mCore;
};

// An opened sound file, waiting to become a sound or an effect.
class AdrSource {
public:
    AdrSource(std::unique_ptr<platform::audio::SoundFile> file, std::string path);
    ~AdrSource();
    AdrSource(const AdrSource&) = delete;
    AdrSource& operator=(const AdrSource&) = delete;

    const std::string& path() const { return mPath; }
    // The decoder for a sound or an effect; the file is opened again when it was taken before.
    std::unique_ptr<platform::audio::SoundFile> takeFile();

private:
    std::unique_ptr<platform::audio::SoundFile> mFile;
    std::string mPath;
};

// A streamed sound. Positions count sample frames of the sound's file.
class AdrStream {
public:
    AdrStream(std::shared_ptr<platform::audio::DeviceCore> core,
              std::shared_ptr<platform::audio::StreamVoice> voice);
    ~AdrStream();
    AdrStream(const AdrStream&) = delete;
    AdrStream& operator=(const AdrStream&) = delete;

    // Plays from the current position. A sound that played to its end starts again from 0.
    void play();
    // Stops and keeps the position, so play goes on from there.
    void stop();
    // False after stop, and once a sound without repeat has played to its end.
    bool isPlaying();
    // From 0 (silent) to 1 (as recorded); values outside are clamped.
    void setVolume(float volume);
    float getVolume() const { return mVolume; }
    // On: at the end the sound goes on from its first frame without a gap.
    void setRepeat(bool repeat);
    bool getRepeat() const { return mRepeat; }
    // The frame of the file being heard now.
    int getPosition();
    // Goes to a frame of the file (clamped to the file); playing or not, it stays so.
    void setPosition(int position);
    // Frames in the file.
    int getLength() const;

private:
    void noticeEnd();
    void moveTo(int64_t frame);

    std::shared_ptr<platform::audio::DeviceCore> mCore;
    std::shared_ptr<platform::audio::StreamVoice> mVoice;
    uint32_t mGeneration = 1;
    int64_t mStartFrame = 0;
    bool mPlaying = false;
    bool mRepeat = false;
    float mVolume = 1.0f;
};

// A sound effect, played from memory; one instance.
class AdrEffect {
public:
    AdrEffect(std::shared_ptr<platform::audio::DeviceCore> core,
              std::shared_ptr<platform::audio::EffectVoice> voice);
    ~AdrEffect();
    AdrEffect(const AdrEffect&) = delete;
    AdrEffect& operator=(const AdrEffect&) = delete;

    // Plays from the start, also when it is playing already.
    void play();
    void stop();
    // From 0 to 1; values outside are clamped.
    void setVolume(float volume);
    float getVolume() const { return mVolume; }

private:
    std::shared_ptr<platform::audio::DeviceCore> mCore;
    std::shared_ptr<platform::audio::EffectVoice> mVoice;
    float mVolume = 1.0f;
};
