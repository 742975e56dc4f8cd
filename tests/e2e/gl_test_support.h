// Shared pieces of the renderer's window tests: a window with the renderer, screenshots read
// back as pixels, and small models and images made in code.
#pragma once

#include "platform/engine/gl/gl_standalone_window.h"

#include <glm/glm.hpp>

#include <memory>
#include <ostream>
#include <string>

namespace gltest {

using tv::core::BackendMode;
using tv::gl::Picture;

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Rgb& c);
// Every channel within `tolerance` of the other's.
bool near(const Rgb& a, const Rgb& b, int tolerance = 3);

// A window with the renderer on it; fails the test (and gives null) when there is none.
std::unique_ptr<tv::gl::StandaloneGlWindow> openWindow(const BackendMode& mode, const char* driver = nullptr);
BackendMode windowed(int width, int height);

// The last presented frame through saveScreenshot and back from the PNG.
Picture screenshot(tv::gl::GlBackend& backend);
// A PNG file's pixels; fails the test (and gives an empty picture) when it is none.
Picture readPng(const std::string& path);
Rgb pixel(const Picture& picture, int x, int y);

uint64_t nextId();
std::shared_ptr<tv::core::Image> solidImage(int width, int height, glm::u8vec4 rgba);
// A unit square in the z = 0 plane, facing -z, uv (0, 0) at its top left.
std::shared_ptr<tv::core::ModelData> quadModel(glm::vec4 color = glm::vec4(1.0f),
                                               std::shared_ptr<tv::core::Image> image = nullptr);
// A unit cube around the origin; faces -z, +z, -x, +x, -y, +y in the given vertex colours.
std::shared_ptr<tv::core::ModelData> cubeModel(const glm::vec4 (&faceColors)[6],
                                               std::shared_ptr<tv::core::Image> image = nullptr);

// A left-handed perspective camera at `eye` looking at `target` (60 degrees, near 0.5).
tv::core::SceneFrame cameraFrame(int width, int height, glm::vec3 eye, glm::vec3 target = glm::vec3(0.0f));
// Light that leaves colours exactly as they are: full ambient, no sun.
void flatLight(tv::core::SceneFrame& frame);
tv::core::DrawItem itemAt(const tv::core::ModelData& model, glm::vec3 position,
                          glm::vec3 scale = glm::vec3(1.0f));

} // namespace gltest
