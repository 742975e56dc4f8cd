// sorvane-playthrough: the scripted player plays the built game's ten levels on the headless
// engine through the screens' input at a fixed step, and prints each level beside the balance
// model's figures. --levels N stops earlier; --seed S and --step MS change the run.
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
    options.gameDir = SORVANE_GAME_DIR;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--game") == 0)
            options.gameDir = argv[i + 1];
        else if (std::strcmp(argv[i], "--levels") == 0)
            options.levels = std::max(1, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--seed") == 0)
            options.seed = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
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
    std::vector<playthrough::LevelFigures> levels;
    const bool played = playthrough::playLevels(options, *rules, levels, error);
    std::error_code ignored;
    std::filesystem::remove_all(options.userDir, ignored);
    const balance::Report model = balance::playGame(*rules);
    std::fputs(playthrough::comparisonTable(levels, model).c_str(), stdout);
    if (!played) {
        std::fprintf(stderr, "sorvane-playthrough: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
