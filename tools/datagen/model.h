// A model built in code: a tree of nodes, each with low-poly flat-shaded shapes in materials
// (plain colours or small generated textures), and node animations keyed at 30 frames a second.
// Built in the game's space (left-handed, y up, z forward); glb.h writes it as a standard
// glTF 2.0 binary file (our .tvm and .tva models).
#pragma once

#include "tools/datagen/canvas.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <map>
#include <string>
#include <vector>

namespace datagen {

constexpr float kFramesPerSecond = 30.0f;

struct Material {
    glm::vec4 colour{1.0f};
    int image = -1;
    bool blend = false;
    // Drawn from its front only and lit by its own normals (the sky, seen from inside).
    bool oneSided = false;
};

struct Surface {
    std::vector<glm::vec3> positions, normals;
    std::vector<glm::vec2> uvs;
    std::vector<uint32_t> indices;
};

struct Node {
    std::string name;
    int parent = -1;
    glm::vec3 translation{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    std::map<int, Surface> surfaces; // by material
};

enum class Channel { Translation, Rotation, Scale };

struct Track {
    int node;
    Channel channel;
    std::vector<float> frames;     // key frame numbers
    std::vector<glm::vec4> values; // xyz for translation and scale, xyzw quaternion for rotation
};

struct Animation {
    std::string name;
    std::vector<Track> tracks;
};

glm::quat yaw(float radians);
glm::quat pitch(float radians);
glm::quat roll(float radians);
glm::vec4 colour(uint32_t hex, float alpha = 1.0f);

class Model {
public:
    Model();

    int material(glm::vec4 colour, bool blend = false);
    int texturedMaterial(const Canvas& picture, glm::vec4 tint = glm::vec4(1.0f));
    int node(const std::string& name, int parent = 0, glm::vec3 translation = glm::vec3(0.0f));
    Node& at(int node) { return mNodes[size_t(node)]; }

    // Shapes in the node's own space; `place` moves, turns and sizes the unit shape.
    void box(int node, int material, glm::vec3 centre, glm::vec3 size,
             glm::quat turn = glm::quat(1, 0, 0, 0));
    // Cylinder or cone (topRadius 0) standing on `base` along +y.
    void cylinder(int node, int material, glm::vec3 base, float radius, float height, int sides,
                  float topRadius = -1.0f, glm::quat turn = glm::quat(1, 0, 0, 0));
    void sphere(int node, int material, glm::vec3 centre, glm::vec3 radii, int rings = 5, int segments = 8);
    // A flat quad (corners counter-clockwise seen from its front) with texture coordinates.
    void quad(int node, int material, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d,
              glm::vec2 uvScale = glm::vec2(1.0f));
    void triangle(int node, int material, glm::vec3 a, glm::vec3 b, glm::vec3 c);
    // The inside of a dome over `centre`, in bands of colour from the horizon up, every vertex's
    // normal turned up so that the sun lights it evenly.
    void skyDome(int node, glm::vec3 centre, float radius, float height, const std::vector<uint32_t>& bands,
                 int segments);
    // A soft dark oval on the ground under a thing (36 triangles in one blended colour shared
    // by every shadow of the model); `centre` is on the ground, a hair above is added.
    void blobShadow(int node, glm::vec3 centre, glm::vec2 radii, float darkness = 0.45f);

    // For models the game draws blended, without depth writes, so that what is drawn last shows:
    // per node, faces turned away from a camera looking along `view` (game space) go first, then
    // the rest material by material and face by face from far to near. Call once, when built.
    void orderForBlending(glm::vec3 view);

    Animation& animation(const std::string& name);
    // Adds a key; frames of one track must be added in increasing order.
    void key(Animation& animation, int node, Channel channel, float frame, glm::vec4 value);
    void keyT(Animation& a, int node, float frame, glm::vec3 t)
    {
        key(a, node, Channel::Translation, frame, glm::vec4(t, 0));
    }
    void keyS(Animation& a, int node, float frame, glm::vec3 s)
    {
        key(a, node, Channel::Scale, frame, glm::vec4(s, 0));
    }
    void keyR(Animation& a, int node, float frame, glm::quat q)
    {
        key(a, node, Channel::Rotation, frame, glm::vec4(q.x, q.y, q.z, q.w));
    }

    const std::vector<Node>& nodes() const { return mNodes; }
    const std::vector<Material>& materials() const { return mMaterials; }
    const std::vector<std::vector<uint8_t>>& images() const { return mImages; }
    const std::vector<Animation>& animations() const { return mAnimations; }

private:
    void addTriangle(Surface& s, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec2 ua, glm::vec2 ub,
                     glm::vec2 uc);

    std::vector<Node> mNodes;
    std::vector<Material> mMaterials;
    std::vector<std::vector<uint8_t>> mImages;
    std::vector<Animation> mAnimations;
    int mShadowMaterial = -1;
};

} // namespace datagen
