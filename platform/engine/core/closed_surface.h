// Whether a primitive's triangles close up into solids, and which way round: seen from outside,
// a solid's faces turned away from the camera always lie behind its own faces turned towards
// it, so a renderer may skip them without changing the picture.
#pragma once

#include "platform/engine/core/render_data.h"

namespace tv::core {

// +1 when every edge, matched by corner position, is run once each way by two triangles and
// every solid so closed winds counter-clockwise seen from outside (a positive volume); -1 when
// all wind clockwise; 0 when any edge is open or shared otherwise, a solid has no volume or
// the solids disagree.
int closedWinding(const Primitive& primitive);

} // namespace tv::core
