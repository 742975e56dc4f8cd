// The renderer's modes in a real window: windowed and letterboxed full screen with the
// client mapping, antialiasing, vsync pacing, display modes, and contexts that cannot be made.
#include "gl_test_support.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

namespace {

using namespace gltest;
using namespace tv;

// The Xvfb desktop that scripts/test starts.
constexpr int kDesktopWidth = 1920;
constexpr int kDesktopHeight = 1200;

// Corners go top left, top right, bottom left, bottom right: row by row, not around the outline.
// The antialiasing test fills its diamond in the same order.
core::Draw2D box(float x1, float y1, float x2, float y2, uint32_t color)
{
    core::Draw2D d;
    d.kind = core::Draw2D::Kind::FilledBox;
    d.corners[0] = {x1, y1};
    d.corners[1] = {x2, y1};
    d.corners[2] = {x1, y2};
    d.corners[3] = {x2, y2};
    for (auto& c : d.colors)
        c = color;
    return d;
}

Rgb windowPixel(const Picture& window, int x, int y)
{
    return pixel(window, x, y);
}

// Asks about display 0 only, and counts a failed SDL query as a different desktop.
bool desktopIs(int width, int height)
{
    SDL_Rect bounds{};
    return SDL_GetDisplayBounds(0, &bounds) == 0 && bounds.w == width && bounds.h == height;
}

TEST(GlModes, FullScreenLetterboxesTheModeAndMapsTheWindowBackToIt)
{
    BackendMode mode = windowed(640, 480);
    auto window = openWindow(mode);
    ASSERT_TRUE(window);
    // The bars, the scale and the click positions below are worked out for this desktop size, so
    // they mean nothing on another one.
    if (!desktopIs(kDesktopWidth, kDesktopHeight))
        GTEST_SKIP() << "needs the 1920x1200 test desktop";
    gl::GlBackend& backend = window->backend();

    mode.width = 800;
    mode.height = 600;
    mode.fullscreen = true;
    ASSERT_TRUE(backend.setMode(mode));
    int w = 0, h = 0;
    SDL_GetWindowSize(window->window(), &w, &h);
    EXPECT_EQ(w, kDesktopWidth);
    EXPECT_EQ(h, kDesktopHeight);
    // SDL's desktop full-screen flag contains this bit too, so the check rules out both kinds of
    // SDL full screen and leaves a plain window as large as the desktop.
    EXPECT_FALSE(SDL_GetWindowFlags(window->window()) & SDL_WINDOW_FULLSCREEN)
        << "the display mode is left alone";

    // 800x600 scaled by 2 into 1600x1200, with 160-pixel bars at the sides.
    ASSERT_FALSE(window->mappings().empty());
    // Taken by value, so the click checks keep this mapping whatever the later mode change
    // reports.
    const gl::ClientMapping mapping = window->mappings().back();
    EXPECT_TRUE(mapping.scaled);
    EXPECT_EQ(mapping.logicalWidth, 800);
    EXPECT_EQ(mapping.logicalHeight, 600);
    EXPECT_EQ(mapping.frame, (gl::ScreenRect{160, 0, 1600, 1200}));

    backend.captureWindow(true);
    // The very first frame after the switch already fills the new window.
    backend.beginFrame(0xFF3366CCu);
    backend.draw2D({box(0, 0, 100, 100, 0xFFFFFFFFu), box(700, 500, 800, 600, 0xFFFF0000u)});
    backend.endFrame();
    const Picture shown = backend.windowCapture();
    ASSERT_EQ(shown.width, kDesktopWidth);
    ASSERT_EQ(shown.height, kDesktopHeight);
    // The bars cover columns 0 to 159 and 1760 to 1919, so 80 and 1840 are their middles. Column
    // 159 is the last black one before the white box starts at 160.
    EXPECT_EQ(windowPixel(shown, 80, 600), (Rgb{0, 0, 0}));
    EXPECT_EQ(windowPixel(shown, 1840, 600), (Rgb{0, 0, 0}));
    EXPECT_EQ(windowPixel(shown, 159, 5), (Rgb{0, 0, 0}));
    EXPECT_EQ(windowPixel(shown, 960, 600), (Rgb{0x33, 0x66, 0xCC}));

    // A click where the window shows a logical pixel maps back to that pixel.
    const Picture frame = screenshot(backend);
    ASSERT_EQ(frame.width, 800);
    ASSERT_EQ(frame.height, 600);
    // Takes off the bar, then multiplies before dividing so the integer division loses as little
    // as possible: window (170, 10) gives 10 * 800 / 1600 = 5 and 10 * 600 / 1200 = 5.
    auto toLogical = [&](int x, int y) {
        return glm::ivec2((x - mapping.frame.x) * mapping.logicalWidth / mapping.frame.width,
                          (y - mapping.frame.y) * mapping.logicalHeight / mapping.frame.height);
    };
    // The three clicks land in the white box, the red box (logical 795, 595) and the backdrop
    // (400, 300), so a shifted or flipped mapping would meet a different colour.
    for (glm::ivec2 click : {glm::ivec2(170, 10), glm::ivec2(1750, 1190), glm::ivec2(960, 600)}) {
        const glm::ivec2 logical = toLogical(click.x, click.y);
        EXPECT_EQ(windowPixel(shown, click.x, click.y), pixel(frame, logical.x, logical.y))
            << "window " << click.x << "," << click.y << " is logical " << logical.x << "," << logical.y;
    }
    // The last window pixel of the picture must stay inside the mode: 1599 * 800 / 1600 is 799.5
    // and truncates to 799, not 800.
    EXPECT_EQ(toLogical(1759, 1199), glm::ivec2(799, 599));

    // Back to a window of the mode's size, unscaled.
    mode.fullscreen = false;
    ASSERT_TRUE(backend.setMode(mode));
    SDL_GetWindowSize(window->window(), &w, &h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    // Leaving full screen has to bring the window's frame back as well as its size.
    EXPECT_FALSE(SDL_GetWindowFlags(window->window()) & SDL_WINDOW_BORDERLESS);
    EXPECT_FALSE(window->mappings().back().scaled);
    EXPECT_EQ(window->mappings().back().frame, (gl::ScreenRect{0, 0, 800, 600}));
}

TEST(GlModes, WindowedModesResizeTheWindowAndTheFrame)
{
    auto window = openWindow(windowed(640, 480));
    ASSERT_TRUE(window);
    gl::GlBackend& backend = window->backend();
    ASSERT_TRUE(backend.setMode(windowed(320, 200)));
    backend.beginFrame(0xFF00FF00u);
    backend.endFrame();
    const Picture shot = screenshot(backend);
    EXPECT_EQ(shot.width, 320);
    EXPECT_EQ(shot.height, 200);
    // The bottom right pixel shows that the clear reached the whole of the new size, not just an
    // area left from the old one.
    EXPECT_EQ(pixel(shot, 319, 199), (Rgb{0, 255, 0}));
    // A mode with no width has to be refused rather than made into an empty frame.
    EXPECT_FALSE(backend.setMode(windowed(0, 200)));
}

TEST(GlModes, AntialiasingSmoothsEdgesAndCanChangeAtRunTime)
{
    auto window = openWindow(windowed(200, 200));
    ASSERT_TRUE(window);
    gl::GlBackend& backend = window->backend();
    EXPECT_TRUE(backend.isAntialiasingSupported(0));
    EXPECT_FALSE(backend.isAntialiasingSupported(64));

    // A white diamond on black: its slanted edges have in-between shades only with MSAA.
    core::Draw2D diamond = box(0, 0, 0, 0, 0xFFFFFFFFu);
    // Top, right, left and bottom, in the row by row order of box(). Going around the outline
    // instead would make the two triangles overlap and leave part of the diamond empty.
    diamond.corners[0] = {100, 20};
    diamond.corners[1] = {180, 100};
    diamond.corners[2] = {20, 100};
    diamond.corners[3] = {100, 180};
    // Counts pixels that are neither black nor white, not distinct shades. White on black has
    // equal channels, so looking at red alone is enough. Each call sets the mode again on the same
    // window, which is how the test changes the sample count at run time.
    auto shadesOfGrey = [&](int samples) {
        BackendMode mode = windowed(200, 200);
        mode.antialiasing = samples;
        EXPECT_TRUE(backend.setMode(mode));
        backend.beginFrame(0xFF000000u);
        backend.draw2D({diamond});
        backend.endFrame();
        const Picture shot = screenshot(backend);
        int grey = 0;
        for (size_t i = 0; i < shot.rgba.size(); i += 4)
            grey += shot.rgba[i] > 0 && shot.rgba[i] < 255;
        return grey;
    };
    EXPECT_EQ(shadesOfGrey(0), 0);
    EXPECT_EQ(backend.antialiasingSamples(), 0);
    if (!backend.isAntialiasingSupported(4))
        GTEST_SKIP() << "the driver has no 4x MSAA";
    // Each of the four slanted edges crosses 80 rows, about 320 edge pixels in all, so 100 leaves
    // plenty of room for differences in sample positions.
    EXPECT_GT(shadesOfGrey(4), 100);
    EXPECT_EQ(backend.antialiasingSamples(), 4);
    // More samples than the driver has: the most it has, never a refused mode.
    BackendMode greedy = windowed(200, 200);
    greedy.antialiasing = 64;
    EXPECT_TRUE(backend.setMode(greedy));
    // The skip above has already made sure of 4 samples, so the most the driver has cannot be less
    // than that.
    EXPECT_GE(backend.antialiasingSamples(), 4);
}

TEST(GlModes, VsyncOnTheSoftwareRendererPacesPresentsToTheRefreshRate)
{
    BackendMode mode = windowed(160, 120);
    mode.vsync = true;
    auto window = openWindow(mode);
    ASSERT_TRUE(window);
    gl::GlBackend& backend = window->backend();
    // The pacing expected below belongs to Mesa's software renderers, so on any other driver the
    // test is skipped, not failed.
    if (backend.description().find("llvmpipe") == std::string::npos &&
        backend.description().find("softpipe") == std::string::npos)
        GTEST_SKIP() << "not Mesa's software renderer: " << backend.description();
    EXPECT_TRUE(backend.pacingPresents());

    // Ten presents of an empty frame take at least nine refresh periods (a floor, not a speed).
    SDL_DisplayMode display{};
    // SDL reports a rate of 0 when it does not know it; 60 then stands in and also avoids a
    // division by zero below.
    const int refresh =
        SDL_GetCurrentDisplayMode(0, &display) == 0 && display.refresh_rate > 0 ? display.refresh_rate : 60;
    const auto start = std::chrono::steady_clock::now();
    // Eleven presents have ten gaps between them. The bound asks for 9.5 periods, about 0.158
    // seconds at 60 Hz, which leaves half a period for where in a period the clock started.
    for (int i = 0; i < 11; ++i) {
        backend.beginFrame(0xFF000000u);
        backend.endFrame();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(seconds, 9.5 / refresh);

    // Pacing has to stop with a mode change on the living window, without a new context.
    mode.vsync = false;
    ASSERT_TRUE(backend.setMode(mode));
    EXPECT_FALSE(backend.pacingPresents());
}

TEST(GlModes, DisplayModesAndTheDriverDescription)
{
    auto window = openWindow(windowed(160, 120));
    ASSERT_TRUE(window);
    gl::GlBackend& backend = window->backend();
    const auto modes = backend.displayModes();
    ASSERT_FALSE(modes.empty());
    for (const core::DisplayMode& m : modes) {
        EXPECT_GT(m.width, 0);
        EXPECT_GT(m.height, 0);
        EXPECT_TRUE(m.depth == 16 || m.depth == 32) << m.depth;
    }
    // The first mode is compared with known numbers only on the test desktop; elsewhere the
    // general checks above have to do.
    if (desktopIs(kDesktopWidth, kDesktopHeight)) {
        // The 24-bit test desktop counts as 32.
        EXPECT_EQ(modes[0].width, kDesktopWidth);
        EXPECT_EQ(modes[0].depth, 32);
    }
    const std::string description = backend.description();
    EXPECT_NE(description.find("OpenGL"), std::string::npos) << description;
    // Vendor, renderer and version, each named.
    EXPECT_EQ(std::count(description.begin(), description.end(), ';'), 2) << description;
}

TEST(GlModes, AWindowWithoutOpenGlGivesNoRendererAndSaysWhy)
{
    // No openWindow here to start SDL, so the test starts the video subsystem itself and pairs it
    // with the quit at the end.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // Created without SDL_WINDOW_OPENGL, which is what makes SDL refuse a context for it.
    SDL_Window* plain = SDL_CreateWindow("plain", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
    ASSERT_TRUE(plain) << SDL_GetError();
    std::string error;
    EXPECT_FALSE(gl::createGlBackendOnWindow(plain, windowed(64, 64), nullptr, error));
    EXPECT_FALSE(error.empty());
    // Emptied so that the message of the first failure cannot satisfy the check on the second.
    error.clear();
    EXPECT_FALSE(gl::createGlBackendOnWindow(nullptr, windowed(64, 64), nullptr, error));
    EXPECT_FALSE(error.empty());
    // The window still belongs to the test after the failed call, so it is destroyed here, before
    // the video subsystem goes.
    SDL_DestroyWindow(plain);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// SDL's offscreen driver draws through EGL with no X server at all.
TEST(GlModes, TheOffscreenDriverDrawsWithoutADisplay)
{
    auto window = openWindow(windowed(128, 96), "offscreen");
    ASSERT_TRUE(window);
    gl::GlBackend& backend = window->backend();
    backend.beginFrame(0xFF102030u);
    // Only the left half is covered, so one frame shows both a drawn box and the clear colour.
    backend.draw2D({box(0, 0, 64, 96, 0xFFFFFFFFu)});
    backend.endFrame();
    const Picture shot = screenshot(backend);
    EXPECT_EQ(pixel(shot, 10, 10), (Rgb{255, 255, 255}));
    EXPECT_EQ(pixel(shot, 100, 10), (Rgb{0x10, 0x20, 0x30}));
}

} // namespace
