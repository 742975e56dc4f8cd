// Reads TVM and TVA model files, which are glTF 2.0 binary containers (.glb content), with
// tinygltf through the path layer. Model files are untrusted: anything that does not hold
// together fails the load with a reason, never a crash or a read past the data.
//
// Supported: triangle primitives with POSITION, NORMAL (computed when missing), TEXCOORD_0 and
// COLOR_0 (float or normalised integers), indices of 8, 16 or 32 bits or none; materials'
// base colour factor and texture, alpha mode (BLEND, MASK with its cut-off) and double-sided
// flag; images embedded in the file (buffer views or data URIs) or in files beside it (plain
// names only, no folders); node trees with TRS or matrices; node animations of translation,
// rotation and scale with LINEAR, STEP or CUBICSPLINE interpolation.
// Not supported: skins, morph targets (weights), sparse accessors, cameras, lights and
// extensions; primitives other than triangles are skipped. Coordinates are taken as our
// world's (left-handed, y up, z forward), as our own model generator writes them.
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

// Animations are read only when asked (actors); meshes stand at rest.
ModelLoadResult loadModel(std::string_view path, bool withAnimations);

// The same from bytes already in memory; `folder` is where textures beside the file are.
ModelLoadResult loadModelFromMemory(const std::string& bytes, const std::string& folder,
                                    std::string_view path, bool withAnimations);

} // namespace tv::core
