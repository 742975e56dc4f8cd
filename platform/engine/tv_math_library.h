// Engine maths the game asks for: where a world point appears on the screen.
#pragma once

#include "platform/engine/tv_types.h"

class CTVMathLibrary {
public:
    // The pixel position (origin top left) of a world point seen by the main camera. A point
    // behind the camera lands far off the screen (-100000, -100000), so nothing hits it.
    TV_2DVECTOR Project3DPointTo2D(const TV_3DVECTOR& point);
};
