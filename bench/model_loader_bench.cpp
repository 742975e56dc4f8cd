// The model loader on the real data tree: every .tvm and .tva file read and converted, in
// glTF's right-handed space (mirrored, as the game reads them) and taken as they stand.
#include "platform/engine/core/model_loader.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct ModelFile {
    std::string path, folder, bytes;
};

std::vector<ModelFile> dataTreeModels()
{
    std::vector<ModelFile> files;
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(SORVANE_DATA_DIR), error)) {
        const fs::path extension = entry.path().extension();
        if (extension != ".tvm" && extension != ".tva")
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files.push_back({entry.path().string(), entry.path().parent_path().string(),
                         std::string(std::istreambuf_iterator<char>(in), {})});
    }
    return files;
}

} // namespace

// Arg 0: right-handed (the game's way), 1: as they stand.
static void BM_ModelLoadEveryDataTreeModel(benchmark::State& state)
{
    const std::vector<ModelFile> files = dataTreeModels();
    if (files.empty()) {
        state.SkipWithError("no data tree: build the data target");
        return;
    }
    const auto space = state.range(0) == 0 ? tv::core::ModelSpace::RightHanded : tv::core::ModelSpace::Engine;
    size_t bytes = 0;
    for (auto _ : state)
        for (const ModelFile& file : files) {
            tv::core::ModelLoadResult result = tv::core::loadModelFromMemory(
                file.bytes, file.folder, file.path, file.path.ends_with(".tva"), space);
            benchmark::DoNotOptimize(result.model);
            bytes += file.bytes.size();
        }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
    state.counters["files"] = static_cast<double>(files.size());
}
BENCHMARK(BM_ModelLoadEveryDataTreeModel)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
