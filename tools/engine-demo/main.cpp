// sorvane-engine-demo: a small lit scene through the window layer and the engine: a textured
// crate, a pane of glass, a walking figure on a path, a camera flight, 2D drawing and text.
// Runs until the window is closed, or for --frames N; --screenshot file.png saves the last frame.
#include "platform/engine/engine.h"
#include "platform/engine/engine_test_hooks.h"
#include "platform/engine/gl/gl_frame_switches.h"
#include "platform/win32/windows.h"
#include "tools/engine-demo/demo_models.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

struct Options {
    long frames = -1; // until the window is closed
    std::string screenshot;
};

bool parseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            char* end = nullptr;
            options.frames = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || options.frames < 1)
                return false;
        } else if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) {
            options.screenshot = argv[++i];
        } else {
            return false;
        }
    }
    return true;
}

LRESULT windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CLOSE) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// The models go to a folder of this run, removed again at the end.
struct ModelFolder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("sorvane-engine-demo-" + std::to_string(::getpid()));
    ~ModelFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string file(const char* name) const { return (path / name).string(); }
};

// The scene and its moving parts; the engine owns everything the scene creates.
struct DemoScene {
    CTVScene scene;
    CTVPath walkway{true};
    CTVPath flight{true};
    CTVActor* walker = nullptr;
    CTVMesh* crate = nullptr;

    bool load(const ModelFolder& models)
    {
        CTVMesh* ground = scene.CreateMesh("ground");
        crate = scene.CreateMesh("crate");
        CTVMesh* glass = scene.CreateMesh("glass");
        walker = scene.CreateActor("walker");
        if (!ground->LoadTVM(models.file("Ground.tvm")) || !crate->LoadTVM(models.file("Crate.tvm")) ||
            !glass->LoadTVM(models.file("Glass.tvm")) || !walker->LoadTVA(models.file("Walker.tva")))
            return false;
        crate->SetPosition(0.0f, 0.0f, 0.0f);
        crate->SetRotation(0.0f, 0.6f, 0.0f);
        glass->SetPosition(-1.4f, 0.0f, -1.2f);
        glass->SetBlendingMode(TV_BLEND_ALPHA);
        glass->SetColor(0x80FFFFFFu);

        // The figure walks a loop around the crate, turned along its way.
        for (const TV_3DVECTOR& point : {TV_3DVECTOR{3, 0, 0}, {0, 0, 3}, {-3, 0, 0}, {0, 0, -3}})
            walkway.AddNode(point);
        walker->SetPath(&walkway, true);
        walker->SetPathSpeed(1.2f, true);
        walker->PlayAnimation(1.0f);

        // The camera circles in front of the scene; aim() keeps it on the crate.
        for (const TV_3DVECTOR& point : {TV_3DVECTOR{-4, 3, -6}, {0, 4, -7}, {4, 3, -6}, {0, 2.5f, -4.5f}})
            flight.AddNode(point);
        CTVCamera camera;
        camera.SetPosition(-4.0f, 3.0f, -6.0f);
        camera.SetPath(&flight, false);
        camera.SetPathSpeed(4.0f);
        return true;
    }

    // Turns the camera, wherever its flight has taken it, towards the crate.
    void aim()
    {
        CTVCamera camera;
        const TV_3DVECTOR eye = camera.GetPosition();
        const float dx = -eye.x, dy = 0.5f - eye.y, dz = -eye.z;
        camera.SetRotation(std::atan2(-dy, std::hypot(dx, dz)), std::atan2(dx, dz), 0.0f);
    }

    // The 2D layer: a panel with text, the crate's box, and a ring and line marking the figure.
    void draw2D(CTVEngine& engine, CTVScreen2DText& text)
    {
        CTVScreen2DImmediate overlay;
        CTVMathLibrary maths;
        overlay.Begin();
        overlay.SetAlphaBlending(true);
        overlay.DrawFilledBox(10, 10, 250, 62, 0xC0203050u, 0xC0203050u, 0xC0101828u, 0xC0101828u);
        TV_3DVECTOR low, high;
        crate->GetBoundingBox(low, high);
        overlay.DrawBox3D(low, high, 0xFFFFE060u);
        TV_3DVECTOR head = walker->GetPosition();
        head.y += 1.6f;
        const TV_2DVECTOR mark = maths.Project3DPointTo2D(head);
        overlay.DrawCircle(mark.x, mark.y, 14.0f, 24, 0xFFFFFFFFu);
        overlay.DrawLine(130, 62, mark.x, mark.y - 14.0f, 0xFFFFFFFFu, 0x80FFFFFFu);
        overlay.End();

        const float frameTime = engine.GetFrameTime();
        const std::string fps = frameTime > 0.0f ? std::to_string(int(1000.0f / frameTime + 0.5f)) : "-";
        text.NormalFont_DrawText("Sorvane engine demo", 20, 16, 0xFFFFFFFFu);
        text.NormalFont_DrawText(("frames per second: " + fps).c_str(), 20, 38, 0xFFB0D0FFu);
    }
};

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: %s [--frames N] [--screenshot file.png]\n", argv[0]);
        return 2;
    }
    ModelFolder models;
    if (!engine_demo::writeDemoModels(models.path)) {
        std::fprintf(stderr, "cannot write the demo's models into %s\n", models.path.c_str());
        return 1;
    }

    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = windowProc;
    windowClass.lpszClassName = L"Sorvane Engine Demo";
    if (!RegisterClassExW(&windowClass))
        return 1;
    HWND window = CreateWindowExW(0, L"Sorvane Engine Demo", L"Sorvane engine demo", WS_OVERLAPPEDWINDOW, 0,
                                  0, kWidth, kHeight, nullptr, nullptr, nullptr, nullptr);
    if (!window) {
        std::fprintf(stderr, "cannot open the window\n");
        return 1;
    }
    ShowWindow(window, SW_SHOW);

    int status = 0;
    {
        // A frame drawn straight into the window is read back only when kept aside.
        tv::gl::frameSwitches().keepPresentedFrame = !options.screenshot.empty();
        CTVEngine engine;
        engine.SetAngleUnit(TV_ANGLE_RADIAN);
        engine.SetTimeSmoothing(true, 10);
        engine.InitWindowed(window);
        engine.GetViewport()->SetBackgroundColor(0xFF87B5E0u);

        DemoScene demo;
        CTVScreen2DText text;
        CTVGraphicEffect fade;
        if (!demo.load(models) || text.CreateFont("demo", "DejaVu Sans", 14) < 0) {
            std::fprintf(stderr, "cannot load the demo's models or font\n");
            status = 1;
        } else {
            fade.FadeIn(500.0f);
        }

        MSG msg{};
        for (long frame = 0; status == 0 && msg.message != WM_QUIT && frame != options.frames;) {
            if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
                continue;
            }
            engine.BeginFrame(false);
            demo.aim();
            demo.scene.RenderAll();
            demo.draw2D(engine, text);
            engine.EndFrame();
            ++frame;
        }
        if (status == 0 && !options.screenshot.empty() &&
            !tv::test_hooks::saveScreenshot(engine, options.screenshot)) {
            std::fprintf(stderr, "cannot save the screenshot %s\n", options.screenshot.c_str());
            status = 1;
        }
    }
    DestroyWindow(window);
    UnregisterClassW(L"Sorvane Engine Demo", nullptr);
    return status;
}
