/*
 * Turns a Model into a binary glTF file and hands the bytes to Output. One tinygltf::Model is
 * filled step by step: images, materials, nodes with their meshes, the scene hierarchy, then
 * animations, with image bytes, geometry and key frames all packed into buffer 0. Accessors and
 * views are referred to by the index returned when they are added, while images, materials and
 * nodes keep their order from the source, so the source's own indices stay valid in the output.
 * Positions, normals, rotations, translations and triangles pass through Handedness on the way.
 */
#include "tools/datagen/glb.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cstring>
#include <sstream>

namespace datagen {

namespace {

// Appends raw bytes to buffer 0 (4-byte aligned) and returns a new buffer view over them.
int addView(tinygltf::Model& m, const void* data, size_t bytes, int target)
{
    auto& buffer = m.buffers[0].data;
    // Padding goes in before the offset is taken, so it belongs to no view: with 10 bytes in the
    // buffer, two zeros are added and the new view starts at 12. Float and 32-bit index accessors
    // need this alignment.
    while (buffer.size() % 4)
        buffer.push_back(0);
    const size_t offset = buffer.size();
    buffer.resize(offset + bytes);
    std::memcpy(buffer.data() + offset, data, bytes);
    tinygltf::BufferView view;
    view.buffer = 0;
    view.byteOffset = offset;
    view.byteLength = bytes;
    // A target of 0 marks data that is neither vertices nor indices, as for images and animation
    // keys.
    view.target = target;
    m.bufferViews.push_back(view);
    return int(m.bufferViews.size() - 1);
}

// Stores the values as one tightly packed view and returns the accessor's index. T must match type
// and componentType, since the count is in elements while the view's length comes from sizeof(T).
template <typename T>
int addAccessor(tinygltf::Model& m, const std::vector<T>& values, int type, int componentType, int target,
                bool minMax = false)
{
    tinygltf::Accessor a;
    a.bufferView = addView(m, values.data(), values.size() * sizeof(T), target);
    a.componentType = componentType;
    a.count = values.size();
    a.type = type;
    // The bounds are taken per component by reading each T as plain floats, so minMax suits only
    // float types: a vec3 gives three minimums and three maximums, and times 0, 0.5, 1 give 0 and
    // 1.
    if (minMax && !values.empty()) {
        const int n = int(sizeof(T) / sizeof(float));
        a.minValues.assign(size_t(n), 1e30);
        a.maxValues.assign(size_t(n), -1e30);
        for (const T& v : values)
            for (int i = 0; i < n; ++i) {
                const float f = reinterpret_cast<const float*>(&v)[i];
                a.minValues[size_t(i)] = std::min(a.minValues[size_t(i)], double(f));
                a.maxValues[size_t(i)] = std::max(a.maxValues[size_t(i)], double(f));
            }
    }
    m.accessors.push_back(a);
    return int(m.accessors.size() - 1);
}

// Models are built in the game's left-handed space (y up, z forward); glTF is right-handed.
// Mirroring z writes a standard file that looks in any viewer as it does in the game (whose
// loader mirrors it back); the mirror turns rotations the other way about their mirrored axis
// and reverses each triangle's winding.
class Handedness {
public:
    explicit Handedness(bool mirror) : mMirror(mirror) {}

