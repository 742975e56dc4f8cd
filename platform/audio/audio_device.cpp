// AdrOpenDevice and the device handle.
#include "platform/audio/audio.h"

#include "platform/audio/audio_log.h"
#include "platform/audio/device_core.h"

#include <cstring>

using platform::audio::DeviceCore;

// A null or empty name picks the default device, and the match on other names is exact and
// case-sensitive. An unknown name gives null instead of falling back to the default.
AdrDeviceRef AdrOpenDevice(const char* name, const char* /*parameters*/)
{
    DeviceCore::Kind kind;
    if (!name || !*name)
        kind = DeviceCore::Kind::Default;
    else if (std::strcmp(name, "silent") == 0)
        kind = DeviceCore::Kind::Silent;
    else if (std::strcmp(name, "manual") == 0)
        kind = DeviceCore::Kind::Manual;
    else {
        platform::audio::logLine("no audio device is called \"%s\"", name);
        return nullptr;
    }
    return std::make_shared<AdrDevice>(DeviceCore::open(kind));
}

AdrDevice::AdrDevice(std::shared_ptr<DeviceCore> core) : mCore(std::move(core)) {}

AdrDevice::~AdrDevice() = default;

const std::string& AdrDevice::getName() const
{
    return mCore->name();
}

int AdrDevice::getRate() const
{
    return mCore->rate();
}

bool AdrDevice::mix(float* out, size_t frames)
{
    // Elsewhere the output's own thread calls render, and a second caller would advance the voices
    // and the limiter at the same time. On false, out is left untouched; on true it holds frames *
    // 2 floats.
    if (mCore->kind() != DeviceCore::Kind::Manual)
        return false;
    mCore->render(out, frames);
    return true;
}

// False at once, without waiting, unless the device is manual.
bool AdrDevice::waitUntilBuffered(size_t frames, int timeoutMs)
{
    return mCore->waitUntilBuffered(frames, timeoutMs);
}

void AdrDevice::startCapture(size_t frames)
{
    mCore->startCapture(frames);
}

// Gives 0 until startCapture has been called.
size_t AdrDevice::readCapture(float* out, size_t maxFrames)
{
    return mCore->readCapture(out, maxFrames);
}
