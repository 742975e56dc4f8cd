/*
 * Builds a model as indexed triangles, filed per node and then per material index, together with
 * its materials, PNG images and key frames. Nodes and materials are named by the int that node()
 * and material() return, and the shape methods take those ints without a range check. Box goes
 * through quad, and nearly every shape ends in addTriangle, which gives each triangle its own
 * corners and flat normal; skyDome writes its vertices itself. orderForBlending rewrites surfaces
 * and material indices, so it belongs after the last shape and after the nodes have their rest
 * rotation and scale.
 */
#include "tools/datagen/model.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace datagen {

// A positive angle turns +z towards +x.
glm::quat yaw(float r)
{
    return glm::angleAxis(r, glm::vec3(0, 1, 0));
}
// A positive angle tips +z down and +y towards +z, so an animal's head that looks along +z dips
// with a positive pitch.
glm::quat pitch(float r)
{
    return glm::angleAxis(r, glm::vec3(1, 0, 0));
}
// A positive angle lifts +x towards +y, which raises the outer end of a part on the +x side; its
// mirror on the -x side needs the negative angle.
glm::quat roll(float r)
{
    return glm::angleAxis(r, glm::vec3(0, 0, 1));
}

// Takes 0xRRGGBB; bits above the lowest 24 are masked away. A channel of 0x80 becomes
// (128/255)^2.2, about 0.22, while alpha is passed through unconverted.
glm::vec4 colour(uint32_t hex, float alpha)
{
    // Colours are picked by eye in sRGB; the file's base colour is linear.
    auto lin = [](uint32_t v) { return std::pow(float(v & 0xFF) / 255.0f, 2.2f); };
    return glm::vec4(lin(hex >> 16), lin(hex >> 8), lin(hex), alpha);
}

// The root takes index 0, the default parent of node(), and is the one node made here with parent
// -1. Shapes put on node 0 stay clear of the animations of the nodes below it.
Model::Model()
{
    Node root;
    root.name = "root";
    mNodes.push_back(root);
}

// An opaque plain colour asked for twice gives the same index, so its shapes on one node gather in
// one surface. The match is exact on the float values, and textured materials are passed over.
int Model::material(glm::vec4 c, bool blend)
{
    for (size_t i = 0; i < mMaterials.size(); ++i)
        if (mMaterials[i].image < 0 && mMaterials[i].colour == c && mMaterials[i].blend == blend)
            return int(i);
    mMaterials.push_back(Material{c, -1, blend || c.a < 1.0f, false});
    return int(mMaterials.size() - 1);
}

// Each call stores a new picture and a new material, even for equal pictures, so keep the index to
// reuse it.
int Model::texturedMaterial(const Canvas& picture, glm::vec4 tint)
{
    mImages.push_back(picture.png());
    mMaterials.push_back(Material{tint, int(mImages.size() - 1), false, false});
    return int(mMaterials.size() - 1);
}

int Model::node(const std::string& name, int parent, glm::vec3 translation)
{
    Node n;
    n.name = name;
    n.parent = parent;
    n.translation = translation;
    mNodes.push_back(n);
    return int(mNodes.size() - 1);
}

// The normal is cross(b - a, c - a), so the corner order decides which way the face looks. Corners
// are not shared with neighbouring triangles, which keeps the shading flat.
void Model::addTriangle(Surface& s, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec2 ua, glm::vec2 ub,
                        glm::vec2 uc)
{
    glm::vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    // A collapsed triangle has no direction to normalise and is left out. The length is twice the
    // area.
    if (len < 1e-9f)
        return;
    n /= len;
    const uint32_t base = uint32_t(s.positions.size());
    for (const auto& [p, uv] : {std::pair{a, ua}, std::pair{b, ub}, std::pair{c, uc}}) {
        s.positions.push_back(p);
        s.normals.push_back(n);
        s.uvs.push_back(uv);
    }
    s.indices.insert(s.indices.end(), {base, base + 1, base + 2});
}

void Model::triangle(int node, int material, glm::vec3 a, glm::vec3 b, glm::vec3 c)
{
    addTriangle(mNodes[size_t(node)].surfaces[material], a, b, c, {0, 0}, {1, 0}, {0, 1});
}

// Corner a is the picture's lower left and c its upper right, since v runs downwards. A k of {4,
// 4} runs the coordinates from 0 to 4 across the quad. The split is along a-c, so four corners out
// of plane fold there.
void Model::quad(int node, int material, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec2 k)
{
    Surface& s = mNodes[size_t(node)].surfaces[material];
    addTriangle(s, a, b, c, {0, k.y}, {k.x, k.y}, {k.x, 0});
    addTriangle(s, a, c, d, {0, k.y}, {k.x, 0}, {0, 0});
}

