/*
 * Runs the boar as a state machine on two millisecond timers: away, attacking, eating, then
 * waiting in its box. update moves it from away to attacking and between walking and meals,
 * hitTest hands a raiding boar to catchBoar, and leaveWithTruck sends a waiting one away again.
 * Loading a saved boar reuses startAttack, playMeal and catchBoar, so a change to them also
 * changes what a reload does.
 */
#include "game/farm/boar/boar.h"

#include "game/farm/field/field.h"
#include "game/farm/support/engine_values.h"
#include "game/farm/support/random_range.h"
#include "game/farm/support/whole_number.h"
#include "game/farm/view/screen_projection.h"
#include "game/services/sound_player.h"

#include <climits>
#include <cmath>
#include <cstdlib>

namespace game {

namespace {

constexpr int boarEffects = 12;
constexpr int raidEffect = 0; // a raid starts, and a meal starts
constexpr int caughtEffect = 1;
constexpr float catchRadius = 5.0f; // screen percent

// Timers run on without wrapping round, whatever a pen file or a saved game asks for.
void grow(int& timer, int ms)
{
    // The room left is compared, not the sum, because timer + ms could itself overflow: at INT_MAX
    // - 10 with ms = 16 the timer stops at INT_MAX.
    timer = timer > INT_MAX - ms ? INT_MAX : timer + ms;
}

bool reached(int timer, int seconds)
{
    // The product is a long long because seconds * 1000 no longer fits an int from 2147484 seconds
    // on. An interval of 0 is reached at once.
    return static_cast<long long>(timer) >= seconds * 1000LL;
}

} // namespace

Boar::Boar() : mPath(std::make_unique<CTVPath>(true)) {}

Boar::~Boar() = default;

void Boar::playEffect(int index) const
{
    if (mSoundPlayer)
        mSoundPlayer->playEffect(boarEffects, index);
}

void Boar::setPath(CTVPath& nodes)
{
    int count = nodes.GetNodeCount();
    for (int i = 0; i < count; ++i)
        mPath->AddNode(nodes.GetNode(i));
    if (mActor)
        mActor->SetPath(mPath.get(), true);
    mPathModifier.setPath(mPath.get());
}

// Works in whole tenths: bounds 0.5 and 1.5 give a span of 10 and a step of 0 to 9, so speeds run
// from 0.5 to 1.4. The upper bound itself is not drawn.
float Boar::drawEatSpeed() const
{
    int span = truncateToInt(10.0f * mEatSpeedMax - 10.0f * mEatSpeedMin);
    // Bounds less than 0.1 apart leave nothing to draw from: the lower bound holds.
    int step = span == 0 ? 0 : std::rand() % span;
    return (10.0f * mEatSpeedMin + static_cast<float>(step)) * 0.1f;
}

void Boar::randomEatDuration(float min, float max)
{
    mEatSpeedMin = min;
    mEatSpeedMax = max;
    mEatSpeed = drawEatSpeed();
}

void Boar::update(int ms)
{
    if (mWaitingForTruck)
        return;
    if (!mAttacking) {
        // Tested before the field and mTimerOn, so a full timer starts a raid even on a selected
        // crop. It is also tested before it grows: the update that fills it starts nothing, the
        // next one does.
        if (reached(mAttackTimer, mAttackInterval)) {
            mAttackTimer = 0;
            mAttackInterval = randomInRange(mAttackMin, mAttackMax);
            startAttack();
        } else if (mField && mField->hasSeedlings() && mTimerOn) {
            grow(mAttackTimer, ms);
        }
    } else if (!mEating) {
        if (!reached(mEatTimer, mEatDelay)) {
            grow(mEatTimer, ms);
        } else {
            mEatTimer = 0;
            mEatDelay = randomInRange(mEatDelayMin, mEatDelayMax);
            startEating();
        }
    } else if (mActor && mActor->IsAnimationFinished()) {
        finishMeal();
    }
}

void Boar::startAttack()
{
    mAttacking = true;
    int nodes = mPath->GetNodeCount();
    // An empty path has no node to come in at: the boar starts where the path starts.
    int node = nodes > 0 ? std::rand() % nodes : 0;
    if (mActor) {
        mActor->Enable(true);
        mActor->SetPathPosition(static_cast<float>(node));
        mActor->SetPathSpeed(mWalkSpeed, true);
        mActor->SetAnimationLoop(true);
        mActor->SetAnimationID(mWalkAnimation);
        mActor->PlayAnimation(mWalkAnimationSpeed);
    }
    playEffect(raidEffect);
}

void Boar::startEating()
{
    // This meal's speed is fixed before the next one is drawn, so a save can keep both. Without an
    // eat animation the old speed stays.
    mMealSpeed = mEatSpeed;
    playMeal();
    if (mEatAnimation >= 1)
        mEatSpeed = drawEatSpeed();
    mEating = true;
    playEffect(raidEffect);
}

// Leaves mEating to its callers. The clip must play once and not loop, because update ends the
// meal when the animation has finished.
void Boar::playMeal()
{
    if (!mActor)
        return;
    mActor->StopAnimation();
    if (mEatAnimation >= 1) {
        mActor->SetAnimationID(mEatAnimation);
        mActor->SetAnimationLoop(false);
    }
    mActor->PlayAnimation(mMealSpeed);
    mActor->SetAnimationLoop(false);
    mActor->SetPathSpeed(0.0f, false);
}

void Boar::finishMeal()
{
    if (mActor) {
        mActor->StopAnimation();
        if (mWalkAnimation > 0) {
            mActor->SetAnimationID(mWalkAnimation);
            mActor->SetAnimationLoop(true);
            mActor->PlayAnimation(mWalkAnimationSpeed);
        }
        mActor->SetPathSpeed(mWalkSpeed, true);
    }
    mEating = false;
    if (!mField)
        return;
    int grid = -1, row = -1, column = -1;
    // The seedling is picked only now, at the end of the meal, so a boar caught while eating costs
    // none. The three indices are used only when the call returns true.
    if (mField->getRandomLivingCell(grid, row, column)) {
        Seedling* meal = mField->mGrids[static_cast<size_t>(grid)]->mCells[row][column].mSeedling.get();
        if (meal)
            meal->remove(RemoveCause::Boar);
    }
    // While seedlings remain, mAttacking stays set and update counts the eat delay towards another
    // meal.
    if (!mField->hasSeedlings()) {
        mAttacking = false;
        mEating = false;
        mAttackTimer = 0;
        if (mActor)
            mActor->Enable(false);
    }
}

glm::vec2 Boar::getScreenPosition() const
{
    return mActor ? projectToScreenPercent(actorPosition(mActor)) : glm::vec2(0.0f);
}

bool Boar::hitTest(float x, float y)
{
    if (!(mAttacking || mEating) || mCaught || mWaitingForTruck)
        return false;
    glm::vec2 boar = getScreenPosition();
    // The edge counts as a hit: a click 3 percent across and 4 percent down from the boar is
    // exactly 5.0 away and catches it.
    if (std::hypot(boar.x - x, boar.y - y) > catchRadius)
        return false;
    catchBoar();
    return true;
}

void Boar::attackNow()
{
    mAttackTimer = mAttackInterval > INT_MAX / 1000 ? INT_MAX : mAttackInterval * 1000;
}

bool Boar::isRaiding() const
{
    return mAttacking || mEating;
}

void Boar::leaveWithTruck()
{
    if (!mWaitingForTruck)
        return;
    if (mActor) {
        // catchBoar took the actor off its path, so the path is set again before the next raid
        // places it on a node.
        mActor->SetPath(mPath.get(), true);
        mActor->StopAnimation();
        mActor->Enable(false);
    }
    mCaught = false;
    mAttacking = false;
    mEating = false;
    mWaitingForTruck = false;
    if (mBox)
        mBox->Enable(false);
    mAttackTimer = 0;
    mEatTimer = 0;
}

void Boar::catchBoar()
{
    mCaught = true;
    mAttacking = false;
    mEating = false;
    if (mActor) {
        mActor->Enable(true);
        mActor->SetPath(nullptr, true);
        mActor->StopAnimation();
        mActor->SetAnimationLoop(false);
    }
    if (mBox) {
        mBox->Enable(true);
        if (mActor) {
            glm::vec3 position = actorPosition(mActor);
            glm::vec3 rotation = actorRotation(mActor);
            // This position is replaced by mCatchPosition below; what lasts is the rotation, which
            // leaves the box turned as the boar stood.
            mBox->SetPosition(position.x, position.y, position.z);
            mBox->SetRotation(rotation.x, rotation.y, rotation.z);
        }
    }
    mWaitingForTruck = true;
    if (mActor)
        mActor->SetPosition(mCatchPosition.x, mCatchPosition.y, mCatchPosition.z);
    if (mBox)
        mBox->SetPosition(mCatchPosition.x, mCatchPosition.y, mCatchPosition.z);
    playEffect(caughtEffect);
    mCaught = false;
}

} // namespace game
