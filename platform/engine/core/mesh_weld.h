// Vertex sharing for loaded primitives: flat-shaded models come with three vertices of their own
// per triangle; welding merges the vertices that the shading cannot tell apart.
#pragma once

#include "platform/engine/core/render_data.h"

namespace tv::core {

// +1 when every drawn triangle's vertex normals are its face normal (counter-clockwise around
// it), -1 when all are the opposite one, 0 when the normals are smooth, mixed or missing.
int facetedWinding(const Primitive& primitive);

// Merges vertices equal in everything the shading reads: position and colour always, texture
// coordinates when `textured`, normals unless the primitive is faceted (its faces then give
// the normals, and `faceted` and `faceWinding` say so). Triangles, their order and winding, and
// the first vertex of every merged group stay as they were.
void weldPrimitive(Primitive& primitive, bool textured);

} // namespace tv::core
