/*
 * Steps a plant through its actor's numbered animations, yielding a product at the end of each.
 * Unlike the base plant it is not removed and placed again between products; it just moves to the
 * next stage.
 */
#include "game/farm/field/seedling_apple.h"

#include "game/farm/crops/crop_catalogue.h"
#include "game/farm/support/engine_values.h"

namespace game {

SeedlingApple::SeedlingApple(int type) : Plant(type) {}

void SeedlingApple::setActor(CTVActor* actor)
{
    Seedling::setActor(actor);
    // place() and nextAnimationStage() rely on this count, so the actor has to be set through here
    // before placing.
    mAnimationCount = actor ? actor->GetAnimationCount() : 0;
    mStage = 0;
}

void SeedlingApple::place(const glm::vec3& position, const glm::vec3& rotation, const glm::vec3& scale,
                          float walkRadius, float period, int periodValue, int productLifetime,
                          int cellNumber)
{
    // Plays from the first stage when the actor has one.
    mStage = mAnimationCount >= 1 ? 1 : 0;
    startAt(position, rotation, scale, walkRadius, period, periodValue, productLifetime, cellNumber,
            mType == +CropType::Carrot, mAnimationCount >= 1 ? 1 : -1);
}

void SeedlingApple::update(float dt, int)
{
    if (updateGrowth(dt, mType == +CropType::Carrot))
        return;
    if (mActor && mActor->IsAnimationFinished()) {
        ++mReadyCount;
        nextAnimationStage();
    }
}

void SeedlingApple::setAnimationId(int index)
{
    if (mActor)
        mActor->SetAnimationID(index);
    // Later stages continue from the restored one.
    mStage = index;
}

void SeedlingApple::nextAnimationStage()
{
    ++mStage;
    // With three animations the stages run 1, 2, 1, 2; stage 0 does not come back.
    if (mStage >= mAnimationCount)
        mStage = mAnimationCount == 0 ? 0 : 1;
    if (mActor) {
        mActor->SetAnimationID(mStage);
        mActor->PlayAnimation(mPeriod);
    }
}

SeedlingCarrot::SeedlingCarrot() : SeedlingApple(+CropType::Carrot) {}

} // namespace game
