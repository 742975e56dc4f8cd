// The engine's public interface on a real window of the window layer: a lit textured model, a
// blended one over another, 2D and text over the scene, a finished fade, and the demo program.
#include "gl_test_support.h"
#include "platform/engine/core/engine_core.h"
#include "platform/engine/core/scene_object.h"
#include "platform/engine/engine.h"
#include "platform/engine/engine_test_hooks.h"
#include "platform/paths/paths.h"
#include "platform/win32/windows.h"
#include "tests/e2e/window_support.h"
#include "tests/e2e/x11_requests.h"
#include "tests/platform/engine_test_models.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using gltest::Picture;
using gltest::pixel;
using gltest::Rgb;

// The size the window is opened at, which the viewport must also report, so that a pixel in the
// screenshot, a 2D drawing coordinate and a projected point all mean the same place. The 2D
// coordinates in the tests are written for this size.
constexpr int kWidth = 320;
constexpr int kHeight = 240;
// Opaque black: the tests take a pixel with no colour in it as one where nothing was drawn.
constexpr uint32_t kClear = 0xFF000000u;

// From 0 to 765; zero only for pure black, whatever the hue otherwise.
int brightness(const Rgb& c)
{
    return c.r + c.g + c.b;
}

// A real window with an engine and a scene of its own for the test. A test builds meshes with
// cube(), places a camera, renders through frame(), which returns the screenshot as pixels, and
// picks those out by 2D coordinate or, with at(), by world position. Nothing is compared with
// stored pictures: the checks are on colours at chosen points, with margins where lighting or
// blending has a say.
class EngineWindow : public testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT here skips the test's body, but TearDown still runs, so it has to cope
        // with members that were never set.
        ASSERT_TRUE(mWindowClass.registered());
        window = mWindowClass.open(kWidth, kHeight);
        ASSERT_TRUE(window);
        ShowWindow(window, SW_SHOW);
        engine = std::make_unique<CTVEngine>();
        engine->SetVSync(false);
        ASSERT_TRUE(engine->InitWindowed(window));
        ASSERT_EQ(engine->GetViewport()->GetWidth(), kWidth);
        ASSERT_EQ(engine->GetViewport()->GetHeight(), kHeight);
        engine->GetViewport()->SetBackgroundColor(kClear);
        // A fixed step for the frame in place of measured time, so that a fade advances by the
        // number of frames drawn and not by the speed of the machine.
        tv::test_hooks::fixFrameTime(*engine, 16.0f);
        scene = std::make_unique<CTVScene>();
    }
    void TearDown() override
    {
        // The reverse of SetUp's order: scene, engine, window. Left to the members' destructors,
        // scene and engine would go only after the window they were drawing into.
        scene.reset();
        engine.reset();
        if (window)
            DestroyWindow(window);
    }

    // A cube model (2 m across unless told) written into the test's folder, loaded as a mesh.
    CTVMesh* cube(const engine_test::ModelOptions& options = {})
    {
        // The counter gives a new name for the next model, so a later cube with other options
        // doesn't overwrite the file of an earlier one.
        const std::string name = "cube" + std::to_string(++models) + ".tvm";
        CTVMesh* mesh = scene->CreateMesh();
        EXPECT_TRUE(mesh->LoadTVM(folder.write(name, engine_test::modelBytes(options)).string()));
        return mesh;
    }

    // The camera at (0, 3, -4) looking down at the origin, which is the frame's centre.
    void lookAtOrigin()
    {
        // The camera object ends with this function, yet the next frame must be seen through it:
        // the tests rely on the view being kept outside the object.
        CTVCamera camera;
        camera.SetPosition(0.0f, 3.0f, -4.0f);
        // A positive turn about x tips the view down: atan2(3, 4) is about 0.64 radians, the slope
        // from height 3 to the origin 4 ahead.
        camera.SetRotation(std::atan2(3.0f, 4.0f), 0.0f, 0.0f);
    }

    // One frame of the scene with `draw2D` over it, read back from the screenshot.
    template <typename Draw2D> Picture frame(Draw2D draw2D)
    {
        // The order matters: the 2D drawing comes after the scene so that it lies on top, and the
        // screenshot is taken only once the frame has ended.
        engine->BeginFrame(false);
        scene->RenderAll();
        draw2D();
        engine->EndFrame();
        const std::string path = (folder.path() / ("shot" + std::to_string(++shots) + ".png")).string();
        EXPECT_TRUE(tv::test_hooks::saveScreenshot(*engine, path));
        return gltest::readPng(path);
    }
    Picture frame()
    {
        return frame([] {});
    }

    // Projects with the camera as it stands now, not as it stood for the shot, so call it before
    // moving the camera. The result is cut down to a whole pixel.
    Rgb at(const Picture& shot, const TV_3DVECTOR& world)
    {
        const TV_2DVECTOR p = CTVMathLibrary().Project3DPointTo2D(world);
        return pixel(shot, static_cast<int>(p.x), static_cast<int>(p.y));
    }

    testing_support::TempDir folder;
    testing_support::PlainWindowClass mWindowClass{L"Engine Window Test"};
    HWND window = nullptr;
    std::unique_ptr<CTVEngine> engine;
    std::unique_ptr<CTVScene> scene;
    int models = 0;
    int shots = 0;
};

