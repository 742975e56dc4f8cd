// The output of a machine without any audio: nothing is heard, but a thread pulls the mix at
// the device's rate, so streams advance, end and loop as they would on a sound card.
#include "platform/audio/audio_output.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace platform::audio {

namespace {

constexpr size_t kBlockFrames = 1024;
constexpr auto kTick = std::chrono::milliseconds(10);

class SilentOutput final : public AudioOutput {
public:
    SilentOutput(MixSource& source, int rate) : mSource(source)
    {
        mRate = rate;
        mName = "silent";
    }
    ~SilentOutput() override { stop(); }
    void stop() override
    {
        {
            // The flag changes under the mutex, so it can't slip in between the thread's check of
            // mQuit and its going to sleep, which would lose the notification.
            std::lock_guard lock(mMutex);
            mQuit = true;
        }
        mCondition.notify_all();
        // stop() may run twice, since the destructor calls it again; after the first join the
        // thread is no longer joinable.
        if (mThread.joinable())
            mThread.join();
    }
    void start() override
    {
        if (!mThread.joinable())
            mThread = std::thread([this] { run(); });
    }

private:
    void run()
    {
        std::vector<float> block(kBlockFrames * 2);
        auto begin = std::chrono::steady_clock::now();
        int64_t done = 0;
        std::unique_lock lock(mMutex);
        while (!mQuit) {
            lock.unlock();
            auto elapsed = std::chrono::steady_clock::now() - begin;
            // Frames due are counted from the start of the thread, not per tick, so late wake-ups
            // and rounding never add up to drift. At 48000 Hz, 10 ms makes 480 frames due.
            int64_t due =
                std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count() * mRate / 1000000;
            // A late tick is made up in blocks that fit the buffer: 2400 frames due go out as
            // 1024, 1024 and 352.
            while (done < due) {
                size_t count = static_cast<size_t>(std::min<int64_t>(due - done, kBlockFrames));
                mSource.render(block.data(), count);
                done += static_cast<int64_t>(count);
            }
            lock.lock();
            mCondition.wait_for(lock, kTick, [this] { return mQuit; });
        }
    }

    // Held by reference, so the source must outlive the thread.
    MixSource& mSource;
    std::mutex mMutex;
    std::condition_variable mCondition;
    bool mQuit = false;
    std::thread mThread;
};

} // namespace

std::unique_ptr<AudioOutput> openSilentOutput(MixSource& source, int rate)
{
    return std::make_unique<SilentOutput>(source, rate);
}

} // namespace platform::audio
