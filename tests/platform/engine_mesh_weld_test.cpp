// Welding at load: flat-shaded files of three vertices a triangle come out sharing the vertices
// their shading cannot tell apart, with the same triangles, winding, bounds and looks.
#include "tests/platform/engine_test_models.h"
#include "tests/support/temp_dir.h"

#include "platform/engine/core/mesh_weld.h"
#include "platform/engine/core/model_loader.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using tv::core::ModelSpace;
using tv::core::VertexSharing;

struct WeldCase {
    const char* name;
    bool smooth = false;      // corner normals point away from the centre instead of the faces'
    bool textured = false;    // a material with a texture: texture coordinates count
    bool faceColours = false; // each face its own vertex colour
    size_t weldedVertices;    // vertices of the unit box once welded
    bool faceted;
};

std::ostream& operator<<(std::ostream& out, const WeldCase& c)
{
    return out << c.name;
}

const WeldCase kCases[] = {
    {"FlatPlain", false, false, false, 8, true}, // the corners: texture coordinates go unread
    // Four a face, as texture coordinates differ, but for the corners where faces meet with the same ones.
    {"FlatTextured", false, true, false, 20, true},
    {"FlatFaceColours", false, false, true, 24, true},
    {"Smooth", true, false, false, 8, false}, // normals count: corners agree, so they still merge
};

// A box from (-1, 0, -2) to (1, 3, 2) as the game's model maker writes it: unindexed triangles,
// two a face wound counter-clockwise from outside, every vertex with a normal and texture
// coordinates, in glTF's right-handed space.
std::string boxFile(const WeldCase& c, testing_support::TempDir& dir)
{
    const glm::vec3 low(-1.0f, 0.0f, -2.0f), high(1.0f, 3.0f, 2.0f);
    auto p = [&](float x, float y, float z) { return glm::mix(low, high, glm::vec3(x, y, z) * 0.5f + 0.5f); };
    const glm::vec3 faces[6][4] = {{p(-1, -1, 1), p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1)},
                                   {p(1, -1, -1), p(-1, -1, -1), p(-1, 1, -1), p(1, 1, -1)},
                                   {p(1, -1, 1), p(1, -1, -1), p(1, 1, -1), p(1, 1, 1)},
                                   {p(-1, -1, -1), p(-1, -1, 1), p(-1, 1, 1), p(-1, 1, -1)},
                                   {p(-1, 1, 1), p(1, 1, 1), p(1, 1, -1), p(-1, 1, -1)},
                                   {p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1), p(-1, -1, 1)}};
    const glm::vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    std::vector<float> positions, normals, texcoords, colours;
    for (int f = 0; f < 6; ++f) {
        const glm::vec3 face =
            glm::normalize(glm::cross(faces[f][1] - faces[f][0], faces[f][2] - faces[f][0]));
        for (int corner : {0, 1, 2, 0, 2, 3}) {
            const glm::vec3 at = faces[f][corner];
            const glm::vec3 n = c.smooth ? glm::normalize(at - 0.5f * (low + high)) : face;
            positions.insert(positions.end(), {at.x, at.y, at.z});
            normals.insert(normals.end(), {n.x, n.y, n.z});
            texcoords.insert(texcoords.end(), {uvs[corner].x, uvs[corner].y});
            colours.insert(colours.end(), {0.1f * float(f), 0.5f, 1.0f - 0.1f * float(f), 1.0f});
        }
    }
    engine_test::HandWritten file;
    std::string attributes = "\"POSITION\":" + std::to_string(file.floats(positions, "VEC3")) +
                             ",\"NORMAL\":" + std::to_string(file.floats(normals, "VEC3")) +
                             ",\"TEXCOORD_0\":" + std::to_string(file.floats(texcoords, "VEC2"));
    if (c.faceColours)
        attributes += ",\"COLOR_0\":" + std::to_string(file.floats(colours, "VEC4"));
    std::string members = "\"meshes\":[{\"primitives\":[{\"attributes\":{" + attributes +
                          "},\"material\":0}]}]," + "\"nodes\":[{\"mesh\":0}],\"scenes\":[{\"nodes\":[0]}],";
    if (c.textured) {
        dir.write("Check.bmp", engine_test::bmpBytes(2, 2, 0x40A040));
        members += "\"materials\":[{\"pbrMetallicRoughness\":{\"baseColorTexture\":{\"index\":0}}}],"
                   "\"textures\":[{\"source\":0}],\"images\":[{\"uri\":\"Check.bmp\"}]";
    } else {
        members += "\"materials\":[{}]";
    }
    return dir.write("Box.tvm", file.bytes(members)).string();
}

