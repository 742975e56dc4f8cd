// AdrOpenSoundEffect and the effect handle: the effect is decoded and converted once, here.
#include "platform/audio/audio.h"

#include "platform/audio/audio_log.h"
#include "platform/audio/device_core.h"
#include "platform/audio/effect_voice.h"
#include "platform/audio/rate_converter.h"
#include "platform/audio/sound_file.h"

#include <algorithm>
#include <vector>

using platform::audio::DeviceCore;
using platform::audio::EffectVoice;
using platform::audio::RateConverter;
using platform::audio::SoundFile;

namespace {

// Frames asked of the file per read; a stereo file thus needs an input buffer of 8192 floats.
constexpr size_t kChunkFrames = 4096;

// Appends all that the converter has ready. The vector is grown by what available promises and
// then cut back to what get delivered, so no zero frames stay between two chunks.
void drain(RateConverter& converter, std::vector<float>& frames)
{
    while (size_t ready = converter.available()) {
        size_t start = frames.size();
        frames.resize(start + ready * 2);
        size_t got = converter.get(&frames[start], ready);
        frames.resize(start + got * 2);
        // Without this, a converter that reports frames but hands out none would keep the loop
        // going for ever.
        if (got == 0)
            break;
    }
}

// The whole file as stereo frames at the device's rate; empty when nothing decodes.
std::vector<float> decodeWhole(SoundFile& file, RateConverter& converter)
{
    std::vector<float> input(kChunkFrames * static_cast<size_t>(file.channels()));
    std::vector<float> frames;
    while (size_t got = file.read(input.data(), kChunkFrames)) {
        // A refused chunk ends the reading, but what was converted before it is kept and still
        // flushed below.
        if (!converter.put(input.data(), got))
            break;
        drain(converter, frames);
    }
    // The resampler holds back its last frames until finish, so a second drain is needed to get
    // the end of the sound.
    converter.finish();
    drain(converter, frames);
    return frames;
}

} // namespace

AdrEffectRef AdrOpenSoundEffect(const AdrDeviceRef& device, const AdrSourceRef& source, int type)
{
    if (!device || !source)
        return nullptr;
    if (type != AdrEffectSingle) {
        platform::audio::logLine("effect type %d of \"%s\" is not offered; only single instances are", type,
                                 source->path().c_str());
        return nullptr;
    }
    const std::shared_ptr<DeviceCore>& core = device->core();
    // From here on this call owns the file, which is closed on return: the voice keeps only the
    // decoded frames.
    std::unique_ptr<SoundFile> file = source->takeFile();
    if (!file)
        return nullptr;
    std::unique_ptr<RateConverter> converter =
        RateConverter::create(file->channels(), file->rate(), core->rate());
    if (!converter)
        return nullptr;
    std::vector<float> frames = decodeWhole(*file, *converter);
    if (frames.empty()) {
        platform::audio::logLine("sound file \"%s\" cannot be decoded", source->path().c_str());
        return nullptr;
    }
    auto voice = std::make_shared<EffectVoice>(std::move(frames));
    // The table gets its own reference and the handle the other. When the table is full, the voice
    // dies here with the local one.
    if (!core->attach(voice))
        return nullptr;
    return std::make_shared<AdrEffect>(core, std::move(voice));
}

AdrEffect::AdrEffect(std::shared_ptr<DeviceCore> core, std::shared_ptr<EffectVoice> voice)
    : mCore(std::move(core)), mVoice(std::move(voice))
{
}

// The mixer reads the voice through a raw pointer, so it has to be detached and not just dropped.
// The handle's share of the core keeps the device alive until then.
AdrEffect::~AdrEffect()
{
    mCore->detach(mVoice.get());
}

void AdrEffect::play()
{
    mVoice->play();
}

void AdrEffect::stop()
{
    mVoice->stop();
}

void AdrEffect::setVolume(float volume)
{
    // The comparison is false for NaN, which therefore becomes 0; 1.5 becomes 1 and -0.2 becomes
    // 0.
    mVolume = volume > 0.0f ? std::min(volume, 1.0f) : 0.0f;
    mVoice->setVolume(mVolume);
}
