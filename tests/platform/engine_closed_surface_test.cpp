// Closed solids found in loaded primitives: only surfaces without an opening, wound alike, with
// room inside, count, whatever their vertices' seams.
#include "platform/engine/core/closed_surface.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using tv::core::Primitive;

// Two triangles a quad, three vertices of their own each, as the game's model maker writes them.
void addQuad(Primitive& p, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d)
{
    // The two triangles share the diagonal a-c and run along it in opposite directions, as
    // neighbours in a consistently wound surface do. No vertex is shared, so edges can be matched
    // by position but not by index.
    for (const glm::vec3& corner : {a, b, c, a, c, d}) {
        tv::core::Vertex v;
        v.position = corner;
        // The same corner gets different texture coordinates in the two triangles: in a first
        // quad, a is vertices 0 and 3 and gets u = 0 and u = 3.
        v.uv = glm::vec2(static_cast<float>(p.vertices.size() % 4), 0.0f); // seams everywhere
        p.indices.push_back(static_cast<uint32_t>(p.vertices.size()));
        p.vertices.push_back(v);
    }
}

// A box whose faces wind counter-clockwise seen from outside; `faces` leaves the last ones out.
void addBox(Primitive& p, glm::vec3 centre, glm::vec3 half, int faces = 6)
{
    // Turns a corner given as signs into a position, so the table below shows each face's winding
    // directly.
    auto q = [&](float x, float y, float z) { return centre + glm::vec3(x, y, z) * half; };
    // The order is +z, -z, +x, -x, +y, -y. The bottom comes last, so passing 5 faces leaves the
    // box open below.
    const glm::vec3 corners[6][4] = {{q(-1, -1, 1), q(1, -1, 1), q(1, 1, 1), q(-1, 1, 1)},
                                     {q(1, -1, -1), q(-1, -1, -1), q(-1, 1, -1), q(1, 1, -1)},
                                     {q(1, -1, 1), q(1, -1, -1), q(1, 1, -1), q(1, 1, 1)},
                                     {q(-1, -1, -1), q(-1, -1, 1), q(-1, 1, 1), q(-1, 1, -1)},
                                     {q(-1, 1, 1), q(1, 1, 1), q(1, 1, -1), q(-1, 1, -1)},
                                     {q(-1, -1, -1), q(1, -1, -1), q(1, -1, 1), q(-1, -1, 1)}};
    for (int f = 0; f < faces; ++f)
        addQuad(p, corners[f][0], corners[f][1], corners[f][2], corners[f][3]);
}

Primitive reversed(Primitive p)
{
    // Swapping two corners of each triangle turns its winding round. The primitive is taken by
    // value, so the caller's own stays as it was.
    for (size_t i = 0; i + 2 < p.indices.size(); i += 3)
        std::swap(p.indices[i + 1], p.indices[i + 2]);
    return p;
}

Primitive box(glm::vec3 half = glm::vec3(1.0f))
{
    Primitive p;
    addBox(p, glm::vec3(0.0f), half);
    return p;
}

TEST(ClosedSurface, TellsClosedSolidsAndWhichWayTheyWind)
{
    Primitive twoBoxes = box();
    addBox(twoBoxes, {5, 0, 0}, glm::vec3(0.5f));
    Primitive boxesAtOdds = box();
    Primitive inward = reversed(box());
    // The indices must be shifted before the vertices are appended, while the size still tells
    // where the second box will start: 36, from 6 faces of 6 vertices.
    for (size_t i = 0; i < inward.indices.size(); ++i)
        inward.indices[i] += static_cast<uint32_t>(boxesAtOdds.vertices.size());
    // The second box then spans x = 4 to 6 and does not touch the first, which ends at 1. Each is
    // closed by itself, but their windings disagree.
    for (size_t i = 0; i < inward.vertices.size(); ++i)
        inward.vertices[i].position += glm::vec3(5, 0, 0);
    boxesAtOdds.vertices.insert(boxesAtOdds.vertices.end(), inward.vertices.begin(), inward.vertices.end());
    boxesAtOdds.indices.insert(boxesAtOdds.indices.end(), inward.indices.begin(), inward.indices.end());
    Primitive openBox;
    addBox(openBox, glm::vec3(0.0f), glm::vec3(1.0f), 5);
    Primitive quad;
    addQuad(quad, {0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1});
    Primitive sheet = quad; // both sides of a leaf: closed, but nothing inside
    Primitive back = reversed(quad);
    for (uint32_t& i : back.indices)
        i += static_cast<uint32_t>(sheet.vertices.size());
    sheet.vertices.insert(sheet.vertices.end(), back.vertices.begin(), back.vertices.end());
    sheet.indices.insert(sheet.indices.end(), back.indices.begin(), back.indices.end());
    Primitive doubled = box(); // one face twice over
    // The first 6 indices are the +z face. Repeating them uses its edges twice in the same
    // direction, so they no longer pair off.
    doubled.indices.insert(doubled.indices.end(), doubled.indices.begin(), doubled.indices.begin() + 6);
    Primitive withPoint = box();
    // A triangle with a repeated corner has no area and must not spoil an otherwise closed box.
    withPoint.indices.insert(withPoint.indices.end(), {0, 0, 1});
    Primitive pastTheEnd = box();
    // The box has 36 vertices, so index 1000 has no position to look up and the whole primitive
    // must count as not closed.
    pastTheEnd.indices.back() = 1000;
    // Multiplying -1 by 0 gives -0, which equals 0 but has different bits, so positions on the two
    // sides match by value and not by bytes.
    Primitive negativeZero = box();
    for (tv::core::Vertex& v : negativeZero.vertices)
        v.position *= glm::vec3(0.0f, 1.0f, 1.0f); // every x 0 or -0: flat, no room inside
    // Expected is 1 for solids wound counter-clockwise seen from outside, -1 for solids wound the
    // other way and 0 for all else. The long thin box holds only 80 * 0.02 * 0.02 = 0.032 of
    // volume and must still count as having room inside.
    const struct Case {
        const char* name;
        Primitive primitive;
        int winding;
    } cases[] = {
        {"a box", box(), 1},
        {"a box wound inside out", reversed(box()), -1},
        {"a long thin box", box({40.0f, 0.01f, 0.01f}), 1},
        {"two boxes", twoBoxes, 1},
        {"two boxes wound opposite ways", boxesAtOdds, 0},
        {"a box without its bottom", openBox, 0},
        {"a quad", quad, 0},
        {"a quad's two sides", sheet, 0},
        {"a face drawn twice", doubled, 0},
        {"a box with a triangle shrunk to a point", withPoint, 1},
        {"an index past the vertices", pastTheEnd, 0},
        {"a box squashed flat", negativeZero, 0},
        {"nothing", Primitive{}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tv::core::closedWinding(c.primitive), c.winding);
    }
}

} // namespace
