// Writes a Model as a glTF 2.0 binary file through tinygltf, checking the stream.
#pragma once

#include "tools/datagen/model.h"
#include "tools/datagen/output.h"

#include <string>

namespace datagen {

bool writeGlb(Output& out, const std::string& relative, const Model& model);

} // namespace datagen