    glm::vec3 point(glm::vec3 p) const { return mMirror ? glm::vec3(p.x, p.y, -p.z) : p; }
    // Negating x and y while keeping z and w mirrors the rotation. A quarter turn about y, which
    // takes +z to +x, has to take -z to +x afterwards, and that is the quarter turn about -y.
    glm::quat rotation(glm::quat q) const { return mMirror ? glm::quat(q.w, -q.x, -q.y, q.z) : q; }
    std::vector<glm::vec3> points(const std::vector<glm::vec3>& in) const
    {
        std::vector<glm::vec3> out;
        out.reserve(in.size());
        for (const glm::vec3& p : in)
            out.push_back(point(p));
        return out;
    }
    // Takes a copy, so the source's indices stay as they were. Triangle 0, 1, 2 becomes 0, 2, 1,
    // which keeps its front side in front after the mirror.
    std::vector<uint32_t> triangles(std::vector<uint32_t> indices) const
    {
        if (mMirror)
            for (size_t i = 0; i + 2 < indices.size(); i += 3)
                std::swap(indices[i + 1], indices[i + 2]);
        return indices;
    }
    // A key of a track: xyz of a translation or scale, a quaternion's xyzw.
    glm::vec4 key(Channel channel, glm::vec4 v) const
    {
        // A scale falls through unchanged, because mirroring an axis does not alter the stretch
        // along it.
        if (channel == Channel::Translation)
            return glm::vec4(point(glm::vec3(v)), v.w);
        if (channel == Channel::Rotation) {
            // glm's quaternion constructor takes w first, whereas the key holds it last.
            glm::quat q = rotation(glm::quat(v.w, v.x, v.y, v.z));
            return glm::vec4(q.x, q.y, q.z, q.w);
        }
        return v;
    }

private:
    bool mMirror;
};

} // namespace

bool writeGlb(Output& out, const std::string& relative, const Model& source)
{
    // Mirrors unless the output asks for models in the engine's own space.
    const Handedness space(!out.modelsInEngineSpace());
    tinygltf::Model m;
    m.asset.version = "2.0";
    m.asset.generator = "sorvane-datagen";
    // addView writes into buffer 0, so it must exist before the first image or accessor is added.
    m.buffers.emplace_back();

    for (const auto& png : source.images()) {
        tinygltf::Image image;
        image.mimeType = "image/png";
        image.bufferView = addView(m, png.data(), png.size(), 0);
        m.images.push_back(image);
        tinygltf::Texture texture;
        // Each image gets exactly one texture, so image and texture indices are equal and a
        // material's image number can serve as its texture index below.
        texture.source = int(m.images.size() - 1);
        texture.sampler = 0;
        m.textures.push_back(texture);
    }
    // All textures name sampler 0, which is this single one; without textures none is needed.
    if (!m.textures.empty()) {
        tinygltf::Sampler sampler;
        sampler.magFilter = TINYGLTF_TEXTURE_FILTER_LINEAR;
        sampler.minFilter = TINYGLTF_TEXTURE_FILTER_LINEAR_MIPMAP_LINEAR;
        sampler.wrapS = sampler.wrapT = TINYGLTF_TEXTURE_WRAP_REPEAT;
        m.samplers.push_back(sampler);
    }
    for (const Material& src : source.materials()) {
        tinygltf::Material mat;
        mat.pbrMetallicRoughness.baseColorFactor = {src.colour.r, src.colour.g, src.colour.b, src.colour.a};
        mat.pbrMetallicRoughness.metallicFactor = 0.0;
        mat.pbrMetallicRoughness.roughnessFactor = 0.9;
        // A negative image number means a plain colour, and the texture index keeps its unset
        // default.
        if (src.image >= 0)
            mat.pbrMetallicRoughness.baseColorTexture.index = src.image;
        mat.alphaMode = src.blend ? "BLEND" : "OPAQUE";
        // Our models are viewed from every side, winding does not matter; the sky is seen from inside.
        mat.doubleSided = !src.oneSided;
        m.materials.push_back(mat);
    }

    const auto& nodes = source.nodes();
    for (size_t i = 0; i < nodes.size(); ++i) {
        const Node& n = nodes[i];
        tinygltf::Node node;
        node.name = n.name;
        // Transforms equal to glTF's defaults are left out, as a reader assumes them anyway.
        if (n.translation != glm::vec3(0.0f)) {
            const glm::vec3 t = space.point(n.translation);
            node.translation = {t.x, t.y, t.z};
        }
        if (n.rotation != glm::quat(1, 0, 0, 0)) {
            const glm::quat r = space.rotation(n.rotation);
            node.rotation = {r.x, r.y, r.z, r.w};
        }
        if (n.scale != glm::vec3(1.0f))
            node.scale = {n.scale.x, n.scale.y, n.scale.z};
        if (!n.surfaces.empty()) {
            tinygltf::Mesh mesh;
            for (const auto& [material, s] : n.surfaces) {
                // glTF does not allow empty accessors, nor a mesh without primitives, hence the
                // second check after the loop.
                if (s.indices.empty())
                    continue;
                tinygltf::Primitive p;
                p.mode = TINYGLTF_MODE_TRIANGLES;
                p.material = material;
                p.attributes["POSITION"] =
                    addAccessor(m, space.points(s.positions), TINYGLTF_TYPE_VEC3,
                                TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TARGET_ARRAY_BUFFER, true);
                // Normals can be mirrored like points: flipping z keeps their length.
                p.attributes["NORMAL"] =
                    addAccessor(m, space.points(s.normals), TINYGLTF_TYPE_VEC3, TINYGLTF_COMPONENT_TYPE_FLOAT,
                                TINYGLTF_TARGET_ARRAY_BUFFER);
                p.attributes["TEXCOORD_0"] =
                    addAccessor(m, s.uvs, TINYGLTF_TYPE_VEC2, TINYGLTF_COMPONENT_TYPE_FLOAT,
                                TINYGLTF_TARGET_ARRAY_BUFFER);
                p.indices =
                    addAccessor(m, space.triangles(s.indices), TINYGLTF_TYPE_SCALAR,
                                TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
                mesh.primitives.push_back(p);
            }
            if (!mesh.primitives.empty()) {
                m.meshes.push_back(mesh);
                node.mesh = int(m.meshes.size() - 1);
            }
        }
        // Added even without a mesh, so that node i here is node i of the source; parents and
        // animation tracks rely on it.
        m.nodes.push_back(node);
    }
    tinygltf::Scene scene;
    // Children are linked in a second pass, when every node exists, so a parent may stand after
    // its child in the list.
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].parent < 0)
            scene.nodes.push_back(int(i));
        else
            m.nodes[size_t(nodes[i].parent)].children.push_back(int(i));
    }
    m.scenes.push_back(scene);
    m.defaultScene = 0;

    for (const Animation& src : source.animations()) {
        tinygltf::Animation anim;
        anim.name = src.name;
        for (const Track& t : src.tracks) {
            std::vector<float> times;
            for (float f : t.frames)
                times.push_back(f / kFramesPerSecond);
            tinygltf::AnimationSampler sampler;
            // glTF requires bounds on a sampler's key times, as it does on positions.
            sampler.input =
                addAccessor(m, times, TINYGLTF_TYPE_SCALAR, TINYGLTF_COMPONENT_TYPE_FLOAT, 0, true);
            sampler.interpolation = "LINEAR";
            std::vector<glm::vec4> values;
            for (const glm::vec4& v : t.values)
                values.push_back(space.key(t.channel, v));
            if (t.channel == Channel::Rotation) {
                sampler.output = addAccessor(m, values, TINYGLTF_TYPE_VEC4, TINYGLTF_COMPONENT_TYPE_FLOAT, 0);
            } else {
                // Translations and scales are stored as three floats, so the unused w is dropped.
                std::vector<glm::vec3> v3;
                for (const glm::vec4& v : values)
                    v3.emplace_back(v);
                sampler.output = addAccessor(m, v3, TINYGLTF_TYPE_VEC3, TINYGLTF_COMPONENT_TYPE_FLOAT, 0);
            }
            anim.samplers.push_back(sampler);
            tinygltf::AnimationChannel channel;
            channel.sampler = int(anim.samplers.size() - 1);
            channel.target_node = t.node;
            channel.target_path = t.channel == Channel::Translation ? "translation"
                                  : t.channel == Channel::Rotation  ? "rotation"
                                                                    : "scale";
            anim.channels.push_back(channel);
        }
        m.animations.push_back(anim);
    }

    std::ostringstream stream;
    tinygltf::TinyGLTF writer;
    // The two flags ask for no pretty printing and for the binary form, which carries buffer 0
    // inside the file. On failure nothing is written to the tree.
    if (!writer.WriteGltfSceneToStream(&m, stream, false, true) || !stream) {
        out.fail("cannot encode model " + relative);
        return false;
    }
    return out.write(relative, stream.str());
}

} // namespace datagen
