// The renderer's 2D layer and fade in a real window: quads, boxes, lines and circles in
// logical pixels over the scene, in call order, and the fade over everything.
#include "gl_test_support.h"

#include <gtest/gtest.h>

namespace {

using namespace gltest;
using namespace tv;
using Kind = core::Draw2D::Kind;

constexpr int kWidth = 400;
constexpr int kHeight = 300;

// The colours follow the corners' order, top row first, and are written as alpha, red, green,
// blue: 0xFFFF0000 is opaque red.
core::Draw2D box(float x1, float y1, float x2, float y2, uint32_t tl, uint32_t tr, uint32_t bl, uint32_t br)
{
    core::Draw2D d;
    d.kind = Kind::FilledBox;
    d.corners[0] = {x1, y1};
    d.corners[1] = {x2, y1};
    d.corners[2] = {x1, y2};
    d.corners[3] = {x2, y2};
    d.colors[0] = tl;
    d.colors[1] = tr;
    d.colors[2] = bl;
    d.colors[3] = br;
    return d;
}

core::Draw2D box(float x1, float y1, float x2, float y2, uint32_t color)
{
    return box(x1, y1, x2, y2, color, color, color, color);
}

// Gives each test its own window and a plain red 3D scene, so red in a screenshot means that no 2D
// command changed the pixel.
class GlOverlay : public testing::Test {
protected:
    void SetUp() override
    {
        window = openWindow(windowed(kWidth, kHeight));
        // A skip in SetUp also keeps the test body from running, so the tests use the window
        // without checking it.
        if (!window)
            GTEST_SKIP();
        red = quadModel({1, 0, 0, 1});
        scene = cameraFrame(kWidth, kHeight, {0, 0, -1});
        flatLight(scene);
        // Scaled by 4 so that the quad reaches beyond the view; the tests expect red right up to
        // the corners of the frame.
        scene.items.push_back(itemAt(*red, glm::vec3(0), glm::vec3(4)));
    }
    // A frame of the red 3D backdrop with the 2D commands and the fade over it.
    Picture draw(const std::vector<core::Draw2D>& commands, float fade = 0.0f)
    {
        // The order matters: the 2D commands blend with the scene already drawn, and the fade has
        // to come after both to darken both.
        gl::GlBackend& b = window->backend();
        b.beginFrame(0xFF000000u);
        b.drawScene(scene);
        b.draw2D(commands);
        b.drawFade(fade);
        b.endFrame();
        return screenshot(b);
    }

