// The framework's readers on the real data tree: every plain script, one scrambled file the size
// of a saved game, and a font with its page.
#include "framework/cfg_file.h"
#include "framework/debug_log.h"
#include "framework/scramble_key.h"
#include "framework/screen2d.h"
#include "framework/text.h"
#include "platform/engine/engine.h"
#include "platform/paths/paths.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<std::wstring> plainScripts()
{
    std::vector<std::wstring> scripts;
    // With an error_code, the iterator of a missing folder is simply at its end, so the list comes
    // back empty and the callers skip.
    std::error_code error;
    for (const auto& entry :
         fs::recursive_directory_iterator(fs::path(SORVANE_DATA_DIR) / "Scripts", error)) {
        std::string name = entry.path().filename().string();
        // The scrambled ones are read with the key.
        if (entry.path().extension() == ".dat" && name != "Town.dat" && name != "Shop.dat" &&
            name != "Default.dat")
            scripts.push_back(platform::widen(entry.path().string()));
    }
    return scripts;
}

} // namespace

static void BM_CfgFileLoadEveryPlainScript(benchmark::State& state)
{
    std::vector<std::wstring> scripts = plainScripts();
    if (scripts.empty()) {
        state.SkipWithError("no data tree: build the data target");
        return;
    }
    for (auto _ : state) {
        for (const std::wstring& path : scripts) {
            // A fresh object per file, so no load starts from the contents of the one before; its
            // destruction is timed too.
            zelc::file::TCfgFile config;
            benchmark::DoNotOptimize(config.load(path, false, ""));
        }
    }
    // Items are files: 40 scripts over 100 iterations would count as 4,000, which makes the rate
    // files per second.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(scripts.size()));
}
BENCHMARK(BM_CfgFileLoadEveryPlainScript);

// Every plain script joined into one scrambled file: larger than any saved game.
static void BM_CfgFileLoadScrambled(benchmark::State& state)
{
    std::string text;
    for (const std::wstring& path : plainScripts()) {
        std::string bytes;
        // Files that can't be read are passed over. The added newline keeps the last line of one
        // script from running into the first of the next.
        if (platform::readWholeFile(platform::narrow(path), bytes))
            text += bytes + "\n";
    }
    if (text.empty()) {
        state.SkipWithError("no data tree: build the data target");
        return;
    }
    const std::string key(zelc::file::kScrambleKey);
    // Source and destination are the same buffer: the text is scrambled in place and keeps its
    // length, so text.size() still gives the file's bytes further down.
    zelc::file::TCfgFile::scramble(text.data(), text.size(), key, text.data());
    const fs::path file = fs::temp_directory_path() / "sorvane-bench-scrambled.dat";
    platform::writeFileReplacing(file.string(), text);
    for (auto _ : state) {
        zelc::file::TCfgFile config;
        benchmark::DoNotOptimize(config.load(platform::widen(file.string()), false, key));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
    fs::remove(file);
}
BENCHMARK(BM_CfgFileLoadScrambled);

// The menu's font with its page, on the headless engine.
static void BM_TextLoadFont(benchmark::State& state)
{
    const std::string font = std::string(SORVANE_DATA_DIR) + "/Fonts/Menu font.fnt";
    if (!fs::exists(font)) {
        state.SkipWithError("no data tree: build the data target");
        return;
    }
    std::FILE* quiet = std::fopen("/dev/null", "w");
    std::FILE* saved = zelc::TDebugLog::instance()->mFile;
    // While the loads run, log output goes to /dev/null, so that writing it to a real file doesn't
    // enter the figure.
    zelc::TDebugLog::instance()->mFile = quiet;
    {
        // The inner block ends the engine's life before the log gets its file back, so whatever is
        // logged during teardown is discarded too.
        CTVEngine engine;
        engine.InitWindowed(nullptr, true);
        zelc::gScreen2D = new zelc::TScreen2D;
        zelc::gScreen2D->init();
        for (auto _ : state) {
            zelc::TText text;
            benchmark::DoNotOptimize(text.loadFont(font));
            state.PauseTiming();
            // Textures are deleted outside the timing, so they don't pile up from one load to the
            // next. The text object dies after ResumeTiming, so its destructor is measured.
            zelc::gScreen2D->mTextureFactory->DeleteAll(true);
            state.ResumeTiming();
        }
        zelc::gScreen2D->destroy();
    }
    // Restored before the close, so the log isn't left holding a closed file.
    zelc::TDebugLog::instance()->mFile = saved;
    std::fclose(quiet);
}
BENCHMARK(BM_TextLoadFont)->Unit(benchmark::kMillisecond);
