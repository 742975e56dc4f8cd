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

// False with the reason in `error` when the document does not hold together.
bool convertGltf(const tinygltf::Model& gltf, bool withAnimations, Model& model, std::string& error,
                 std::vector<std::string>& warnings);

} // namespace tv::core
