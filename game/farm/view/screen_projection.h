// World points seen by the main camera, in screen percent: where the farm's product sprites,
// palettes and machine input are drawn and hit-tested.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace game {

// MathProject3DPointTo2D through the screen object, then pixels x 100 / actual width and
// pixels x 100 / actual height.
glm::vec2 projectToScreenPercent(const glm::vec3& point);

} // namespace game
