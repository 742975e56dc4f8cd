/*
 * Builds the tests' input files in memory and returns them as byte strings. There are two routes
 * to a glTF binary: modelBytes fills a tinygltf model and lets that library serialise it, while
 * HandWritten gathers JSON text and binary data side by side and passes both to glbBytes for the
 * container's header and chunks. On both routes an array is first appended to the binary data,
 * then described by a buffer view and then by an accessor, and later parts refer to these by
 * index, so the order of appending decides the numbers. Neither route checks that the result is
 * consistent, which lets tests ask for broken files.
 */
#include "tests/platform/engine_test_models.h"

#define TINYGLTF_NO_INCLUDE_STB_IMAGE
#define TINYGLTF_NO_INCLUDE_STB_IMAGE_WRITE
#include <tiny_gltf.h>

#include <cstring>
#include <sstream>
#include <stdexcept>

namespace engine_test {

namespace {

// Appends raw bytes to buffer 0 as a new buffer view; returns the view's index.
int addView(tinygltf::Model& model, const void* data, size_t size)
{
    // Buffer 0 has to exist already; modelBytes creates it before its first call.
    std::vector<unsigned char>& buffer = model.buffers[0].data;
    // Views start on a multiple of four so that floats are aligned. With an embedded image the
    // data is 96 + 72 + 78 = 246 bytes long, so two zeros go in and the texture coordinates start
    // at 248.
    while (buffer.size() % 4 != 0)
        buffer.push_back(0);
    tinygltf::BufferView view;
    view.buffer = 0;
    // Taken after the padding and before the data goes in, so the padding belongs to no view.
    view.byteOffset = buffer.size();
    view.byteLength = size;
    const auto* bytes = static_cast<const unsigned char*>(data);
    buffer.insert(buffer.end(), bytes, bytes + size);
    model.bufferViews.push_back(view);
    return static_cast<int>(model.bufferViews.size()) - 1;
}

// The count is in elements, not in bytes or floats: eight VEC3 positions are 96 bytes but count 8.
// It is not compared with the view's length, which accessorPastBuffer relies on.
int addAccessor(tinygltf::Model& model, int view, int componentType, int type, size_t count)
{
    tinygltf::Accessor accessor;
    accessor.bufferView = view;
    accessor.componentType = componentType;
    accessor.type = type;
    accessor.count = count;
    model.accessors.push_back(accessor);
    return static_cast<int>(model.accessors.size()) - 1;
}

} // namespace

// Takes both strings by value because it pads them in place; the chunk lengths written below
// include that padding.
std::string glbBytes(std::string json, std::string binary)
{
    // Spaces, because white space after the last brace is still valid JSON and zero bytes would
    // not be.
    while (json.size() % 4 != 0)
        json.push_back(' ');
    while (binary.size() % 4 != 0)
        binary.push_back('\0');
    std::string out;
    // Writes the low byte first, as the format is little-endian: 2 becomes 02 00 00 00.
    auto put32 = [&](size_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    // The file header is 12 bytes and each chunk header 8. A bare asset object of 27 characters is
    // padded to 28, so without binary data the total is 12 + 8 + 28 = 48.
    const size_t total = 12 + 8 + json.size() + (binary.empty() ? 0 : 8 + binary.size());
    out = "glTF";
    put32(2);
    put32(total);
    put32(json.size());
    out += "JSON";
    out += json;
    if (!binary.empty()) {
        put32(binary.size());
        // The length is given because the chunk's type contains a zero byte, at which appending a
        // plain literal would stop.
        out.append("BIN\0", 4);
        out += binary;
    }
    return out;
}

namespace {

size_t componentsOf(const std::string& type)
{
    // A name other than the first three counts as four components, so a misspelt type is not
    // noticed here.
    return type == "SCALAR" ? 1 : type == "VEC2" ? 2 : type == "VEC3" ? 3 : 4;
}

} // namespace

int HandWritten::floats(const std::vector<float>& values, const std::string& type)
{
    // Nine floats of type VEC3 make 36 bytes and a count of 3. The division rounds down, so floats
    // that do not fill an element stay in the view but are not counted.
    return add(values.data(), values.size() * 4, TINYGLTF_COMPONENT_TYPE_FLOAT, type,
               values.size() / componentsOf(type));
}

int HandWritten::indices(const std::vector<uint16_t>& values)
{
    return add(values.data(), values.size() * 2, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, "SCALAR",
               values.size());
}

int HandWritten::sparseFloats(size_t count, const std::vector<float>* base, const std::vector<uint16_t>& at,
                              const std::vector<float>& values, const std::string& type)
{
    std::string members;
    // Without a base the accessor names no buffer view, which glTF reads as zeros: a count of 4
    // with the value 5 at element 2 gives 0, 0, 5, 0. With one, its view comes first and shifts
    // the indices of the two views below.
    if (base)
        members = "\"bufferView\":" + std::to_string(view(base->data(), base->size() * 4)) + ",";
    int atView = view(at.data(), at.size() * 2);
    int valuesView = view(values.data(), values.size() * 4);
    // The two braces at the end close "values" and "sparse"; accessor adds the pair around the
    // whole. The number of values is not compared with the number of elements named.
    members += "\"componentType\":" + std::to_string(TINYGLTF_COMPONENT_TYPE_FLOAT) +
               ",\"count\":" + std::to_string(count) + ",\"type\":\"" + type + "\",\"sparse\":{\"count\":" +
               std::to_string(at.size()) + ",\"indices\":{\"bufferView\":" + std::to_string(atView) +
               ",\"componentType\":" + std::to_string(TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT) +
               "},\"values\":{\"bufferView\":" + std::to_string(valuesView) + "}}";
    return accessor(members);
}

std::string HandWritten::bytes(const std::string& members) const
{
    std::string json = "{\"asset\":{\"version\":\"2.0\"}";
    if (!members.empty())
        json += "," + members;
    // Once an array has been added, `members` must not bring its own "buffers", "bufferViews" or
    // "accessors", as the key would then appear twice. Without arrays the test may write these
    // itself.
    if (!mViews.empty()) {
        // This is the length before glbBytes pads the chunk, which may therefore be up to three
        // bytes longer, as the format allows.
        json += ",\"buffers\":[{\"byteLength\":" + std::to_string(mBinary.size()) + "}]";
        json += ",\"bufferViews\":[" + mViews + "],\"accessors\":[" + mAccessors + "]";
    }
    return glbBytes(json + "}", mBinary);
}

int HandWritten::add(const void* data, size_t size, int componentType, const std::string& type, size_t count)
{
    return accessor("\"bufferView\":" + std::to_string(view(data, size)) + ",\"componentType\":" +
                    std::to_string(componentType) + ",\"count\":" + std::to_string(count) + ",\"type\":\"" +
                    type + "\"");
}

int HandWritten::view(const void* data, size_t size)
{
    // Three 16-bit indices take 6 bytes, so a view added after them starts at offset 8.
    while (mBinary.size() % 4 != 0)
        mBinary.push_back('\0');
    size_t offset = mBinary.size();
    mBinary.append(static_cast<const char*>(data), size);
    mViews += std::string(mViews.empty() ? "" : ",") + "{\"buffer\":0,\"byteOffset\":" + std::to_string(offset) +
              ",\"byteLength\":" + std::to_string(size) + "}";
    // Returns the count before raising it, so the first view is 0 and the numbers follow the order
    // of the entries in mViews.
    return mViewCount++;
}

int HandWritten::accessor(const std::string& members)
{
    mAccessors += std::string(mAccessors.empty() ? "" : ",") + "{" + members + "}";
    return mAccessorCount++;
}

std::string bmpBytes(int width, int height, uint32_t rgb)
{
    // BMP rows are padded to a multiple of four bytes: a width of 5 gives 15 bytes of colour and a
    // row of 16, a width of 4 exactly 12.
    int rowSize = (width * 3 + 3) & ~3;
    uint32_t pixelBytes = static_cast<uint32_t>(rowSize * height);
    std::string out(54 + pixelBytes, '\0');
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    out[0] = 'B';
    out[1] = 'M';
    put32(2, static_cast<uint32_t>(out.size()));
    // The pixels follow the file header of 14 bytes and the info header of 40. Header fields that
    // are not set stay zero from the string's fill, among them the compression, where zero means
    // none.
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(width));
    put32(22, static_cast<uint32_t>(height));
    out[26] = 1;
    out[28] = 24;
    put32(34, pixelBytes);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            size_t at = 54 + static_cast<size_t>(y * rowSize + x * 3);
            // BMP stores blue first, so 0xFF0000 is written as 00 00 FF. Rows run from the bottom
            // up, which makes no difference in a single colour.
            out[at] = static_cast<char>(rgb & 0xFF);
            out[at + 1] = static_cast<char>((rgb >> 8) & 0xFF);
            out[at + 2] = static_cast<char>((rgb >> 16) & 0xFF);
        }
    return out;
}

