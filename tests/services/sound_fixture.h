// A working folder with generated sound files, a "Sound.dat" written by the test and a
// "Config.dat" in the per-user folder, for tests of the sound player on SDL's dummy driver.
#pragma once

#include "game/services/sound_player.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace screens_test {

struct EffectLine {
    std::string name;
    std::string file;
};
struct GroupLine {
    std::string name;
    std::vector<EffectLine> effects;
};
struct SoundScript {
    std::vector<std::string> tracks;
    int shortest = 2;
    int longest = 3;
    int startTrack = 1;
    int randomInterval = 1;
    std::vector<GroupLine> groups;
};

// The entries of Sound.dat's one section, in order ("key=value").
std::vector<std::string> scriptEntries(const SoundScript& script);

class SoundPlayerTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A generated sound file below the working folder; returns its path as Sound.dat names it.
    std::string sound(const std::string& name, double seconds = 0.5, double amplitude = 0.5);
    void writeScript(const SoundScript& script);
    void writeScriptEntries(const std::vector<std::string>& entries);
    std::filesystem::path configFile() const;
    void writeConfig(const std::string& text) const;
    // "Config.dat" as text mode reads it: CR LF as LF.
    std::string configText() const;

    // Frame steps of 100 ms until `done` holds; the number of steps, or -1 after `limit`.
    template <typename Done> int stepUntil(game::SoundPlayer& player, Done done, int limit = 1000)
    {
        for (int steps = 1; steps <= limit; ++steps) {
            player.update(0.1f, 100);
            if (done())
                return steps;
        }
        return -1;
    }
    // The loudest sample the player's device mixes during the next fifth of a second.
    float peakOfNextMix(game::SoundPlayer& player) const;

    testing_support::TempDir mRoot;
    std::filesystem::path mOldCwd;
};

} // namespace screens_test
