// The devices that really play: SDL's dummy driver (what CI has), the fall-back to it when
// the chosen driver cannot open a device, and the silent device with its running clock.
#include "platform/audio/audio.h"
#include "tests/platform/audio_test_sounds.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Sets SDL_AUDIODRIVER for one test and puts back what was there.
class DriverVariable {
public:
    explicit DriverVariable(const char* value)
    {
        if (const char* old = std::getenv("SDL_AUDIODRIVER"))
            mOld = old;
        ::setenv("SDL_AUDIODRIVER", value, 1);
    }
    ~DriverVariable()
    {
        if (mOld)
            ::setenv("SDL_AUDIODRIVER", mOld->c_str(), 1);
        else
            ::unsetenv("SDL_AUDIODRIVER");
    }

private:
    std::optional<std::string> mOld;
};

// Reads the device's mixed output as it plays, until `frames` frames after the first sound.
std::vector<float> captureSound(AdrDevice& device, size_t frames)
{
    std::vector<float> heard;
    std::vector<float> block(1024 * 2);
    bool started = false;
    auto deadline = std::chrono::steady_clock::now() + 5s;
    while (heard.size() < frames * 2 && std::chrono::steady_clock::now() < deadline) {
        size_t got = device.readCapture(block.data(), 1024);
        for (size_t i = 0; i < got; ++i) {
            started = started || block[i * 2] != 0.0f || block[i * 2 + 1] != 0.0f;
            if (started && heard.size() < frames * 2)
                heard.insert(heard.end(), {block[i * 2], block[i * 2 + 1]});
        }
        if (got == 0)
            std::this_thread::sleep_for(5ms);
    }
    return heard;
}

struct DeviceCase {
    const char* name;
    // The device name asked for, and SDL_AUDIODRIVER during the test.
    const char* deviceName;
    const char* driver;
    const char* expectedName;
};

void PrintTo(const DeviceCase& c, std::ostream* os)
{
    *os << c.name;
}

class AudioDevice : public testing::TestWithParam<DeviceCase> {};

TEST_P(AudioDevice, StreamsDecodeAndPlayInRealTime)
{
    const DeviceCase& param = GetParam();
    DriverVariable driver(param.driver);
    AdrDeviceRef device = AdrOpenDevice(param.deviceName);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->getName(), param.expectedName);
    EXPECT_TRUE(device->getRate() == 44100 || device->getRate() == 48000) << device->getRate();

    testing_support::TempDir dir;
    std::string path = audio_test::writeSine(dir.path() / "tone.ogg",
                                             {audio_test::Container::Ogg, 44100, 2, 44100}, 441.0, 0.5);
    AdrStreamRef stream = AdrOpenSound(device, AdrOpenSampleSource(path, 0), true);
    ASSERT_NE(stream, nullptr);
    stream->setVolume(0.5f);
    stream->setRepeat(true);
    device->startCapture(96000);
    auto started = std::chrono::steady_clock::now();
    stream->play();

    std::vector<float> heard = captureSound(*device, 9600);
    ASSERT_EQ(heard.size(), 9600u * 2);
    EXPECT_NEAR(audio_test::rms(heard, 2400, 7200, 0), audio_test::sineRms(0.25), 0.01);

    // The position follows the clock: it moves on, by no more than the time that passed.
    std::this_thread::sleep_for(100ms);
    int position = stream->getPosition();
    double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_GT(position, 0);
    EXPECT_LE(position, static_cast<int>(elapsed * 44100) + 4096);
    std::this_thread::sleep_for(100ms);
    EXPECT_NE(stream->getPosition(), position);
    EXPECT_TRUE(stream->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(
    Devices, AudioDevice,
    testing::Values(DeviceCase{"dummyDriver", nullptr, "dummy", "sdl/dummy"},
                    // A driver that does not start: the device falls back to the dummy driver.
                    DeviceCase{"fallBackToDummy", nullptr, "no-such-driver", "sdl/dummy"},
                    DeviceCase{"silent", "silent", "dummy", "silent"}),
    [](const testing::TestParamInfo<DeviceCase>& info) { return std::string(info.param.name); });

} // namespace
