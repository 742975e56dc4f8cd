// Model and image files for the engine's tests: small glTF binaries written with tinygltf's
// own writer or by hand, and uncompressed BMP images.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine_test {

struct ModelOptions {
    float halfSize = 1.0f;                        // the cube spans -halfSize .. halfSize
    float rootOffset[3] = {0.0f, 0.0f, 0.0f};     // the root node's translation
    float childOffset[3] = {0.0f, 0.0f, 0.0f};    // the mesh node's translation under the root
    std::vector<float> animationSeconds;          // one animation each, moving the mesh node
    float animatedOffset[3] = {0.0f, 0.0f, 0.0f}; // the mesh node's place at an animation's end
    std::string externalTexture;                  // a texture file beside the model, or empty
    bool embeddedTexture = false;                 // a BMP in the file's binary chunk
    bool accessorPastBuffer = false;              // the position accessor claims more than there is
    bool indexPastVertices = false;               // an index names a vertex that does not exist
    bool imagePastBuffer = false;                 // the embedded image's view claims more than there is
    std::vector<double> baseColor;                // the material's linear base colour, or none
};

// The model as glTF binary bytes (throws when the writer fails).
std::string modelBytes(const ModelOptions& options);

// A glTF binary container around hand-written JSON and an optional binary chunk (both padded
// to four bytes as the format asks).
std::string glbBytes(std::string json, std::string binary = {});

// A glTF file written by hand: the test gives the JSON's members, this class the binary chunk
// with one buffer view and accessor per array, and the buffer, views and accessors that say so.
class HandWritten {
public:
    // An accessor of floats of `type` ("SCALAR", "VEC2", "VEC3" or "VEC4"); its index.
    int floats(const std::vector<float>& values, const std::string& type);
    int indices(const std::vector<uint16_t>& values);
    // A sparse accessor of `count` floats of `type`: zeros, or `base` when given, with `values`
    // over the elements `at` names.
    int sparseFloats(size_t count, const std::vector<float>* base, const std::vector<uint16_t>& at,
                     const std::vector<float>& values, const std::string& type);
    // The file with `members` (JSON members after "asset", without the outer braces).
    std::string bytes(const std::string& members) const;

private:
    int add(const void* data, size_t size, int componentType, const std::string& type, size_t count);
    int view(const void* data, size_t size);
    int accessor(const std::string& members);

    std::string mBinary, mViews, mAccessors;
    int mViewCount = 0;
    int mAccessorCount = 0;
};

// An uncompressed 24-bit BMP, every pixel of colour 0xRRGGBB.
std::string bmpBytes(int width, int height, uint32_t rgb);

} // namespace engine_test
