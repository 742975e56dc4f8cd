/*
 * Places, animates and draws one object. advance() moves the animation clock and the path
 * follower, which writes its result into local; worldMatrix() then applies the parent node on top.
 * pose() supplies the model's node matrices, and worldBounds() and collect() combine both for each
 * node that carries a mesh. The world matrix is not cached, so a moved parent shows at the next
 * call, and the parent node must outlive the attachment.
 */
#include "platform/engine/core/scene_object.h"

#include <cmath>

namespace tv::core {

namespace {

glm::vec4 colorToVector(uint32_t argb)
{
    // Alpha sits in the top byte of the input but goes last in the vector: 0xFF0000FF becomes (0,
    // 0, 1, 1).
    return glm::vec4(static_cast<float>((argb >> 16) & 0xFF), static_cast<float>((argb >> 8) & 0xFF),
                     static_cast<float>(argb & 0xFF), static_cast<float>(argb >> 24)) /
           255.0f;
}

bool nearlyIdentity(const glm::mat4& m)
{
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (std::abs(m[c][r] - (c == r ? 1.0f : 0.0f)) > 1e-6f)
                return false;
    return true;
}

} // namespace

void SceneObject::setModel(std::shared_ptr<const Model> model)
{
    mModel = std::move(model);
    // Drops the cached pose, which belongs to the old model's nodes even when clip and frame stay
    // the same.
    mPoseClip = -2;
    if (mAnimated)
        animation.reset(mModel ? mModel->clipLengths() : std::vector<float>{});
}

glm::mat4 SceneObject::worldMatrix() const
{
    glm::mat4 m = local.matrix();
    return parent ? parent->transform.matrix() * m : m;
}

void SceneObject::attach(NodeState* node, bool keepWorld)
{
    if (keepWorld) {
        glm::mat4 oldParent = parent ? parent->transform.matrix() : glm::mat4(1.0f);
        glm::mat4 newParent = node ? node->transform.matrix() : glm::mat4(1.0f);
        // The world matrix stays equal when newParent * newLocal = oldParent * oldLocal. With
        // unrotated parents at x 10 and x 4, a local x of 1 becomes 7, and the world x is 11 both
        // times.
        glm::mat4 relative = glm::inverse(newParent) * oldParent;
        // The usual case, a node at the origin: the values stay exactly as the game set them.
        if (!nearlyIdentity(relative))
            local = decompose(relative * local.matrix());
    }
    parent = node;
}

void SceneObject::advance(float milliseconds)
{
    if (mAnimated)
        animation.advance(milliseconds);
    if (follower.attached()) {
        follower.advance(milliseconds);
        placeOnPath();
    }
}

void SceneObject::placeOnPath()
{
    if (!follower.path)
        return;
    local.position = follower.path->evaluate(follower.parameter);
    if (!follower.facing)
        return;
    glm::vec3 direction = follower.path->derivative(follower.parameter);
    // Driven backwards, the object faces the way it travels, against the curve's direction.
    if (follower.speed < 0.0f)
        direction = -direction;
    // Only the heading about y follows the path: direction (1, 0, 0) gives a quarter turn. A
    // vertical or zero direction has no heading, so the last one stays.
    if (direction.x * direction.x + direction.z * direction.z > 1e-12f)
        local.rotation.y = std::atan2(direction.x, direction.z);
}

const std::vector<glm::mat4>& SceneObject::pose()
{
    // Needs a model; worldBounds() and collect() test for one before they call this.
    if (!mAnimated || mModel->clips.empty())
        return mModel->restPose;
    int clip = animation.clip();
    float frame = animation.clipKeyFrame();
    // The exact comparison is enough, as it only spares a recomputation when the clock has not
    // moved, such as bounds and drawing in one frame.
    if (clip != mPoseClip || frame != mPoseFrame) {
        computePose(*mModel, clip, frame / kKeyFramesPerSecond, mPose);
        mPoseClip = clip;
        mPoseFrame = frame;
    }
    return mPose;
}

Bounds SceneObject::worldBounds()
{
    glm::mat4 world = worldMatrix();
    if (!mModel || mModel->meshNodes.empty()) {
        glm::vec3 origin(world[3]);
        return {origin, origin};
    }
    const std::vector<glm::mat4>& matrices = pose();
    Bounds total;
    bool any = false;
    for (int node : mModel->meshNodes) {
        int mesh = mModel->nodes[static_cast<size_t>(node)].mesh;
        Bounds box = transformBounds(mModel->meshBounds[static_cast<size_t>(mesh)],
                                     world * matrices[static_cast<size_t>(node)]);
        // The first box replaces the default one, which would otherwise pull the world origin into
        // the result.
        total = any ? Bounds{glm::min(total.min, box.min), glm::max(total.max, box.max)} : box;
        any = true;
    }
    return total;
}

void SceneObject::collect(std::vector<DrawItem>& items, const glm::vec3& eye)
{
    if (!enabled || !mModel || mModel->meshNodes.empty())
        return;
    glm::mat4 world = worldMatrix();
    const std::vector<glm::mat4>& matrices = pose();
    glm::vec4 tint = colorToVector(color);
    for (int node : mModel->meshNodes) {
        int mesh = mModel->nodes[static_cast<size_t>(node)].mesh;
        DrawItem item;
        item.model = mModel->data.get();
        item.mesh = mesh;
        item.world = world * matrices[static_cast<size_t>(node)];
        item.tint = tint;
        item.blendMode = blendMode;
        item.alphaTest = alphaTest;
        item.alphaReference = alphaReference;
        item.lighting = lighting;
        const Bounds& box = mModel->meshBounds[static_cast<size_t>(mesh)];
        // Depth is measured to the middle of the mesh's box, since a model's own origin may lie
        // far from its geometry.
        glm::vec3 centre(item.world * glm::vec4(0.5f * (box.min + box.max), 1.0f));
        item.viewDepth = glm::length(centre - eye);
        items.push_back(item);
    }
}

void SceneObject::copyFrom(const SceneObject& other)
{
    mModel = other.mModel;
    mPoseClip = -2;
    animation.copyListFrom(other.animation);
    color = other.color;
    lighting = other.lighting;
    blendMode = other.blendMode;
    alphaTest = other.alphaTest;
    alphaReference = other.alphaReference;
    local.scale = other.local.scale;
    enabled = other.enabled;
}

} // namespace tv::core
