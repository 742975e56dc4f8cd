/*
 * Checks how the 2D screen picks its scale, places textures and texts, and tests points against
 * shapes. A HeadlessScreen supplies an engine and a TScreen2D of a chosen size; the tests then set
 * fields or call the screen directly. For drawing, drawnIn swaps in a recording renderer, runs one
 * engine frame around the call and returns the 2D commands, whose corners, texture coordinates and
 * colours are compared. Positions go in as percent of the screen, while texture rectangles are in
 * pixels. The scale compares the actual size with a base of 1920 x 1200.
 */
#include "framework/screen2d.h"
#include "tests/framework/headless_screen.h"
#include "tests/framework/log_capture.h"
#include "tests/framework/recording_backend.h"

#include <gtest/gtest.h>

using testing_support::drawnIn;
using testing_support::fixture;
using testing_support::HeadlessScreen;
using testing_support::LogCapture;
using zelc::ScaleMode;
using zelc::TScreen2D;

namespace {

// One resolution with the mode and scale it must give. The scale is height / 1200 for ByHeight and
// width / 1920 for ByWidth, and holds for both axes: 1366 x 768 gives 768 / 1200 = 0.64.
struct ScaleCase {
    int width;
    int height;
    ScaleMode mode;
    float scale;
};

TEST(Screen2D, TableSizesPickTheirScale)
{
    const ScaleCase cases[] = {
        {800, 600, ScaleMode::ByHeight, 0.5f},   {1024, 768, ScaleMode::ByHeight, 0.64f},
        {1280, 720, ScaleMode::ByHeight, 0.6f},  {1280, 768, ScaleMode::ByWidth, 1280.0f / 1920.0f},
        {1366, 768, ScaleMode::ByHeight, 0.64f}, {1440, 900, ScaleMode::ByWidth, 0.75f},
        {1600, 1200, ScaleMode::ByHeight, 1.0f}, {1920, 1080, ScaleMode::ByHeight, 0.9f},
        {1920, 1200, ScaleMode::ByWidth, 1.0f},
    };
    // No case uses 640 x 480, so the first case is a real change of size too.
    HeadlessScreen screen(640, 480);
    TScreen2D& screen2D = screen.screen();
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // Start from the other mode, so the table has to set it.
        screen2D.mScaleMode = c.mode == ScaleMode::ByWidth ? ScaleMode::ByHeight : ScaleMode::ByWidth;
        screen2D.setActualResolution(c.width, c.height);
        EXPECT_EQ(screen2D.mScaleMode, c.mode);
        EXPECT_FLOAT_EQ(screen2D.mScaleX, c.scale);
        EXPECT_FLOAT_EQ(screen2D.mScaleY, c.scale);
        EXPECT_FLOAT_EQ(screen2D.mActualWidth, static_cast<float>(c.width));
        EXPECT_FLOAT_EQ(screen2D.mActualHeight, static_cast<float>(c.height));
    }
}

// For 1600 x 900 the mode and the first scale disagree: the mode says ByWidth, but the scale is
// 900 / 1200 = 0.75. beginFrame works the scale out again from the mode, which gives 1600 / 1920,
// about 0.833.
TEST(Screen2D, UnlistedSizeKeepsItsModeUntilTheFrameBegins)
{
    HeadlessScreen screen(1600, 900);
    TScreen2D& screen2D = screen.screen();
    EXPECT_EQ(screen2D.mScaleMode, ScaleMode::ByWidth);
    EXPECT_FLOAT_EQ(screen2D.mScaleX, 0.75f);
    EXPECT_FLOAT_EQ(screen2D.mScaleY, 0.75f);
    screen2D.beginFrame();
    screen2D.mScreen2D->End();
    EXPECT_FLOAT_EQ(screen2D.mScaleX, 1600.0f / 1920.0f);
    EXPECT_FLOAT_EQ(screen2D.mScaleY, 1600.0f / 1920.0f);
}

// The mirror of the test above: the screen starts ByHeight, and the change to 1600 x 900 scales by
// width at once without touching the mode. The next beginFrame follows the mode again and returns
// to 900 / 1200 = 0.75.
TEST(Screen2D, ChangeFromAHeightScaledSizeReturnsToHeightAtTheNextFrame)
{
    HeadlessScreen screen(1024, 768);
    TScreen2D& screen2D = screen.screen();
    ASSERT_EQ(screen2D.mScaleMode, ScaleMode::ByHeight);
    LogCapture log;
    screen2D.setActualResolution(1600, 900);
    EXPECT_EQ(log.text(),
              "<TScreen2D: setActualResolution()> Changing resolution to 1600.000000 x 900.000000\n");
    EXPECT_FLOAT_EQ(screen2D.mScaleX, 1600.0f / 1920.0f);
    EXPECT_EQ(screen2D.mScaleMode, ScaleMode::ByHeight);
    // The window's video mode gets the same size, so window and screen agree when the frame
    // begins.
    zelc::gWindow.mVideoMode.mWidth = 1600;
    zelc::gWindow.mVideoMode.mHeight = 900;
    screen2D.beginFrame();
    screen2D.mScreen2D->End();
    EXPECT_FLOAT_EQ(screen2D.mScaleX, 0.75f);
}

