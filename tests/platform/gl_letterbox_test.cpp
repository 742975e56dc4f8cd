#include "platform/engine/gl/letterbox.h"

#include <gtest/gtest.h>

namespace {

using tv::gl::ScreenRect;

struct FitCase {
    int frameWidth, frameHeight, windowWidth, windowHeight;
    ScreenRect expected;
};

TEST(FitFrame, KeepsTheAspectCentredWithBars)
{
    const FitCase cases[] = {
        {800, 600, 1920, 1200, {160, 0, 1600, 1200}}, // bars left and right
        {1280, 720, 1920, 1200, {0, 60, 1920, 1080}}, // bars above and below
        {1024, 768, 1280, 1024, {0, 32, 1280, 960}},
        {640, 480, 640, 480, {0, 0, 640, 480}}, // the window is the frame
        {640, 480, 320, 240, {0, 0, 320, 240}}, // shrunk
        {800, 600, 801, 600, {0, 0, 800, 600}}, // an odd pixel left over stays at the right
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frameWidth << "x" << c.frameHeight << " in " << c.windowWidth
                                        << "x" << c.windowHeight);
        EXPECT_EQ(tv::gl::fitFrame(c.frameWidth, c.frameHeight, c.windowWidth, c.windowHeight), c.expected);
    }
}

TEST(FitFrame, EmptySizesGiveAnEmptyRectangle)
{
    EXPECT_EQ(tv::gl::fitFrame(0, 600, 1920, 1200), ScreenRect{});
    EXPECT_EQ(tv::gl::fitFrame(800, 600, 0, 0), ScreenRect{});
}

} // namespace
