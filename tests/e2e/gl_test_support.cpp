/*
 * Opens windows, reads frames back as pixels and builds the small scenes that the window tests
 * draw. A frame travels through a PNG file: screenshot saves it, readPng decodes it to RGBA bytes,
 * and pixel picks out one colour for near or an exact comparison. Models are put together from
 * square faces by addFace and wrapped by modelOf with one material and one mesh. Helpers that can
 * fail record a test failure themselves and still return, so callers get a null window or an empty
 * picture to deal with.
 */
#include "gl_test_support.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>

namespace gltest {

using namespace tv;

std::ostream& operator<<(std::ostream& out, const Rgb& c)
{
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// The tolerance is inclusive and applies to each channel by itself: 180 against 183 passes at 3,
// 184 does not.
bool near(const Rgb& a, const Rgb& b, int tolerance)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

BackendMode windowed(int width, int height)
{
    BackendMode mode;
    mode.width = width;
    mode.height = height;
    // Without vsync a test does not wait for the display's refresh.
    mode.vsync = false;
    return mode;
}

std::unique_ptr<gl::StandaloneGlWindow> openWindow(const BackendMode& mode, const char* driver)
{
    std::string error;
    auto window = gl::StandaloneGlWindow::open(mode, error, driver);
    if (!window)
        ADD_FAILURE() << "no GL window: " << error;
    return window;
}

Picture screenshot(gl::GlBackend& backend)
{
    // The counter gives each screenshot of this process its own file name, beginning with
    // shot-1.png.
    static int count = 0;
    const char* root = std::getenv("XDG_DATA_HOME");
    const std::filesystem::path path =
        std::filesystem::path(root ? root : "/tmp") / ("shot-" + std::to_string(++count) + ".png");
    if (!backend.saveScreenshot(path.string())) {
        ADD_FAILURE() << "no screenshot at " << path;
        return Picture{};
    }
    return readPng(path.string());
}

Picture readPng(const std::string& path)
{
    Picture picture;
    int channels = 0;
    // Asking for 4 channels makes the decoder return RGBA whatever the file holds. The file's own
    // count goes to channels and is not needed.
    unsigned char* data = stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 4);
    if (!data) {
        ADD_FAILURE() << "the screenshot is no PNG: " << path;
        return picture;
    }
    // The pixels are copied before the decoder's buffer is freed. The cast makes the product
    // size_t, so it is not computed in int.
    picture.rgba.assign(data, data + static_cast<size_t>(picture.width) * picture.height * 4);
    stbi_image_free(data);
    return picture;
}

Rgb pixel(const Picture& picture, int x, int y)
{
    // A point outside gives -1 in each channel, a value no byte can hold, so it equals no colour
    // in the picture.
    if (x < 0 || y < 0 || x >= picture.width || y >= picture.height)
        return {-1, -1, -1};
    // Rows are stored from the top, 4 bytes to a pixel: in a picture 320 wide, (2, 1) starts at
    // byte (320 + 2) * 4 = 1288.
    const size_t at = (static_cast<size_t>(y) * picture.width + x) * 4;
    return {picture.rgba[at], picture.rgba[at + 1], picture.rgba[at + 2]};
}

uint64_t nextId()
{
    // Images and models draw from one sequence, so no two of them made here share an id. The first
    // id given is 1001.
    static std::atomic<uint64_t> id{1000};
    return ++id;
}

std::shared_ptr<core::Image> solidImage(int width, int height, glm::u8vec4 rgba)
{
    auto image = std::make_shared<core::Image>();
    image->id = nextId();
    image->width = width;
    image->height = height;
    for (int i = 0; i < width * height; ++i)
        image->rgba.insert(image->rgba.end(), {rgba.r, rgba.g, rgba.b, rgba.a});
    return image;
}

namespace {

// A square face: centre c, normal n = cross(right, up), counter-clockwise around n.
void addFace(core::Primitive& primitive, glm::vec3 c, glm::vec3 right, glm::vec3 up, glm::vec4 color)
{
    // right and up are half edges and must not be parallel. For the quad, (-0.5, 0, 0) x (0, 0.5,
    // 0) is (0, 0, -0.25), which normalizes to -z.
    const glm::vec3 n = glm::normalize(glm::cross(right, up));
    // Taken before the corners are added, so the indices stay right when faces share a primitive:
    // the cube's second face starts at 4.
    const auto first = static_cast<uint32_t>(primitive.vertices.size());
    const glm::vec3 corners[4] = {c - right + up, c + right + up, c + right - up, c - right - up};
    const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i)
        primitive.vertices.push_back({corners[i], n, uvs[i], color});
    // (top-left, bottom-left, bottom-right) winds counter-clockwise around n when
    // cross(right, up) = n; see the cross product of its edges.
    for (uint32_t i : {0u, 3u, 2u, 0u, 2u, 1u})
        primitive.indices.push_back(first + i);
}

std::shared_ptr<core::ModelData> modelOf(core::Primitive primitive, std::shared_ptr<core::Image> image)
{
    auto model = std::make_shared<core::ModelData>();
    model->id = nextId();
    core::Material material;
    // Without an image the material keeps its default image index.
    if (image) {
        material.image = 0;
        model->images.push_back(std::move(image));
    }
    model->materials.push_back(material);
    primitive.material = 0;
    model->meshes.resize(1);
    model->meshes[0].primitives.push_back(std::move(primitive));
    return model;
}

} // namespace