TEST(Screen2D, ConstructionTakesTheVideoModeAndScalesByHeight)
{
    // The window is a global that other tests use too, so its mode is put back at the end.
    zelc::TVideoMode saved = zelc::gWindow.mVideoMode;
    zelc::gWindow.mVideoMode.mWidth = 1920;
    zelc::gWindow.mVideoMode.mHeight = 1080;
    auto* screen2D = new TScreen2D;
    EXPECT_FLOAT_EQ(screen2D->mActualWidth, 1920.0f);
    EXPECT_FLOAT_EQ(screen2D->mActualHeight, 1080.0f);
    EXPECT_FLOAT_EQ(screen2D->mScaleX, 0.9f);
    // The mode is ByWidth although the first scale goes by height: 1080 / 1200 = 0.9, where the
    // width would give 1.0.
    EXPECT_EQ(screen2D->mScaleMode, ScaleMode::ByWidth);
    EXPECT_TRUE(screen2D->mScaling);
    EXPECT_FLOAT_EQ(screen2D->mBaseWidth, 1920.0f);
    EXPECT_FLOAT_EQ(screen2D->mBaseHeight, 1200.0f);
    EXPECT_EQ(screen2D->mScreen2D, nullptr);
    EXPECT_EQ(screen2D->mTextCount, 0);
    // Without engine objects it still tears down.
    zelc::gScreen2D = screen2D;
    // The object is made the global screen first, so that the next check can see destroy clear
    // that pointer. The local pointer is not used again.
    screen2D->destroy();
    EXPECT_EQ(zelc::gScreen2D, nullptr);
    zelc::gWindow.mVideoMode = saved;
}

TEST(Screen2D, DrawTextureCutsThePixelRectangleAndScales)
{
    HeadlessScreen screen(1024, 768);
    TScreen2D& screen2D = screen.screen();
    int texture = screen2D.mTextureFactory->LoadTexture(fixture("images/sheet.png"), nullptr, -1, -1,
                                                        TV_COLORKEY_NONE, true);
    ASSERT_NE(texture, 0);

    // Scaling off: 256 x 128 pixels at any screen size.
    screen2D.mScaling = false;
    // The position is in percent: 50% of 1024 is 512 and 25% of 768 is 192. Corner 0 is the top
    // left and corner 3 the bottom right. The texture coordinates fit a sheet of 1024 x 512: 256 /
    // 1024 = 0.25 and (256 + 256) / 1024 = 0.5 across, 128 / 512 = 0.25 and 256 / 512 = 0.5 down.
    auto plain = drawnIn(screen.engine(), [&] {
        screen2D.drawTexture(texture, 0xFF00FF00u, 50.0f, 25.0f, 256.0f, 128.0f, 256.0f, 128.0f, 1.0f, 1.0f,
                             0.0f, 0.0f);
    });
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_NEAR(plain[0].corners[0].x, 512.0f, 1e-3f);
    EXPECT_NEAR(plain[0].corners[0].y, 192.0f, 1e-3f);
    EXPECT_NEAR(plain[0].corners[3].x, 512.0f + 256.0f, 1e-3f);
    EXPECT_NEAR(plain[0].corners[3].y, 192.0f + 128.0f, 1e-3f);
    EXPECT_NEAR(plain[0].uv[0].x, 0.25f, 1e-6f);
    EXPECT_NEAR(plain[0].uv[0].y, 0.25f, 1e-6f);
    EXPECT_NEAR(plain[0].uv[3].x, 0.5f, 1e-6f);
    EXPECT_NEAR(plain[0].uv[3].y, 0.5f, 1e-6f);
    for (uint32_t color : plain[0].colors)
        EXPECT_EQ(color, 0xFF00FF00u);

    // Scaling on: the sprite scale and the screen scale (0.64) multiply.
    screen2D.mScaling = true;
    // Drawn at the origin, so corner 3 is the size itself: 100 x 2 x 0.64 = 128 across and 50 x
    // 0.5 x 0.64 = 16 down.
    auto scaled = drawnIn(screen.engine(), [&] {
        screen2D.drawTexture(texture, 0xFFFFFFFFu, 0.0f, 0.0f, 0.0f, 0.0f, 100.0f, 50.0f, 2.0f, 0.5f, 0.0f,
                             0.0f);
    });
    ASSERT_EQ(scaled.size(), 1u);
    EXPECT_NEAR(scaled[0].corners[3].x, 100.0f * 2.0f * 0.64f, 1e-3f);
    EXPECT_NEAR(scaled[0].corners[3].y, 50.0f * 0.5f * 0.64f, 1e-3f);
}

