// AdrOpenSound and the stream handle: the game thread's side of a streamed sound.
#include "platform/audio/audio.h"

#include "platform/audio/device_core.h"
#include "platform/audio/rate_converter.h"
#include "platform/audio/sound_file.h"
#include "platform/audio/stream_voice.h"

#include <algorithm>
#include <climits>

using platform::audio::DeviceCore;
using platform::audio::RateConverter;
using platform::audio::SoundFile;
using platform::audio::StreamVoice;

AdrStreamRef AdrOpenSound(const AdrDeviceRef& device, const AdrSourceRef& source, bool /*streaming*/)
{
    if (!device || !source)
        return nullptr;
    const std::shared_ptr<DeviceCore>& core = device->core();
    std::unique_ptr<SoundFile> file = source->takeFile();
    if (!file)
        return nullptr;
    std::unique_ptr<RateConverter> converter =
        RateConverter::create(file->channels(), file->rate(), core->rate());
    if (!converter)
        return nullptr;
    auto voice = std::make_shared<StreamVoice>(std::move(file), std::move(converter));
    if (!core->attach(voice))
        return nullptr;
    // The worker learns of the voice only after it has a slot, so a full table leaves nothing to
    // take back.
    core->worker().add(voice);
    return std::make_shared<AdrStream>(core, std::move(voice));
}

AdrStream::AdrStream(std::shared_ptr<DeviceCore> core, std::shared_ptr<StreamVoice> voice)
    : mCore(std::move(core)), mVoice(std::move(voice))
{
}

// Both the worker and the mixer know the voice, so it is taken from both before the handle lets go
// of its own reference.
AdrStream::~AdrStream()
{
    mCore->worker().remove(mVoice.get());
    mCore->detach(mVoice.get());
}

// A sound without repeat that the mixer played to its end is stopped and back at its start.
void AdrStream::noticeEnd()
{
    // Asking with the current generation keeps an end reached before the latest move from stopping
    // the sound.
    if (mPlaying && mVoice->endedAt(mGeneration)) {
        mPlaying = false;
        mVoice->setPlaying(false);
        moveTo(0);
    }
}

void AdrStream::moveTo(int64_t frame)
{
    // Each move gets a new number, and 0 is skipped when the counter wraps, so no request carries
    // it.
    if (++mGeneration == 0)
        mGeneration = 1;
    mStartFrame = frame;
    mVoice->requestPosition(frame, mGeneration);
    mCore->worker().wake();
}

void AdrStream::play()
{
    // A finished sound still has mPlaying set; unless that is noticed first, the test below would
    // return and the sound would not start again.
    noticeEnd();
    if (mPlaying)
        return;
    mPlaying = true;
    mVoice->setPlaying(true);
    mCore->worker().wake();
}

// Acts as a pause: the position stays, unless the sound had already ended and noticeEnd moved it
// to the start.
void AdrStream::stop()
{
    noticeEnd();
    mPlaying = false;
    mVoice->setPlaying(false);
}

bool AdrStream::isPlaying()
{
    noticeEnd();
    return mPlaying;
}

void AdrStream::setVolume(float volume)
{
    // NaN becomes silence.
    mVolume = volume > 0.0f ? std::min(volume, 1.0f) : 0.0f;
    mVoice->setVolume(mVolume);
}

void AdrStream::setRepeat(bool repeat)
{
    mRepeat = repeat;
    mVoice->setRepeat(repeat);
}

int AdrStream::getPosition()
{
    noticeEnd();
    int64_t played = 0;
    int64_t frame = mStartFrame;
    // The mixer counts device frames, so they are scaled to source frames. From start 1000, with
    // 44100 frames played at 44100 Hz of a 22050 Hz sound, this gives 1000 + 22050 = 23050.
    // Without a count for this generation the requested start is reported.
    if (mVoice->playedSince(mGeneration, played))
        frame += played * mVoice->sourceRate() / mCore->rate();
    // Repeats run past the length: 23050 in a sound of 20000 frames reads as 3050.
    if (int64_t length = mVoice->sourceFrames(); length > 0)
        frame %= length;
    return static_cast<int>(std::min<int64_t>(frame, INT_MAX));
}

void AdrStream::setPosition(int position)
{
    // The move below starts a new generation, which would hide an end not yet noticed and leave a
    // finished sound marked as playing.
    noticeEnd();
    int64_t frame = std::max(position, 0);
    // The length itself is allowed as a position, though getPosition then reads it as 0.
    if (int64_t length = mVoice->sourceFrames(); length > 0)
        frame = std::min(frame, length);
    moveTo(frame);
}

int AdrStream::getLength() const
{
    return static_cast<int>(std::min<int64_t>(mVoice->sourceFrames(), INT_MAX));
}
