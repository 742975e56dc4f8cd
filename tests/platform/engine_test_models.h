// Model and image files for the engine's tests: small glTF binaries written with tinygltf's
// own writer, and uncompressed BMP images.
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

// An uncompressed 24-bit BMP, every pixel of colour 0xRRGGBB.
std::string bmpBytes(int width, int height, uint32_t rgb);

} // namespace engine_test
