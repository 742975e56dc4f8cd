#include "platform/audio/stream_worker.h"

#include "platform/audio/stream_voice.h"

#include <algorithm>
#include <chrono>

namespace platform::audio {

namespace {

// A device buffer lasts about 20 ms and a ring about 700 ms: this tick leaves ample margin.
constexpr auto kTick = std::chrono::milliseconds(5);

} // namespace

StreamWorker::StreamWorker() : mThread([this] { run(); }) {}

StreamWorker::~StreamWorker()
{
    {
        std::lock_guard lock(mMutex);
        mQuit = true;
    }
    mCondition.notify_all();
    mThread.join();
}

void StreamWorker::add(std::shared_ptr<StreamVoice> stream)
{
    {
        std::lock_guard lock(mMutex);
        mStreams.push_back(std::move(stream));
        mWoken = true;
    }
    mCondition.notify_all();
}

void StreamWorker::remove(const StreamVoice* stream)
{
    std::lock_guard lock(mMutex);
    std::erase_if(mStreams, [stream](const std::shared_ptr<StreamVoice>& s) { return s.get() == stream; });
}

void StreamWorker::wake()
{
    {
        std::lock_guard lock(mMutex);
        mWoken = true;
    }
    mCondition.notify_all();
}

void StreamWorker::run()
{
    std::vector<std::shared_ptr<StreamVoice>> streams;
    bool busy = false;
    for (;;) {
        {
            std::unique_lock lock(mMutex);
            if (!busy)
                mCondition.wait_for(lock, kTick, [this] { return mWoken || mQuit; });
            if (mQuit)
                break;
            mWoken = false;
            streams = mStreams;
        }
        // Decoding happens outside the lock, so the game's thread never waits for a decode.
        busy = false;
        for (const std::shared_ptr<StreamVoice>& stream : streams)
            busy = stream->fill() || busy;
        streams.clear();
    }
}

} // namespace platform::audio