TEST_F(EngineWindow, ALitTexturedCubeShowsItsTextureBrighterOnTheSunSide)
{
    engine_test::ModelOptions textured;
    textured.embeddedTexture = true; // pure green
    cube(textured);
    lookAtOrigin();
    const Picture shot = frame();
    ASSERT_EQ(shot.width, kWidth);

    // The centre ray runs from (0, 3, -4) to the origin and meets the cube at z = -1 at height
    // 0.75, so this pixel is on the front face too, above the point of `front`.
    const Rgb centre = pixel(shot, kWidth / 2, kHeight / 2);
    const Rgb top = at(shot, {0.0f, 1.0f, 0.2f});
    const Rgb front = at(shot, {0.0f, 0.0f, -1.0f});
    for (const Rgb& c : {centre, top, front}) {
        EXPECT_GT(c.g, 40) << c;
        EXPECT_LT(c.r, c.g / 3) << c;
        EXPECT_LT(c.b, c.g / 3) << c;
    }
    // The sun shines from above: the top face is well lit, the front one mostly by ambient light.
    EXPECT_GT(top.g, front.g + 40) << "top " << top << ", front " << front;
    // The corner keeps the clear colour, so the cube was drawn as a shape and didn't flood the
    // frame.
    EXPECT_EQ(pixel(shot, 2, 2), (Rgb{0, 0, 0}));
}

// Once uploaded, a texture's and a model's decoded pixels leave the CPU; sizes stay, and both
// still draw, again in a later frame and from a second load of the same file.
TEST_F(EngineWindow, UploadedImagesKeepTheirSizeAndDrawWithoutTheirPixels)
{
    engine_test::ModelOptions textured;
    textured.embeddedTexture = true; // pure green
    CTVMesh* mesh = cube(textured);
    const auto& images = mesh->object().model()->data->images;
    ASSERT_EQ(images.size(), 1u);
    // The pixels are gone before any frame is drawn, so the frames below can't be drawing from a
    // copy kept here.
    EXPECT_TRUE(images[0]->rgba.empty());
    EXPECT_GT(images[0]->width, 0);

    CTVTextureFactory factory;
    const std::string file = folder.write("Red.bmp", engine_test::bmpBytes(4, 2, 0xFF0000)).string();
    const int red = factory.LoadTexture(file);
    const int again = factory.LoadTexture(file);
    ASSERT_GE(red, 1);
    ASSERT_GE(again, 1);
    // Checked before the first draw: a bitmap, unlike the PNG of the next test, has already been
    // uploaded by then.
    EXPECT_TRUE(tv::core::EngineCore::current()->textures.find(red)->rgba.empty());
    EXPECT_EQ(factory.GetTextureInfo(again).width, 4);
    EXPECT_EQ(factory.GetTextureInfo(again).height, 2);

    lookAtOrigin();
    CTVScreen2DImmediate overlay;
    // The first frame draws the texture of the first load, the second that of the second load; the
    // cube is in both.
    for (int shot = 0; shot < 2; ++shot) {
        const Picture picture = frame([&] {
            overlay.Begin();
            // Position, then width and height: 40 by 20 from (10, 10) has its centre at (30, 20),
            // the pixel read below. White corner colours leave the texture's red unchanged.
            overlay.DrawTexture(shot == 0 ? red : again, 10, 10, 40, 20, 0, 0, 0, 0xFFFFFFFFu, 0xFFFFFFFFu,
                                0xFFFFFFFFu, 0xFFFFFFFFu);
            overlay.End();
        });
        EXPECT_EQ(pixel(picture, 30, 20), (Rgb{255, 0, 0})) << "frame " << shot;
        const Rgb centre = pixel(picture, kWidth / 2, kHeight / 2);
        EXPECT_GT(centre.g, 40) << centre;
        EXPECT_LT(centre.r, centre.g / 3) << centre;
    }
}

