// A loaded model as the core keeps it: the renderer's ModelData plus the node tree, the
// meshes' local boxes and the node animations, shared by an object and its duplicates.
#pragma once

#include "platform/engine/core/render_data.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <string>
#include <vector>

namespace tv::core {

struct ModelNode {
    int parent = -1; // parents always come before their children
    glm::vec3 translation{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    bool hasMatrix = false; // a node given as a matrix is not animated
    glm::mat4 matrix{1.0f};
    int mesh = -1; // index into ModelData::meshes, -1 for none
};

struct AnimationChannel {
    enum class Target { Translation, Rotation, Scale };
    enum class Interpolation { Linear, Step, CubicSpline };
    int node = 0;
    Target target = Target::Translation;
    Interpolation interpolation = Interpolation::Linear;
    std::vector<float> times; // seconds, not decreasing
    // One value per time (three per time for cubic splines: in-tangent, value, out-tangent);
    // xyz for translation and scale, a quaternion's xyzw for rotation.
    std::vector<glm::vec4> values;
};

struct AnimationClip {
    std::string name;
    float duration = 0.0f; // seconds
    std::vector<AnimationChannel> channels;
};

struct Model {
    Model() = default;
    ~Model();
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;

    std::shared_ptr<ModelData> data;
    std::vector<ModelNode> nodes;
    std::vector<int> meshNodes;      // the nodes that draw a mesh, in node order
    std::vector<Bounds> meshBounds;  // per mesh, in the mesh's own space
    std::vector<glm::mat4> restPose; // per node, in model space
    std::vector<AnimationClip> clips;
    Bounds bounds; // the whole model at rest

    // Lengths of the clips in key frames.
    std::vector<float> clipLengths() const;
};

// Every node's model-space matrix with clip `clip` at `seconds` (an unknown clip: at rest).
void computePose(const Model& model, int clip, float seconds, std::vector<glm::mat4>& pose);

// The box around `box` after `matrix`.
Bounds transformBounds(const Bounds& box, const glm::mat4& matrix);

} // namespace tv::core
