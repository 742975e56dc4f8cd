// The renderer's 3D scene in a real window: lighting, textures, culling under either
// handedness, blending order, alpha test, texture filters and the upload caches.
#include "gl_test_support.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace {

using namespace gltest;
using namespace tv;

// The right-handed cases of GlCulling write this size's 4:3 aspect out as a literal, so a new size
// must be changed there too.
constexpr int kWidth = 320;
constexpr int kHeight = 240;
// kClear and kClearRgb must name the same grey, since checks for empty background compare
// screenshots with kClearRgb.
constexpr uint32_t kClear = 0xFF202020u;
const Rgb kClearRgb{0x20, 0x20, 0x20};

// Projects a world point to the screenshot pixel it lands on. After the divide by w, y runs
// upwards from -1 to 1 while picture rows run downwards, so y is negated. With the eye at z = -3,
// x = 0.5 on the z = 0 plane gives ndc 0.2165 and column 194. The point must lie in front of the
// camera.
glm::ivec2 toPixel(const core::SceneFrame& frame, glm::vec3 world)
{
    const glm::vec4 clip = frame.projection * frame.view * glm::vec4(world, 1.0f);
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    return {static_cast<int>((ndc.x * 0.5f + 0.5f) * kWidth),
            static_cast<int>((0.5f - ndc.y * 0.5f) * kHeight)};
}

// Gives the colour expected of a texel under light f, rounded and capped at 255: {200, 120, 60} at
// 0.9 is {180, 108, 54}, and at 0.3 it is {60, 36, 18}.
Rgb scaled(Rgb c, float f)
{
    auto s = [f](int v) { return std::min(255, static_cast<int>(std::lround(static_cast<float>(v) * f))); };
    return {s(c.r), s(c.g), s(c.b)};
}

// The screenshot takes the last presented frame, so it has to come after endFrame.
Picture drawFrame(gl::GlBackend& backend, const core::SceneFrame& frame)
{
    backend.beginFrame(kClear);
    backend.drawScene(frame);
    backend.endFrame();
    return screenshot(backend);
}

// White vertex colours multiply by one, so the cube shows its image unchanged.
const glm::vec4 kWhiteFaces[6] = {glm::vec4(1), glm::vec4(1), glm::vec4(1),
                                  glm::vec4(1), glm::vec4(1), glm::vec4(1)};

class GlScene : public testing::Test {
protected:
    void SetUp() override
    {
        window = openWindow(windowed(kWidth, kHeight));
        if (!window)
            GTEST_SKIP();
    }
    gl::GlBackend& backend() { return window->backend(); }
    // Owns the renderer that backend() refers to. GoogleTest builds a new fixture for each test,
    // so no window is carried from one test to the next.
    std::unique_ptr<gl::StandaloneGlWindow> window;
};

TEST_F(GlScene, ALitTexturedCubeShowsItsTextureInSunAndShade)
{
    const Rgb texel{200, 120, 60};
    auto cube = cubeModel(kWhiteFaces, solidImage(4, 4, {200, 120, 60, 255}));
    // From this corner the camera sees the top, -z and +x faces, the three that are sampled below.
    core::SceneFrame frame = cameraFrame(kWidth, kHeight, {1.6f, 1.8f, -2.6f});
    frame.sunDirection = {0.0f, -1.0f, 0.0f}; // straight down: lights the top face only
    frame.sunColor = glm::vec3(0.6f);
    frame.ambientColor = glm::vec3(0.3f);
    frame.items.push_back(itemAt(*cube, glm::vec3(0.0f)));

    const Picture shot = drawFrame(backend(), frame);
    ASSERT_EQ(shot.width, kWidth);
    const glm::ivec2 top = toPixel(frame, {0.0f, 0.5f, 0.0f});
    const glm::ivec2 front = toPixel(frame, {0.0f, 0.0f, -0.5f});
    const glm::ivec2 side = toPixel(frame, {0.5f, 0.0f, 0.0f});
    // The top faces the sun squarely and gets 0.3 + 0.6 = 0.9 of its texel. The two sides are at
    // right angles to the sun, so only the ambient 0.3 reaches them.
    EXPECT_PRED3(near, pixel(shot, top.x, top.y), scaled(texel, 0.9f), 3);
    EXPECT_PRED3(near, pixel(shot, front.x, front.y), scaled(texel, 0.3f), 3);
    EXPECT_PRED3(near, pixel(shot, side.x, side.y), scaled(texel, 0.3f), 3);
    EXPECT_EQ(pixel(shot, 2, 2), kClearRgb);

    // Without lighting the shaded faces keep most of their colour instead of going dark.
    frame.items[0].lighting = false;
    const Picture unlit = drawFrame(backend(), frame);
    const Rgb shade = pixel(unlit, front.x, front.y);
    // Red may lie between 160 and 200 here, where the lit frame above had 60.
    EXPECT_GE(shade.r, static_cast<int>(texel.r * 0.8f)) << shade;
    EXPECT_LE(shade.r, texel.r) << shade;
    const Rgb lit = pixel(unlit, top.x, top.y);
    EXPECT_GE(lit.r, shade.r) << "the face towards the sun is not darker";
}

