// A uniform Catmull-Rom spline through nodes, with parameter t counting nodes (node i at t = i),
// and the arc-length arithmetic that moves a follower a given distance along it.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace tv::core {

class SplinePath {
public:
    explicit SplinePath(bool closed = false) : mClosed(closed) {}

    void addNode(const glm::vec3& point);
    bool moveNode(int index, const glm::vec3& point);
    // (0, 0, 0) outside the path.
    glm::vec3 node(int index) const;
    int nodeCount() const { return static_cast<int>(mNodes.size()); }
    void clear();
    void setClosed(bool closed);
    bool closed() const { return mClosed; }

    // Open: t clamped to [0, n - 1], the end nodes repeated as outer control points.
    // Closed: t modulo n, the last node running on to the first.
    glm::vec3 evaluate(float t) const;
    // d position / dt; zero where an open path is clamped (before node 0, after the last node).
    glm::vec3 derivative(float t) const;

    // The parameter reached from t after `distance` world units along the curve. Where an
    // open path is clamped, the parameter moves on at the rate of its end segment, so that it
    // keeps growing past the last node; a path without length moves one unit per world unit.
    float advanceByDistance(float t, float distance) const;

private:
    struct Segment {
        glm::vec3 p0, p1, p2, p3;
    };
    static constexpr int kSamples = 8; // arc-length table entries per segment

    int segmentCount() const;
    Segment segment(int index) const;
    // Arc length of a segment between two of its local parameters.
    static float arcLength(const Segment& s, float u0, float u1);
    // The segment's local parameter at `length` from its start.
    float parameterAtLength(int index, float length) const;
    // The segment's length from its start to local parameter u.
    float lengthAt(int index, float u) const;
    float rateOutside(bool atEnd) const;
    void rebuildLengths() const;

    std::vector<glm::vec3> mNodes;
    bool mClosed = false;
    // Cumulative lengths per segment at u = k / kSamples, rebuilt after a change.
    mutable std::vector<float> mLengths;
    mutable float mTotalLength = 0.0f;
    mutable bool mLengthsValid = false;
};

} // namespace tv::core
