#include "platform/audio/sound_file.h"

#include "platform/audio/audio_log.h"
#include "platform/paths/paths.h"

#include <sndfile.h>
#include <vector>

namespace platform::audio {

namespace {

// Anything wider is no sound file we can mix (the converter takes up to 8 channels).
constexpr int kMaxChannels = 8;
constexpr int kMaxRate = 384000;

} // namespace

std::unique_ptr<SoundFile> SoundFile::open(const std::filesystem::path& path)
{
    SF_INFO info{};
    std::string refusal;
    int fd = platform::openForReading(path.string(), &refusal);
    if (fd < 0) {
        logLine("cannot open sound file \"%s\": %s", path.c_str(),
                refusal.empty() ? "no such file" : refusal.c_str());
        return nullptr;
    }
    // The sound file owns the descriptor from here, also when it fails to open.
    SNDFILE* file = sf_open_fd(fd, SFM_READ, &info, SF_TRUE);
    if (!file) {
        logLine("cannot open sound file \"%s\": %s", path.c_str(), sf_strerror(nullptr));
        return nullptr;
    }
    std::unique_ptr<SoundFile> sound(new SoundFile);
    sound->mFile = file;
    sound->mChannels = info.channels;
    sound->mRate = info.samplerate;
    sound->mFrames = (info.frames > 0 && info.frames < SF_COUNT_MAX) ? info.frames : 0;
    if (info.channels < 1 || info.channels > kMaxChannels || info.samplerate < 1 ||
        info.samplerate > kMaxRate) {
        logLine("sound file \"%s\" has %d channels at %d Hz, which cannot be played", path.c_str(),
                info.channels, info.samplerate);
        return nullptr;
    }
    // A header alone proves little: decode a little and go back, so a garbled body fails here.
    std::vector<float> probe(256 * static_cast<size_t>(info.channels));
    if (sound->read(probe.data(), 256) == 0 || !sound->seek(0)) {
        logLine("sound file \"%s\" cannot be decoded", path.c_str());
        return nullptr;
    }
    return sound;
}

SoundFile::~SoundFile()
{
    if (mFile)
        sf_close(mFile);
}

size_t SoundFile::read(float* out, size_t count)
{
    sf_count_t got = sf_readf_float(mFile, out, static_cast<sf_count_t>(count));
    return got > 0 ? static_cast<size_t>(got) : 0;
}

bool SoundFile::seek(int64_t frame)
{
    return sf_seek(mFile, frame, SEEK_SET) == frame;
}

} // namespace platform::audio