// The face towards the camera must win whatever way the transforms turn the winding: a cube
// whose near face is red and far face green shows red, also when mirrored.
struct Convention {
    const char* name;
    bool rightHanded;
    // A negative x mirrors the cube and so reverses the winding of its triangles.
    glm::vec3 scale;
};

// GoogleTest finds this overload by its name and prints a failing parameter as its label instead
// of its raw bytes.
void PrintTo(const Convention& c, std::ostream* out)
{
    *out << c.name;
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one GlScene already has.
class GlCulling : public GlScene, public testing::WithParamInterface<Convention> {};

TEST_P(GlCulling, TheNearFaceIsDrawnAndTheFarOneHidden)
{
    // In cubeModel's order the first face is -z, towards the camera, and the second is +z, behind
    // it. Blue marks the four sides.
    const glm::vec4 faces[6] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1},
                                {0, 0, 1, 1}, {0, 0, 1, 1}, {0, 0, 1, 1}};
    auto cube = cubeModel(faces);
    core::SceneFrame frame = cameraFrame(kWidth, kHeight, {0.0f, 0.0f, -3.0f});
    // View and projection are replaced together, because the two conventions look along opposite
    // signs of view-space z. The same triangles then wind the other way round on the screen.
    if (GetParam().rightHanded) {
        frame.view = glm::lookAtRH(glm::vec3(0, 0, -3), glm::vec3(0), glm::vec3(0, 1, 0));
        frame.projection = glm::perspectiveRH_NO(glm::radians(60.0f), 4.0f / 3.0f, 0.5f, 3000.0f);
    }
    flatLight(frame);
    frame.items.push_back(itemAt(*cube, glm::vec3(0.0f), GetParam().scale));
    // A mirror in x turns the cube's faces inside out only if culling ignores it.
    const Picture shot = drawFrame(backend(), frame);
    // If the wrong side were culled, the near face would vanish and the inside of the green one
    // would show at the centre.
    EXPECT_EQ(pixel(shot, kWidth / 2, kHeight / 2), (Rgb{255, 0, 0}));
}

