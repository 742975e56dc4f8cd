// The renderer on a window of the window layer: created from the window handle, full screen
// letterboxed, and a real click on the desktop arriving in the mode's coordinates.
#include "platform/engine/gl/gl_backend.h"
#include "platform/win32/sdl_bridge.h"
#include "platform/win32/windows.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

using namespace tv;

LRESULT quietProc(HWND, UINT, WPARAM, LPARAM)
{
    return 0;
}

class GlOnWindowLayer : public testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = quietProc;
        windowClass.lpszClassName = L"GL Window Test";
        ASSERT_NE(RegisterClassExW(&windowClass), 0);
        window = CreateWindowExW(0, L"GL Window Test", L"Sorvane", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480,
                                 nullptr, nullptr, nullptr, nullptr);
        ASSERT_TRUE(window);
        ShowWindow(window, SW_SHOW);
    }
    void TearDown() override
    {
        backend.reset();
        if (window)
            DestroyWindow(window);
        UnregisterClassW(L"GL Window Test", nullptr);
    }

    // The next left click on the window, in client coordinates as the game sees them.
    std::optional<POINT> nextClick()
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        MSG msg{};
        while (std::chrono::steady_clock::now() < until) {
            while (PeekMessageW(&msg, window, 0, 0, PM_REMOVE))
                if (msg.message == WM_LBUTTONDOWN)
                    return POINT{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
            SDL_Delay(5);
        }
        return std::nullopt;
    }

    HWND window = nullptr;
    std::unique_ptr<core::RenderBackend> backend;
};

TEST_F(GlOnWindowLayer, FullScreenClicksArriveInTheModesCoordinates)
{
    SDL_Rect desktop{};
    ASSERT_EQ(SDL_GetDisplayBounds(0, &desktop), 0);
    if (desktop.w != 1920 || desktop.h != 1200)
        GTEST_SKIP() << "needs the 1920x1200 test desktop";
    if (std::system("command -v xdotool >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "needs xdotool";

    core::BackendMode mode;
    mode.width = 800;
    mode.height = 600;
    mode.fullscreen = true;
    mode.vsync = false;
    std::string error;
    backend = gl::createGlBackend(window, mode, error);
    ASSERT_TRUE(backend) << error;
    int width = 0, height = 0;
    platform::win32::logicalClientSize(window, width, height);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);

    backend->beginFrame(0xFF808080u);
    backend->endFrame();
    SDL_PumpEvents();
    struct Case {
        int screenX, screenY;
        POINT client;
    };
    // The frame lies at 160..1759 across the 1920-pixel desktop, scaled by two.
    const Case cases[] = {{960, 600, {400, 300}}, {162, 2, {1, 1}}, {1759, 1199, {799, 599}}};
    for (const Case& c : cases) {
        const std::string command =
            "xdotool mousemove " + std::to_string(c.screenX) + " " + std::to_string(c.screenY) + " click 1";
        ASSERT_EQ(std::system(command.c_str()), 0);
        const std::optional<POINT> click = nextClick();
        ASSERT_TRUE(click) << "no click arrived for " << c.screenX << "," << c.screenY;
        EXPECT_EQ(click->x, c.client.x) << "at " << c.screenX << "," << c.screenY;
        EXPECT_EQ(click->y, c.client.y) << "at " << c.screenX << "," << c.screenY;
    }

    // Windowed again: the window is the mode's size and maps one to one.
    mode.fullscreen = false;
    ASSERT_TRUE(backend->setMode(mode));
    platform::win32::logicalClientSize(window, width, height);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);

    // Without the renderer the window maps one to one again.
    mode.fullscreen = true;
    ASSERT_TRUE(backend->setMode(mode));
    backend.reset();
    platform::win32::logicalClientSize(window, width, height);
    EXPECT_EQ(width, 1920);
    EXPECT_EQ(height, 1200);
}

TEST_F(GlOnWindowLayer, AnUnknownHandleGivesNoRendererAndSaysWhy)
{
    std::string error;
    EXPECT_FALSE(gl::createGlBackend(nullptr, core::BackendMode{}, error));
    EXPECT_FALSE(error.empty());
}

} // namespace
