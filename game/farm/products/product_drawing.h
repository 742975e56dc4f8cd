// Drawing of the farm's product sprites and debug boxes through the screen object.
#pragma once

#include "framework/sprite.h"

#include <cstdint>
#include <glm/vec3.hpp>

namespace game {

// TScreen2D::drawTexture with the sprite's texture, colour, position, source rectangle,
// scales, angle and pivot.
void drawProductSprite(const zelc::tv3du::TSprite& sprite);
// Immediate2DDrawBox3D of a world box, through the screen's immediate-2D object.
void drawDebugBox(const glm::vec3& min, const glm::vec3& max, uint32_t color);

} // namespace game