// Before the first frame a PNG is only read and checked; its first draw decodes it, and a file
// whose data then fails is logged and draws nothing.
TEST_F(EngineWindow, APngLoadedAtStartIsDecodedOnItsFirstDraw)
{
    std::string png;
    ASSERT_TRUE(platform::readWholeFile(SORVANE_FIXTURES_DIR "/framework/images/sheet.png", png));
    std::string garbled = png;
    // Alters the bytes between the first 60 and the last 12. A PNG's signature and header chunk
    // take 33 bytes and its closing chunk 12, so both stay whole and only what lies between is
    // damaged. XOR with a value other than zero changes each byte it touches.
    for (size_t i = 60; i < garbled.size() - 12; ++i)
        garbled[i] = static_cast<char>(garbled[i] ^ 0x5A);
    CTVTextureFactory factory;
    const int sheet = factory.LoadTexture(folder.write("Sheet.png", png).string());
    const std::string garbledPath = folder.write("Garbled.png", garbled).string();
    const int broken = factory.LoadTexture(garbledPath);
    ASSERT_GE(sheet, 1);
    ASSERT_GE(broken, 1) << "its header and end are whole";
    tv::core::EngineCore& core = *tv::core::EngineCore::current();
    // Empty here because nothing is decoded yet, though the size is already known; after the frame
    // it is empty again, because the pixels were uploaded and freed.
    EXPECT_TRUE(core.textures.find(sheet)->rgba.empty());
    EXPECT_GT(factory.GetTextureInfo(sheet).width, 0);

    CTVScreen2DImmediate overlay;
    const Picture shot = frame([&] {
        overlay.Begin();
        overlay.DrawTexture(sheet, 0, 0, 64, 64, 0, 0, 0, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu);
        overlay.DrawTexture(broken, 100, 100, 64, 64, 0, 0, 0, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu,
                            0xFFFFFFFFu);
        overlay.End();
    });
    EXPECT_TRUE(core.textures.find(sheet)->rgba.empty()) << "freed once uploaded";
    const std::vector<std::string> log = tv::test_hooks::logLines(*engine);
    const std::string failed = "Texture \"" + garbledPath + "\" FAILED";
    // Matches the start of the line only, so whatever follows the text is free to change. Exactly
    // one: the failure must be logged, and not repeated.
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [&](const std::string& line) { return line.rfind(failed, 0) == 0; }),
              1);
    // The middle of the broken texture's place: 100 + 64 / 2 = 132.
    EXPECT_EQ(pixel(shot, 132, 132), (Rgb{0, 0, 0})) << "nothing drawn for the broken file";
}

