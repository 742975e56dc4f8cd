// Crop: the frame update, drawing, and pausing and resuming its animations.
#include "game/farm/crops/crop.h"

#include "game/farm/support/engine_values.h"

namespace game {

void Crop::update(float dt, int ms)
{
    mField.update(dt, ms);
    mProcessingMachine.update(dt, ms);
    mMagazine.update(dt, ms);
    mBoar.update(ms);
}

void Crop::draw()
{
    mField.drawProducts();
    mProcessingMachine.draw();
    mMagazine.draw();
}

void Crop::drawDebug()
{
    mField.drawDebug();
}

void Crop::pauseAnimations()
{
    if (mProcessingMachine.mActor)
        mProcessingMachine.mActor->PauseAnimation();
    mProcessingMachine.mPaused = true;
    if (mProductionMachine.mBought && mProductionMachine.mActor)
        mProductionMachine.mActor->PauseAnimation();
    if (mResourceMachine.mBought && mResourceMachine.mActor)
        mResourceMachine.mActor->PauseAnimation();
    mField.pause();
    if ((mBoar.mAttacking || mBoar.mEating) && mBoar.mActor) {
        mBoar.mActor->PauseAnimation();
        if (!mBoar.mCaught)
            mBoar.mActor->SetPathSpeed(0.0f, false);
    }
}

void Crop::resumeAnimations()
{
    ProcessingMachine& machine = mProcessingMachine;
    if (CTVActor* actor = machine.mActor) {
        bool starting = machine.mStartAnimation >= 0 && actor->GetAnimationID() == machine.mStartAnimation &&
                        !actor->IsAnimationFinished();
        // The start animation goes on at its own speed, the work animation while products are
        // queued or while it runs out after the last one.
        if (starting)
            actor->PlayAnimation(machine.mStartSpeed);
        else if (machine.mWorking || (machine.mRunningOut && !actor->IsAnimationFinished()))
            actor->PlayAnimation(machine.mWorkSpeed);
    }
    machine.mPaused = false;
    if (mProductionMachine.mBought && mProductionMachine.mActor)
        mProductionMachine.mActor->PlayAnimation(mProductionMachine.mAnimationSpeed);
    if (mResourceMachine.mBought && mResourceMachine.mActor)
        mResourceMachine.mActor->PlayAnimation(mResourceMachine.mAnimationSpeed);
    mField.resume();
    if ((mBoar.mAttacking || mBoar.mEating) && mBoar.mActor) {
        // An eating boar stands still and goes on with its meal; a walking one walks on.
        mBoar.mActor->PlayAnimation(mBoar.mEating ? mBoar.mMealSpeed : mBoar.mWalkAnimationSpeed);
        if (!mBoar.mCaught)
            mBoar.mActor->SetPathSpeed(mBoar.mEating ? 0.0f : mBoar.mWalkSpeed, true);
    }
}

} // namespace game