void Model::box(int node, int material, glm::vec3 centre, glm::vec3 size, glm::quat turn)
{
    const glm::vec3 h = size * 0.5f;
    // Takes a corner as signs: (1, -1, 1) is half a size along +x, -y and +z. The turn comes
    // before the centre is added, so the box spins in place.
    auto p = [&](float x, float y, float z) { return centre + turn * glm::vec3(x * h.x, y * h.y, z * h.z); };
    // Faces wound counter-clockwise seen from outside (glTF front faces).
    quad(node, material, p(-1, -1, 1), p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1));     // +z
    quad(node, material, p(1, -1, -1), p(-1, -1, -1), p(-1, 1, -1), p(1, 1, -1)); // -z
    quad(node, material, p(1, -1, 1), p(1, -1, -1), p(1, 1, -1), p(1, 1, 1));     // +x
    quad(node, material, p(-1, -1, -1), p(-1, -1, 1), p(-1, 1, 1), p(-1, 1, -1)); // -x
    quad(node, material, p(-1, 1, 1), p(1, 1, 1), p(1, 1, -1), p(-1, 1, -1));     // +y
    quad(node, material, p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1), p(-1, -1, 1)); // -y
}

// The turn pivots on the base, not on the middle. A negative top means a straight cylinder, and 0
// a cone.
void Model::cylinder(int node, int material, glm::vec3 base, float radius, float height, int sides, float top,
                     glm::quat turn)
{
    if (top < 0)
        top = radius;
    Surface& s = mNodes[size_t(node)].surfaces[material];
    auto ring = [&](int i, float r, float y) {
        // The last side ends exactly where the first begins, so that the surface closes.
        const float a = float(i % sides) / float(sides) * 6.2831853f;
        return base + turn * glm::vec3(std::cos(a) * r, y, std::sin(a) * r);
    };
    const glm::vec3 bottomCentre = base, topCentre = base + turn * glm::vec3(0, height, 0);
    for (int i = 0; i < sides; ++i) {
        const glm::vec3 b0 = ring(i, radius, 0), b1 = ring(i + 1, radius, 0);
        const glm::vec3 t0 = ring(i, top, height), t1 = ring(i + 1, top, height);
        addTriangle(s, b0, t1, b1, {0, 1}, {1, 0}, {1, 1});
        // On a cone t0 and t1 are the same point, so one triangle per side is enough and there is
        // no top cap.
        if (top > 0) {
            addTriangle(s, b0, t0, t1, {0, 1}, {0, 0}, {1, 0});
            addTriangle(s, topCentre, t1, t0, {0.5f, 0.5f}, {1, 0}, {0, 0});
        }
        addTriangle(s, bottomCentre, b0, b1, {0.5f, 0.5f}, {0, 1}, {1, 1});
    }
}

void Model::sphere(int node, int material, glm::vec3 c, glm::vec3 r, int rings, int segments)
{
    Surface& s = mNodes[size_t(node)].surfaces[material];
    auto p = [&](int i, int j) {
        // Exact poles and seam, so that the surface closes.
        if (i == 0 || i == rings)
            return c + glm::vec3(0, i == 0 ? r.y : -r.y, 0);
        const float theta = float(i) / float(rings) * 3.14159265f;
        const float phi = float(j % segments) / float(segments) * 6.2831853f;
        return c + glm::vec3(std::sin(theta) * std::cos(phi) * r.x, std::cos(theta) * r.y,
                             std::sin(theta) * std::sin(phi) * r.z);
    };
    for (int i = 0; i < rings; ++i)
        for (int j = 0; j < segments; ++j) {
            const glm::vec3 a = p(i, j), b = p(i + 1, j), cc = p(i + 1, j + 1), d = p(i, j + 1);
            // At the poles a quad shrinks to one triangle: a equals d in the first ring, and b
            // equals cc in the last. With 5 rings and 8 segments that leaves 64 triangles.
            if (i > 0)
                addTriangle(s, a, d, cc, {0, 0}, {1, 0}, {1, 1});
            if (i < rings - 1)
                addTriangle(s, a, cc, b, {0, 0}, {1, 1}, {0, 1});
        }
}

