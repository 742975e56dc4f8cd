// The state of one mesh or actor on the CPU: placement, parent node, look, model, animation
// clock and path follower; its world matrices, pose, bounding box and draw items.
#pragma once

#include "platform/engine/core/animation_clock.h"
#include "platform/engine/core/model.h"
#include "platform/engine/core/path_follower.h"
#include "platform/engine/core/render_data.h"
#include "platform/engine/core/transform.h"

#include <memory>
#include <vector>

namespace tv::core {

struct NodeState {
    int index = 0;
    Transform transform;
};

class SceneObject {
public:
    explicit SceneObject(bool animated) : mAnimated(animated) {}

    Transform local; // relative to the parent node when there is one
    NodeState* parent = nullptr;
    bool enabled = true;
    uint32_t color = 0xFFFFFFFFu;
    bool lighting = true;
    int blendMode = 0;
    bool alphaTest = false;
    int alphaReference = 128;
    AnimationClock animation;
    PathFollower follower;

    void setModel(std::shared_ptr<const Model> model);
    const std::shared_ptr<const Model>& model() const { return mModel; }

    glm::mat4 worldMatrix() const;
    // Makes the object a child of `node`, keeping its world placement when asked.
    void attach(NodeState* node, bool keepWorld);
    // Animation and path motion over `milliseconds`.
    void advance(float milliseconds);
    // Puts the object where its path says (and turns it along the path when facing).
    void placeOnPath();
    // The world box of the object as posed now; a point at its origin without a model.
    Bounds worldBounds();
    // Appends the object's meshes for a frame seen from `eye`.
    void collect(std::vector<DrawItem>& items, const glm::vec3& eye);
    // Copies the model, the animation list, look, scale and visibility (not parent, path,
    // position or rotation), as Duplicate does.
    void copyFrom(const SceneObject& other);

private:
    // Model-space matrices of the model's nodes in the current pose.
    const std::vector<glm::mat4>& pose();

    bool mAnimated;
    std::shared_ptr<const Model> mModel;
    std::vector<glm::mat4> mPose;
    int mPoseClip = -2;
    float mPoseFrame = -1.0f;
};

} // namespace tv::core
