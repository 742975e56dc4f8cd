/*
 * Computes where the camera stands and how it maps the world to the screen, all from position and
 * rotation. A flight moves pathPosition along the spline and rewrites the placement from it; view
 * and projection are rebuilt on each call, so a changed field shows in the next one without any
 * refresh.
 */
#include "platform/engine/core/camera_state.h"

#include "platform/engine/core/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace tv::core {

void CameraState::advance(float milliseconds)
{
    if (!path)
        return;
    // One second at speed 1 adds 0.1 to the path parameter.
    pathPosition += milliseconds * 0.0001f * pathSpeed;
    placeOnPath();
}

void CameraState::placeOnPath()
{
    if (!path)
        return;
    position = path->evaluate(pathPosition);
    if (!faceAlongPath)
        return;
    glm::vec3 d = path->derivative(pathPosition);
    float horizontal = std::sqrt(d.x * d.x + d.z * d.z);
    // Where the path stands still it has no direction, so the old rotation stays.
    if (horizontal > 1e-6f || std::abs(d.y) > 1e-6f) {
        rotation.y = std::atan2(d.x, d.z);
        rotation.x = std::atan2(-d.y, horizontal);
    }
}

void CameraState::moveRelative(float forward, float up, float right)
{
    glm::mat3 axes = orientation();
    position += axes[2] * forward + axes[1] * up + axes[0] * right;
}

glm::mat3 CameraState::orientation() const
{
    return rotationMatrix(rotation);
}

glm::mat4 CameraState::view() const
{
    // The inverse of the camera's placement: transposed rotation, then the position moved back.
    glm::mat3 inverse = glm::transpose(orientation());
    glm::mat4 m(inverse);
    m[3] = glm::vec4(-(inverse * position), 1.0f);
    return m;
}

glm::mat4 CameraState::projection(float aspect) const
{
    // Written negated so that NaN fails too; project passes 0 for a frame without height and lands
    // here.
    if (!(aspect > 0.0f) || !std::isfinite(aspect))
        aspect = 4.0f / 3.0f;
    return glm::perspectiveLH_NO(glm::radians(kFieldOfViewDegrees), aspect, kNear, kFar);
}

bool CameraState::project(const glm::vec3& point, int width, int height, glm::vec2& pixel) const
{
    float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 0.0f;
    glm::vec4 clip = projection(aspect) * view() * glm::vec4(point, 1.0f);
    // clip.w is the depth in front of the camera; at or below zero the division would fail or
    // mirror the point.
    if (clip.w <= 1e-6f)
        return false;
    glm::vec2 ndc(clip.x / clip.w, clip.y / clip.w);
    pixel = glm::vec2((ndc.x + 1.0f) * 0.5f * static_cast<float>(width),
                      (1.0f - ndc.y) * 0.5f * static_cast<float>(height));
    return true;
}

bool CameraState::inFrustum(const glm::vec3& point, float aspect) const
{
    glm::vec4 clip = projection(aspect) * view() * glm::vec4(point, 1.0f);
    return clip.w > 0.0f && std::abs(clip.x) <= clip.w && std::abs(clip.y) <= clip.w &&
           std::abs(clip.z) <= clip.w;
}

} // namespace tv::core