void Model::skyDome(int node, glm::vec3 centre, float radius, float height, const std::vector<uint32_t>& bands,
                    int segments)
{
    const int rings = int(bands.size());
    auto p = [&](int i, int j) {
        const float up = float(i) / float(rings) * 1.5707963f;
        const float around = float(j % segments) / float(segments) * 6.2831853f;
        if (i == rings)
            return centre + glm::vec3(0, height, 0);
        return centre + glm::vec3(std::cos(up) * std::cos(around) * radius, std::sin(up) * height,
                                  std::cos(up) * std::sin(around) * radius);
    };
    for (int i = 0; i < rings; ++i) {
        // One new material per band, added directly because material() cannot set oneSided. With
        // three bands the edges lie at 0, 30, 60 and 90 degrees; an empty list adds nothing.
        mMaterials.push_back(Material{colour(bands[size_t(i)]), -1, false, true});
        Surface& s = mNodes[size_t(node)].surfaces[int(mMaterials.size() - 1)];
        for (int j = 0; j < segments; ++j) {
            // Wound one way and the other in turn: with its normals up, the renderer finds no
            // side to cull, and the inside is lit as if it faced the sun.
            glm::vec3 corners[4] = {p(i, j), p(i, j + 1), p(i + 1, j + 1), p(i + 1, j)};
            if (j % 2)
                std::swap(corners[1], corners[3]);
            const uint32_t base = uint32_t(s.positions.size());
            for (const glm::vec3& corner : corners) {
                s.positions.push_back(corner);
                s.normals.push_back({0, 1, 0});
                s.uvs.push_back({0, 0});
            }
            if (i + 1 < rings) {
                s.indices.insert(s.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
            } else {
                // The top band's quads close on the dome's crown: one triangle each.
                s.indices.insert(s.indices.end(), {base, base + (j % 2 ? 3u : 2u), base + (j % 2 ? 2u : 1u)});
            }
        }
    }
}

void Model::blobShadow(int node, glm::vec3 c, glm::vec2 r, float darkness)
{
    // Three stacked translucent discs, each a little smaller: a dark core with a soft rim, in
    // plain colours (no texture) and one draw.
    constexpr int layers = 3, segments = 12;
    // Three layers together must let through 1 - darkness, so each lets through its cube root. For
    // 0.45 that is 0.55^(1/3), about 0.82, or an alpha of 0.18; the rim then darkens by 18 %, the
    // middle ring by 33 % and the core by 45 %.
    const float layerAlpha = 1.0f - std::pow(1.0f - darkness, 1.0f / float(layers));
    // The first shadow fixes the alpha for the whole model; the darkness of later calls has no
    // effect.
    if (mShadowMaterial < 0)
        mShadowMaterial = material(glm::vec4(0.02f, 0.018f, 0.012f, layerAlpha), true);
    const float y = c.y + 0.02f;
    for (int layer = 0; layer < layers; ++layer) {
        const float k = 1.0f - 0.24f * float(layer);
        for (int i = 0; i < segments; ++i) {
            const float a0 = float(i) / segments * 6.2831853f, a1 = float(i + 1) / segments * 6.2831853f;
            // Counter-clockwise seen from above, so the disc faces up.
            triangle(node, mShadowMaterial, {c.x, y, c.z},
                     {c.x + std::cos(a1) * r.x * k, y, c.z + std::sin(a1) * r.y * k},
                     {c.x + std::cos(a0) * r.x * k, y, c.z + std::sin(a0) * r.y * k});
        }
    }
}

void Model::orderForBlending(glm::vec3 view)
{
    // Must not be zero. It points away from the camera, so a larger dot product is farther:
    // looking straight down, a point at height 0 has depth 0 and one at height 2 has depth -2.
    view = glm::normalize(view);
    // Each node's rest placement in the model, parents before children.
    std::vector<glm::mat4> placed(mNodes.size(), glm::mat4(1.0f));
    for (size_t i = 0; i < mNodes.size(); ++i) {
        const Node& n = mNodes[i];
        const glm::mat4 local = glm::translate(glm::mat4(1.0f), n.translation) * glm::mat4_cast(n.rotation) *
                                glm::scale(glm::mat4(1.0f), n.scale);
        // Relies on a parent having a lower index than its children, as it does when nodes are
        // added under existing ones.
        placed[i] = n.parent >= 0 ? placed[size_t(n.parent)] * local : local;
    }
    struct Face {
        glm::vec3 p[3], n[3];
        glm::vec2 uv[3];
        float depth;
    };
    // Every surface split into its turned-away and its facing faces.
    std::vector<std::map<int, std::vector<Face>>> away(mNodes.size()), facing(mNodes.size());
    // A material's place in the order is its farthest facing point: from above, whatever reaches
    // farther back is behind (a tall part at the back, the oven under the cake on it).
    std::vector<float> farthest(mMaterials.size(), -1e30f);
    for (size_t i = 0; i < mNodes.size(); ++i)
        for (const auto& [material, s] : mNodes[i].surfaces)
            for (size_t t = 0; t + 2 < s.indices.size(); t += 3) {
                Face f;
                glm::vec3 centre(0.0f);
                float back = -1e30f;
                for (int k = 0; k < 3; ++k) {
                    const uint32_t v = s.indices[t + size_t(k)];
                    f.p[k] = s.positions[v];
                    f.n[k] = s.normals[v];
                    f.uv[k] = s.uvs[v];
                    const glm::vec3 p(placed[i] * glm::vec4(f.p[k], 1.0f));
                    centre += p / 3.0f;
                    back = std::max(back, glm::dot(p, view));
                }
                // One corner speaks for the face, because addTriangle and skyDome give all corners
                // of a face the same normal.
                const glm::vec3 normal = glm::mat3(placed[i]) * f.n[0];
                f.depth = glm::dot(centre, view);
                if (glm::dot(normal, view) > 0.0f) {
                    away[i][material].push_back(f);
                } else {
                    facing[i][material].push_back(f);
                    farthest[size_t(material)] = std::max(farthest[size_t(material)], back);
                }
            }
    // New material list: a copy of each for the turned-away faces, then the originals from the
    // farthest to the nearest. Surfaces draw in material order.
    const size_t count = mMaterials.size();
    std::vector<int> order(count);
    for (size_t m = 0; m < count; ++m)
        order[m] = int(m);
    // Stable, so ties keep their old order; a material without facing faces stays at -1e30 and
    // sorts last.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return farthest[size_t(a)] > farthest[size_t(b)]; });
    std::vector<Material> materials = mMaterials;
    std::vector<int> front(count);
    for (size_t k = 0; k < count; ++k) {
        materials.push_back(mMaterials[size_t(order[k])]);
        // Maps an old index to its facing copy. With farthest points 2, 5 and 3 the order is 1, 2,
        // 0, so material 1 becomes 3, 2 becomes 4 and 0 becomes 5. The old indices now mean the
        // turned-away faces.
        front[size_t(order[k])] = int(count + k);
    }
    if (mShadowMaterial >= 0)
        mShadowMaterial = front[size_t(mShadowMaterial)];
    mMaterials = materials;
    auto put = [](Surface& s, const Face& f) {
        const uint32_t base = uint32_t(s.positions.size());
        for (int k = 0; k < 3; ++k) {
            s.positions.push_back(f.p[k]);
            s.normals.push_back(f.n[k]);
            s.uvs.push_back(f.uv[k]);
        }
        s.indices.insert(s.indices.end(), {base, base + 1, base + 2});
    };
    for (size_t i = 0; i < mNodes.size(); ++i) {
        // The faces hold copies of their vertices, so the surfaces can be emptied and refilled;
        // references to them end here.
        mNodes[i].surfaces.clear();
        for (auto& [material, faces] : away[i])
            for (const Face& f : faces)
                put(mNodes[i].surfaces[material], f);
        for (auto& [material, faces] : facing[i]) {
            std::stable_sort(faces.begin(), faces.end(),
                             [](const Face& a, const Face& b) { return a.depth > b.depth; });
            for (const Face& f : faces)
                put(mNodes[i].surfaces[front[size_t(material)]], f);
        }
    }
}

// The reference points into a vector, so asking for another new animation may invalidate it.
// Finish one animation's keys before starting the next.
Animation& Model::animation(const std::string& name)
{
    for (Animation& a : mAnimations)
        if (a.name == name)
            return a;
    mAnimations.push_back(Animation{name, {}});
    return mAnimations.back();
}

// The first key for a node and channel opens its track and later ones are appended. Nothing is
// sorted, so frames and values stay paired in call order.
void Model::key(Animation& a, int node, Channel channel, float frame, glm::vec4 value)
{
    for (Track& t : a.tracks)
        if (t.node == node && t.channel == channel) {
            t.frames.push_back(frame);
            t.values.push_back(value);
            return;
        }
    a.tracks.push_back(Track{node, channel, {frame}, {value}});
}

} // namespace datagen
