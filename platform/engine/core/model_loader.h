// Reads TVM and TVA model files, which are glTF 2.0 binary containers (.glb content), with
// tinygltf through the path layer. Model files are untrusted: anything that does not hold
// together fails the load with a reason, never a crash or a read past the data; a JSON chunk
// over 16 MiB or nested deeper than 128 levels is refused before the library parses it.
//
// Supported: triangle primitives with POSITION, NORMAL (computed when missing), TEXCOORD_0 and
// COLOR_0 (float or normalised integers), indices of 8, 16 or 32 bits or none; materials'
// base colour factor and texture, alpha mode (BLEND, MASK with its cut-off) and double-sided
// flag; images embedded in the file (buffer views or data URIs) or in files beside it (plain
// names only, no folders); node trees with TRS or matrices; node animations of translation,
// rotation and scale with LINEAR, STEP or CUBICSPLINE interpolation.
// Named once per file in the warnings and left out: skins (meshes stand at rest), morph targets
// and their weight animations, a second texture-coordinate set (textures use the first),
// extensions, animation channels without a node; primitives other than triangles (they add
// nothing to the bounds). A file that requires an extension fails. Sparse accessors fail;
// cameras and lights are ignored.
// glTF is right-handed: z is mirrored into the engine's left-handed world (y up, z forward) and
// triangles turned, so a model looks in the game as it does in any glTF viewer.
// Primitives share the vertices their shading cannot tell apart (mesh_weld.h), so flat-shaded
// files of three vertices a triangle run the vertex shader about once a corner.
#pragma once

#include "platform/engine/core/model.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tv::core {

struct ModelLoadResult {
    std::shared_ptr<Model> model;      // null when the load failed
    std::string error;                 // why it failed
    std::vector<std::string> warnings; // what was left out (a texture that cannot be read ...)
};

// How a file's coordinates are taken.
enum class ModelSpace {
    RightHanded, // glTF's own, mirrored into the engine's space: every model file
    Engine,      // as they stand: files written in the engine's space, for tests comparing frames
};

// Whether primitives share the vertices their shading cannot tell apart (mesh_weld.h).
enum class VertexSharing {
    Welded,   // every game model
    AsInFile, // three vertices a triangle as the file has them: for tests comparing frames
};

// Animations are read only when asked (actors); meshes stand at rest.
ModelLoadResult loadModel(std::string_view path, bool withAnimations,
                          ModelSpace space = ModelSpace::RightHanded,
                          VertexSharing sharing = VertexSharing::Welded);

// The same from bytes already in memory; `folder` is where textures beside the file are.
ModelLoadResult loadModelFromMemory(const std::string& bytes, const std::string& folder,
                                    std::string_view path, bool withAnimations,
                                    ModelSpace space = ModelSpace::RightHanded,
                                    VertexSharing sharing = VertexSharing::Welded);

} // namespace tv::core