// The viewer's first look: a single-sided triangle in z = 2 facing +z, red at its right angle,
// green to the right, blue above. A glTF viewer looking from +z back at it shows red at the
// bottom left; the game's camera that stands for that view is on -z looking forward.
TEST_F(EngineWindow, ARightHandedTriangleLooksAsInAViewerAndHidesItsBack)
{
    // The calls to floats() return the numbers by which the JSON below refers to the data, so the
    // arrays must be added before the text is put together.
    engine_test::HandWritten file;
    int positions = file.floats({0, 0, 2, 1, 0, 2, 0, 1, 2}, "VEC3");
    int normals = file.floats({0, 0, 1, 0, 0, 1, 0, 0, 1}, "VEC3");
    int colours = file.floats({1, 0, 0, 0, 1, 0, 0, 0, 1}, "VEC3");
    const std::string json =
        "\"meshes\":[{\"primitives\":[{\"attributes\":{\"POSITION\":" + std::to_string(positions) +
        ",\"NORMAL\":" + std::to_string(normals) + ",\"COLOR_0\":" + std::to_string(colours) +
        "},\"material\":0}]}],\"materials\":[{\"doubleSided\":false}],\"nodes\":[{\"mesh\":0}]";
    CTVMesh* mesh = scene->CreateMesh();
    ASSERT_TRUE(mesh->LoadTVM(folder.write("Triangle.tvm", file.bytes(json)).string()));
    mesh->SetColor(0xFFFFFFFFu, false);

    CTVCamera camera;
    camera.SetPosition(0.4f, 0.4f, -4.0f);
    camera.SetRotation(0.0f, 0.0f, 0.0f);
    Picture shot = frame();
    // Loading turns z = 2 into z = -2, hence the sign in these points. They lie a little inside
    // the corners, where one colour dominates: at (0.05, 0.05) red has a weight of 1 - 0.05 - 0.05
    // = 0.9.
    const Rgb corner = at(shot, {0.05f, 0.05f, -2.0f});
    const Rgb right = at(shot, {0.9f, 0.05f, -2.0f});
    const Rgb top = at(shot, {0.05f, 0.9f, -2.0f});
    EXPECT_GT(corner.r, 150) << corner;
    EXPECT_GT(right.g, 150) << right;
    EXPECT_GT(top.b, 150) << top;
    const TV_2DVECTOR redAt = CTVMathLibrary().Project3DPointTo2D({0.05f, 0.05f, -2.0f});
    const TV_2DVECTOR greenAt = CTVMathLibrary().Project3DPointTo2D({0.9f, 0.05f, -2.0f});
    EXPECT_LT(redAt.x, greenAt.x) << "red is on the left";
    // Screen y grows downwards, so low in the picture means a value above the middle.
    EXPECT_GT(redAt.y, kHeight / 2.0f) << "red is low";

    // From behind the triangle is culled: the frame is the clear colour throughout.
    camera.SetPosition(0.4f, 0.4f, 6.0f);
    // Half a turn about y, so the camera at z = 6 looks back at the triangle 8 away. It is in
    // view, and an empty frame can only come from culling.
    camera.SetRotation(0.0f, 3.14159265f, 0.0f);
    shot = frame();
    int drawn = 0;
    // Four bytes a pixel; alpha is left out of the sum, since the clear colour is opaque.
    for (size_t i = 0; i < shot.rgba.size(); i += 4)
        drawn += shot.rgba[i] + shot.rgba[i + 1] + shot.rgba[i + 2] > 0 ? 1 : 0;
    EXPECT_EQ(drawn, 0);
}

TEST_F(EngineWindow, ABlendedModelMixesWithWhatIsBehindIt)
{
    CTVMesh* back = cube();
    back->SetPosition(0.0f, 0.0f, 2.0f);
    back->SetColor(0xFFFF0000u, false);
    CTVMesh* pane = cube();
    // Half a unit to either side and very thin, in front of the red cube, whose near face is at z
    // = 1.
    pane->SetScale(0.5f, 0.5f, 0.05f);
    // Alpha 0x80 is 128 of 255, about half: full red behind full blue gives roughly 127 red and
    // 128 blue, the middle of the ranges checked below.
    pane->SetColor(0x800000FFu, false);
    pane->SetBlendingMode(TV_BLEND_ALPHA);
    CTVCamera camera;
    camera.SetPosition(0.0f, 0.0f, -4.0f);
    camera.SetRotation(0.0f, 0.0f, 0.0f);

    const Picture shot = frame();
    const Rgb mixed = pixel(shot, kWidth / 2, kHeight / 2);
    EXPECT_GE(mixed.r, 80) << mixed;
    EXPECT_LE(mixed.r, 150) << mixed;
    EXPECT_GE(mixed.b, 80) << mixed;
    EXPECT_LE(mixed.b, 150) << mixed;
    EXPECT_LT(mixed.g, 20) << mixed;
    // Beside the pane the red cube shows unmixed.
    const Rgb red = at(shot, {0.8f, 0.0f, 1.0f});
    // The line of sight to (0.8, 0, 1) passes the pane's depth at x of about 0.64, outside its
    // edge at 0.5.
    EXPECT_GT(red.r, 200) << red;
    EXPECT_LT(red.b, 20) << red;
}

