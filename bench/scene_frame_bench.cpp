// The real scenes' frames on the GL renderer in a window, vsync off, beside the same draw list
// drawn by a minimal program of our own, each from a fixed camera with a new player's texture
// filter: the default game over its selected crop, the full farm from the home camera, and the
// full farm with every field shown, at three window sizes. Each run prints the frame as a share
// of 16.7 ms (wall and process CPU) beside its goal, the engine's ratio to the minimal program
// (both draw in turn, so they see the same load), the triangles and pixels shaded, and saves
// the frame it timed.
#include "bench/median.h"
#include "bench/minimal_scene_peer.h"
#include "bench/play_bench.h"
#include "platform/engine/gl/gl_frame_switches.h"
#include "platform/engine/gl/gl_standalone_window.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <unordered_set>

namespace {

using namespace tv;
using bench::median;

constexpr double kFrameBudgetMs = 1000.0 / 60.0;

// Keeps the scenes the engine hands over and draws nothing.
class SceneRecorder : public core::NullBackend {
public:
    void beginFrame(uint32_t clearColor) override
    {
        mClearColor = clearColor;
        mFrames.clear();
    }
    void drawScene(const core::SceneFrame& frame) override { mFrames.push_back(frame); }

    uint32_t mClearColor = 0;
    std::vector<core::SceneFrame> mFrames;
};

enum class View { DefaultGame, FullFarm, EveryField };

const char* const kViewNames[] = {"default", "full-farm", "every-field"};

// Each view's frame goal at 1280x800, in percent of 16.7 ms.
constexpr double kViewGoalShare[] = {15.0, 25.0, 35.0};

// The camera held still where the view's camera stands, whatever flight the saved game started:
// camera.dat's home position and rotation, or `position` with that rotation.
void holdCamera(bench::PlayBench& play, const glm::vec3* position = nullptr)
{
    game::TCamera& camera = *play.mPlay.mCamera;
    camera.mCamera->SetPath(nullptr, true);
    camera.mCamera->SetPathPosition(0.0f);
    camera.mIdle = true;
    camera.mZoomIdle = true;
    camera.mZoomIndex = 0;
    camera.load();
    if (position)
        camera.mCamera->SetPosition(position->x, position->y, position->z);
    camera.update();
}

// The view's farm on the headless engine, seen from the view's fixed camera: the default game
// from where its first flight comes to rest (over the selected crop), the full farm from the
// home camera, and the full farm with every crop's field, machines and store shown as if each
// were the one selected, from the home camera.
bool buildView(bench::PlayBench& play, View view)
{
    if (view == View::DefaultGame) {
        if (!play.load())
            return false;
        play.mPlay.onEnter(nullptr);
        for (int i = 0; i < 10; ++i)
            play.step();
        const game::Farm& farm = *play.mPlay.mFarm;
        const game::Crop* selected = farm.mSelectedCrop >= 0 && farm.mSelectedCrop < game::cropCount
                                         ? farm.mCrops[static_cast<size_t>(farm.mSelectedCrop)]
                                         : nullptr;
        holdCamera(play, selected ? &selected->mCameraTarget : nullptr);
        return true;
    }
    if (!play.buildFullFarm())
        return false;
    if (view == View::EveryField)
        for (game::Crop* crop : play.mPlay.mFarm->mCrops)
            crop->setSelected(true);
    holdCamera(play);
    return true;
}

// What one frame of the scenes costs the rasteriser: the triangles GL was given and the
// fragments its shaders ran for, counted by the driver; -1 where it cannot count them.
struct ShadedCounts {
    double triangles = -1.0;
    double pixels = -1.0;
};

template <typename Draw> ShadedCounts countShaded(Draw&& draw)
{
    ShadedCounts counts;
    if (!epoxy_has_gl_extension("GL_ARB_pipeline_statistics_query")) {
        draw();
        return counts;
    }
    GLuint queries[2]{};
    glGenQueries(2, queries);
    glBeginQuery(GL_PRIMITIVES_SUBMITTED_ARB, queries[0]);
    glBeginQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB, queries[1]);
    draw();
    glEndQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB);
    glEndQuery(GL_PRIMITIVES_SUBMITTED_ARB);
    GLuint64 values[2]{};
    glGetQueryObjectui64v(queries[0], GL_QUERY_RESULT, &values[0]);
    glGetQueryObjectui64v(queries[1], GL_QUERY_RESULT, &values[1]);
    glDeleteQueries(2, queries);
    counts.triangles = static_cast<double>(values[0]);
    counts.pixels = static_cast<double>(values[1]);
    return counts;
}

// build/frames/scene-bench/<view>-<w>x<h>-<savings><suffix>.png, beside the tests' frames.
std::string framePath(View view, int width, int height, int savings, const char* suffix = "")
{
    namespace fs = std::filesystem;
    fs::path folder = fs::path(SORVANE_DATA_DIR).parent_path().parent_path() / "frames" / "scene-bench";
    std::error_code error;
    fs::create_directories(folder, error);
    return (folder / (std::string(kViewNames[static_cast<int>(view)]) + "-" + std::to_string(width) + "x" +
                      std::to_string(height) + "-" + std::to_string(savings) + suffix + ".png"))
        .string();
}