    std::unique_ptr<gl::StandaloneGlWindow> window;
    std::shared_ptr<core::ModelData> red;
    core::SceneFrame scene;
};

TEST_F(GlOverlay, FilledBoxesLieOverTheSceneWithTheirCornerColours)
{
    const Picture shot = draw({box(100, 50, 300, 250, 0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu),
                               box(10, 10, 20, 20, 0xFF00FFFFu)});
    // The samples lie 1.5 pixels inside a box 200 wide and high, so blending with the neighbouring
    // corners shifts a channel by up to about 4 levels; the tolerance of 6 allows for that.
    EXPECT_PRED3(near, pixel(shot, 101, 51), (Rgb{255, 0, 0}), 6);
    EXPECT_PRED3(near, pixel(shot, 298, 51), (Rgb{0, 255, 0}), 6);
    EXPECT_PRED3(near, pixel(shot, 101, 248), (Rgb{0, 0, 255}), 6);
    EXPECT_PRED3(near, pixel(shot, 298, 248), (Rgb{255, 255, 255}), 6);
    // The box covers exactly its pixels, origin top left.
    EXPECT_EQ(pixel(shot, 10, 10), (Rgb{0, 255, 255}));
    EXPECT_EQ(pixel(shot, 19, 19), (Rgb{0, 255, 255}));
    // The right and bottom edges are exclusive: pixel 19 has its centre at 19.5, inside the box,
    // and pixel 20 has its centre at 20.5, outside.
    EXPECT_EQ(pixel(shot, 20, 20), (Rgb{255, 0, 0}));
    EXPECT_EQ(pixel(shot, 9, 9), (Rgb{255, 0, 0}));
}

TEST_F(GlOverlay, LaterCommandsDrawOverEarlierOnes)
{
    const Picture shot = draw({box(50, 50, 150, 150, 0xFF0000FFu), box(100, 100, 200, 200, 0xFF00FF00u),
                               box(120, 120, 130, 130, 0xFFFFFFFFu)});
    // The points lie in one, two and three boxes in turn, and each must show the last box that
    // covers it.
    EXPECT_EQ(pixel(shot, 75, 75), (Rgb{0, 0, 255}));
    EXPECT_EQ(pixel(shot, 110, 110), (Rgb{0, 255, 0}));
    EXPECT_EQ(pixel(shot, 125, 125), (Rgb{255, 255, 255}));
}

TEST_F(GlOverlay, TexturedQuadsTakeTheirUvsAndCornerColours)
{
    // A two-texel image: white on the left, transparent on the right.
    auto image = solidImage(2, 1, {255, 255, 255, 255});
    // Byte 7 is the alpha of the second texel, which takes bytes 4 to 7; its colour stays white,
    // so only alpha can hide it.
    image->rgba[7] = 0;
    core::Draw2D quad = box(100, 100, 200, 150, 0xFF00FF00u);
    quad.kind = Kind::Texture;
    quad.image = image;
    quad.textureFilter = 0;
    quad.uv[0] = {0, 0};
    quad.uv[1] = {1, 0};
    quad.uv[2] = {0, 1};
    quad.uv[3] = {1, 1};
    core::Draw2D mirrored = quad;
    for (auto& corner : mirrored.corners)
        corner.y += 100;
    // Swapping left and right within each row mirrors the image without moving the corners, so the
    // transparent half changes sides.
    std::swap(mirrored.uv[0], mirrored.uv[1]);
    std::swap(mirrored.uv[2], mirrored.uv[3]);
    const Picture shot = draw({quad, mirrored});
    // Green times white on the left; the transparent texel blends to the scene behind.
    EXPECT_EQ(pixel(shot, 110, 125), (Rgb{0, 255, 0}));
    EXPECT_EQ(pixel(shot, 190, 125), (Rgb{255, 0, 0}));
    EXPECT_EQ(pixel(shot, 110, 225), (Rgb{255, 0, 0}));
    EXPECT_EQ(pixel(shot, 190, 225), (Rgb{0, 255, 0}));
}

TEST_F(GlOverlay, BlendingAndAlphaTestFollowTheCommand)
{
    struct Case {
        bool blending;
        bool alphaTest;
        Rgb expected;
    };
    const Case cases[] = {
        {true, false, {127, 0, 128}}, // half blue over the red scene
        {false, false, {0, 0, 255}},  // opaque: alpha ignored
        {true, true, {255, 0, 0}},    // alpha 128 is below the reference 200: discarded
    };
    for (const Case& c : cases) {
        // Alpha 0x80 is 128 of 255, so blending leaves 127 of the scene's red and adds 128 of
        // blue. The case with the alpha test keeps blending on, so its pure red can only come from
        // the discard.
        core::Draw2D half = box(0, 0, kWidth, kHeight, 0x800000FFu);
        half.alphaBlending = c.blending;
        half.alphaTest = c.alphaTest;
        half.alphaReference = 200;
        // Each case draws a whole new frame, so no blend builds on the one before.
        EXPECT_PRED3(near, pixel(draw({half}), 50, 50), c.expected, 2)
            << "blending " << c.blending << ", alpha test " << c.alphaTest;
    }
}

TEST_F(GlOverlay, LinesAndCirclesLightThePixelsOnThem)
{
    core::Draw2D line;
    line.kind = Kind::Line;
    line.corners[0] = {20, 40};
    line.corners[1] = {380, 40};
    // A line takes one colour for each end; the circle below uses only the first corner, as its
    // centre, and the first colour.
    line.colors[0] = line.colors[1] = 0xFFFFFF00u;
    core::Draw2D circle;
    circle.kind = Kind::Circle;
    circle.corners[0] = {200, 170};
    circle.radius = 80;
    circle.segments = 64;
    circle.colors[0] = 0xFF00FFFFu;
    const Picture shot = draw({line, circle});

    EXPECT_EQ(pixel(shot, 200, 40), (Rgb{255, 255, 0}));
    // Rows 38 and 42 must still show the scene, so the line can spread by one row at most on
    // either side.
    EXPECT_EQ(pixel(shot, 200, 42), (Rgb{255, 0, 0}));
    EXPECT_EQ(pixel(shot, 200, 38), (Rgb{255, 0, 0}));
    // The outline passes through these points on the circle; its inside stays clear.
    for (glm::ivec2 p :
         {glm::ivec2(280, 170), glm::ivec2(120, 170), glm::ivec2(200, 90), glm::ivec2(200, 250)}) {
        // Any pixel of the 3 by 3 block will do, because the points fall on pixel borders and
        // either neighbour may be lit. The 64 straight segments add little to that: they run less
        // than 0.1 pixel inside the true circle of radius 80.
        bool lit = false;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                lit = lit || pixel(shot, p.x + dx, p.y + dy) == Rgb{0, 255, 255};
        EXPECT_TRUE(lit) << "no outline near " << p.x << "," << p.y;
    }
    EXPECT_EQ(pixel(shot, 200, 170), (Rgb{255, 0, 0}));
}

TEST_F(GlOverlay, TheFadeCoversSceneAnd2D)
{
    // White covers the left half only, so x = 100 reads the 2D layer and x = 300 the bare scene in
    // the same frame.
    const std::vector<core::Draw2D> white{box(0, 0, 200, 300, 0xFFFFFFFFu)};
    struct Case {
        float fade;
        Rgb onScene, on2D;
    };
    const Case cases[] = {{0.0f, {255, 0, 0}, {255, 255, 255}},
                          {0.5f, {128, 0, 0}, {128, 128, 128}},
                          {1.0f, {0, 0, 0}, {0, 0, 0}}};
    for (const Case& c : cases) {
        const Picture shot = draw(white, c.fade);
        // Half of 255 is 127.5, so the tolerance of 1 accepts either rounding.
        EXPECT_PRED3(near, pixel(shot, 300, 150), c.onScene, 1) << "fade " << c.fade;
        EXPECT_PRED3(near, pixel(shot, 100, 150), c.on2D, 1) << "fade " << c.fade;
    }
    // A full fade is black everywhere, not nearly black.
    const Picture black = draw(white, 1.0f);
    // Looks at all 120000 pixels but leaves alpha out. ASSERT stops at the first bad one instead
    // of reporting thousands.
    for (size_t i = 0; i < black.rgba.size(); i += 4)
        ASSERT_EQ(black.rgba[i] + black.rgba[i + 1] + black.rgba[i + 2], 0) << "pixel " << i / 4;
}

} // namespace