class WeldedModels : public testing::TestWithParam<WeldCase> {};

INSTANTIATE_TEST_SUITE_P(Boxes, WeldedModels, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<WeldCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_P(WeldedModels, KeepTheirTrianglesBoundsAndLooks)
{
    const WeldCase& c = GetParam();
    testing_support::TempDir dir;
    const std::string path = boxFile(c, dir);
    tv::core::ModelLoadResult asInFile =
        tv::core::loadModel(path, false, ModelSpace::RightHanded, VertexSharing::AsInFile);
    tv::core::ModelLoadResult welded = tv::core::loadModel(path, false);
    ASSERT_TRUE(asInFile.model) << asInFile.error;
    ASSERT_TRUE(welded.model) << welded.error;
    EXPECT_EQ(welded.warnings, asInFile.warnings);
    const tv::core::Primitive& before = asInFile.model->data->meshes.at(0).primitives.at(0);
    const tv::core::Primitive& after = welded.model->data->meshes.at(0).primitives.at(0);
    EXPECT_EQ(asInFile.model->data->materials.at(0).image >= 0, c.textured);

    EXPECT_EQ(before.vertices.size(), 36u);
    EXPECT_FALSE(before.faceted);
    EXPECT_EQ(after.vertices.size(), c.weldedVertices);
    EXPECT_EQ(after.faceted, c.faceted);
    // Counter-clockwise around the normals, as in the file: the mirror into the engine's space
    // turned the triangles and the normals alike.
    EXPECT_EQ(after.faceWinding, c.faceted ? 1 : 0);
    // A closed box whose outside is its front, welded or not.
    EXPECT_EQ(before.closedWinding, 1);
    EXPECT_EQ(after.closedWinding, 1);

    // Every triangle the same, corner by corner, in the same order.
    ASSERT_EQ(after.indices.size(), before.indices.size());
    for (size_t i = 0; i < before.indices.size(); ++i) {
        SCOPED_TRACE("corner " + std::to_string(i));
        const tv::core::Vertex& was = before.vertices[before.indices[i]];
        ASSERT_LT(after.indices[i], after.vertices.size());
        const tv::core::Vertex& is = after.vertices[after.indices[i]];
        EXPECT_EQ(is.position, was.position);
        EXPECT_EQ(is.color, was.color);
        if (c.textured) {
            EXPECT_EQ(is.uv, was.uv);
        }
        if (!c.faceted) {
            EXPECT_EQ(is.normal, was.normal);
        }
    }
    for (const tv::core::Model* model : {asInFile.model.get(), welded.model.get()}) {
        EXPECT_EQ(model->bounds.min, glm::vec3(-1.0f, 0.0f, -2.0f));
        EXPECT_EQ(model->bounds.max, glm::vec3(1.0f, 3.0f, 2.0f));
        EXPECT_EQ(model->meshBounds.at(0).min, model->bounds.min);
        EXPECT_EQ(model->meshBounds.at(0).max, model->bounds.max);
    }
}

// Normals that are the faces' only where the triangles agree: a primitive with one face whose
// normals are turned, tilted or missing is not faceted, and keeps them all.
TEST(FacetedWinding, NeedsEveryTriangleOnTheSameSideOfItsNormals)
{
    auto triangles = [](std::vector<glm::vec3> normals) {
        tv::core::Primitive p;
        const glm::vec3 corners[6] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {0, 1, 1}};
        for (int i = 0; i < 6; ++i) {
            p.vertices.push_back({corners[i], normals[size_t(i)], glm::vec2(0.0f), glm::vec4(1.0f)});
            p.indices.push_back(uint32_t(i));
        }
        return p;
    };
    const glm::vec3 front(0, 0, 1), back(0, 0, -1), tilted = glm::normalize(glm::vec3(0, 0.2f, 1)),
                                                    none(0.0f);
    EXPECT_EQ(tv::core::facetedWinding(triangles({front, front, front, front, front, front})), 1);
    EXPECT_EQ(tv::core::facetedWinding(triangles({back, back, back, back, back, back})), -1);
    EXPECT_EQ(tv::core::facetedWinding(triangles({front, front, front, back, back, back})), 0);
    EXPECT_EQ(tv::core::facetedWinding(triangles({front, front, front, front, tilted, front})), 0);
    EXPECT_EQ(tv::core::facetedWinding(triangles({front, front, front, none, none, none})), 0);

    tv::core::Primitive mixed = triangles({front, front, front, back, back, back});
    tv::core::weldPrimitive(mixed, false);
    EXPECT_FALSE(mixed.faceted);
    EXPECT_EQ(mixed.vertices.size(), 6u);
}

} // namespace
