// What the engine's core hands to a renderer: models, images and one frame's draw lists.
// Everything here is plain CPU data; the renderer uploads what it needs and caches it by id.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tv::core {

// RGBA8 pixels, top row first; the core empties them once a renderer holds its own copy.
struct Image {
    uint64_t id = 0;       // unique for the process; a renderer caches its upload by it
    uint32_t version = 0;  // grows when the pixels change
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};  // vertex colour, multiplied with the material
};

struct Material {
    glm::vec4 baseColor{1.0f};
    int image = -1;             // index into ModelData::images, -1 for none
    bool blended = false;       // the file asks for alpha blending
    bool alphaMasked = false;   // the file asks for an alpha cut-off
    float alphaCutoff = 0.5f;
    bool doubleSided = false;
};

struct Primitive {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;  // triangles
    int material = -1;              // index into ModelData::materials, -1 for the default
    // Flat-shaded and welded: the vertex normals are no longer the faces', the renderer takes
    // each face's own. faceWinding: +1 when the triangles wound counter-clockwise around the
    // normals the file gave them, -1 clockwise.
    bool faceted = false;
    int faceWinding = 0;
    // +1 when the triangles close up into solids wound counter-clockwise seen from outside,
    // -1 clockwise, 0 when they do not (closed_surface.h).
    int closedWinding = 0;
};

struct MeshData {
    std::vector<Primitive> primitives;
};

struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
};

// A loaded model file. Shared (read-only) between an object and its duplicates.
struct ModelData {
    uint64_t id = 0;  // unique for the process; a renderer caches its buffers by it
    std::string path;
    std::vector<MeshData> meshes;
    std::vector<Material> materials;
    std::vector<std::shared_ptr<Image>> images;
};

// One posed mesh of an object: which mesh of which model, with its world matrix.
struct DrawItem {
    const ModelData* model = nullptr;
    int mesh = 0;
    glm::mat4 world{1.0f};
    glm::vec4 tint{1.0f};       // SetColor: multiplies the material, alpha included
    int blendMode = 0;          // 0 opaque, 1 source alpha over inverse source alpha
    bool alphaTest = false;
    int alphaReference = 0;     // 0..255: fragments with alpha below ref/255 are discarded
    bool lighting = true;
    float viewDepth = 0.0f;     // distance from the camera, for sorting blended items
};

struct SceneFrame {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 cameraPosition{0.0f};
    glm::vec3 sunDirection{-0.4f, -1.0f, 0.3f};  // the direction the light travels
    glm::vec3 sunColor{0.85f, 0.82f, 0.75f};
    glm::vec3 ambientColor{0.45f, 0.47f, 0.52f};
    int textureFilter = 1;      // 0 point, 1 bilinear, 2 trilinear, 3 anisotropic
    std::vector<DrawItem> items;
};

// Immediate 2D drawing, in pixels of the logical frame, origin top left.
struct Draw2D {
    enum class Kind { Texture, FilledBox, Line, Circle };
    Kind kind = Kind::Texture;
    std::shared_ptr<const Image> image;  // Texture only
    // Texture: the quad's corners in pixels after rotation, top-left, top-right,
    // bottom-left, bottom-right. FilledBox: the same four corners. Line: corners 0 and 1.
    // Circle: centre in corner 0, radius in `radius`.
    glm::vec2 corners[4]{};
    glm::vec2 uv[4]{};
    uint32_t colors[4]{0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};  // ARGB per corner
    float radius = 0.0f;
    int segments = 0;
    bool alphaBlending = true;
    bool alphaTest = false;
    int alphaReference = 0;
    int textureFilter = 1;
};

} // namespace tv::core
