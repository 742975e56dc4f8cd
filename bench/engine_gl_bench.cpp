// Frame cost of the GL renderer under the machine's OpenGL (Mesa's software renderer in CI):
// 2,000 animated actors, 500 static meshes and 300 2D quads a frame at 1280x800.
#include "platform/engine/gl/gl_standalone_window.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <memory>
#include <string>

namespace {

using namespace tv;

constexpr int kWidth = 1280;
constexpr int kHeight = 800;
constexpr int kActors = 2000;
constexpr int kMeshes = 500;
constexpr int kQuads = 300;

std::shared_ptr<core::Image> checker(uint64_t id, int size, glm::u8vec4 a, glm::u8vec4 b)
{
    auto image = std::make_shared<core::Image>();
    image->id = id;
    image->width = image->height = size;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Squares of 8 by 8 pixels: (0, 0) sums to 0 and takes b, (8, 0) sums to 1 and takes
            // a. Pixels are appended row by row.
            const glm::u8vec4 c = ((x / 8 + y / 8) % 2) ? a : b;
            image->rgba.insert(image->rgba.end(), {c.r, c.g, c.b, c.a});
        }
    return image;
}

// A textured box of six faces, counter-clockwise around their normals.
std::shared_ptr<core::ModelData> boxModel(uint64_t id, std::shared_ptr<core::Image> image, bool blended)
{
    auto model = std::make_shared<core::ModelData>();
    model->id = id;
    core::Material material;
    material.image = 0;
    material.blended = blended;
    model->materials.push_back(material);
    model->images.push_back(std::move(image));
    core::Primitive p;
    p.material = 0;
    const glm::vec3 normals[6] = {{0, 0, -1}, {0, 0, 1}, {-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}};
    for (const glm::vec3& n : normals) {
        // For the top and bottom faces the Y axis is parallel to the normal and the cross product
        // would be zero, so Z serves as up there.
        const glm::vec3 up = std::abs(n.y) > 0.5f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
        const glm::vec3 right = glm::cross(up, n); // cross(right, up) = n
        // Each face adds its own four vertices, because a corner shared by three faces needs three
        // normals. The second face starts at 4, so its indices are 4, 7, 6, 4, 6, 5.
        const auto first = static_cast<uint32_t>(p.vertices.size());
        const glm::vec3 c = n * 0.5f;
        const glm::vec3 corners[4] = {c - right * 0.5f + up * 0.5f, c + right * 0.5f + up * 0.5f,
                                      c + right * 0.5f - up * 0.5f, c - right * 0.5f - up * 0.5f};
        const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int i = 0; i < 4; ++i)
            p.vertices.push_back({corners[i], n, uvs[i], glm::vec4(1.0f)});
        for (uint32_t i : {0u, 3u, 2u, 0u, 2u, 1u})
            p.indices.push_back(first + i);
    }
    model->meshes.resize(1);
    model->meshes[0].primitives.push_back(std::move(p));
    return model;
}