TEST(Screen2D, RotationCentreUsesTheScreenScaleAlways)
{
    // 960 / 1920 and 600 / 1200 are both 0.5, so the scale is the same in either mode.
    HeadlessScreen screen(960, 600);
    TScreen2D& screen2D = screen.screen();
    int texture = screen2D.mTextureFactory->LoadTexture(fixture("images/sheet.png"), nullptr, -1, -1,
                                                        TV_COLORKEY_NONE, true);
    ASSERT_NE(texture, 0);
    // With scaling off the sprite keeps its 100 x 40 pixels, yet the centre offset is still
    // multiplied by the screen scale. Without that factor the centre would be (50, 20), and the
    // corner would turn to (100, 40).
    screen2D.mScaling = false;
    ASSERT_FLOAT_EQ(screen2D.mScaleX, 0.5f);
    // A half turn about the centre offset (100 x 0.5 x 0.5, 40 x 0.5 x 0.5) = (25, 10) from the corner.
    auto drawn = drawnIn(screen.engine(), [&] {
        screen2D.drawTexture(texture, 0xFFFFFFFFu, 0.0f, 0.0f, 0.0f, 0.0f, 100.0f, 40.0f, 1.0f, 1.0f,
                             3.14159265f, 0.5f);
    });
    ASSERT_EQ(drawn.size(), 1u);
    // The top-left corner turns about (25, 10) to (50, 20).
    EXPECT_NEAR(drawn[0].corners[0].x, 50.0f, 1e-2f);
    EXPECT_NEAR(drawn[0].corners[0].y, 20.0f, 1e-2f);
}

TEST(Screen2D, QueuedTextsAreKeptBetweenFramesAndDrawnInOrder)
{
    HeadlessScreen screen(800, 600);
    TScreen2D& screen2D = screen.screen();
    screen2D.queueText("one", 1.0f, 1.0f, 0xFFFFFFFFu);
    screen2D.queueText("two", 2.0f, 2.0f, 0xFFFFFFFFu);
    screen2D.queueText("three", 3.0f, 3.0f, 0xFFFFFFFFu);
    auto first = drawnIn(screen.engine(), [&] { screen2D.flushTexts(); });
    // Flushing resets the count but leaves the three entries in the vector. mTextCount, not the
    // vector's size, therefore tells how many texts are waiting.
    EXPECT_EQ(screen2D.mTextCount, 0);
    EXPECT_EQ(screen2D.mTexts.size(), 3u);

    // The first three texts take over the entries left from the last frame and the fourth makes
    // the vector grow, so its size ends at 4 rather than 7.
    for (const char* text : {"a", "b", "c", "d"})
        screen2D.queueText(text, 10.0f, 50.0f, 0xFF000000u);
    EXPECT_EQ(screen2D.mTextCount, 4);
    ASSERT_EQ(screen2D.mTexts.size(), 4u);
    EXPECT_EQ(screen2D.mTexts[0].mText, "a");
    EXPECT_EQ(screen2D.mTexts[3].mText, "d");
    EXPECT_FLOAT_EQ(screen2D.mTexts[3].mX, 10.0f);
    EXPECT_EQ(screen2D.mTexts[3].mColor, 0xFF000000u);
    auto second = drawnIn(screen.engine(), [&] { screen2D.flushTexts(); });
    EXPECT_EQ(screen2D.mTextCount, 0);
    EXPECT_FALSE(second.empty());
    // Drawn at the queued position in pixels.
    EXPECT_NEAR(second.front().corners[0].x, 80.0f, 20.0f);
}

// The limits of inBounds count as inside, and since it takes no left limit, a negative x passes.
// Its limits come in the order top, right, bottom.
TEST(Screen2D, HitTests)
{
    struct BoundsCase {
        float x, y, top, right, bottom;
        bool inside;
    } bounds[] = {
        {-5.0f, 50.0f, 0.0f, 100.0f, 100.0f, true}, // no left edge
        {100.0f, 100.0f, 0.0f, 100.0f, 100.0f, true}, {100.1f, 50.0f, 0.0f, 100.0f, 100.0f, false},
        {50.0f, -0.1f, 0.0f, 100.0f, 100.0f, false},  {50.0f, 100.1f, 0.0f, 100.0f, 100.0f, false},
    };
    for (const BoundsCase& c : bounds)
        EXPECT_EQ(zelc::inBounds(c.x, c.y, c.top, c.right, c.bottom), c.inside) << c.x << "," << c.y;

    // The offsets are 3 and 4, and 9 + 16 equals the squared radius 25, so the edge belongs to the
    // circle.
    EXPECT_TRUE(zelc::pointInCircle(13.0f, 14.0f, 10.0f, 10.0f, 5.0f)); // exactly on the circle
    // A circle of radius zero still holds its own centre.
    EXPECT_TRUE(zelc::pointInCircle(10.0f, 10.0f, 10.0f, 10.0f, 0.0f));
    // 3 and 4.1 give 9 + 16.81 = 25.81, just over 25.
    EXPECT_FALSE(zelc::pointInCircle(13.0f, 14.1f, 10.0f, 10.0f, 5.0f));
}

} // namespace
