// Which draw items can be left out of a frame: those whose box lies wholly outside the view.
// Conservative: an item any part of which may be seen is always kept.
#pragma once

#include "platform/engine/core/render_data.h"

#include <glm/glm.hpp>

namespace tv::gl {

// The box around every vertex of a mesh, in the mesh's own space; empty (min above max) for
// a mesh without vertices.
core::Bounds meshBounds(const core::MeshData& mesh);

// True when `box` (in the space `world` maps to the world) lies wholly beyond one plane of the
// view volume of `viewProjection` (the GL clip volume, -w..w on every axis).
bool outsideView(const glm::mat4& viewProjection, const glm::mat4& world, const core::Bounds& box);

// True when some of `box` lies on the camera's side of the view's near plane, where the
// near plane may cut what is in the box open.
bool reachesNearPlane(const glm::mat4& viewProjection, const glm::mat4& world, const core::Bounds& box);

} // namespace tv::gl