TEST_F(EngineWindow, BoxesLinesAndCirclesLieOverTheScene)
{
    CTVMesh* backdrop = cube();
    // Makes the cube 20 across with its near face 4 from the camera, so one plain colour lies
    // behind the drawings.
    backdrop->SetScale(10.0f, 10.0f, 1.0f);
    backdrop->SetColor(0xFFFF0000u, false);
    CTVCamera camera;
    camera.SetPosition(0.0f, 0.0f, -5.0f);
    camera.SetRotation(0.0f, 0.0f, 0.0f);

    CTVScreen2DImmediate overlay;
    const Picture shot = frame([&] {
        overlay.Begin();
        // Two corners here, not a position and a size as for DrawTexture: the middle of (20, 20)
        // to (80, 60) is (50, 40).
        overlay.DrawFilledBox(20, 20, 80, 60, 0xFF00FF00u, 0xFF00FF00u, 0xFF00FF00u, 0xFF00FF00u);
        overlay.DrawLine(100, 100, 300, 100, 0xFFFFFF00u, 0xFFFFFF00u);
        overlay.DrawCircle(160, 170, 40, 48, 0xFF00FFFFu);
        overlay.End();
    });
    EXPECT_EQ(pixel(shot, 50, 40), (Rgb{0, 255, 0}));
    EXPECT_EQ(pixel(shot, 200, 100), (Rgb{255, 255, 0}));
    // The circle's outermost points, 160 ± 40 and 170 ± 40. The outline may land a pixel off, so a
    // 3 by 3 patch is searched at each.
    for (const auto& [x, y] : {std::pair{200, 170}, {120, 170}, {160, 130}, {160, 210}}) {
        bool lit = false;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                lit = lit || pixel(shot, x + dx, y + dy) == Rgb{0, 255, 255};
        EXPECT_TRUE(lit) << "no outline near " << x << "," << y;
    }
    // Between the drawings the scene shows: the backdrop, lit only by the colour it was given.
    const Rgb scene3D = pixel(shot, 160, 170);
    EXPECT_GT(scene3D.r, 200) << scene3D;
    EXPECT_LT(scene3D.g + scene3D.b, 20) << scene3D;
    // Four pixels below the line the backdrop is untouched, so the line is thin; the circle's
    // centre, read above, shows that it isn't filled.
    EXPECT_EQ(pixel(shot, 200, 104), scene3D);
}

TEST_F(EngineWindow, TextDrawsInsideItsBox)
{
    CTVScreen2DText text;
    ASSERT_GE(text.CreateFont("test", "DejaVu Sans", 20), 0);
    const Picture shot = frame([&] { text.NormalFont_DrawText("Sorvane", 40, 50, 0xFFFFFFFFu); });
    int inside = 0, outside = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // The scene is empty and the clear colour black, so a pixel with any light in it
            // belongs to the text.
            if (brightness(pixel(shot, x, y)) == 0)
                continue;
            const bool inBox = x >= 40 && x < 40 + 7 * 20 && y >= 50 && y < 50 + 30;
            ++(inBox ? inside : outside);
        }
    // Without this a frame with no text at all would pass the check on the outside.
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0);
}

