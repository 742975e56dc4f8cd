/*
 * Each call is passed on to the one SceneObject the actor owns, so no second copy of its state is
 * kept here. Appearance and placement calls write fields of that object, animation calls go to its
 * `animation`, and path calls fill its `follower`, which the engine reads as it advances a frame.
 * Attaching, duplicating and destroying also need the scene, which is held by reference and so
 * must outlive the actor.
 */
#include "platform/engine/tv_actor.h"

#include "platform/engine/core/engine_core.h"
#include "platform/engine/core/object_calls.h"
#include "platform/engine/tv_path.h"
#include "platform/engine/tv_scene.h"

#include <algorithm>
#include <cmath>

using tv::core::toVector;

CTVActor::CTVActor(CTVScene& scene, std::unique_ptr<tv::core::SceneObject> object)
    : mScene(scene), mObject(std::move(object))
{
}

CTVActor::~CTVActor() = default;

bool CTVActor::LoadTVA(std::string_view path, bool, bool)
{
    std::shared_ptr<const tv::core::Model> model = tv::core::EngineCore::loadModelFile(path, true);
    if (!model)
        return false;
    // Reached only with a model in hand, so a failed load leaves the earlier one untouched.
    mObject->setModel(std::move(model));
    return true;
}

void CTVActor::SetBlendingMode(int mode)
{
    // Only 1 blends; any other value, such as 2 or -1, is stored as 0.
    mObject->blendMode = mode == 1 ? 1 : 0;
}

void CTVActor::SetAlphaTest(bool enable, int reference, bool)
{
    mObject->alphaTest = enable;
    // Keeps the reference within the 0 to 255 that an alpha can have: 300 becomes 255 and -5
    // becomes 0.
    mObject->alphaReference = std::clamp(reference, 0, 255);
}

void CTVActor::SetColor(uint32_t color, bool lighting)
{
    mObject->color = color;
    mObject->lighting = lighting;
}

bool CTVActor::AttachTo(int objectType, int index, int, bool keepWorld, bool)
{
    return tv::core::attachToNode(mScene.state(), *mObject, objectType, index, keepWorld);
}

void CTVActor::Enable(bool enable)
{
    mObject->enabled = enable;
}

void CTVActor::SetPosition(float x, float y, float z)
{
    mObject->local.position = {x, y, z};
}

void CTVActor::SetRotation(float x, float y, float z)
{
    mObject->local.rotation = {x, y, z};
}

void CTVActor::SetScale(float x, float y, float z)
{
    mObject->local.scale = {x, y, z};
}

TV_3DVECTOR CTVActor::GetPosition()
{
    // This is the local position, so for an attached actor it can't be compared directly with
    // GetBoundingBox, which works in world space.
    return toVector(mObject->local.position);
}

TV_3DVECTOR CTVActor::GetRotation()
{
    return toVector(mObject->local.rotation);
}

TV_3DVECTOR CTVActor::GetScale()
{
    return toVector(mObject->local.scale);
}

void CTVActor::GetBoundingBox(TV_3DVECTOR& min, TV_3DVECTOR& max)
{
    tv::core::worldBox(*mObject, min, max);
}

void CTVActor::PlayAnimation(float speed)
{
    mObject->animation.play(speed);
}

void CTVActor::PauseAnimation()
{
    mObject->animation.pause();
}

void CTVActor::StopAnimation()
{
    mObject->animation.stop();
}

void CTVActor::SetAnimationLoop(bool loop)
{
    mObject->animation.setLoop(loop);
}

void CTVActor::SetAnimationID(int index)
{
    mObject->animation.select(index);
}

int CTVActor::GetAnimationID()
{
    return mObject->animation.current();
}

int CTVActor::GetAnimationCount()
{
    return mObject->animation.count();
}

float CTVActor::GetAnimationLength(int index)
{
    return mObject->animation.length(index);
}

int CTVActor::AddAnimationRange(int source, float start, float end, const char* name)
{
    int index = mObject->animation.add(source, start, end, name ? name : "");
    // The failure is logged only while an engine is current, but the caller gets the negative
    // index either way.
    if (index < 0)
        if (tv::core::EngineCore* engine = tv::core::EngineCore::current())
            engine->log.write("AddAnimationRange: animation " + std::to_string(source) + " does not exist");
    return index;
}

bool CTVActor::IsAnimationFinished()
{
    return mObject->animation.finished();
}

float CTVActor::GetKeyFrame()
{
    return mObject->animation.keyFrame();
}

void CTVActor::SetKeyFrame(float frame)
{
    mObject->animation.setKeyFrame(frame);
}

void CTVActor::Update()
{
    // Poses are computed from the clock whenever they are needed, so the pose is current.
}

void CTVActor::SetPath(CTVPath* path, bool facing)
{
    tv::core::PathFollower& follower = mObject->follower;
    // The follower takes the path's spline, not the CTVPath. Its parameter and speed stay as they
    // were, so a new path is entered where the old one was left unless SetPathPosition is called
    // too.
    follower.path = path ? path->spline() : nullptr;
    follower.facing = facing;
}

void CTVActor::SetPathSpeed(float speed, bool worldUnits)
{
    // A NaN or infinite speed counts as 0, because once added to the parameter it would spoil
    // every later position.
    mObject->follower.speed = std::isfinite(speed) ? speed : 0.0f;
    mObject->follower.worldUnits = worldUnits;
}

float CTVActor::GetPathPosition()
{
    return mObject->follower.parameter;
}

void CTVActor::SetPathPosition(float position)
{
    // Unlike a bad speed, a bad position is dropped and the actor keeps its present parameter.
    if (!std::isfinite(position))
        return;
    mObject->follower.parameter = position;
}

CTVActor* CTVActor::Duplicate(const char*)
{
    auto object = std::make_unique<tv::core::SceneObject>(true);
    object->copyFrom(*mObject);
    // The scene takes ownership of the copy, and the pointer returned is only for use, not for
    // deleting.
    return mScene.adoptActor(std::make_unique<CTVActor>(mScene, std::move(object)));
}

void CTVActor::Destroy()
{
    // The scene owns this actor and may delete it here, so no member may be touched after this
    // call.
    mScene.destroyActor(this);
}