double msNow(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// Wall and process CPU time of one frame, drawn until the window shows it, and the CPU time of
// the drawing thread: llvmpipe shades vertices and bins triangles there, so it bounds the wall.
struct FrameCost {
    std::vector<double> wall;
    std::vector<double> cpu;
    std::vector<double> thread;
    template <typename Draw> void measure(Draw&& draw)
    {
        const double wall0 = msNow(CLOCK_MONOTONIC);
        const double cpu0 = msNow(CLOCK_PROCESS_CPUTIME_ID);
        const double thread0 = msNow(CLOCK_THREAD_CPUTIME_ID);
        draw();
        glFinish();
        thread.push_back(msNow(CLOCK_THREAD_CPUTIME_ID) - thread0);
        wall.push_back(msNow(CLOCK_MONOTONIC) - wall0);
        cpu.push_back(msNow(CLOCK_PROCESS_CPUTIME_ID) - cpu0);
    }
};

// The renderer's savings of a case's bit set (welding is the loader's, set before the load).
void setSavings(int savings)
{
    gl::FrameSwitches& switches = gl::frameSwitches();
    switches.drawDirect = (savings & 1) != 0;
    switches.cullOutsideView = (savings & 2) != 0;
    switches.cullClosedBackFaces = (savings & 8) != 0;
    switches.drawFromBaseInstance = (savings & 16) != 0;
    switches.lightFlatPerVertex = (savings & 32) != 0;
}

void BM_SceneFrame(benchmark::State& state)
{
    const auto view = static_cast<View>(state.range(0));
    const int width = static_cast<int>(state.range(1));
    const int height = static_cast<int>(state.range(2));
    const auto savings = static_cast<int>(state.range(3));
    test_hooks::weldModels((savings & 4) != 0);
    setSavings(savings);

    bench::PlayBench play(false);
    auto recorder = std::make_unique<SceneRecorder>();
    SceneRecorder& recorded = *recorder;
    test_hooks::installBackend(*play.mEngine, std::move(recorder));
    test_hooks::setFrameSize(*play.mEngine, width, height);
    zelc::gWindow.mVideoMode.mWidth = width;
    zelc::gWindow.mVideoMode.mHeight = height;
    if (!buildView(play, view)) {
        state.SkipWithError("no data tree: build the data target");
        return;
    }
    play.mEngine->BeginFrame(false);
    play.mPlay.render();
    play.mEngine->EndFrame();

    core::BackendMode mode;
    mode.width = width;
    mode.height = height;
    mode.vsync = false;
    std::string error;
    auto window = gl::StandaloneGlWindow::open(mode, error);
    if (!window) {
        state.SkipWithError(("no display for the GL renderer: " + error).c_str());
        return;
    }
    gl::GlBackend& engine = window->backend();
    bench::MinimalScenePeer peer;
    if (!peer.create(error)) {
        state.SkipWithError(("the minimal program's shaders: " + error).c_str());
        return;
    }
    peer.prepare(recorded.mFrames);
    // As the game's load does: textures uploaded in the middle of a frame (after its clear)
    // sample up to a quarter slower on llvmpipe in every later frame, and the game never does that.
    std::unordered_set<const core::ModelData*> prepared;
    for (const core::SceneFrame& frame : recorded.mFrames)
        for (const core::DrawItem& item : frame.items)
            if (item.model && prepared.insert(item.model).second)
                engine.prepareModel(*item.model);

    auto engineFrame = [&] {
        engine.beginFrame(recorded.mClearColor);
        for (const core::SceneFrame& frame : recorded.mFrames)
            engine.drawScene(frame);
        engine.endFrame();
    };
    auto peerFrame = [&] {
        peer.draw(width, height, recorded.mClearColor);
        SDL_GL_SwapWindow(window->window());
    };
    // Uploads and the driver's shader compiles stay out of the figures.
    for (int i = 0; i < 3; ++i) {
        engineFrame();
        peerFrame();
    }
    // Counted and saved in a frame of their own, outside the timed ones.
    const ShadedCounts shaded = countShaded([&] {
        engine.beginFrame(recorded.mClearColor);
        for (const core::SceneFrame& frame : recorded.mFrames)
            engine.drawScene(frame);
    });
    gl::frameSwitches().keepPresentedFrame = true;
    engine.endFrame();
    engine.saveScreenshot(framePath(view, width, height, savings));
    // The savings that change how pixels are shaded, each left out in turn: the same farm, to
    // compare with the frame above.
    for (int shading : {32}) {
        if ((savings & shading) == 0)
            continue;
        setSavings(savings & ~shading);
        engineFrame();
        engine.saveScreenshot(framePath(view, width, height, savings & ~shading, "-same-farm"));
        setSavings(savings);
    }
    gl::frameSwitches().keepPresentedFrame = false;
    engineFrame();

    FrameCost engineCost;
    FrameCost peerCost;
    for (auto _ : state) {
        engineCost.measure(engineFrame);
        peerCost.measure(peerFrame);
        state.SetIterationTime(engineCost.wall.back() / 1e3);
    }

    size_t items = 0;
    size_t listed = 0;
    for (const core::SceneFrame& frame : recorded.mFrames)
        for (const core::DrawItem& item : frame.items) {
            ++items;
            if (item.model && item.mesh >= 0 && static_cast<size_t>(item.mesh) < item.model->meshes.size())
                for (const core::Primitive& p : item.model->meshes[static_cast<size_t>(item.mesh)].primitives)
                    listed += p.indices.size() / 3;
        }
    const double wall = median(engineCost.wall);
    const double cpu = median(engineCost.cpu);
    const double peerWall = median(peerCost.wall);
    const double peerCpu = median(peerCost.cpu);
    state.counters["items"] = static_cast<double>(items);
    state.counters["triangles_listed"] = static_cast<double>(listed);
    state.counters["triangles"] = shaded.triangles;
    state.counters["pixels_shaded"] = shaded.pixels;
    // Fragments shaded per pixel of the frame: the overdraw.
    state.counters["shaded_per_pixel"] = shaded.pixels / (static_cast<double>(width) * height);
    state.counters["share%"] = 100.0 * wall / kFrameBudgetMs;
    if (width == 1280 && height == 800)
        state.counters["goal_share%"] = kViewGoalShare[static_cast<int>(view)];
    state.counters["cpu_share%"] = 100.0 * cpu / kFrameBudgetMs;
    state.counters["main_thread_share%"] = 100.0 * median(engineCost.thread) / kFrameBudgetMs;
    state.counters["peer_share%"] = 100.0 * peerWall / kFrameBudgetMs;
    state.counters["ratio"] = peerWall > 0.0 ? wall / peerWall : 0.0;
    state.counters["cpu_ratio"] = peerCpu > 0.0 ? cpu / peerCpu : 0.0;
    state.SetLabel(window->videoDriver());
    gl::frameSwitches() = gl::FrameSwitches{};
    test_hooks::weldModels(true);
}

void sceneArguments(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"view", "w", "h", "savings"});
    for (int view : {0, 1, 2})
        for (auto [w, h] : {std::pair{800, 600}, std::pair{1280, 800}, std::pair{1920, 1200}})
            for (int savings : {0, 1, 2, 3, 4, 7, 8, 15, 16, 31, 32, 63})
                if (w == 1280 || savings == 0 || savings == 63)
                    b->Args({view, w, h, savings});
}
// One call per case: building the farm takes a minute of simulated play.
// view 0 "Default.dat" over its selected crop, 1 the full farm from the home camera, 2 the same
// with every field shown; each view's frame goes to build/frames/scene-bench; savings
// 1 drawing straight to the window, 2 culling outside the view, 4 welded flat-shaded models,
// 8 the far sides of closed solids left out, 16 drawing from a base instance, 32 planes lit per
// vertex; 63 all, 0 none.
BENCHMARK(BM_SceneFrame)
    ->Apply(sceneArguments)
    ->Iterations(60)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The first frame of the full farm after the game's load in the game's own window, against a
