// Writes a Model (built in the game's left-handed space) as a standard right-handed glTF 2.0
// binary file through tinygltf, checking the stream; the game's loader mirrors it back.
#pragma once

#include "tools/datagen/model.h"
#include "tools/datagen/output.h"

#include <string>

namespace datagen {

bool writeGlb(Output& out, const std::string& relative, const Model& model);

} // namespace datagen