std::string modelBytes(const ModelOptions& options)
{
    tinygltf::Model model;
    model.asset.version = "2.0";
    model.buffers.resize(1);

    // The options and the cube below are in the engine's left-handed space; the file is
    // standard right-handed glTF, z mirrored and triangles turned, as the loader reads it.
    float h = options.halfSize;
    const float positions[8][3] = {{-h, -h, h},  {h, -h, h},  {h, h, h},  {-h, h, h},
                                   {-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h}};
    uint16_t indices[36] = {0, 1, 2, 0, 2, 3, 4, 6, 5, 4, 7, 6, 0, 5, 1, 0, 4, 5,
                            3, 6, 7, 3, 2, 6, 0, 7, 4, 0, 3, 7, 1, 6, 2, 1, 5, 6};
    // The cube's vertices are 0 to 7, so 8 is the first index past them.
    if (options.indexPastVertices)
        indices[5] = 8;
    int positionView = addView(model, positions, sizeof(positions));
    int indexView = addView(model, indices, sizeof(indices));
    // Nine positions would need 108 bytes, and the view has 96.
    int positionAccessor = addAccessor(model, positionView, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3,
                                       options.accessorPastBuffer ? 9 : 8);
    // glTF requires the bounds of positions. The line works on the accessor added last, so it has
    // to follow its addAccessor call directly.
    model.accessors.back().minValues = {-h, -h, -h};
    model.accessors.back().maxValues = {h, h, h};
    int indexAccessor =
        addAccessor(model, indexView, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TYPE_SCALAR, 36);

    tinygltf::Primitive primitive;
    primitive.attributes["POSITION"] = positionAccessor;
    primitive.indices = indexAccessor;
    primitive.mode = TINYGLTF_MODE_TRIANGLES;

    if (options.embeddedTexture || !options.externalTexture.empty()) {
        tinygltf::Image image;
        // When both kinds of texture are asked for, the embedded one is used and the external name
        // ignored.
        if (options.embeddedTexture) {
            std::string bmp = bmpBytes(4, 2, 0x00FF00);
            // The image's view is the last one only until the texture coordinates are added, so
            // the length has to be falsified here: 78 bytes become 100078.
            image.bufferView = addView(model, bmp.data(), bmp.size());
            if (options.imagePastBuffer)
                model.bufferViews.back().byteLength += 100000;
            image.mimeType = "image/bmp";
        } else {
            image.uri = options.externalTexture;
        }
        model.images.push_back(image);
        tinygltf::Texture texture;
        texture.source = 0;
        model.textures.push_back(texture);
        tinygltf::Material material;
        material.pbrMetallicRoughness.baseColorTexture.index = 0;
        model.materials.push_back(material);
        primitive.material = 0;
        const float uvs[8][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}, {1, 0}, {1, 1}, {0, 1}};
        primitive.attributes["TEXCOORD_0"] = addAccessor(
            model, addView(model, uvs, sizeof(uvs)), TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC2, 8);
    }

    if (!options.baseColor.empty()) {
        tinygltf::Material material;
        material.pbrMetallicRoughness.baseColorFactor = options.baseColor;
        model.materials.push_back(material);
        // With a texture as well, this material has index 1 and takes the textured one's place on
        // the primitive.
        primitive.material = static_cast<int>(model.materials.size()) - 1;
    }

    tinygltf::Mesh mesh;
    mesh.primitives.push_back(primitive);
    model.meshes.push_back(mesh);

    tinygltf::Node root, child;
    root.translation = {options.rootOffset[0], options.rootOffset[1], -options.rootOffset[2]};
    // Indexes the node list set below, so the root has to stay first and the child second; the
    // animations' target node 1 depends on the same order.
    root.children = {1};
    child.mesh = 0;
    child.translation = {options.childOffset[0], options.childOffset[1], -options.childOffset[2]};
    model.nodes = {root, child};
    tinygltf::Scene scene;
    scene.nodes = {0};
    model.scenes.push_back(scene);
    model.defaultScene = 0;

    for (float seconds : options.animationSeconds) {
        const float times[2] = {0.0f, seconds};
        const float* o = options.childOffset;
        const float* a = options.animatedOffset;
        // An animated translation replaces the node's own instead of adding to it. The first key
        // therefore repeats the child's offset, so that the movement starts where the node rests,
        // and both keys have z mirrored like the nodes.
        const float values[2][3] = {{o[0], o[1], -o[2]}, {a[0], a[1], -a[2]}};
        int input = addAccessor(model, addView(model, times, sizeof(times)), TINYGLTF_COMPONENT_TYPE_FLOAT,
                                TINYGLTF_TYPE_SCALAR, 2);
        // Bounds of the key times, which glTF requires of a sampler's input; set before the output
        // accessor becomes the last.
        model.accessors.back().minValues = {0.0};
        model.accessors.back().maxValues = {seconds};
        int output = addAccessor(model, addView(model, values, sizeof(values)), TINYGLTF_COMPONENT_TYPE_FLOAT,
                                 TINYGLTF_TYPE_VEC3, 2);
        tinygltf::Animation animation;
        tinygltf::AnimationSampler sampler;
        sampler.input = input;
        sampler.output = output;
        sampler.interpolation = "LINEAR";
        animation.samplers.push_back(sampler);
        tinygltf::AnimationChannel channel;
        channel.sampler = 0;
        channel.target_node = 1;
        channel.target_path = "translation";
        animation.channels.push_back(channel);
        model.animations.push_back(animation);
    }

    tinygltf::TinyGLTF writer;
    std::ostringstream stream;
    // The binary writer does not check the stream, so the test does.
    if (!writer.WriteGltfSceneToStream(&model, stream, false, true) || !stream)
        throw std::runtime_error("writing the test model failed");
    return stream.str();
}

} // namespace engine_test
