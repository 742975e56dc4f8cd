// sorvane-playthrough: the scripted player plays the built game's ten levels on the headless
// engine through the screens' input at a fixed step, and prints each level beside the balance
// model's figures. --levels N stops earlier; --seed S and --step MS change the run; --seeds N
// plays N runs from seed S on and prints their means.
#include "framework/scramble_key.h"
#include "tools/playthrough/playthrough.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <unistd.h>

int main(int argc, char** argv)
{
    playthrough::Options options;
    int seeds = 1;
    options.gameDir = SORVANE_GAME_DIR;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--game") == 0)
            options.gameDir = argv[i + 1];
        else if (std::strcmp(argv[i], "--levels") == 0)
            options.levels = std::max(1, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--seed") == 0)
            options.seed = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
        else if (std::strcmp(argv[i], "--seeds") == 0)
            seeds = std::max(1, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--step") == 0)
            options.stepMs = std::clamp(std::atoi(argv[i + 1]), 1, 100);
    }
    options.gameDir = std::filesystem::absolute(options.gameDir);
    options.userDir = std::filesystem::temp_directory_path() / ("sorvane-playthrough-" + std::to_string(::getpid()));
    std::string error;
    const auto rules = balance::loadRules(options.gameDir, std::string(zelc::file::kScrambleKey), error);
    if (!rules) {
        std::fprintf(stderr, "sorvane-playthrough: %s\n", error.c_str());
        return 2;
    }
    std::vector<std::vector<playthrough::LevelFigures>> runs;
    bool played = true;
    const unsigned first = options.seed;
    for (int s = 0; s < seeds && played; ++s) {
        options.seed = first + static_cast<unsigned>(s);
        runs.emplace_back();
        played = playthrough::playLevels(options, *rules, runs.back(), error);
        std::error_code ignored;
        std::filesystem::remove_all(options.userDir, ignored);
    }
    const std::vector<playthrough::LevelFigures> levels = playthrough::meanOf(runs);
    const balance::Report model = balance::playGame(*rules, {}, 4, true);
    std::fputs(playthrough::comparisonTable(levels, model).c_str(), stdout);
    if (!played) {
        std::fprintf(stderr, "sorvane-playthrough: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
