// An object's way along a path: its parameter, which keeps growing, and its speed in world
// units or parameter units per second. The path's nodes are shared with the path object.
#pragma once

#include "platform/engine/core/spline_path.h"

#include <memory>

namespace tv::core {

struct PathFollower {
    std::shared_ptr<SplinePath> path;
    bool facing = false;
    bool worldUnits = false;
    float speed = 0.0f;
    float parameter = 0.0f;

    bool attached() const { return path != nullptr; }
    void advance(float milliseconds)
    {
        if (!path || speed == 0.0f || !(milliseconds > 0.0f))
            return;
        float seconds = milliseconds * 0.001f;
        parameter =
            worldUnits ? path->advanceByDistance(parameter, speed * seconds) : parameter + speed * seconds;
    }
};

} // namespace tv::core
