// The engine's main camera on the CPU: placement, path flights, and the view and projection
// that scenes are drawn with, projection of points to pixels and the frustum test.
#pragma once

#include "platform/engine/core/spline_path.h"

#include <glm/glm.hpp>

#include <memory>

namespace tv::core {

class CameraState {
public:
    static constexpr float kFieldOfViewDegrees = 60.0f; // vertical
    static constexpr float kNear = 0.5f;
    static constexpr float kFar = 3000.0f;

    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f}; // radians: roll z, then pitch x, then yaw y

    std::shared_ptr<SplinePath> path;
    bool faceAlongPath = false;
    float pathPosition = 0.0f;
    float pathSpeed = 0.0f;

    // The path flight: parameter += milliseconds x 0.0001 x speed, then the camera is placed.
    void advance(float milliseconds);
    void placeOnPath();
    void moveRelative(float forward, float up, float right);

    glm::mat3 orientation() const;
    glm::mat4 view() const;
    glm::mat4 projection(float aspect) const;
    // Pixels of a `width` x `height` frame, origin top left; false behind the camera.
    bool project(const glm::vec3& point, int width, int height, glm::vec2& pixel) const;
    bool inFrustum(const glm::vec3& point, float aspect) const;
};

} // namespace tv::core
