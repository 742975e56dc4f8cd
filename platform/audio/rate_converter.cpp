/*
 * Feeds source frames through an SDL audio stream and hands them back as stereo at the device's
 * rate. Callers alternate put and get, and after the last input call finish and take what remains.
 * SDL counts in bytes, so input sizes are scaled by the source's channel count and output sizes by
 * two floats.
 */
#include "platform/audio/rate_converter.h"

#include "platform/audio/audio_log.h"

#include <SDL.h>
#include <vector>

namespace platform::audio {

namespace {

constexpr size_t kStereoFrameBytes = 2 * sizeof(float);

} // namespace

std::unique_ptr<RateConverter> RateConverter::create(int channels, int rate, int deviceRate)
{
    SDL_AudioStream* stream =
        SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(channels), rate, AUDIO_F32SYS, 2, deviceRate);
    if (!stream) {
        logLine("cannot convert %d channels at %d Hz to stereo at %d Hz: %s", channels, rate, deviceRate,
                SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<RateConverter> converter(new RateConverter);
    converter->mStream = stream;
    converter->mChannels = channels;
    converter->mRate = rate;
    return converter;
}

RateConverter::~RateConverter()
{
    SDL_FreeAudioStream(mStream);
}

bool RateConverter::put(const float* in, size_t frames)
{
    size_t bytes = frames * static_cast<size_t>(mChannels) * sizeof(float);
    return SDL_AudioStreamPut(mStream, in, static_cast<int>(bytes)) == 0;
}

size_t RateConverter::available() const
{
    int bytes = SDL_AudioStreamAvailable(mStream);
    // Rounds down to whole frames of 8 bytes: 20 bytes count as 2 frames.
    return bytes > 0 ? static_cast<size_t>(bytes) / kStereoFrameBytes : 0;
}

size_t RateConverter::get(float* out, size_t maxFrames)
{
    int bytes = SDL_AudioStreamGet(mStream, out, static_cast<int>(maxFrames * kStereoFrameBytes));
    // SDL reports an error as -1, which becomes 0 here, so callers see a failed read as an empty
    // one.
    return bytes > 0 ? static_cast<size_t>(bytes) / kStereoFrameBytes : 0;
}

void RateConverter::finish()
{
    // SDL's flush pads for its own resampler only, and libsamplerate holds back more: silence
    // of twice its longest filter's delay (about 6 ms) comes out the last real frames.
    std::vector<float> silence(static_cast<size_t>(mRate / 160 + 1) * static_cast<size_t>(mChannels), 0.0f);
    // At 48000 Hz this is 48000 / 160 + 1 = 301 frames. It has to go in before the flush, which
    // ends the input.
    put(silence.data(), silence.size() / static_cast<size_t>(mChannels));
    SDL_AudioStreamFlush(mStream);
}

void RateConverter::clear()
{
    SDL_AudioStreamClear(mStream);
}

} // namespace platform::audio
