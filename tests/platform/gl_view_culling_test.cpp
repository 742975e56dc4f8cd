/*
 * Checks the tests that decide from a bounding box whether a mesh can be skipped and whether the
 * near plane may cut it. Boxes are placed just inside and just outside each side of one fixed
 * camera's view, some of them moved, turned, scaled or mirrored by a world matrix. Whenever a box
 * with vertices is reported outside, a grid of points through it is projected separately to
 * confirm that none is visible. The last test covers how the boxes are gathered from the vertices
 * of a mesh.
 */
#include "platform/engine/gl/view_culling.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using tv::core::Bounds;
using tv::gl::outsideView;

// The game's kind of camera: left-handed, at the origin looking along +z, 60 degrees high,
// 16:10, from 0.5 to 100.
const glm::mat4 kViewProjection = glm::perspectiveLH_NO(glm::radians(60.0f), 1.6f, 0.5f, 100.0f) *
                                  glm::lookAtLH(glm::vec3(0.0f), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
// Half the view's height and width at 10 ahead.
const float kHalfHeight = 10.0f * std::tan(glm::radians(30.0f));
// At 10 ahead the view reaches about 5.77 up and down and 9.24 to each side; the table places its
// boxes relative to these edges.
const float kHalfWidth = kHalfHeight * 1.6f;

Bounds box(glm::vec3 centre, glm::vec3 half)
{
    return Bounds{centre - half, centre + half};
}

// Compares against w without dividing by it. Behind the camera w is negative, so no x can satisfy
// both limits and the point is refused, where a division could have folded it back into view.
// Depth runs from -w to w, matching the NO projection above.
bool inView(const glm::vec4& clip)
{
    return clip.x >= -clip.w && clip.x <= clip.w && clip.y >= -clip.w && clip.y <= clip.w &&
           clip.z >= -clip.w && clip.z <= clip.w;
}

// Whether any of a grid of points through the box lies in the view.
bool anyPointInView(const glm::mat4& world, const Bounds& b)
{
    // Thirteen points along each axis, with both ends included, so the corners, edges and faces
    // are sampled too. A hit proves that the box is visible; no hit proves nothing, since a thin
    // part may lie between the points.
    constexpr int steps = 12;
    for (int i = 0; i <= steps; ++i)
        for (int j = 0; j <= steps; ++j)
            for (int k = 0; k <= steps; ++k) {
                const glm::vec3 t = glm::vec3(i, j, k) / static_cast<float>(steps);
                const glm::vec3 p = b.min + (b.max - b.min) * t;
                if (inView(kViewProjection * world * glm::vec4(p, 1.0f)))
                    return true;
            }
    return false;
}

TEST(ViewCulling, LeavesOutOnlyBoxesWhollyOutsideTheView)
{
    const glm::mat4 identity(1.0f);
    const glm::vec3 small(0.2f);
    // Boxes reach 0.2 from their centre. Placed 0.1 past an edge, one still pokes in by 0.1;
    // placed 0.5 past, its inner face is 0.3 out. That clears the edge even at the far face, where
    // the view is about 0.18 wider. The ground at -30 stays unseen because at 40 ahead the view
    // reaches down only to about -23, whereas ground at -2 comes into view within a few units.
    const struct Case {
        const char* name;
        glm::mat4 world;
        Bounds bounds;
        bool outside;
    } cases[] = {
        {"in the middle", identity, box({0, 0, 10}, small), false},
        {"across the left edge", identity, box({-kHalfWidth - 0.1f, 0, 10}, small), false},
        {"just beyond the left edge", identity, box({-kHalfWidth - 0.5f, 0, 10}, small), true},
        {"across the right edge", identity, box({kHalfWidth + 0.1f, 0, 10}, small), false},
        {"just beyond the right edge", identity, box({kHalfWidth + 0.5f, 0, 10}, small), true},
        {"across the top edge", identity, box({0, kHalfHeight + 0.1f, 10}, small), false},
        {"just above the top edge", identity, box({0, kHalfHeight + 0.5f, 10}, small), true},
        {"across the bottom edge", identity, box({0, -kHalfHeight - 0.1f, 10}, small), false},
        {"just below the bottom edge", identity, box({0, -kHalfHeight - 0.5f, 10}, small), true},
        {"across the near plane", identity, box({0, 0, 0.5f}, small), false},
        {"between the camera and the near plane", identity, box({0, 0, 0.2f}, glm::vec3(0.1f)), true},
        {"behind the camera", identity, box({0, 0, -5}, glm::vec3(1.0f)), true},
        {"around the camera", identity, box({0, 0, 0}, glm::vec3(3.0f)), false},
        {"across the far plane", identity, box({0, 0, 100}, glm::vec3(1.0f)), false},
        {"beyond the far plane", identity, box({0, 0, 102}, glm::vec3(1.0f)), true},
        {"a long pole reaching in from the left", identity,
         Bounds{{-40, -0.1f, 9.9f}, {-kHalfWidth + 0.05f, 0.1f, 10.1f}}, false},
        // Past the top left corner, a bar across the corner's diagonal beyond no single plane:
        // kept. Culling may keep what is not seen, never the other way round.
        {"a bar past the top left corner",
         glm::rotate(glm::translate(identity, {-kHalfWidth - 0.7f, kHalfHeight + 0.7f, 10}),
                     glm::radians(45.0f), glm::vec3(0, 0, 1)),
         Bounds{{-1.0f, -0.025f, -0.05f}, {1.0f, 0.025f, 0.05f}}, false},
        {"moved into the view", glm::translate(identity, {0, 0, 10}), box({0, 0, 0}, small), false},
        {"moved out of the view", glm::translate(identity, {0, 0, -10}), box({0, 0, 0}, small), true},
        {"turned to poke into the view",
         glm::rotate(glm::translate(identity, {-kHalfWidth - 2.0f, 0, 10}), glm::radians(90.0f),
                     glm::vec3(0, 1, 0)),
         Bounds{{-0.1f, -0.1f, -0.1f}, {0.1f, 0.1f, 2.5f}}, false},
        {"mirrored into the view", glm::scale(glm::translate(identity, {1, 0, 10}), {-1, 1, 1}),
         box({1, 0, 0}, small), false},
        {"scaled up across the right edge",
         glm::scale(glm::translate(identity, {kHalfWidth + 1.0f, 0, 10}), glm::vec3(5)),
         box({0, 0, 0}, small), false},
        {"flat on the ground below the view", identity, Bounds{{-50, -30, 1}, {50, -30, 40}}, true},
        {"flat ground under the camera", identity, Bounds{{-50, -2, -10}, {50, -2, 90}}, false},
        {"no vertices", identity, Bounds{glm::vec3(1.0f), glm::vec3(-1.0f)}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool outside = outsideView(kViewProjection, c.world, c.bounds);
        EXPECT_EQ(outside, c.outside);
        // Bounds without vertices have min above max and are skipped here. The grid would walk
        // them backwards from 1 to -1 and find points in view, such as (0, 0, 1), although there
        // is nothing to draw.
        if (outside && c.bounds.min.x <= c.bounds.max.x) {
            EXPECT_FALSE(anyPointInView(c.world, c.bounds)) << "a box in view was left out";
        }
    }
}

// A closed solid's far side may be left out only while the near plane cannot cut it open.
TEST(ViewCulling, TellsWhenTheNearPlaneMayCutABox)
{
    const glm::mat4 identity(1.0f);
    // The near plane is at 0.5. A box centred at 0.75 starts at 0.55 and stays clear of it, while
    // one centred at 0.5 straddles it. The box 20 to the side is out of view but still counts, as
    // its depth runs from -0.1 to 0.9. The last row is far ahead until its world matrix brings it
    // to 0.4, so the matrix has to be applied first.
    const struct Case {
        const char* name;
        glm::mat4 world;
        Bounds bounds;
        bool reaches;
    } cases[] = {
        {"well ahead", identity, box({0, 0, 10}, glm::vec3(1.0f)), false},
        {"just beyond the near plane", identity, box({0, 0, 0.75f}, glm::vec3(0.2f)), false},
        {"across the near plane", identity, box({0, 0, 0.5f}, glm::vec3(0.2f)), true},
        {"around the camera", identity, box({0, 0, 0}, glm::vec3(3.0f)), true},
        {"off to the side but level with the camera", identity, box({20, 0, 0.4f}, glm::vec3(0.5f)), true},
        {"moved up to the camera", glm::translate(identity, {0, 0, -9.6f}), box({0, 0, 10}, glm::vec3(1.0f)),
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tv::gl::reachesNearPlane(kViewProjection, c.world, c.bounds), c.reaches);
    }
}

TEST(ViewCulling, MeshBoundsHoldEveryVertexOfEveryPrimitive)
{
    tv::core::MeshData mesh;
    mesh.primitives.resize(2);
    // Each limit is found per axis over both primitives: the lowest y, -4, comes from the second
    // one, the other limits from the first.
    mesh.primitives[0].vertices = {{{1, 2, 3}}, {{-1, 0, 5}}};
    mesh.primitives[1].vertices = {{{0, -4, 4}}};
    const Bounds b = tv::gl::meshBounds(mesh);
    EXPECT_EQ(b.min, glm::vec3(-1, -4, 3));
    EXPECT_EQ(b.max, glm::vec3(1, 2, 5));
    // A mesh without vertices gives min above max, the form that the "no vertices" row expects to
    // be left out.
    const Bounds empty = tv::gl::meshBounds(tv::core::MeshData{});
    EXPECT_GT(empty.min.x, empty.max.x);
}

} // namespace
