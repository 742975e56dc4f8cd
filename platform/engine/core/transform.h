// Placement of an object or node: position, rotation in radians and scale, and the matrices
// they make. Rotation (x, y, z) applies roll z first, then pitch x, then yaw y.
#pragma once

#include <glm/glm.hpp>

namespace tv::core {

// Yaw y * pitch x * roll z. With z forward, a positive pitch turns forward downwards and a
// positive yaw turns it towards +x.
glm::mat3 rotationMatrix(const glm::vec3& angles);

// The angles that rotationMatrix turns into `rotation` (a pure rotation).
glm::vec3 anglesFromRotation(const glm::mat3& rotation);

struct Transform {
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};
    glm::vec3 scale{1.0f};

    // Translation * rotation * scale.
    glm::mat4 matrix() const;
};

// Splits a matrix made of translation, rotation and scale back into its parts (shear is lost).
Transform decompose(const glm::mat4& matrix);

} // namespace tv::core
