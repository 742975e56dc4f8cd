// Which faces a scene draw leaves out: the backs of single-sided materials, and the far sides of
// closed solids drawn opaque, never what could show.
#include "platform/engine/gl/gl_frame_switches.h"
#include "platform/engine/gl/gl_scene_pass.h"

#include <gtest/gtest.h>

namespace {

using tv::gl::faceCulling;

TEST(FaceCulling, LeavesOutOnlyFacesThatCannotShow)
{
    // Single-sided rows go by the winding around the normals, two-sided rows by the winding of a
    // closed solid, and 0 in the one that applies means nothing may be left out. Mirroring turns
    // the winding round on screen, so a winding of 1 then gives 2. A cutoff of -1 stands for no
    // cut-out; with 0.5 the far side can show through the holes and is kept.
    const struct Case {
        const char* name;
        bool doubleSided;
        int winding;       // around the normals
        int closedWinding; // of the solids' outsides
        bool blended;
        float alphaCutoff;
        bool mirrored;
        bool nearPlaneCuts;
        int cull; // 0 none, 1 clockwise on screen, 2 counter-clockwise
    } cases[] = {
        {"single-sided", false, 1, 0, false, -1.0f, false, false, 1},
        {"single-sided, wound the other way", false, -1, 0, false, -1.0f, false, false, 2},
        {"single-sided, mirrored", false, 1, 0, false, -1.0f, true, false, 2},
        {"single-sided and blended: its material has no back", false, 1, 0, true, -1.0f, false, false, 1},
        {"single-sided, normals that do not tell", false, 0, 0, false, -1.0f, false, false, 0},
        {"two-sided open surface", true, 1, 0, false, -1.0f, false, false, 0},
        {"two-sided closed solid", true, 0, 1, false, -1.0f, false, false, 1},
        {"two-sided closed solid wound clockwise", true, 0, -1, false, -1.0f, false, false, 2},
        {"two-sided closed solid, mirrored", true, 1, 1, false, -1.0f, true, false, 2},
        {"two-sided closed solid, blended: the far side shows through", true, 0, 1, true, -1.0f, false, false,
         0},
        {"two-sided closed solid, cut out by its alpha", true, 0, 1, false, 0.5f, false, false, 0},
        {"two-sided closed solid the near plane may cut open", true, 0, 1, false, -1.0f, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The two windings and doubleSided are set by hand; the rest of the decision comes in as
        // plain arguments, so no mesh has to be uploaded.
        tv::gl::GlPrimitive primitive;
        primitive.winding = c.winding;
        primitive.closedWinding = c.closedWinding;
        tv::core::Material material;
        material.doubleSided = c.doubleSided;
        EXPECT_EQ(faceCulling(primitive, material, c.blended, c.alphaCutoff, c.mirrored, c.nearPlaneCuts),
                  c.cull);
    }
}

TEST(FaceCulling, ClosedSolidsKeepTheirFarSidesWithTheSwitchOff)
{
    tv::gl::GlPrimitive primitive;
    primitive.closedWinding = 1;
    tv::core::Material material;
    material.doubleSided = true;
    // The switches are shared by the whole process, so this one must be on again before the test
    // ends: the table above expects closed solids to lose their far sides. The same call giving 1
    // afterwards shows that the switch alone made the difference.
    tv::gl::frameSwitches().cullClosedBackFaces = false;
    EXPECT_EQ(faceCulling(primitive, material, false, -1.0f, false, false), 0);
    tv::gl::frameSwitches().cullClosedBackFaces = true;
    EXPECT_EQ(faceCulling(primitive, material, false, -1.0f, false, false), 1);
}

} // namespace