// later one: what the load leaves to the first frame (uploads, the driver's shader builds).
// A fresh window and context each repetition, as after starting the game.
void BM_FirstFrameAfterLoad(benchmark::State& state)
{
    gl::frameSwitches().prepareAtLoad = state.range(0) != 0;
    bench::PlayBench play(true);
    if (!play.mReady) {
        state.SkipWithError("no GL window");
        return;
    }
    zelc::gWindow.mEngine->SetVSync(false);
    // The menu's frames before the load: the renderer has drawn, but no scene yet.
    for (int i = 0; i < 3; ++i) {
        play.mEngine->BeginFrame(false);
        play.mEngine->EndFrame();
    }
    FrameCost cost;
    auto frame = [&] {
        play.mPlay.update(bench::frameMs / 1000.0f, bench::frameMs);
        play.mEngine->BeginFrame(false);
        play.mPlay.render();
        play.mEngine->EndFrame();
    };
    for (auto _ : state) {
        if (!play.buildFullFarm()) {
            state.SkipWithError("no data tree: build the data target");
            return;
        }
        for (int i = 0; i < 12; ++i)
            cost.measure(frame);
        state.SetIterationTime(cost.wall.front() / 1e3);
    }
    const double first = cost.wall.front();
    const double later = median(std::vector<double>(cost.wall.begin() + 2, cost.wall.end()));
    state.counters["first_ms"] = first;
    state.counters["later_ms"] = later;
    state.counters["extra_ms"] = first - later;
    state.counters["first_cpu_ms"] = cost.cpu.front();
    state.counters["later_cpu_ms"] = median(std::vector<double>(cost.cpu.begin() + 2, cost.cpu.end()));
    gl::frameSwitches() = gl::FrameSwitches{};
}
// prepared 1: models and textures uploaded at load; 0: on their first draw.
BENCHMARK(BM_FirstFrameAfterLoad)
    ->ArgName("prepared")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