void BM_GlFrame(benchmark::State& state)
{
    core::BackendMode mode;
    mode.width = kWidth;
    mode.height = kHeight;
    // With vsync on, the frame rate would be held to the display's refresh.
    mode.vsync = false;
    mode.antialiasing = static_cast<int>(state.range(0));
    std::string error;
    auto window = gl::StandaloneGlWindow::open(mode, error);
    if (!window) {
        state.SkipWithError(("no display for the GL renderer: " + error).c_str());
        return;
    }
    gl::GlBackend& backend = window->backend();
    // Without an X display SDL falls back to its offscreen driver: no copy to a window then.
    state.SetLabel(window->videoDriver());

    // The draw items keep bare pointers to these models, so the models must live as long as the
    // frame is drawn. Each model and image has an id of its own: 1 to 3 and 11 to 14.
    auto actorModel = boxModel(1, checker(11, 64, {200, 150, 90, 255}, {120, 80, 40, 255}), false);
    auto crateModel = boxModel(2, checker(12, 64, {90, 160, 60, 255}, {60, 110, 40, 255}), false);
    auto glassModel = boxModel(3, checker(13, 32, {180, 200, 255, 120}, {140, 160, 220, 120}), true);
    auto icon = checker(14, 32, {255, 255, 255, 255}, {200, 60, 60, 255});

    core::SceneFrame frame;
    const glm::vec3 eye(0.0f, 45.0f, -70.0f);
    // Both matrices are left-handed and must stay a pair; the NO form maps depth to the range -1
    // to 1, OpenGL's default.
    frame.view = glm::lookAtLH(eye, glm::vec3(0.0f, 0.0f, 10.0f), glm::vec3(0, 1, 0));
    frame.projection =
        glm::perspectiveLH_NO(glm::radians(60.0f), static_cast<float>(kWidth) / kHeight, 0.5f, 3000.0f);
    frame.cameraPosition = eye;
    frame.textureFilter = 2;
    frame.items.resize(kActors + kMeshes);
    // Meshes don't move, so their items are set up once, behind the 2,000 actor items that
    // frameOnce rewrites.
    for (int i = 0; i < kMeshes; ++i) {
        core::DrawItem& item = frame.items[kActors + static_cast<size_t>(i)];
        // Every tenth mesh is glass, which puts 50 blended boxes among 450 opaque ones.
        const bool glass = i % 10 == 0;
        item.model = glass ? glassModel.get() : crateModel.get();
        const glm::vec3 at(static_cast<float>(i % 25) * 4.0f - 48.0f, 0.5f,
                           static_cast<float>(i / 25) * 4.0f - 30.0f);
        item.world = glm::translate(glm::mat4(1.0f), at) * glm::scale(glm::mat4(1.0f), glm::vec3(1.5f));
        item.viewDepth = glm::length(at - eye);
    }

    std::vector<core::Draw2D> quads(kQuads);
    for (int i = 0; i < kQuads; ++i) {
        core::Draw2D& q = quads[static_cast<size_t>(i)];
        q.image = icon;
        // The last quad spans (1228, 678) to (1260, 710), so all 300 are inside the frame.
        const float x = static_cast<float>(i % 30) * 42.0f + 10.0f;
        const float y = static_cast<float>(i / 30) * 42.0f + 300.0f;
        // Corners run top left, top right, bottom left, bottom right, unlike the ring order of the
        // box faces.
        q.corners[0] = {x, y};
        q.corners[1] = {x + 32, y};
        q.corners[2] = {x, y + 32};
        q.corners[3] = {x + 32, y + 32};
        q.uv[1] = {1, 0};
        q.uv[2] = {0, 1};
        q.uv[3] = {1, 1};
    }

    float time = 0.0f;
    auto frameOnce = [&] {
        // The actors walk and turn every frame, as animated actors do.
        time += 1.0f / 60.0f;
        for (int i = 0; i < kActors; ++i) {
            core::DrawItem& item = frame.items[static_cast<size_t>(i)];
            item.model = actorModel.get();
            // Each actor is 0.37 radians ahead of the one before, so they don't move in step.
            const float phase = static_cast<float>(i) * 0.37f + time;
            // The box is 1.2 high after scaling, so a centre at 0.6 puts its foot at height zero;
            // the bounce lifts it by up to 0.2.
            const glm::vec3 at(static_cast<float>(i % 50) * 2.0f - 50.0f + std::sin(phase),
                               0.6f + 0.2f * std::abs(std::sin(phase * 3.0f)),
                               static_cast<float>(i / 50) * 2.0f - 30.0f);
            // Read right to left: the box is scaled, turned about its own vertical axis, then
            // moved. Rotating after the move would swing it round the origin.
            item.world = glm::rotate(glm::translate(glm::mat4(1.0f), at), phase, glm::vec3(0, 1, 0)) *
                         glm::scale(glm::mat4(1.0f), glm::vec3(0.6f, 1.2f, 0.6f));
            item.viewDepth = glm::length(at - eye);
        }
        backend.beginFrame(0xFF87A8C8u);
        backend.drawScene(frame);
        backend.draw2D(quads);
        backend.drawFade(0.0f);
        backend.endFrame();
    };
    // Uploads and the driver's first shader compiles stay out of the figures.
    for (int i = 0; i < 3; ++i)
        frameOnce();
    for (auto _ : state)
        frameOnce();
    // The rate uses wall time because of UseRealTime: 20 ms a frame shows as 50.
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
// Wall time per frame and the process's CPU time (Mesa rasterises on worker threads).
BENCHMARK(BM_GlFrame)
    ->ArgName("msaa")
    ->Arg(0)
    ->Arg(4)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
