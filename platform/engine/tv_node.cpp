/*
 * Reads and writes the transform of a NodeState held by reference, so that state must outlive the
 * node. The wrapper keeps no copy: a value set here is what other users of the same state read
 * next.
 */
#include "platform/engine/tv_node.h"

#include "platform/engine/core/scene_object.h"

namespace {

TV_3DVECTOR toVector(const glm::vec3& v)
{
    return {v.x, v.y, v.z};
}

} // namespace

void CTVNode::SetPosition(float x, float y, float z)
{
    mState.transform.position = {x, y, z};
}

void CTVNode::SetRotation(float x, float y, float z)
{
    mState.transform.rotation = {x, y, z};
}

void CTVNode::SetScale(float x, float y, float z)
{
    mState.transform.scale = {x, y, z};
}

TV_3DVECTOR CTVNode::GetPosition()
{
    return toVector(mState.transform.position);
}

TV_3DVECTOR CTVNode::GetRotation()
{
    return toVector(mState.transform.rotation);
}

TV_3DVECTOR CTVNode::GetScale()
{
    return toVector(mState.transform.scale);
}

int CTVNode::GetIndex()
{
    return mState.index;
}
