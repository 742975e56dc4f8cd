/*
 * Gives sound tests a folder with WAV files, a sound script and a configuration, and measures how
 * loud the player's mix is. SetUp makes the temporary root the working directory, so relative
 * paths lead there, but Config.dat lies in the folder of the shared ProfilesList and needs its own
 * removal in TearDown.
 */
#include "tests/services/sound_fixture.h"

#include "game/services/profiles_list.h"
#include "platform/paths/paths.h"
#include "tests/services/wav_file.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <thread>

namespace fs = std::filesystem;

namespace screens_test {

// Each count comes directly before its items: two tracks give "Tracks=2" and then two "Track="
// lines. A group's effects follow its own name and count before the next group starts.
std::vector<std::string> scriptEntries(const SoundScript& script)
{
    std::vector<std::string> entries;
    entries.push_back("Tracks=" + std::to_string(script.tracks.size()));
    for (const std::string& track : script.tracks)
        entries.push_back("Track=" + track);
    entries.push_back("Shortest=" + std::to_string(script.shortest));
    entries.push_back("Longest=" + std::to_string(script.longest));
    entries.push_back("Start track=" + std::to_string(script.startTrack));
    entries.push_back("Random interval=" + std::to_string(script.randomInterval));
    entries.push_back("Groups=" + std::to_string(script.groups.size()));
    for (const GroupLine& group : script.groups) {
        entries.push_back("Group=" + group.name);
        entries.push_back("Effects=" + std::to_string(group.effects.size()));
        for (const EffectLine& effect : group.effects) {
            entries.push_back("Name=" + effect.name);
            entries.push_back("File=" + effect.file);
        }
    }
    return entries;
}

void SoundPlayerTest::SetUp()
{
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    mOldCwd = fs::current_path();
    fs::current_path(mRoot.path());
    fs::create_directories(configFile().parent_path());
    writeConfig("[Video mode]\nResolution width=800\n\n[Audio]\nMusic=0.8\nEffect=0.8");
}

void SoundPlayerTest::TearDown()
{
    // The process leaves the temporary folder before the fixture, and mRoot with it, is destroyed.
    fs::current_path(mOldCwd);
    ::chmod(configFile().c_str(), 0644);
    // The shared folder outlives the test, so a configuration left here would reach the next one.
    fs::remove(configFile());
}

// Writes the file by its native path but returns the backslash form, such as "Data\\Sounds\\" plus
// the name and ".wav".
std::string SoundPlayerTest::sound(const std::string& name, double seconds, double amplitude)
{
    writeSineWav(mRoot.path() / "Data" / "Sounds" / (name + ".wav"), seconds, amplitude);
    return "Data\\Sounds\\" + name + ".wav";
}

void SoundPlayerTest::writeScript(const SoundScript& script)
{
    writeScriptEntries(scriptEntries(script));
}

// Takes ready-made lines, so a test can also write scripts that scriptEntries() would not produce.
void SoundPlayerTest::writeScriptEntries(const std::vector<std::string>& entries)
{
    std::string text = "[Sound]\n";
    for (const std::string& entry : entries)
        text += entry + "\n";
    mRoot.write("Data/Scripts/Sound.dat", text);
}

fs::path SoundPlayerTest::configFile() const
{
    return platform::resolvePath(game::ProfilesList::instance().mFolder + L"Config.dat");
}

void SoundPlayerTest::writeConfig(const std::string& text) const
{
    std::ofstream(configFile(), std::ios::binary) << text;
}

std::string SoundPlayerTest::configText() const
{
    std::ifstream in(configFile(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::string text = bytes.str();
    // Lets tests compare with plain LF text whichever line ends the file has.
    platform::dropCarriageReturns(text);
    return text;
}

float SoundPlayerTest::peakOfNextMix(game::SoundPlayer& player) const
{
    const int ms = 200;
    // At a rate of 44100, for example, 200 ms are 8820 frames. A frame holds two samples, hence
    // the factor 2 below.
    size_t frames = static_cast<size_t>(player.mDevice->getRate()) * ms / 1000;
    player.mDevice->startCapture(frames);
    // The device plays in real time; give it the time and a margin to mix that much.
    std::vector<float> mixed(2 * frames);
    size_t got = 0;
    for (int waited = 0; got < frames && waited < ms + 2000; waited += 10) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // A read may bring only part of the frames, so the next one continues behind those already
        // received.
        got += player.mDevice->readCapture(mixed.data() + 2 * got, frames - got);
    }
    float peak = 0.0f;
    // Only samples that arrived are examined; if none did, the peak is 0.
    for (size_t i = 0; i < 2 * got; ++i)
        peak = std::max(peak, std::fabs(mixed[i]));
    return peak;
}

} // namespace screens_test