// Each handedness runs with and without the mirror, so both windings occur under both conventions.
// The labels become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Handedness, GlCulling,
                         testing::Values(Convention{"LeftHanded", false, glm::vec3(1)},
                                         Convention{"RightHanded", true, glm::vec3(1)},
                                         Convention{"LeftHandedMirrored", false, glm::vec3(-1, 1, 1)},
                                         Convention{"RightHandedMirrored", true, glm::vec3(-1, 1, 1)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GlScene, BlendedItemsGoBackToFrontAfterTheOpaqueOnes)
{
    // One model for all, told apart by their tints, so that alike items share instanced draws.
    auto white = quadModel({1, 1, 1, 1});
    core::SceneFrame frame = cameraFrame(kWidth, kHeight, {0.0f, 0.0f, -4.0f});
    flatLight(frame);

    // The depth is passed by hand and must agree with the position: the camera stands at z = -4,
    // so an item at z = -1 has depth 3. An alpha below one selects blending.
    auto tinted = [&](glm::vec3 at, glm::vec3 scale, glm::vec4 tint, float depth) {
        core::DrawItem item = itemAt(*white, at, scale);
        item.tint = tint;
        item.viewDepth = depth;
        item.blendMode = tint.a < 1.0f ? 1 : 0;
        return item;
    };
    // Listed near first, far last, and an opaque one after them between the two on the right.
    frame.items.push_back(tinted({0, 0, -2}, glm::vec3(4), {0, 0, 1, 0.5f}, 2.0f));
    frame.items.push_back(tinted({0, 0, -1}, glm::vec3(4), {0, 1, 0, 0.5f}, 3.0f));
    frame.items.push_back(tinted({0, 0, 0}, glm::vec3(8), {1, 0, 0, 1}, 4.0f));
    // The yellow strip spans x from 0 to 1, so the first sample, 60 pixels left of the centre,
    // misses it.
    frame.items.push_back(tinted({0.5f, 0, -1.5f}, {1.0f, 4.0f, 1.0f}, {1, 1, 0, 1}, 2.5f));

    const Picture shot = drawFrame(backend(), frame);
    // Red, then green over it, then blue over both.
    EXPECT_PRED3(near, pixel(shot, kWidth / 2 - 60, kHeight / 2), (Rgb{64, 64, 128}), 3);
    // The opaque yellow hides the green behind it; the blue in front still covers it.
    const glm::ivec2 onYellow = toPixel(frame, {0.5f, 0.0f, -1.5f});
    // Half blue over yellow gives {128, 128, 128}. Green showing in between would give {64, 128,
    // 128} instead.
    EXPECT_PRED3(near, pixel(shot, onYellow.x, onYellow.y), (Rgb{128, 128, 128}), 3);
}

TEST_F(GlScene, ItemsOfOneModelKeepTheirOwnTintLightingAndAlphaTest)
{
    // The texel's alpha of 100 matters only to the last quad. The others keep the default blend
    // mode and are expected at full strength.
    auto quad = quadModel(glm::vec4(1), solidImage(1, 1, {255, 255, 255, 100}));
    core::SceneFrame frame = cameraFrame(kWidth, kHeight, {0.0f, 0.0f, -3.0f});
    // The quads face -z, against the sun, so ambient and sun add up to 0.5 + 0.5 = 1 and leave the
    // tints exact.
    frame.sunDirection = {0, 0, 1}; // straight at the quads
    frame.sunColor = glm::vec3(0.5f);
    frame.ambientColor = glm::vec3(0.5f);
    const float xs[4] = {-1.5f, -0.5f, 0.5f, 1.5f};
    // At 0.9 wide and 1 apart the quads do not touch, so each sample belongs to a single item.
    for (float x : xs)
        frame.items.push_back(itemAt(*quad, {x, 0, 0}, glm::vec3(0.9f)));
    frame.items[0].tint = {1, 0, 0, 1};
    frame.items[1].tint = {0, 1, 0, 1};
    frame.items[2].lighting = false;
    frame.items[3].alphaTest = true; // the texel's alpha 100 is below 128: nothing drawn
    frame.items[3].alphaReference = 128;
    const Picture shot = drawFrame(backend(), frame);
    auto at = [&](float x) {
        const glm::ivec2 p = toPixel(frame, {x, 0, 0});
        return pixel(shot, p.x, p.y);
    };
    EXPECT_EQ(at(xs[0]), (Rgb{255, 0, 0}));
    EXPECT_EQ(at(xs[1]), (Rgb{0, 255, 0}));
    EXPECT_EQ(at(xs[2]), (Rgb{255, 255, 255})); // unlit, facing the sun: its own colour
    EXPECT_EQ(at(xs[3]), kClearRgb);
}

TEST_F(GlScene, AlphaTestDiscardsWhatBlendingModeZeroWouldDrawOpaque)
{
    // Left half transparent, right half opaque white.
    auto image = solidImage(2, 1, {255, 255, 255, 255});
    // Only the left texel's alpha is cleared. Its colour stays white, so it shows white whenever
    // alpha is ignored.
    image->rgba[3] = 0;
    auto quad = quadModel(glm::vec4(1), image);
    core::SceneFrame frame = cameraFrame(kWidth, kHeight, {0.0f, 0.0f, -1.0f});
    frame.textureFilter = 0;
    flatLight(frame);
    frame.items.push_back(itemAt(*quad, glm::vec3(0), glm::vec3(4)));

    struct Case {
        bool alphaTest;
        Rgb left;
    };
    for (const Case& c : {Case{false, Rgb{255, 255, 255}}, Case{true, kClearRgb}}) {
        frame.items[0].alphaTest = c.alphaTest;
        frame.items[0].alphaReference = 128;
        const Picture shot = drawFrame(backend(), frame);
        // The quad is larger than the view, so a quarter of the width is about u = 0.40, on the
        // left texel, and three quarters about u = 0.60, on the right one.
        EXPECT_EQ(pixel(shot, kWidth / 4, kHeight / 2), c.left) << "alpha test " << c.alphaTest;
        EXPECT_EQ(pixel(shot, kWidth * 3 / 4, kHeight / 2), (Rgb{255, 255, 255}));
    }
}

TEST_F(GlScene, TintAndVertexColoursMultiplyTheMaterial)
{
    auto quad = quadModel({1.0f, 0.5f, 1.0f, 1.0f}, solidImage(1, 1, {255, 255, 128, 255}));
    core::SceneFrame frame = cameraFrame(kWidth, kHeight, {0.0f, 0.0f, -1.0f});
    flatLight(frame);
    frame.items.push_back(itemAt(*quad, glm::vec3(0), glm::vec3(4)));
    frame.items[0].tint = {0.5f, 1.0f, 1.0f, 1.0f};
    const Picture shot = drawFrame(backend(), frame);
    // Each channel is halved by a different factor: red by the tint, green by the vertex colour,
    // blue by the texel. A factor left out would show as one channel near 255.
    EXPECT_PRED3(near, pixel(shot, kWidth / 2, kHeight / 2), (Rgb{128, 128, 128}), 2);
}

TEST_F(GlScene, ImagesUploadAgainOnlyWhenTheirVersionGrows)
{
    // The model shares this image, so the edits below reach it without building a new model, and
    // the id stays the same.
    auto image = solidImage(1, 1, {255, 0, 0, 255});
    auto quad = quadModel(glm::vec4(1), image);
    core::SceneFrame frame = cameraFrame(kWidth, kHeight, {0.0f, 0.0f, -1.0f});
    flatLight(frame);
    frame.items.push_back(itemAt(*quad, glm::vec3(0), glm::vec3(4)));
    const glm::ivec2 centre{kWidth / 2, kHeight / 2};
    EXPECT_EQ(pixel(drawFrame(backend(), frame), centre.x, centre.y), (Rgb{255, 0, 0}));

    image->rgba = {0, 255, 0, 255};
    EXPECT_EQ(pixel(drawFrame(backend(), frame), centre.x, centre.y), (Rgb{255, 0, 0})) << "cached";
    // The new pixels have the same id and size as the old ones, so the version is what tells the
    // renderer to upload them.
    image->version++;
    EXPECT_EQ(pixel(drawFrame(backend(), frame), centre.x, centre.y), (Rgb{0, 255, 0}));

    // Released uploads come back on the next draw.
    image->rgba = {0, 0, 255, 255};
    // The version has not grown since the green upload, so blue can appear only if the release
    // dropped the cached texture.
    backend().releaseImage(image->id);
    backend().releaseModel(quad->id);
    EXPECT_EQ(pixel(drawFrame(backend(), frame), centre.x, centre.y), (Rgb{0, 0, 255}));
}

TEST_F(GlScene, AnItemMovedBetweenFramesIsDrawnWhereItIsNow)
{
    auto quad = quadModel({1, 1, 1, 1});
    core::SceneFrame frame = cameraFrame(kWidth, kHeight, {0.0f, 0.0f, -2.0f});
    flatLight(frame);
    frame.items.push_back(itemAt(*quad, {-0.5f, 0, 0}, glm::vec3(0.5f)));
    // The quad is half a unit wide, so its old and new places do not overlap and each sample sees
    // one of them.
    const glm::ivec2 left = toPixel(frame, {-0.5f, 0, 0});
    const glm::ivec2 right = toPixel(frame, {0.5f, 0, 0});
    Picture shot = drawFrame(backend(), frame);
    EXPECT_EQ(pixel(shot, left.x, left.y), (Rgb{255, 255, 255}));
    EXPECT_EQ(pixel(shot, right.x, right.y), kClearRgb);

    frame.items[0].world =
        glm::translate(glm::mat4(1.0f), {0.5f, 0, 0}) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    shot = drawFrame(backend(), frame);
    EXPECT_EQ(pixel(shot, left.x, left.y), kClearRgb);
    EXPECT_EQ(pixel(shot, right.x, right.y), (Rgb{255, 255, 255}));
}

TEST_F(GlScene, BrokenItemsAreSkippedAndTheRestDrawn)
{
    auto quad = quadModel({1, 1, 1, 1});
    auto broken = quadModel({1, 0, 0, 1});
    // The quad has 4 vertices, so 999 is out of range. Three indices are added to make a whole
    // triangle, nine indices in all.
    broken->meshes[0].primitives[0].indices.push_back(999); // past the vertices
    broken->meshes[0].primitives[0].indices.push_back(0);
    broken->meshes[0].primitives[0].indices.push_back(1);
    broken->materials.clear(); // and a material index that no longer exists
    core::SceneFrame frame = cameraFrame(kWidth, kHeight, {0.0f, 0.0f, -1.0f});
    flatLight(frame);
    frame.items.push_back(itemAt(*broken, glm::vec3(0), glm::vec3(4)));
    core::DrawItem noModel;
    frame.items.push_back(noModel);
    core::DrawItem badMesh = itemAt(*quad, glm::vec3(0), glm::vec3(4));
    // The model has a single mesh, at index 0.
    badMesh.mesh = 3;
    frame.items.push_back(badMesh);
    // The intact quad is small and lies behind the others. The broken items are large enough to
    // fill the view, so drawing one would change the centre to red or the corner from the clear
    // colour.
    frame.items.push_back(itemAt(*quad, {0, 0, 0.5f}, glm::vec3(0.5f)));
    const Picture shot = drawFrame(backend(), frame);
    EXPECT_EQ(pixel(shot, kWidth / 2, kHeight / 2), (Rgb{255, 255, 255}));
    EXPECT_EQ(pixel(shot, 5, 5), kClearRgb);
}

// A two-texel image, black then white, stretched over the width: point sampling keeps the
// halves hard, the smooth filters blend them across the middle.
class GlTextureFilter : public GlScene, public testing::WithParamInterface<int> {};

TEST_P(GlTextureFilter, StretchedTexelsAreHardOnlyWithPointSampling)
{
    auto image = solidImage(2, 1, {255, 255, 255, 255});
    image->rgba[0] = image->rgba[1] = image->rgba[2] = 0;
    core::Draw2D quad;
    quad.image = image;
    // The corners go top left, top right, bottom left, bottom right, row by row and not around the
    // edge, and uv follows the same order.
    quad.corners[0] = {0, 0};
    quad.corners[1] = {kWidth, 0};
    quad.corners[2] = {0, kHeight};
    quad.corners[3] = {kWidth, kHeight};
    quad.uv[0] = {0, 0};
    quad.uv[1] = {1, 0};
    quad.uv[2] = {0, 1};
    quad.uv[3] = {1, 1};
    quad.textureFilter = GetParam();
    backend().beginFrame(kClear);
    backend().draw2D({quad});
    backend().endFrame();
    const Picture shot = screenshot(backend());
    // Column 150 lies at u = 0.47, still on the black texel. Linear blending between the texel
    // centres at 0.25 and 0.75 gives about 0.44 of white, or 112, inside the bounds below.
    const int justLeft = pixel(shot, kWidth / 2 - 10, kHeight / 2).r;
    if (GetParam() == 0) {
        EXPECT_EQ(justLeft, 0);
    } else {
        EXPECT_GT(justLeft, 40);
        EXPECT_LT(justLeft, 128);
    }
    // Near the borders the smooth filters must give the pure end colours too, which holds only if
    // sampling does not wrap round to the opposite texel.
    EXPECT_EQ(pixel(shot, 2, kHeight / 2).r, 0);
    EXPECT_EQ(pixel(shot, kWidth - 3, kHeight / 2).r, 255);
}

INSTANTIATE_TEST_SUITE_P(Filters, GlTextureFilter, testing::Values(0, 1, 2, 3));

} // namespace
