// Turns a parsed glTF document into the core's Model, checking every index, accessor and
// buffer range on the way. Only the loader includes it.
#pragma once

#include "platform/engine/core/model.h"

#include <string>
#include <vector>

namespace tinygltf {
class Model;
}

namespace tv::core {

// The note for animation channels that name no node, which the glTF library may drop itself.
inline constexpr const char* kNoTargetNodeNote = "animation channels without a target node are left out";

// False with the reason in `error` when the document does not hold together; what the engine
// leaves out is named once each in `warnings`. `rightHanded` mirrors the file's z axis into the
// engine's left-handed space (glTF's own); false takes coordinates as they stand. `weld` shares
// the vertices the shading cannot tell apart (mesh_weld.h).
bool convertGltf(const tinygltf::Model& gltf, bool withAnimations, bool rightHanded, bool weld, Model& model,
                 std::string& error, std::vector<std::string>& warnings);

} // namespace tv::core
