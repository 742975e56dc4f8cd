// The best-times table's load from a hand-grown "HiScores.dat" of many rows, in the reverse of
// table order so that every row is a candidate: the time should grow with the rows, one write.
#include "game/screens/menu/hi_score.h"
#include "game/services/profiles_list.h"
#include "platform/paths/paths.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

static void BM_HiScoreLoadRows(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    fs::path folder = fs::temp_directory_path() / ("sorvane-hiscore-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    std::string text;
    for (int n = rows; n > 0; --n)
        text += "[P" + std::to_string(n) + "]\r\nH=" + std::to_string(n) + "\r\nM=0\r\nS=0\r\n\r\n";
    game::ProfilesList& profiles = game::ProfilesList::instance();
    std::wstring oldFolder = profiles.mFolder;
    profiles.mFolder = platform::widen(folder.string() + "/");
    for (auto _ : state) {
        state.PauseTiming();
        std::ofstream(folder / "HiScores.dat", std::ios::binary) << text;
        game::HiScore table;
        state.ResumeTiming();
        benchmark::DoNotOptimize(table.load());
    }
    profiles.mFolder = oldFolder;
    fs::remove_all(folder);
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_HiScoreLoadRows)->Arg(100)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