TEST_F(EngineWindow, AFinishedFadeOutIsBlack)
{
    CTVMesh* backdrop = cube();
    backdrop->SetScale(10.0f, 10.0f, 1.0f);
    CTVCamera camera;
    camera.SetPosition(0.0f, 0.0f, -5.0f);
    CTVScreen2DImmediate overlay;
    auto white2D = [&] { overlay.DrawFilledBox(0, 0, 100, 100, ~0u, ~0u, ~0u, ~0u); };
    // Shows that the white box is visible before the fade; otherwise black at the end would prove
    // nothing.
    ASSERT_GT(brightness(pixel(frame(white2D), 50, 50)), 0);

    CTVGraphicEffect fade;
    fade.FadeOut(100.0f);
    // Frames advance the fade: at 16 a frame, 100 is passed after about seven. The limit of 20
    // ends the loop if the fade never finishes.
    for (int i = 0; i < 20 && !fade.IsFadeFinished(); ++i)
        frame(white2D);
    ASSERT_TRUE(fade.IsFadeFinished());
    // One more frame after the end: the black must stay, and cover the 2D drawing as well as the
    // scene.
    const Picture black = frame(white2D);
    ASSERT_EQ(black.width, kWidth);
    // ASSERT, so that a failure stops at the first bad pixel instead of reporting up to 76,800 of
    // them.
    for (size_t i = 0; i < black.rgba.size(); i += 4)
        ASSERT_EQ(black.rgba[i] + black.rgba[i + 1] + black.rgba[i + 2], 0) << "pixel " << i / 4;
}

TEST(EngineDemo, RunsThirtyFramesAndSavesAScreenshot)
{
    testing_support::TempDir folder;
    const std::string shot = (folder.path() / "demo.png").string();
    bool ok = false;
    // If the demo hangs, `timeout` ends it after 60 seconds and the command counts as failed.
    testing_support::runCommand(
        std::string("timeout 60 '") + SORVANE_ENGINE_DEMO + "' --frames 30 --screenshot '" + shot + "'", &ok);
    ASSERT_TRUE(ok) << "the demo failed";
    const Picture picture = gltest::readPng(shot);
    ASSERT_GT(picture.width, 0);
    int lit = 0;
    // A sum above 30 passes over nearly black pixels; more than half of the picture must be
    // brighter than that.
    for (size_t i = 0; i < picture.rgba.size(); i += 4)
        lit += picture.rgba[i] + picture.rgba[i + 1] + picture.rgba[i + 2] > 30;
    EXPECT_GT(lit, picture.width * picture.height / 2);
}

TEST(EngineDemo, RunsUntilItsWindowIsClosed)
{
    // Started directly and not through a shell, so that the process id is the demo's own and its
    // end and exit status can be waited for.
    const pid_t pid = ::fork();
    // If the demo can't be started, the child must leave at once with _exit, or it would carry on
    // as a second copy of the test program.
    if (pid == 0) {
        ::execl(SORVANE_ENGINE_DEMO, "sorvane-engine-demo", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ASSERT_GT(pid, 0);
    bool found = false;
    // `--sync` waits for the window to appear, `timeout` limits that wait, and the anchors in the
    // pattern keep out windows whose title merely contains the name.
    const std::string id = testing_support::runCommand(
        "timeout 20 xdotool search --sync --name '^Sorvane engine demo$'", &found);
    if (!found || id.empty()) {
        testing_support::waitForExit(pid, 0.0);
        FAIL() << "no window titled Sorvane engine demo";
    }
    // Still drawing a second later; then closed as a window manager closes a window.
    ::sleep(1);
    // With WNOHANG, waitpid returns 0 only while the child is still running.
    EXPECT_EQ(::waitpid(pid, nullptr, WNOHANG), 0) << "the demo ended by itself";
    // The search prints one window id a line and the first is used; with no line break, find gives
    // npos and substr takes the whole text.
    ASSERT_TRUE(testing_support::requestClose(std::stoul(id.substr(0, id.find('\n')))));
    // The exit status must be 0: the demo has to end normally on the request, within 20 seconds.
    EXPECT_EQ(testing_support::waitForExit(pid, 20.0), 0);
}

} // namespace
