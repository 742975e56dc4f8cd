// Tiny glTF 2.0 binary models for the farm's tests: a box, static (.tvm) or with one node
// animation of a given length (.tva), written where the test needs it.
#pragma once

#include <filesystem>

namespace farm_test {

struct BoxModel {
    float width = 1.0f;
    float height = 1.0f;
    float depth = 1.0f;
    // Seconds of the one animation (30 key frames per second); 0 for a static model.
    float animationSeconds = 0.0f;
};

// Writes the model; false when the file cannot be written.
bool writeBoxModel(const std::filesystem::path& path, const BoxModel& model);

} // namespace farm_test

namespace farm_test {

// A plain-coloured 24-bit BMP image of the given size, for sprite textures.
bool writeImage(const std::filesystem::path& path, int width, int height);

} // namespace farm_test
