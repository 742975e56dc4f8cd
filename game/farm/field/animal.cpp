/*
 * Runs the life of one animal as a small state machine: place starts it in Appearing, update
 * carries it to Alive and later from Disappearing to Empty, and remove ends it with or without a
 * death effect. A prototype is loaded from file, and other animals take duplicates of its death
 * effect through initFrom, which also adds the path nodes that place needs later. While the animal
 * is alive, one timer raises mReadyCount and another decides when it changes between standing and
 * walking. mAnimation is shared by update, remove, pause and resume, which read it to know whether
 * movement along the path must be stopped or restarted.
 */
#include "game/farm/field/animal.h"

#include "framework/cfg_file.h"
#include "framework/debug_log.h"
#include "game/farm/support/engine_values.h"
#include "game/farm/support/whole_number.h"
#include "platform/paths/paths.h"

#include <cmath>
#include <cstdlib>

namespace game {

using zelc::TDebugLog;
using zelc::file::TCfgFile;

namespace {
// initFrom adds this many nodes and buildWalkCircle moves the same number, so both must keep using
// this one value.
constexpr int walkNodes = 5;
// These values are passed straight to the actor as animation IDs, and update draws them as rand()
// % 3 + 1, so they must stay 1 to 3 without gaps.
constexpr int standing = 1;
constexpr int walking = 2;
constexpr int standingAgain = 3;
} // namespace

Animal::Animal(int type, float walkLimit) : Seedling(type, 1), mWalkPath(std::make_unique<CTVPath>(true))
{
    // This is a starting value; place overwrites it with the radius it is given.
    mWalkRadius = walkLimit;
}

// Defined here because the header only forward-declares CTVPath, and unique_ptr needs the complete
// type to delete it.
Animal::~Animal() = default;

bool Animal::load(const std::wstring& path, CTVScene* scene, CTVNode* parent)
{
    if (!Seedling::load(path, scene, parent))
        return false;

    TCfgFile file;
    std::string narrowPath = platform::narrow(path);
    if (!file.load(path, false, "")) {
        TDebugLog::instance()->write("<Animal: load()> Loading config file \"%s\" FAILED",
                                     narrowPath.c_str());
        return false;
    }
    TCfgFile::Section* section = file.getSectionAt(1);
    if (!section) {
        TDebugLog::instance()->write("<Animal: load()> Unable to get section 1");
        return false;
    }
    // Entry 4 is read further down, so a shorter section is refused before the effect is loaded.
    if (section->mEntries.size() < 5) {
        TDebugLog::instance()->write("<Animal: load()> Section 1 of \"%s\" holds %zu of its 5 entries",
                                     narrowPath.c_str(), section->mEntries.size());
        return false;
    }
    mDeathEffect.mScene = scene;
    if (parent) {
        // The effect keeps the address of this member and initFrom copies that address, so the
        // prototype must outlive the animals initialised from it.
        mParentNodeIndex = parent->GetIndex();
        mDeathEffect.mParent = &mParentNodeIndex;
    }
    if (!mDeathEffect.load(*section))
        return false;
    hideDeathEffect();
    if (mDeathEffect.mIsActor && mDeathEffect.mActor)
        mDeathEffect.mActor->SetColor(0x88FFFFFFu, false);
    else if (mDeathEffect.mMesh)
        mDeathEffect.mMesh->SetColor(0x88FFFFFFu, false);
    // Text that does not start with a number gives 0 here, without an error.
    mDeathEffectSpeed = static_cast<float>(std::atof(section->mEntries[4].mValue.c_str()));
    return true;
}

bool Animal::initFrom(const Seedling& prototype)
{
    Seedling::initFrom(prototype);
    // A prototype of another class skips the death effect, but the path nodes below are still
    // added.
    if (const Animal* animal = dynamic_cast<const Animal*>(&prototype)) {
        mDeathEffect.mScene = animal->mDeathEffect.mScene;
        mDeathEffect.mParent = animal->mDeathEffect.mParent;
        mDeathEffect.mIsActor = animal->mDeathEffect.mIsActor;
        if (animal->mDeathEffect.mIsActor && animal->mDeathEffect.mActor)
            mDeathEffect.mActor = animal->mDeathEffect.mActor->Duplicate(nullptr);
        else if (animal->mDeathEffect.mMesh)
            mDeathEffect.mMesh = animal->mDeathEffect.mMesh->Duplicate(nullptr);
        mDeathEffectSpeed = animal->mDeathEffectSpeed;
    }
    // AddNode appends, so a second initFrom would leave ten nodes instead of five. They all sit at
    // zero until buildWalkCircle moves them.
    if (mWalkPath)
        for (int i = 0; i < walkNodes; ++i)
            mWalkPath->AddNode(TV_3DVECTOR{});
    return true;
}

// The flag alone is not enough: an effect marked as an actor but holding none must not be
// dereferenced, and callers then try the mesh.
bool Animal::hasActorDeathEffect() const
{
    return mDeathEffect.mIsActor && mDeathEffect.mActor;
}

void Animal::hideDeathEffect()
{
    if (hasActorDeathEffect())
        mDeathEffect.mActor->Enable(false);
    else if (mDeathEffect.mMesh)
        mDeathEffect.mMesh->Enable(false);
}

// Spreads the nodes at 0, 1.25, 2.5, 3.75 and 5 radians, and the closed path covers the remaining
// 1.28 or so back to the start. The sign of the step decides which way round the animal walks.
void Animal::buildWalkCircle()
{
    float step = std::rand() % 100 < 50 ? -1.25f : 1.25f;
    if (!mWalkPath)
        return;
    for (int i = 0; i < walkNodes; ++i) {
        float angle = static_cast<float>(i) * step;
        mWalkPath->MoveNode(i, TV_3DVECTOR{mCentre.x + std::cos(angle) * mWalkRadius, mCentre.y,
                                           mCentre.z + std::sin(angle) * mWalkRadius});
    }
}

void Animal::place(const glm::vec3& position, const glm::vec3&, const glm::vec3& scale, float walkRadius,
                   float period, int, int productLifetime, int cellNumber)
{
    mCentre = position;
    if (mActor) {
        mActor->Enable(true);
        // The actor starts at zero size and update grows it to mTargetScale.
        mActor->SetScale(0.0f, 0.0f, 0.0f);
    }
    mTargetScale = scale;
    mScale = glm::vec3(0.0f);
    hideDeathEffect();
    // The animal keeps its own period value; the one handed in is not used.
    setPeriod(period, mPeriodValue);
    mWalkRadius = walkRadius;
    mProductLifetime = productLifetime;
    mCellNumber = cellNumber;
    mState = SeedlingState::Appearing;
    // Needs mCentre and mWalkRadius, so both are set above.
    buildWalkCircle();
    if (mActor) {
        mActor->SetPath(mWalkPath.get(), true);
    }
    if (mWalkPath)
        mWalkPath->SetClosed(true);
    mNextNode = 1;
    mAnimation = standing;

    int start = std::rand() % walkNodes;
    if (mActor)
        mActor->SetPathPosition(static_cast<float>(start));
    mNextNode = start + 1;
    if (mActor) {
        mActor->StopAnimation();
        mActor->SetAnimationID(standing);
        mActor->SetAnimationLoop(false);
        float length = mActor->GetAnimationLength(standing);
        // Below 2 the only whole frame to draw would be 0, and below 1 the modulo would divide by
        // zero. A length of 30.5 gives frames 0 to 29.
        if (length >= 2.0f)
            mActor->SetKeyFrame(static_cast<float>(std::rand() % static_cast<int>(length)));
        mActor->PlayAnimation(1.0f);
    }
    // Gives 5 or 6 seconds.
    mIdleInterval = std::rand() % 2 + 5;
    mIdleTimer = 0;
}

void Animal::update(float dt, int ms)
{
    switch (mState) {
    case SeedlingState::Empty:
        return;
    case SeedlingState::Disappearing:
        if (hasActorDeathEffect()) {
            // The state stays Disappearing until the effect has played out; a mesh has no
            // animation to wait for and goes at the next update.
            if (mDeathEffect.mActor->IsAnimationFinished()) {
                mDeathEffect.mActor->StopAnimation();
                mDeathEffect.mActor->Enable(false);
                mState = SeedlingState::Empty;
            }
        } else {
            hideDeathEffect();
            mState = SeedlingState::Empty;
        }
        return;
    case SeedlingState::Appearing: {
        mScale += glm::vec3(dt * 4.0f);
        // Comparing y is enough for the uniform scale that Field passes, and snapping to the
        // target removes any overshoot from a long tick.
        if (!(mTargetScale.y > mScale.y)) {
            mScale = mTargetScale;
            mState = SeedlingState::Alive;
        }
        if (mActor)
            mActor->SetScale(mScale.x, mScale.y, mScale.z);
        return;
    }
    case SeedlingState::Alive:
        break;
    }

    // The update after the period is reached counts the product, and the excess is dropped. With a
    // period of 5 and 16 ms ticks, the timer stands at 5008 after 313 updates and the 314th resets
    // it. This runs before the actor check, so an animal without an actor still produces.
    if (mProductTimer < truncateToInt(mPeriod * 1000.0f)) {
        mProductTimer += ms;
    } else {
        ++mReadyCount;
        mProductTimer = 0;
    }
    if (!mActor)
        return;

    if (mAnimation == walking) {
        // The walk ends at the next whole path position.
        if (static_cast<int>(std::floor(mActor->GetPathPosition())) == mNextNode) {
            mAnimation = standing;
            mActor->StopAnimation();
            mActor->SetAnimationID(standing);
            mActor->SetAnimationLoop(false);
            mActor->PlayAnimation(1.0f);
            ++mNextNode;
            mActor->SetPathSpeed(0.0f, false);
        }
        // Walking leaves before the idle timer is advanced, so the rest that follows gets its full
        // interval.
        return;
    }
    if (mAnimation != standing && mAnimation != standingAgain)
        return;

    // Both conditions must hold, so a standing animation is never cut off halfway.
    if (mIdleTimer >= mIdleInterval * 1000 && mActor->IsAnimationFinished()) {
        mIdleInterval = std::rand() % 2 + 5;
        mIdleTimer = 0;
        // A walk can start only from the first standing animation; the second one always leads
        // back to it.
        mAnimation = mAnimation == standing ? std::rand() % 3 + 1 : standing;
        mActor->StopAnimation();
        mActor->SetAnimationID(mAnimation);
        if (mAnimation == walking) {
            mActor->SetAnimationLoop(true);
            mActor->SetPathSpeed(0.1f, true);
            mActor->PlayAnimation(1.0f);
        } else {
            mActor->SetAnimationLoop(false);
            mActor->PlayAnimation(1.0f);
        }
    } else {
        if (mActor->IsAnimationFinished()) {
            mActor->StopAnimation();
            mActor->PlayAnimation(1.0f);
        }
        mIdleTimer += ms;
    }
}

void Animal::remove(RemoveCause cause)
{
    if (cause != RemoveCause::Thirst && cause != RemoveCause::Boar && cause != RemoveCause::Cycle)
        return;
    // Cleared here because place does not touch it, so the next animal in the cell starts from
    // nothing.
    mProductTimer = 0;
    if (mActor) {
        if (mAnimation == walking)
            mActor->SetPathSpeed(0.0f, false);
        mActor->StopAnimation();
        mActor->Enable(false);
    }
    if (cause == RemoveCause::Cycle) {
        mState = SeedlingState::Empty;
        return;
    }
    showDeathEffect();
    mState = SeedlingState::Disappearing;
}

void Animal::showDeathEffect()
{
    // The actor's own position is used because a walk takes it away from mCentre.
    glm::vec3 position = mActor ? actorPosition(mActor) : mCentre;
    glm::vec3 rotation = mActor ? actorRotation(mActor) : glm::vec3(0.0f);
    position.y += 0.1f;
    if (hasActorDeathEffect()) {
        CTVActor* effect = mDeathEffect.mActor;
        effect->SetPosition(position.x, position.y, position.z);
        effect->SetRotation(rotation.x, rotation.y, rotation.z);
        effect->Enable(true);
        // A looping effect might never report that it finished, and update waits for that to reach
        // Empty.
        effect->SetAnimationLoop(false);
        effect->PlayAnimation(mDeathEffectSpeed);
    } else if (mDeathEffect.mMesh) {
        mDeathEffect.mMesh->SetPosition(position.x, position.y, position.z);
        mDeathEffect.mMesh->SetRotation(rotation.x, rotation.y, rotation.z);
        mDeathEffect.mMesh->Enable(true);
    }
}

void Animal::pauseAnimation()
{
    if (mState == SeedlingState::Disappearing && hasActorDeathEffect())
        mDeathEffect.mActor->PauseAnimation();
    if (!mActor)
        return;
    // Read before the stop, so that resumeAnimation can continue from the frame being shown.
    mSavedKeyFrame = mActor->GetKeyFrame();
    mActor->StopAnimation();
    if (mAnimation == walking)
        mActor->SetPathSpeed(0.0f, false);
}

// Expects an earlier pauseAnimation, since mSavedKeyFrame starts at -1. The animation and its
// frame are set before playing starts.
void Animal::resumeAnimation()
{
    if (mState == SeedlingState::Disappearing && hasActorDeathEffect())
        mDeathEffect.mActor->PlayAnimation(mDeathEffectSpeed);
    if (!mActor)
        return;
    mActor->SetAnimationID(mAnimation);
    mActor->SetKeyFrame(mSavedKeyFrame);
    mActor->PlayAnimation(1.0f);
    if (mAnimation == walking)
        mActor->SetPathSpeed(0.1f, true);
}

float Animal::getRipeValue() const
{
    // A float holds whole milliseconds exactly up to 16,777,216, a little over four and a half
    // hours.
    return static_cast<float>(mProductTimer);
}

void Animal::setRipeValue(float value)
{
    mProductTimer = truncateToInt(value);
}

void Animal::setVisible(bool visible)
{
    // remove has already hidden a dying animal's actor, and enabling it would bring the body back
    // beside its death effect.
    if (mState == SeedlingState::Disappearing || mState == SeedlingState::Empty)
        return;
    if (mActor)
        mActor->Enable(visible);
}

} // namespace game