// The image pointer is shared with the caller, who can still change the pixels after the model is
// made.
std::shared_ptr<core::ModelData> quadModel(glm::vec4 color, std::shared_ptr<core::Image> image)
{
    core::Primitive primitive;
    // Seen from -z in a left-handed view, +x is to the right: the normal cross(right, up)
    // of the visible side must point to -z, so "right" here is -x and u runs from +x.
    addFace(primitive, glm::vec3(0.0f), glm::vec3(-0.5f, 0, 0), glm::vec3(0, 0.5f, 0), color);
    // Flip u so that u = 0 is on the viewer's left.
    for (auto& v : primitive.vertices)
        v.uv.x = 1.0f - v.uv.x;
    return modelOf(std::move(primitive), std::move(image));
}

std::shared_ptr<core::ModelData> cubeModel(const glm::vec4 (&faceColors)[6],
                                           std::shared_ptr<core::Image> image)
{
    core::Primitive primitive;
    // Serves as both the distance of a face from the centre and its half edge, giving edges of
    // length 1.
    const float h = 0.5f;
    // In each call right x up points out of the cube. Reversing one of the vectors would turn that
    // face inside out and culling would drop it. Each face has its own 4 vertices, as the normals
    // differ at the shared corners.
    addFace(primitive, {0, 0, -h}, {-h, 0, 0}, {0, h, 0}, faceColors[0]);
    addFace(primitive, {0, 0, h}, {h, 0, 0}, {0, h, 0}, faceColors[1]);
    addFace(primitive, {-h, 0, 0}, {0, 0, h}, {0, h, 0}, faceColors[2]);
    addFace(primitive, {h, 0, 0}, {0, 0, -h}, {0, h, 0}, faceColors[3]);
    addFace(primitive, {0, -h, 0}, {h, 0, 0}, {0, 0, h}, faceColors[4]);
    addFace(primitive, {0, h, 0}, {h, 0, 0}, {0, 0, -h}, faceColors[5]);
    return modelOf(std::move(primitive), std::move(image));
}

core::SceneFrame cameraFrame(int width, int height, glm::vec3 eye, glm::vec3 target)
{
    core::SceneFrame frame;
    // The up vector is fixed at +y, so the camera must not look straight up or down.
    frame.view = glm::lookAtLH(eye, target, glm::vec3(0, 1, 0));
    frame.projection = glm::perspectiveLH_NO(
        glm::radians(60.0f), static_cast<float>(width) / static_cast<float>(height), 0.5f, 3000.0f);
    frame.cameraPosition = eye;
    return frame;
}

void flatLight(core::SceneFrame& frame)
{
    frame.ambientColor = glm::vec3(1.0f);
    frame.sunColor = glm::vec3(0.0f);
}

core::DrawItem itemAt(const core::ModelData& model, glm::vec3 position, glm::vec3 scale)
{
    core::DrawItem item;
    // The item keeps a plain pointer, so the model must outlive the frames that hold the item.
    item.model = &model;
    // The scale applies first, about the model's own origin, so it does not move the position.
    item.world = glm::scale(glm::translate(glm::mat4(1.0f), position), scale);
    return item;
}

} // namespace gltest
