// The decoding thread of a device: keeps every open stream's ring topped up, waking when the
// game asks for something and every few milliseconds besides, whatever the game's thread does.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace platform::audio {

class StreamVoice;

class StreamWorker {
public:
    StreamWorker();
    ~StreamWorker();
    StreamWorker(const StreamWorker&) = delete;
    StreamWorker& operator=(const StreamWorker&) = delete;

    void add(std::shared_ptr<StreamVoice> stream);
    void remove(const StreamVoice* stream);
    // Decode now rather than at the next tick (after a play or a new position).
    void wake();

private:
    void run();

    std::mutex mMutex;
    std::condition_variable mCondition;
    std::vector<std::shared_ptr<StreamVoice>> mStreams;
    bool mWoken = false;
    bool mQuit = false;
    std::thread mThread;
};

} // namespace platform::audio
