/*
 * Every method looks up the current engine's camera and works on that, so CTVCamera objects hold
 * no state and all of them share one view. Without an engine the setters do nothing and the
 * getters give zeros or false. The path calls only store the spline, speed and parameter; the
 * flight itself happens as the engine advances a frame.
 */
#include "platform/engine/tv_camera.h"

#include "platform/engine/core/engine_core.h"
#include "platform/engine/core/object_calls.h"
#include "platform/engine/tv_path.h"

#include <cmath>

using tv::core::toVector;

namespace {

// Null when no engine exists. Callers ask again on each call instead of keeping the pointer, since
// it points into an engine that may be replaced or deleted.
tv::core::CameraState* mainCamera()
{
    tv::core::EngineCore* engine = tv::core::EngineCore::current();
    return engine ? &engine->camera : nullptr;
}

} // namespace

void CTVCamera::SetPosition(float x, float y, float z)
{
    if (tv::core::CameraState* camera = mainCamera())
        camera->position = {x, y, z};
}

void CTVCamera::SetRotation(float x, float y, float z)
{
    if (tv::core::CameraState* camera = mainCamera())
        camera->rotation = {x, y, z};
}

TV_3DVECTOR CTVCamera::GetPosition()
{
    tv::core::CameraState* camera = mainCamera();
    return camera ? toVector(camera->position) : TV_3DVECTOR{};
}

TV_3DVECTOR CTVCamera::GetRotation()
{
    tv::core::CameraState* camera = mainCamera();
    return camera ? toVector(camera->rotation) : TV_3DVECTOR{};
}

void CTVCamera::MoveRelative(float forward, float up, float right, bool)
{
    if (tv::core::CameraState* camera = mainCamera())
        camera->moveRelative(forward, up, right);
}

void CTVCamera::SetPath(CTVPath* path, bool faceAlong)
{
    if (tv::core::CameraState* camera = mainCamera()) {
        // A null path clears only the spline; position and path parameter keep their last values.
        camera->path = path ? path->spline() : nullptr;
        camera->faceAlongPath = faceAlong;
    }
}

void CTVCamera::SetPathSpeed(float speed, float, int)
{
    if (tv::core::CameraState* camera = mainCamera())
        camera->pathSpeed = std::isfinite(speed) ? speed : 0.0f;
}

float CTVCamera::GetPathPosition()
{
    tv::core::CameraState* camera = mainCamera();
    return camera ? camera->pathPosition : 0.0f;
}

void CTVCamera::SetPathPosition(float position)
{
    tv::core::CameraState* camera = mainCamera();
    // NaN and infinity are ignored, so the flight goes on from the parameter it had.
    if (camera && std::isfinite(position))
        camera->pathPosition = position;
}

bool CTVCamera::IsPointInFrustum(const TV_3DVECTOR& point)
{
    tv::core::EngineCore* engine = tv::core::EngineCore::current();
    return engine && engine->camera.inFrustum(tv::core::fromVector(point), engine->aspect());
}
