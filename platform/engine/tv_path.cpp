/*
 * Passes calls on to a shared SplinePath, converting vectors at the boundary. Since spline() hands
 * out the shared pointer, the spline can outlive this wrapper.
 */
#include "platform/engine/tv_path.h"

#include "platform/engine/core/object_calls.h"
#include "platform/engine/core/spline_path.h"

using tv::core::fromVector;
using tv::core::toVector;

// Made here and replaced by no method, so they use it unchecked.
CTVPath::CTVPath(bool closed) : mSpline(std::make_shared<tv::core::SplinePath>(closed)) {}

CTVPath::~CTVPath() = default;

void CTVPath::AddNode(const TV_3DVECTOR& point)
{
    mSpline->addNode(fromVector(point));
}

void CTVPath::MoveNode(int index, const TV_3DVECTOR& point)
{
    mSpline->moveNode(index, fromVector(point));
}

TV_3DVECTOR CTVPath::GetNode(int index)
{
    return toVector(mSpline->node(index));
}

int CTVPath::GetNodeCount()
{
    return mSpline->nodeCount();
}

void CTVPath::Clear()
{
    mSpline->clear();
}

void CTVPath::SetClosed(bool closed)
{
    mSpline->setClosed(closed);
}

TV_3DVECTOR CTVPath::GetPosition(float t)
{
    return toVector(mSpline->evaluate(t));
}
