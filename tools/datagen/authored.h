// Copies the authored scripts of data/ into the data tree; the town, shop and default saved
// game scripts are scrambled with the key on the way.
#pragma once

#include "tools/datagen/output.h"

#include <filesystem>
#include <string>

namespace datagen {

bool isScrambledScript(const std::string& relative);
bool copyAuthored(Output& out, const std::filesystem::path& source, const std::string& key);

} // namespace datagen
