// A sound file opened for decoding with libsndfile (WAV, Ogg Vorbis, FLAC and the rest it
// reads), giving interleaved float frames at the file's own rate and channel count.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>

struct sf_private_tag;

namespace platform::audio {

class SoundFile {
public:
    // Null, with a log line, when the file is missing, not a sound file, or yields no frames.
    static std::unique_ptr<SoundFile> open(const std::filesystem::path& path);
    ~SoundFile();
    SoundFile(const SoundFile&) = delete;
    SoundFile& operator=(const SoundFile&) = delete;

    int channels() const { return mChannels; }
    int rate() const { return mRate; }
    // Frames in the file as its header tells; 0 when unknown.
    int64_t frames() const { return mFrames; }

    // Decodes up to `count` frames into `out` (count * channels() floats); 0 at the end or on
    // a decoding error.
    size_t read(float* out, size_t count);
    bool seek(int64_t frame);

private:
    SoundFile() = default;
    sf_private_tag* mFile = nullptr;
    int mChannels = 0;
    int mRate = 0;
    int64_t mFrames = 0;
};

} // namespace platform::audio
