// AdrOpenSampleSource and the source handle.
#include "platform/audio/audio.h"

#include "platform/audio/sound_file.h"
#include "platform/paths/paths.h"

using platform::audio::SoundFile;

// The file is opened here already, so a missing or unreadable sound fails now and not at its first
// use.
AdrSourceRef AdrOpenSampleSource(std::string_view path, int /*format*/)
{
    std::string resolved = platform::resolvePath(path).string();
    std::unique_ptr<SoundFile> file = SoundFile::open(resolved);
    if (!file)
        return nullptr;
    return std::make_shared<AdrSource>(std::move(file), std::move(resolved));
}

AdrSource::AdrSource(std::unique_ptr<SoundFile> file, std::string path)
    : mFile(std::move(file)), mPath(std::move(path))
{
}

AdrSource::~AdrSource() = default;

// The first caller gets the file opened with the source, and the move leaves mFile null. Later
// callers each get a fresh one, or null if it no longer opens, so no two sounds share a read
// position.
std::unique_ptr<SoundFile> AdrSource::takeFile()
{
    if (mFile)
        return std::move(mFile);
    return SoundFile::open(mPath);
}
