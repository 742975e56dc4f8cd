// Frames: the frame time, what BeginFrame advances, what EndFrame hands to the renderer, the
// fade, and the device's modes.
#include "tests/platform/engine_test_support.h"

#include "platform/engine/core/frame_clock.h"
#include "platform/paths/paths.h"
#include "tests/support/temp_dir.h"

namespace {

using engine_test::EngineTest;
using Clock = tv::core::FrameClock::Clock;
using std::chrono::milliseconds;

TEST(FrameClock, MeasuresPresentToPresentAndIsZeroBeforeTheSecondFrame)
{
    tv::core::FrameClock clock;
    // Times are passed in rather than read from the clock, so the test needs no waiting. The first
    // present has no earlier one to measure from and leaves the frame time at 0.
    Clock::time_point start{};
    EXPECT_FLOAT_EQ(clock.frameTime(), 0.0f);
    clock.presented(start);
    EXPECT_FLOAT_EQ(clock.frameTime(), 0.0f);
    clock.presented(start + milliseconds(16));
    EXPECT_FLOAT_EQ(clock.frameTime(), 16.0f);
    clock.presented(start + milliseconds(40));
    EXPECT_FLOAT_EQ(clock.frameTime(), 24.0f); // the last frame only, without smoothing
}

TEST(FrameClock, SmoothsOverTheLastFrames)
{
    tv::core::FrameClock clock;
    clock.setSmoothing(true, 3);
    Clock::time_point t{};
    clock.presented(t);
    // Four intervals go into a window of three, so the first, 10, must drop out; averaging all
    // four would give 25.
    for (int ms : {10, 20, 30, 40}) {
        t += milliseconds(ms);
        clock.presented(t);
    }
    EXPECT_FLOAT_EQ(clock.frameTime(), 30.0f); // (20 + 30 + 40) / 3
    // Switching smoothing off returns to the last interval alone.
    clock.setSmoothing(false, 3);
    EXPECT_FLOAT_EQ(clock.frameTime(), 40.0f);
}

TEST(FrameClock, FixedTimeWinsUntilReleased)
{
    tv::core::FrameClock clock;
    clock.fix(25.0f);
    EXPECT_FLOAT_EQ(clock.frameTime(), 25.0f);
    // A negative time releases the fixed one. Nothing was ever presented to this clock, so the
    // measured time it falls back to is 0.
    clock.fix(-1.0f);
    EXPECT_FLOAT_EQ(clock.frameTime(), 0.0f);
}

TEST_F(EngineTest, FrameTimeIsZeroBeforeTheSecondFrame)
{
    EXPECT_FLOAT_EQ(engine.GetFrameTime(), 0.0f);
    engine.BeginFrame();
    engine.EndFrame();
    EXPECT_FLOAT_EQ(engine.GetFrameTime(), 0.0f);
    engine.BeginFrame();
    engine.EndFrame();
    // Two headless frames can follow each other within the clock's resolution, so only a lower
    // bound is certain.
    EXPECT_GE(engine.GetFrameTime(), 0.0f);
}

TEST_F(EngineTest, BeginFrameAdvancesScenesCameraAndFadeByTheFrameTime)
{
    CTVScene scene;
    CTVActor* walker = scene.CreateActor();
    CTVPath path;
    path.AddNode({0, 0, 0});
    path.AddNode({100, 0, 0});
    walker->SetPath(&path, false);
    walker->SetPathSpeed(1.0f, false);
    CTVCamera camera;
    CTVPath flight;
    flight.AddNode({0, 0, 0});
    flight.AddNode({0, 50, 0});
    camera.SetPath(&flight, false);
    camera.SetPathSpeed(10.0f, 1.0f, 1);
    CTVGraphicEffect fade;
    fade.FadeOut(100.0f);

    // A fixed frame time makes the expected steps exact. For 50 ms the walker's parameter grows by
    // 50 * 0.001 * 1 = 0.05 and the camera's by 50 * 0.0001 * 10 = 0.05, while the fade is half
    // done.
    tv::test_hooks::fixFrameTime(engine, 50.0f);
    EXPECT_FLOAT_EQ(engine.GetFrameTime(), 50.0f);
    engine.BeginFrame();
    engine.EndFrame();
    EXPECT_NEAR(walker->GetPathPosition(), 0.05f, 1e-6f);
    EXPECT_NEAR(camera.GetPathPosition(), 0.05f, 1e-6f);
    EXPECT_FALSE(fade.IsFadeFinished());
    // The second 50 ms complete the fade of 100 ms. The check comes before EndFrame because
    // BeginFrame does the advancing.
    engine.BeginFrame();
    EXPECT_TRUE(fade.IsFadeFinished());
}

TEST_F(EngineTest, EndFrameHandsScenesThen2DThenTheFadeToTheRenderer)
{
    // Recording must start before the frame ends, since EndFrame is what hands the frame over.
    auto recording = record();
    engine.GetViewport()->SetBackgroundColor(0xFF102030u);
    CTVScene scene;
    CTVScreen2DImmediate screen;
    screen.DrawLine(0, 0, 10, 10, 0xFFFFFFFFu, 0xFF000000u); // 2D before the scene still lies over it
    scene.RenderAll(true, true);
    engine.EndFrame();
    // ASSERT stops the test here, because indexing an empty list below would be undefined.
    ASSERT_EQ(recording->frames.size(), 1u);
    const engine_test::RecordedFrame& frame = recording->frames[0];
    EXPECT_EQ(frame.clearColor, 0xFF102030u);
    EXPECT_EQ(frame.scenes.size(), 1u);
    ASSERT_EQ(frame.draws.size(), 1u);
    EXPECT_EQ(frame.draws[0].kind, tv::core::Draw2D::Kind::Line);
    EXPECT_EQ(frame.draws[0].colors[1], 0xFF000000u);
    EXPECT_FLOAT_EQ(frame.fade, 0.0f);
    // Nothing was drawn since the last EndFrame, so lines left over from the first frame would
    // show up here.
    engine.EndFrame();
    EXPECT_TRUE(recording->frames[1].draws.empty()); // each frame starts empty
}

TEST_F(EngineTest, SceneFrameCarriesTheCameraAndTheScenesTextureFilter)
{
    auto recording = record();
    CTVScene scene;
    scene.SetTextureFilter(2);
    CTVCamera camera;
    camera.SetPosition(1, 2, 3);
    scene.RenderAll(true, true);
    engine.EndFrame();
    const tv::core::SceneFrame& frame = recording->frames.at(0).scenes.at(0);
    EXPECT_EQ(frame.textureFilter, 2);
    EXPECT_FLOAT_EQ(frame.cameraPosition.z, 3.0f);
    // The view matrix takes the camera's own position to the origin, whatever the rotation, so the
    // length must be 0.
    glm::vec4 eye = frame.view * glm::vec4(1, 2, 3, 1);
    EXPECT_NEAR(glm::length(glm::vec3(eye)), 0.0f, 1e-5f);
}

TEST_F(EngineTest, BatchIsDrawnAtEndInCallOrderAfterWhatWasDrawnAtOnce)
{
    auto recording = record();
    CTVScreen2DImmediate screen;
    screen.Begin();
    // The small colour values below serve as tags: they identify each draw in the recorded list,
    // whose expected order is circle, box, 5, 7, 9.
    screen.DrawCircle(5, 5, 3, 12, 0xFF0000FFu);
    screen.DrawFilledBox(0, 0, 10, 10, 1, 2, 3, 4);
    screen.End();
    // Drawn outside a batch, this line must land between the two batches: after the one already
    // ended and before the one not yet begun.
    screen.DrawLine(0, 0, 1, 1, 5, 6);
    screen.Begin();
    screen.DrawLine(2, 2, 3, 3, 7, 8); // queued...
    screen.DrawCircle(1, 1, 1, 8, 9);
    screen.End(); // ...and drawn now
    engine.EndFrame();
    const auto& draws = recording->frames.at(0).draws;
    ASSERT_EQ(draws.size(), 5u);
    EXPECT_EQ(draws[0].kind, tv::core::Draw2D::Kind::Circle);
    EXPECT_EQ(draws[0].segments, 12);
    EXPECT_FLOAT_EQ(draws[0].radius, 3.0f);
    EXPECT_EQ(draws[1].kind, tv::core::Draw2D::Kind::FilledBox);
    EXPECT_EQ(draws[1].colors[2], 3u);
    EXPECT_FLOAT_EQ(draws[1].corners[1].x, 10.0f); // top right
    EXPECT_FLOAT_EQ(draws[1].corners[1].y, 0.0f);
    EXPECT_EQ(draws[2].colors[0], 5u);
    EXPECT_EQ(draws[3].colors[0], 7u);
    EXPECT_EQ(draws[4].colors[0], 9u);
}

TEST_F(EngineTest, TwoDSettingsApplyToWhatFollows)
{
    auto recording = record();
    CTVScreen2DImmediate screen;
    screen.SetAlphaBlending(true, 1);
    screen.SetAlphaTest(false, 128);
    screen.SetTextureFilter(3);
    // Both lines are handed over only at EndFrame, so each must keep the settings in force when it
    // was drawn; otherwise the later calls would change the first line too.
    screen.DrawLine(0, 0, 1, 1, 0, 0);
    screen.SetAlphaBlending(false, 1);
    screen.SetAlphaTest(true, 40);
    screen.DrawLine(0, 0, 1, 1, 0, 0);
    engine.EndFrame();
    const auto& draws = recording->frames.at(0).draws;
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_TRUE(draws[0].alphaBlending);
    EXPECT_FALSE(draws[0].alphaTest);
    EXPECT_EQ(draws[0].textureFilter, 3);
    EXPECT_FALSE(draws[1].alphaBlending);
    EXPECT_TRUE(draws[1].alphaTest);
    EXPECT_EQ(draws[1].alphaReference, 40);
}

TEST_F(EngineTest, Box3DIsDrawnAsItsProjectedEdges)
{
    auto recording = record();
    CTVCamera camera;
    camera.SetPosition(0, 0, -10);
    CTVScreen2DImmediate screen;
    screen.DrawBox3D({-1, -1, -1}, {1, 1, 1}, 0xFF0055AAu);
    // A box has 12 edges. This one adds none, or the count below would be 24.
    screen.DrawBox3D({-1, -1, -20}, {1, 1, -18}, 0xFF0055AAu); // behind the camera
    engine.EndFrame();
    const auto& draws = recording->frames.at(0).draws;
    ASSERT_EQ(draws.size(), 12u);
    for (const tv::core::Draw2D& d : draws) {
        EXPECT_EQ(d.kind, tv::core::Draw2D::Kind::Line);
        EXPECT_EQ(d.colors[0], 0xFF0055AAu);
        // The picture is 800 wide with its centre at 400. With 60 degrees of vertical view over
        // 600 pixels, the nearest corners, 1 off the axis at distance 9, land 300 / (9 tan 30),
        // about 58 pixels, from the centre.
        EXPECT_NEAR(d.corners[0].x, 400.0f, 60.0f);
    }
}

class Fade : public EngineTest {
protected:
    // Ends a frame without beginning one, so reading the fade does not advance it. Each call
    // starts a new recording, which makes frame 0 the one just ended.
    float blackness()
    {
        auto recording = record();
        engine.EndFrame();
        return recording->frames.at(0).fade;
    }
    CTVGraphicEffect effect;
};

TEST_F(Fade, NothingIsFadingAtFirst)
{
    // With no fade ever started the state is finished and clear, so waiting for a fade ends at
    // once.
    EXPECT_TRUE(effect.IsFadeFinished());
    EXPECT_FLOAT_EQ(blackness(), 0.0f);
}

TEST_F(Fade, FadeOutGoesToBlackAndStaysBlack)
{
    effect.FadeOut(300);
    EXPECT_FALSE(effect.IsFadeFinished());
    EXPECT_FLOAT_EQ(blackness(), 0.0f);
    // 150 of 300 ms make the screen half black.
    advance(150);
    EXPECT_FLOAT_EQ(blackness(), 0.5f);
    advance(150);
    EXPECT_TRUE(effect.IsFadeFinished());
    EXPECT_FLOAT_EQ(blackness(), 1.0f);
    // A finished fade out is still drawn: the black stays until another fade replaces it.
    advance(10000);
    EXPECT_FLOAT_EQ(blackness(), 1.0f);
}

TEST_F(Fade, FadeInGoesFromBlackToClear)
{
    effect.FadeIn(600);
    EXPECT_FLOAT_EQ(blackness(), 1.0f);
    // 450 of 600 ms are three quarters of the way, so a quarter of the black is left.
    advance(450);
    EXPECT_FLOAT_EQ(blackness(), 0.25f);
    EXPECT_FALSE(effect.IsFadeFinished());
    advance(150);
    EXPECT_TRUE(effect.IsFadeFinished());
    EXPECT_FLOAT_EQ(blackness(), 0.0f);
}

TEST_F(Fade, EveryFadeObjectDrivesTheOneFade)
{
    CTVGraphicEffect other;
    effect.FadeOut(100);
    EXPECT_FALSE(other.IsFadeFinished());
    // A fade of no length replaces the running one and is complete at once, without waiting for a
    // frame to advance it.
    other.FadeIn(0);
    EXPECT_TRUE(effect.IsFadeFinished());
    EXPECT_FLOAT_EQ(blackness(), 0.0f);
}

TEST_F(EngineTest, HeadlessDeviceOffersCommonModesAndNoAntialiasing)
{
    CTVDeviceInfo info;
    ASSERT_GT(info.GetDisplayModeCount(), 0);
    bool has800x600 = false;
    for (int i = 0; i < info.GetDisplayModeCount(); ++i) {
        TV_DISPLAYMODE mode = info.GetDisplayMode(i);
        EXPECT_TRUE(mode.depth == 16 || mode.depth == 32);
        has800x600 = has800x600 || (mode.width == 800 && mode.height == 600);
    }
    EXPECT_TRUE(has800x600);
    // The index equal to the count is one past the last mode and yields a mode of width 0.
    TV_DISPLAYMODE outside = info.GetDisplayMode(info.GetDisplayModeCount());
    EXPECT_EQ(outside.width, 0);
    for (int samples : {2, 4, 8, 16})
        EXPECT_FALSE(info.IsAntialiasingSupported(samples, false));
}

TEST_F(EngineTest, LogNamesDeviceDriverAndModes)
{
    EXPECT_TRUE(logHas("Device: headless"));
    EXPECT_TRUE(logHas("Driver: headless (no GL context)"));
    EXPECT_TRUE(logHas("Display mode: 1920x1200x32"));
    EXPECT_TRUE(logHas("Mode: 640x480 windowed"));
    // The switch must reach the viewport as well as the log, so the new width is read back.
    engine.SwitchFullscreen(1024, 768, 32, 0, nullptr);
    EXPECT_TRUE(logHas("Mode switch: 1024x768 full screen"));
    EXPECT_EQ(engine.GetViewport()->GetWidth(), 1024);
}

TEST_F(EngineTest, DebugFileGetsEveryLineIncludingEarlierOnes)
{
    testing_support::TempDir dir;
    std::string file = (dir.path() / "renderer_debug.log").string();
    engine.SetDebugMode(true, true, false, false);
    // The fixture's engine logged its driver before a file was set, so that line must be written
    // to the file afterwards. The failed load below adds a line that comes after the file was set.
    engine.SetDebugFile(file.c_str());
    CTVScene scene;
    scene.CreateMesh()->LoadTVM((dir.path() / "gone.tvm").string(), true, true);
    std::string text;
    // The file is read while the engine is still alive, so its lines must already have been
    // written out and not wait for shutdown.
    ASSERT_TRUE(platform::readWholeFile(file, text));
    EXPECT_NE(text.find("Driver: headless"), std::string::npos);
    EXPECT_NE(text.find("gone.tvm\" FAILED"), std::string::npos);
}

TEST_F(EngineTest, UnloadReleasesTheRendererAndTextures)
{
    engine.Unload();
    EXPECT_TRUE(logHas("Renderer released"));
    engine.BeginFrame();
    engine.EndFrame(); // without a renderer a frame draws nothing and still counts
    // Unloading is not final: the same engine object can be initialised again.
    EXPECT_TRUE(engine.InitWindowed(nullptr, false));
}

} // namespace
