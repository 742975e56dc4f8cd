// The engine's CPU cost per frame, headless: 2,000 animated actors (half of them walking
// paths) and 500 meshes, plus 300 textured 2D quads.
#include "platform/engine/core/engine_core.h"
#include "platform/engine/core/resource_id.h"
#include "platform/engine/core/scene_object.h"
#include "platform/engine/engine.h"
#include "platform/engine/engine_test_hooks.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

// A cube on a child node, with a two-second animation turning and lifting it (30 keys).
std::shared_ptr<const tv::core::Model> animatedCube()
{
    auto model = std::make_shared<tv::core::Model>();
    model->data = std::make_shared<tv::core::ModelData>();
    model->data->id = tv::core::newResourceId();
    tv::core::Primitive primitive;
    // The low three bits of i choose the corner: 5 is 101 in binary, giving (1, -1, 1). Running to
    // 24 yields each of the eight corners three times.
    for (int i = 0; i < 24; ++i) {
        tv::core::Vertex v;
        v.position = glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        primitive.vertices.push_back(v);
    }
    // 36 indices make twelve triangles; the modulo keeps them within the 24 vertices, so 24 wraps
    // to 0.
    for (uint32_t i = 0; i < 36; ++i)
        primitive.indices.push_back(i % 24);
    model->data->meshes.push_back({{primitive}});
    model->meshBounds.push_back({glm::vec3(-1), glm::vec3(1)});
    model->nodes.resize(2);
    model->nodes[1].parent = 0;
    model->nodes[1].mesh = 0;
    model->meshNodes = {1};
    tv::core::computePose(*model, -1, 0.0f, model->restPose);
    tv::core::AnimationClip clip;
    clip.duration = 2.0f;
    tv::core::AnimationChannel lift, turn;
    lift.node = turn.node = 1;
    lift.target = tv::core::AnimationChannel::Target::Translation;
    turn.target = tv::core::AnimationChannel::Target::Rotation;
    for (int k = 0; k < 30; ++k) {
        // Dividing by 29, not 30, puts the last key at 2.0, the clip's duration.
        float t = 2.0f * static_cast<float>(k) / 29.0f;
        lift.times.push_back(t);
        turn.times.push_back(t);
        // Both channels store four floats a key: a translation leaves the fourth at zero, a
        // rotation holds the quaternion as x, y, z, w.
        lift.values.emplace_back(0.0f, std::sin(t), 0.0f, 0.0f);
        glm::quat q = glm::angleAxis(t, glm::vec3(0, 1, 0));
        turn.values.emplace_back(q.x, q.y, q.z, q.w);
    }
    clip.channels = {lift, turn};
    model->clips.push_back(clip);
    return model;
}

struct FarmScene {
    FarmScene()
    {
        tv::test_hooks::forceHeadless(true);
        engine.InitWindowed(nullptr);
        tv::test_hooks::setFrameSize(engine, 1280, 800);
        tv::test_hooks::fixFrameTime(engine, 16.0f);
        path.SetClosed(true);
        // 0.785 is about a quarter of pi, so the eight nodes lie on a circle of radius 40: node 2
        // is near (0, 0, 40). Closing the path joins the last node to the first.
        for (int i = 0; i < 8; ++i)
            path.AddNode({40.0f * std::cos(i * 0.785f), 0.0f, 40.0f * std::sin(i * 0.785f)});
        auto model = animatedCube();
        for (int i = 0; i < 2000; ++i) {
            CTVActor* actor = scene.CreateActor();
            actor->object().setModel(model);
            // Fifty actors to a row, three units apart: actor 125 is in column 25 of row 2, so at
            // (75, 0, 6).
            actor->SetPosition(static_cast<float>(i % 50) * 3.0f, 0.0f, static_cast<float>(i / 50) * 3.0f);
            // Different starting keys keep the actors from all sharing one pose.
            actor->SetKeyFrame(static_cast<float>(i % 60));
            actor->PlayAnimation(1.0f);
            // Even indices give 1,000 walkers, spread over path positions 0, 2, 4 and 6.
            if (i % 2 == 0) {
                actor->SetPath(&path, true);
                actor->SetPathPosition(static_cast<float>(i % 8));
                actor->SetPathSpeed(1.5f, true);
            }
        }
        for (int i = 0; i < 500; ++i) {
            CTVMesh* mesh = scene.CreateMesh();
            mesh->object().setModel(model);
            mesh->SetPosition(static_cast<float>(i % 25) * 6.0f, 0.0f, -static_cast<float>(i / 25) * 6.0f);
            mesh->SetBlendingMode(i % 5 == 0 ? 1 : 0, -1);
        }
        auto image = std::make_shared<tv::core::Image>();
        image->id = tv::core::newResourceId();
        image->width = image->height = 64;
        image->rgba.assign(64 * 64 * 4, 255);
        texture = engine.core().textures.add(image, "sprite");
        camera.SetPosition(60, 80, -60);
        camera.SetRotation(0.9f, 0.0f, 0.0f);
    }

    void frame()
    {
        // The 3D scene is drawn before the quads, and all of it lies between BeginFrame and
        // EndFrame.
        engine.BeginFrame();
        scene.RenderAll(true, true);
        screen.Begin();
        // Thirty quads to a row, 40 pixels apart: the last one is placed at (1160, 360), still
        // inside the 1280 by 800 frame.
        for (int i = 0; i < 300; ++i)
            screen.DrawTexture(texture, static_cast<float>(i % 30) * 40.0f,
                               static_cast<float>(i / 30) * 40.0f, 32, 32, 0.1f * static_cast<float>(i), 16,
                               16, ~0u, ~0u, ~0u, ~0u, 0, 0, 1, 1);
        screen.End();
        engine.EndFrame();
    }

    // Declared first, so that it is constructed before the scene and the other members and
    // destroyed after them.
    CTVEngine engine;
    CTVScene scene;
    CTVPath path;
    CTVCamera camera;
    CTVScreen2DImmediate screen;
    int texture = 0;
};

// The simulation side of a frame: every animation clock and path follower advances.
void BM_EngineAdvance2000Actors(benchmark::State& state)
{
    FarmScene farm;
    // Nothing is rendered here: time moves on by 16 ms per iteration, and just that step is timed.
    for (auto _ : state)
        tv::test_hooks::advance(farm.engine, 16.0f);
}
BENCHMARK(BM_EngineAdvance2000Actors)->Unit(benchmark::kMicrosecond);

// A whole headless frame: advance, pose and list 2,500 objects, 300 quads, hand over.
void BM_EngineFrame2000Actors500Meshes300Quads(benchmark::State& state)
{
    FarmScene farm;
    for (auto _ : state)
        farm.frame();
}
BENCHMARK(BM_EngineFrame2000Actors500Meshes300Quads)->Unit(benchmark::kMicrosecond);

} // namespace
