// sorvane-balance: plays the built data tree's economy with the balance model and prints each
// level's time, each purchase's payback and the bounds that do not hold (exit status 1 then).
// --authored data/ reads the scripts from the source tree instead, for trying data changes;
// --suggest-goals 240,300,... prints the goals the greedy player reaches in those level times;
// --boars 1 lets the crops' boars raid (the players catch them), as in the game.
#include "framework/scramble_key.h"
#include "tools/balance/balance_game.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    std::string gameDir = SORVANE_GAME_DIR;
    std::string authored;
    int seeds = 4;
    bool boars = false;
    std::vector<float> suggest;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--game") == 0)
            gameDir = argv[i + 1];
        else if (std::strcmp(argv[i], "--authored") == 0)
            authored = argv[i + 1];
        else if (std::strcmp(argv[i], "--suggest-goals") == 0)
            for (const char* at = argv[i + 1]; *at;) {
                char* end = nullptr;
                suggest.push_back(std::strtof(at, &end));
                at = *end ? end + 1 : end;
            }
        else if (std::strcmp(argv[i], "--boars") == 0)
            boars = std::atoi(argv[i + 1]) != 0;
        else if (std::strcmp(argv[i], "--seeds") == 0)
            seeds = std::max(1, std::atoi(argv[i + 1]));
    }
    std::string error;
    const auto rules = balance::loadRules(gameDir, std::string(zelc::file::kScrambleKey), error, authored);
    if (!rules) {
        std::fprintf(stderr, "sorvane-balance: %s\n", error.c_str());
        return 2;
    }
    if (!suggest.empty()) {
        for (int goal : balance::suggestGoals(*rules, suggest))
            std::printf("%d\n", goal);
        return 0;
    }
    const balance::Report report = balance::playGame(*rules, {}, seeds, boars);
    std::fputs(report.text().c_str(), stdout);
    return report.problems.empty() ? 0 : 1;
}
