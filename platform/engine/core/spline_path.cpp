/*
 * Evaluates a Catmull-Rom curve through the nodes and moves along it by world distance. The
 * parameter counts nodes, so 2.25 lies a quarter into segment 2. A curve does not run at even
 * speed in its parameter, so advanceByDistance() converts to arc length and back through a table
 * per segment. Edits only mark those tables stale; advanceByDistance() rebuilds them before it
 * calls the length helpers, which read them without checking.
 */
#include "platform/engine/core/spline_path.h"

#include <algorithm>
#include <cmath>

namespace tv::core {

namespace {

glm::vec3 catmullRom(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3,
                     float u)
{
    // The curve passes through the middle two points, p1 at u = 0 and p2 at u = 1; p0 and p3 only
    // shape the tangents.
    float u2 = u * u, u3 = u2 * u;
    return 0.5f * (2.0f * p1 + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * u3);
}

glm::vec3 catmullRomDerivative(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2,
                               const glm::vec3& p3, float u)
{
    return 0.5f * ((p2 - p0) + 2.0f * (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u +
                   3.0f * (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * u * u);
}

// Five-point Gauss-Legendre abscissae and weights on [-1, 1].
constexpr float kGaussX[5] = {0.0f, -0.5384693101f, 0.5384693101f, -0.9061798459f, 0.9061798459f};
constexpr float kGaussW[5] = {0.5688888889f, 0.4786286705f, 0.4786286705f, 0.2369268851f, 0.2369268851f};

int wrapIndex(int i, int n)
{
    // The remainder of a negative number is negative in C++, hence the second step: -1 with 4
    // nodes gives -1, then 3.
    return ((i % n) + n) % n;
}

} // namespace

void SplinePath::addNode(const glm::vec3& point)
{
    mNodes.push_back(point);
    mLengthsValid = false;
}

bool SplinePath::moveNode(int index, const glm::vec3& point)
{
    if (index < 0 || index >= nodeCount())
        return false;
    mNodes[static_cast<size_t>(index)] = point;
    mLengthsValid = false;
    return true;
}

glm::vec3 SplinePath::node(int index) const
{
    if (index < 0 || index >= nodeCount())
        return glm::vec3(0.0f);
    return mNodes[static_cast<size_t>(index)];
}

void SplinePath::clear()
{
    mNodes.clear();
    mLengthsValid = false;
}

void SplinePath::setClosed(bool closed)
{
    mClosed = closed;
    mLengthsValid = false;
}

int SplinePath::segmentCount() const
{
    int n = nodeCount();
    if (n < 2)
        return 0;
    // A closed path has one more segment, from the last node back to the first.
    return mClosed ? n : n - 1;
}

SplinePath::Segment SplinePath::segment(int i) const
{
    int n = nodeCount();
    auto at = [&](int k) {
        if (mClosed)
            return mNodes[static_cast<size_t>(wrapIndex(k, n))];
        // At the ends of an open path the end node stands in for the missing neighbour: segment 0
        // uses nodes 0, 0, 1 and 2.
        return mNodes[static_cast<size_t>(std::clamp(k, 0, n - 1))];
    };
    return {at(i - 1), at(i), at(i + 1), at(i + 2)};
}

glm::vec3 SplinePath::evaluate(float t) const
{
    int n = nodeCount();
    if (n == 0)
        return glm::vec3(0.0f);
    if (n == 1 || !std::isfinite(t))
        return mNodes[0];
    float position;
    if (mClosed) {
        position = std::fmod(t, static_cast<float>(n));
        // fmod keeps the sign of t: with 4 nodes, -0.5 becomes 3.5, halfway along the closing
        // segment.
        if (position < 0.0f)
            position += static_cast<float>(n);
    } else {
        position = std::clamp(t, 0.0f, static_cast<float>(n - 1));
    }
    // The very end belongs to the last segment: with 4 open nodes, t = 3 gives segment 2 at u = 1
    // instead of a segment 3 that does not exist.
    int i = std::min(static_cast<int>(position), segmentCount() - 1);
    Segment s = segment(i);
    return catmullRom(s.p0, s.p1, s.p2, s.p3, position - static_cast<float>(i));
}

glm::vec3 SplinePath::derivative(float t) const
{
    int n = nodeCount();
    if (n < 2 || !std::isfinite(t))
        return glm::vec3(0.0f);
    float position;
    if (mClosed) {
        position = std::fmod(t, static_cast<float>(n));
        if (position < 0.0f)
            position += static_cast<float>(n);
    } else {
        // Beyond its ends an open path holds evaluate() at the end node, so the rate of change
        // there is zero.
        if (t < 0.0f || t > static_cast<float>(n - 1))
            return glm::vec3(0.0f);
        position = t;
    }
    int i = std::min(static_cast<int>(position), segmentCount() - 1);
    Segment s = segment(i);
    return catmullRomDerivative(s.p0, s.p1, s.p2, s.p3, position - static_cast<float>(i));
}

float SplinePath::arcLength(const Segment& s, float u0, float u1)
{
    // Maps the rule's interval [-1, 1] onto [u0, u1]; the final factor `half` scales the sum to
    // the narrower interval.
    float half = 0.5f * (u1 - u0), mid = 0.5f * (u0 + u1);
    float sum = 0.0f;
    for (int k = 0; k < 5; ++k)
        sum +=
            kGaussW[k] * glm::length(catmullRomDerivative(s.p0, s.p1, s.p2, s.p3, mid + half * kGaussX[k]));
    return sum * half;
}

void SplinePath::rebuildLengths() const
{
    int segments = segmentCount();
    // Entry k of a segment's table is the length from that segment's start to u = k / kSamples.
    // Entry 0 stays zero, and the last entry is the whole segment.
    mLengths.assign(static_cast<size_t>(segments) * (kSamples + 1), 0.0f);
    mTotalLength = 0.0f;
    for (int i = 0; i < segments; ++i) {
        Segment s = segment(i);
        float* table = &mLengths[static_cast<size_t>(i) * (kSamples + 1)];
        for (int k = 1; k <= kSamples; ++k) {
            float u0 = static_cast<float>(k - 1) / kSamples, u1 = static_cast<float>(k) / kSamples;
            table[k] = table[k - 1] + arcLength(s, u0, u1);
        }
        mTotalLength += table[kSamples];
    }
    mLengthsValid = true;
}

float SplinePath::lengthAt(int index, float u) const
{
    const float* table = &mLengths[static_cast<size_t>(index) * (kSamples + 1)];
    int k = std::clamp(static_cast<int>(u * kSamples), 0, kSamples - 1);
    float start = static_cast<float>(k) / kSamples;
    // Takes the tabulated length up to the sample below u and integrates only the rest.
    return table[k] + arcLength(segment(index), start, u);
}

float SplinePath::parameterAtLength(int index, float length) const
{
    const float* table = &mLengths[static_cast<size_t>(index) * (kSamples + 1)];
    if (length <= 0.0f)
        return 0.0f;
    if (length >= table[kSamples])
        return 1.0f;
    // upper_bound finds the first entry above the length, so the one before it starts the interval
    // that contains it.
    int k = static_cast<int>(std::upper_bound(table, table + kSamples + 1, length) - table) - 1;
    k = std::clamp(k, 0, kSamples - 1);
    float lo = static_cast<float>(k) / kSamples, hi = static_cast<float>(k + 1) / kSamples;
    float span = table[k + 1] - table[k];
    float u = span > 0.0f ? lo + (hi - lo) * (length - table[k]) / span : lo;
    // Newton steps on the exact arc length, kept inside the table interval; the linear guess
    // is close already, so one or two steps reach a thousandth of a millimetre.
    Segment s = segment(index);
    float tolerance = 1e-6f * std::max(table[kSamples], 1.0f);
    for (int iteration = 0; iteration < 4; ++iteration) {
        // Arc length grows with u at the curve's speed, so error / speed is the correction to u. A
        // speed near zero ends the loop before that division.
        float error = table[k] + arcLength(s, lo, u) - length;
        float speed = glm::length(catmullRomDerivative(s.p0, s.p1, s.p2, s.p3, u));
        if (std::abs(error) <= tolerance || speed < 1e-6f)
            break;
        u = std::clamp(u - error / speed, lo, hi);
    }
    return u;
}

float SplinePath::rateOutside(bool atEnd) const
{
    int segments = segmentCount();
    if (segments == 0)
        return 1.0f;
    int index = atEnd ? segments - 1 : 0;
    // Past an end the parameter runs on at the end segment's average rate: with a length of 5, a
    // distance of 10 adds 2.
    float length = mLengths[static_cast<size_t>(index) * (kSamples + 1) + kSamples];
    return length > 1e-6f ? length : 1.0f;
}

float SplinePath::advanceByDistance(float t, float distance) const
{
    if (!std::isfinite(t) || !std::isfinite(distance) || distance == 0.0f)
        return t;
    if (!mLengthsValid)
        rebuildLengths();
    int n = nodeCount();
    int segments = segmentCount();
    // Without any length to measure, distance counts as parameter units, so the parameter still
    // moves.
    if (segments == 0 || mTotalLength < 1e-6f)
        return t + distance;

    if (distance < 0.0f) {
        // Backwards: first order along the local rate; the game never drives a path backwards.
        float rate = glm::length(derivative(t));
        // The derivative is also zero outside an open path; the sign of t then tells which end
        // segment supplies the rate.
        if (rate < 1e-6f)
            rate = rateOutside(t > 0.0f);
        return t + distance / rate;
    }

    if (mClosed && distance >= mTotalLength) {
        // Whole laps are taken off at once: on 4 nodes and a length of 20, a distance of 50 adds 8
        // to t and leaves 10 to walk.
        float laps = std::floor(distance / mTotalLength);
        t += laps * static_cast<float>(n);
        distance -= laps * mTotalLength;
    }
    // Each pass finishes the current segment or ends inside it; a closed path needs at most
    // one lap here, an open one runs out of segments.
    for (int pass = 0; pass <= segments + 2; ++pass) {
        if (!mClosed && t >= static_cast<float>(n - 1))
            return t + distance / rateOutside(true);
        if (!mClosed && t < 0.0f) {
            float rate = rateOutside(false);
            // Covers the stretch before the first node: at t = -0.5 and a rate of 4 it takes 2
            // units, and any distance left goes on from node 0.
            if (distance <= -t * rate)
                return t + distance / rate;
            distance -= -t * rate;
            t = 0.0f;
        }
        float whole = std::floor(t);
        // Only the index wraps. t keeps its laps, so the returned parameter goes on growing on a
        // closed path.
        int index = mClosed ? wrapIndex(static_cast<int>(std::fmod(whole, static_cast<float>(n))), n)
                            : static_cast<int>(whole);
        float u = t - whole;
        float done = lengthAt(index, u);
        float segmentLength = mLengths[static_cast<size_t>(index) * (kSamples + 1) + kSamples];
        float remaining = segmentLength - done;
        // The inverse lookup is approximate; taking the larger value keeps a tiny step forward
        // from moving the object back.
        if (distance <= remaining)
            return whole + std::max(u, parameterAtLength(index, done + distance));
        // Rounding can put `done` slightly past the segment's length, and a negative remainder
        // would add distance.
        distance -= std::max(remaining, 0.0f);
        t = whole + 1.0f;
    }
    return t;
}

} // namespace tv::core
