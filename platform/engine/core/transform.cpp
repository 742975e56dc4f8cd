#include "platform/engine/core/transform.h"

#include <cmath>

namespace tv::core {

glm::mat3 rotationMatrix(const glm::vec3& angles)
{
    const float cx = std::cos(angles.x), sx = std::sin(angles.x);
    const float cy = std::cos(angles.y), sy = std::sin(angles.y);
    const float cz = std::cos(angles.z), sz = std::sin(angles.z);
    // Written out as rows of Ry * Rx * Rz; glm stores columns, hence the transpose.
    glm::mat3 rows(cy * cz + sy * sx * sz, -cy * sz + sy * sx * cz, sy * cx, //
                   cx * sz, cx * cz, -sx,                                    //
                   -sy * cz + cy * sx * sz, sy * sz + cy * sx * cz, cy * cx);
    return glm::transpose(rows);
}

glm::vec3 anglesFromRotation(const glm::mat3& m)
{
    // m[column][row]; the row-1, column-2 element is -sin(pitch).
    float sinPitch = glm::clamp(-m[2][1], -1.0f, 1.0f);
    float pitch = std::asin(sinPitch);
    if (std::abs(sinPitch) < 0.99999f)
        return {pitch, std::atan2(m[2][0], m[2][2]), std::atan2(m[0][1], m[1][1])};
    // Looking straight up or down: yaw and roll turn about the same axis; keep it all in yaw.
    return {pitch, std::atan2(-m[0][2], m[0][0]), 0.0f};
}

glm::mat4 Transform::matrix() const
{
    glm::mat3 r = rotationMatrix(rotation);
    glm::mat4 m(1.0f);
    m[0] = glm::vec4(r[0] * scale.x, 0.0f);
    m[1] = glm::vec4(r[1] * scale.y, 0.0f);
    m[2] = glm::vec4(r[2] * scale.z, 0.0f);
    m[3] = glm::vec4(position, 1.0f);
    return m;
}

Transform decompose(const glm::mat4& matrix)
{
    Transform t;
    t.position = glm::vec3(matrix[3]);
    glm::vec3 columns[3] = {glm::vec3(matrix[0]), glm::vec3(matrix[1]), glm::vec3(matrix[2])};
    glm::mat3 rotation(1.0f);
    for (int i = 0; i < 3; ++i) {
        float length = glm::length(columns[i]);
        t.scale[i] = length;
        if (length > 1e-12f)
            rotation[i] = columns[i] / length;
    }
    // A mirrored matrix: put the flip into x so that the rest is a rotation.
    if (glm::determinant(rotation) < 0.0f) {
        t.scale.x = -t.scale.x;
        rotation[0] = -rotation[0];
    }
    t.rotation = anglesFromRotation(rotation);
    return t;
}

} // namespace tv::core
