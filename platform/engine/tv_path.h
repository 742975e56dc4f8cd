// A Catmull-Rom spline through nodes: parameter t counts nodes (node i at t = i). Open paths
// clamp t to [0, n - 1] with the end nodes repeated; closed paths wrap t modulo n.
#pragma once

#include "platform/engine/tv_types.h"

#include <memory>

namespace tv::core {
class SplinePath;
}

// Constructing one is PathCreate: an empty spline, open unless asked closed. Actors and the
// camera that follow it share its nodes, so moving a node moves their way.
class CTVPath {
public:
    explicit CTVPath(bool closed = false);
    ~CTVPath();

    void AddNode(const TV_3DVECTOR& point);
    // Overwrites node `index`; an index outside the path changes nothing.
    void MoveNode(int index, const TV_3DVECTOR& point);
    // Node `index`; (0, 0, 0) outside the path.
    TV_3DVECTOR GetNode(int index);
    int GetNodeCount();
    void Clear();
    void SetClosed(bool closed);
    // The spline's point at parameter t; (0, 0, 0) for an empty path.
    TV_3DVECTOR GetPosition(float t);

    const std::shared_ptr<tv::core::SplinePath>& spline() const { return mSpline; }

private:
    std::shared_ptr<tv::core::SplinePath> mSpline;
};
