/*
 * Runs a fish in two phases: it waits out its period, then plays its animation once, and the end
 * of that yields a product and restarts the wait. There is no growing in or shrinking: place()
 * makes it Alive and remove() makes it Empty at once.
 */
#include "game/farm/field/seedling_fish.h"

#include "game/farm/crops/crop_catalogue.h"
#include "game/farm/support/engine_values.h"

namespace game {

SeedlingFish::SeedlingFish(float animationSpeed) : Animal(+CropType::Fish), mAnimationSpeed(animationSpeed) {}

void SeedlingFish::place(const glm::vec3& position, const glm::vec3&, const glm::vec3&, float, float period,
                         int periodValue, int productLifetime, int cellNumber)
{
    mPlaying = false;
    mCentre = position;
    if (mActor) {
        mActor->Enable(true);
        mActor->SetKeyFrame(0.0f);
        mActor->SetPosition(position.x, position.y, position.z);
    }
    hideDeathEffect();
    setPeriod(period, periodValue);
    mProductLifetime = productLifetime;
    mCellNumber = cellNumber;
    mState = SeedlingState::Alive;
}

void SeedlingFish::update(float, int ms)
{
    // The period is in seconds, so 4 means 4000 ms. The timer then stays past that mark while the
    // animation plays, which lets later updates reach the code below.
    if (mProductTimer < mPeriod * 1000.0f) {
        mProductTimer += ms;
        return;
    }
    if (!mPlaying) {
        if (mActor) {
            mActor->SetAnimationLoop(false);
            mActor->PlayAnimation(mAnimationSpeed);
        }
        mPlaying = true;
    } else if (!mActor || mActor->IsAnimationFinished()) {
        if (mActor)
            mActor->StopAnimation();
        ++mReadyCount;
        mPlaying = false;
        mProductTimer = 0;
    }
}

void SeedlingFish::remove(RemoveCause cause)
{
    if (cause != RemoveCause::Thirst && cause != RemoveCause::Boar && cause != RemoveCause::Cycle)
        return;
    mProductTimer = 0;
    // A fish in mid-animation only has its timer cleared and stays Alive.
    if (mPlaying)
        return;
    if (mActor) {
        mActor->StopAnimation();
        mActor->Enable(false);
    }
    mState = SeedlingState::Empty;
}

void SeedlingFish::pauseAnimation()
{
    if (mPlaying && mActor)
        mActor->PauseAnimation();
}

void SeedlingFish::resumeAnimation()
{
    // Without the mPlaying test, resuming would start the animation during the wait.
    if (mPlaying && mActor)
        mActor->PlayAnimation(mAnimationSpeed);
}

void SeedlingFish::setVisible(bool) {}

} // namespace game
