// The demo's models, built in code with the data generator's model writer and written as
// glTF binary files into a folder, so the demo loads them through the engine like the game does.
#pragma once

#include <filesystem>

namespace engine_demo {

// Writes Ground.tvm, Crate.tvm (textured), Glass.tvm (to be blended) and Walker.tva (a figure
// with a walk animation) into `folder`; false when a file cannot be written.
bool writeDemoModels(const std::filesystem::path& folder);

} // namespace engine_demo
