/*
 * Poses a model's node tree at a moment of a clip and supplies the box and clip-length arithmetic
 * around it. A pose starts from each node's rest values, overwrites those that the clip's channels
 * animate, then multiplies the local matrices down from parent to child. Destroying a Model hands
 * its render data back to the engine, if one is still running.
 */
#include "platform/engine/core/model.h"

#include "platform/engine/core/animation_clock.h"
#include "platform/engine/core/engine_core.h"

#include <algorithm>

namespace tv::core {

namespace {

// Needs at least one key. Times before the first or after the last key hold that key's value.
glm::vec4 sampleChannel(const AnimationChannel& channel, float seconds)
{
    const std::vector<float>& times = channel.times;
    bool cubic = channel.interpolation == AnimationChannel::Interpolation::CubicSpline;
    // Cubic values come in threes with the value in the middle, so key 2 reads values[7].
    auto value = [&](size_t key) { return cubic ? channel.values[key * 3 + 1] : channel.values[key]; };
    if (seconds <= times.front())
        return value(0);
    if (seconds >= times.back())
        return value(times.size() - 1);
    // The clamps above keep `next` between 1 and the last key. With times 0, 1, 1, 2 and seconds =
    // 1 it is 3, so the later of two equal keys counts.
    size_t next = static_cast<size_t>(std::upper_bound(times.begin(), times.end(), seconds) - times.begin());
    size_t key = next - 1;
    float span = times[next] - times[key];
    float u = span > 0.0f ? (seconds - times[key]) / span : 0.0f;
    bool rotation = channel.target == AnimationChannel::Target::Rotation;
    switch (channel.interpolation) {
    case AnimationChannel::Interpolation::Step:
        return value(key);
    case AnimationChannel::Interpolation::CubicSpline: {
        // Hermite between the two keys with the file's tangents (scaled by the key span).
        glm::vec4 p0 = channel.values[key * 3 + 1], m0 = channel.values[key * 3 + 2] * span;
        glm::vec4 p1 = channel.values[next * 3 + 1], m1 = channel.values[next * 3] * span;
        float u2 = u * u, u3 = u2 * u;
        glm::vec4 result =
            (2 * u3 - 3 * u2 + 1) * p0 + (u3 - 2 * u2 + u) * m0 + (-2 * u3 + 3 * u2) * p1 + (u3 - u2) * m1;
        // Blending the components does not keep a quaternion at unit length, which the conversion
        // to a matrix relies on. glm's constructor takes w first, while the channel stores it
        // last.
        if (rotation) {
            glm::quat q(result.w, result.x, result.y, result.z);
            q = glm::normalize(q);
            return {q.x, q.y, q.z, q.w};
        }
        return result;
    }
    case AnimationChannel::Interpolation::Linear:
        break;
    }
    glm::vec4 a = value(key), b = value(next);
    if (rotation) {
        glm::quat qa(a.w, a.x, a.y, a.z), qb(b.w, b.x, b.y, b.z);
        glm::quat q = glm::slerp(qa, qb, u);
        return {q.x, q.y, q.z, q.w};
    }
    return a + (b - a) * u;
}

// Scaling the columns of the rotation gives translation * rotation * scale without multiplying
// full matrices.
glm::mat4 localMatrix(const glm::vec3& t, const glm::quat& r, const glm::vec3& s)
{
    glm::mat4 m = glm::mat4_cast(r);
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = glm::vec4(t, 1.0f);
    return m;
}

} // namespace

Model::~Model()
{
    if (data)
        if (EngineCore* engine = EngineCore::current())
            engine->releaseModel(*data);
}

std::vector<float> Model::clipLengths() const
{
    std::vector<float> lengths;
    for (const AnimationClip& clip : clips)
        lengths.push_back(clip.duration * kKeyFramesPerSecond);
    return lengths;
}

void computePose(const Model& model, int clip, float seconds, std::vector<glm::mat4>& pose)
{
    size_t count = model.nodes.size();
    // Scratch space reused from call to call: thousands of actors are posed every frame.
    thread_local std::vector<glm::vec3> translation, scale;
    thread_local std::vector<glm::quat> rotation;
    translation.resize(count);
    scale.resize(count);
    rotation.resize(count);
    for (size_t i = 0; i < count; ++i) {
        translation[i] = model.nodes[i].translation;
        rotation[i] = model.nodes[i].rotation;
        scale[i] = model.nodes[i].scale;
    }
    bool animated = clip >= 0 && clip < static_cast<int>(model.clips.size());
    static const std::vector<AnimationChannel> kNone;
    const std::vector<AnimationChannel>& channels =
        animated ? model.clips[static_cast<size_t>(clip)].channels : kNone;
    // The channel's node is used as an index unchecked, so it has to be valid already. If two
    // channels drive the same property of a node, the last one wins.
    for (const AnimationChannel& channel : channels) {
        size_t node = static_cast<size_t>(channel.node);
        glm::vec4 v = sampleChannel(channel, seconds);
        switch (channel.target) {
        case AnimationChannel::Target::Translation:
            translation[node] = glm::vec3(v);
            break;
        case AnimationChannel::Target::Rotation:
            rotation[node] = glm::quat(v.w, v.x, v.y, v.z);
            break;
        case AnimationChannel::Target::Scale:
            scale[node] = glm::vec3(v);
            break;
        }
    }
    pose.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const ModelNode& node = model.nodes[i];
        // A node's own matrix takes precedence over whatever a channel wrote for it.
        glm::mat4 local = node.hasMatrix ? node.matrix : localMatrix(translation[i], rotation[i], scale[i]);
        // One pass is enough because a parent's pose is finished before its children need it.
        pose[i] = node.parent >= 0 ? pose[static_cast<size_t>(node.parent)] * local : local;
    }
}

Bounds transformBounds(const Bounds& box, const glm::mat4& matrix)
{
    glm::vec3 centre = 0.5f * (box.min + box.max);
    glm::vec3 half = 0.5f * (box.max - box.min);
    glm::vec3 worldCentre = glm::vec3(matrix * glm::vec4(centre, 1.0f));
    glm::vec3 worldHalf(0.0f);
    // Absolute values add up each axis's reach whatever its direction. Half sizes (1, 2, 3) turned
    // 90 degrees about z become (2, 1, 3).
    for (int axis = 0; axis < 3; ++axis)
        worldHalf += glm::abs(glm::vec3(matrix[axis])) * half[axis];
    return {worldCentre - worldHalf, worldCentre + worldHalf};
}

} // namespace tv::core
