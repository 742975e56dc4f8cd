/*
 * Uses the actor's animation as a plant's production clock: each completed pass yields one ready
 * product and starts the cycle again. A new plant goes from Empty through Appearing to Alive, and
 * a dying one through Disappearing back to Empty. updateGrowth() moves the scale in the two
 * transitional states, and update() looks at the animation only outside them. startAt() reads the
 * state left by earlier calls to tell a new plant from a restarting one, so the order of remove()
 * and place() matters.
 */
#include "game/farm/field/plant.h"

#include "game/farm/crops/crop_catalogue.h"
#include "game/farm/support/engine_values.h"

namespace game {

Plant::Plant(int type) : Seedling(type, 0) {}

void Plant::startAt(const glm::vec3& position, const glm::vec3& rotation, const glm::vec3& scale,
                    float walkRadius, float period, int periodValue, int productLifetime, int cellNumber,
                    bool heightOnly, int stageAnimation)
{
    if (mActor) {
        mActor->Enable(true);
        mActor->SetPosition(position.x, position.y, position.z);
        mActor->SetRotation(rotation.x, rotation.y, rotation.z);
        mActor->SetAnimationLoop(false);
        if (stageAnimation >= 0)
            mActor->SetAnimationID(stageAnimation);
        mActor->PlayAnimation(period);
    }
    mWalkRadius = walkRadius;
    // Comes after PlayAnimation() because the override replays an animation that is already
    // running.
    setPeriod(period, periodValue);
    mProductLifetime = productLifetime;
    mCellNumber = cellNumber;

    if (mState == SeedlingState::Empty) {
        // With heightOnly the plant starts flat at its full width and depth; otherwise it grows
        // from a point.
        mScale = heightOnly ? glm::vec3(scale.x, 0.0f, scale.z) : glm::vec3(0.0f);
        if (mActor)
            mActor->SetScale(mScale.x, mScale.y, mScale.z);
        mTargetScale = scale;
        mState = SeedlingState::Appearing;
    } else {
        if (mActor)
            mActor->SetScale(scale.x, scale.y, scale.z);
        mScale = scale;
        mTargetScale = scale;
        mState = SeedlingState::Alive;
    }
}

void Plant::place(const glm::vec3& position, const glm::vec3& rotation, const glm::vec3& scale,
                  float walkRadius, float period, int periodValue, int productLifetime, int cellNumber)
{
    startAt(position, rotation, scale, walkRadius, period, periodValue, productLifetime, cellNumber,
            mType == +CropType::Wheat, -1);
}

bool Plant::updateGrowth(float dt, bool heightOnly)
{
    float k = dt * 4.0f;
    if (mState == SeedlingState::Appearing) {
        if (heightOnly)
            mScale.y += k;
        else
            mScale += glm::vec3(k);
        // Height alone decides when growth ends, and the other axes then snap to the target. With
        // dt at 0.125 the step is 0.5, so a target height of 1 takes two updates.
        if (!(mTargetScale.y > mScale.y)) {
            mScale = mTargetScale;
            mState = SeedlingState::Alive;
        }
        if (mActor)
            mActor->SetScale(mScale.x, mScale.y, mScale.z);
        return true;
    }
    if (mState == SeedlingState::Disappearing) {
        if (heightOnly)
            mScale.y -= k;
        else
            mScale -= glm::vec3(k);
        if (mScale.y <= 0.0f) {
            if (mActor)
                mActor->Enable(false);
            // Empty is what isGone() reports, and Field::update() then frees the cell.
            mState = SeedlingState::Empty;
        }
        if (mActor)
            mActor->SetScale(mScale.x, mScale.y, mScale.z);
        return true;
    }
    return false;
}

void Plant::update(float dt, int)
{
    if (updateGrowth(dt, mType == +CropType::Wheat))
        return;
    if (mActor && mActor->IsAnimationFinished()) {
        ++mReadyCount;
        // remove() leaves the state at Disappearing, not Empty, so place() takes the full-size
        // branch of startAt() and the plant is Alive again within this call, with no shrinking.
        // The actor's own position, rotation and scale are handed back to it.
        remove(RemoveCause::Cycle);
        place(actorPosition(mActor), actorRotation(mActor), actorScale(mActor), mWalkRadius, mPeriod,
              mPeriodValue, mProductLifetime, mCellNumber);
    }
}

void Plant::remove(RemoveCause cause)
{
    switch (cause) {
    case RemoveCause::Thirst:
    case RemoveCause::Boar:
    case RemoveCause::Cycle:
        if (mActor)
            mActor->StopAnimation();
        // Only marks the plant; updateGrowth() does the shrinking over the following updates.
        mState = SeedlingState::Disappearing;
        break;
    }
}

void Plant::setPeriod(float period, int periodValue)
{
    Seedling::setPeriod(period, periodValue);
    // A finished animation is left alone, since replaying it would hide its end from update() and
    // lose the product.
    if (mActor && !mActor->IsAnimationFinished()) {
        mActor->PauseAnimation();
        mActor->PlayAnimation(period);
    }
}

float Plant::getRipeValue() const
{
    return mActor ? mActor->GetKeyFrame() : 0.0f;
}

void Plant::setRipeValue(float value)
{
    if (mActor)
        mActor->SetKeyFrame(value);
}

bool Plant::initFromPlant(const Plant& prototype)
{
    Seedling::initFrom(prototype);
    mPeriod = prototype.mPeriod;
    return true;
}

} // namespace game
