// Boar: its block in the crop's section of the saved game.
#include "game/farm/boar/boar.h"

#include "game/farm/saved/entry_reader.h"
#include "game/farm/saved/entry_writer.h"
#include "game/farm/support/engine_values.h"

namespace game {

void Boar::save(EntryWriter& out) const
{
    out.entry("Attack time elapsed", mAttackTimer);
    // A meal in progress is kept as an eat delay that has run out.
    out.entry("Eat time elapsed", mEating ? mEatDelay * 1000LL : static_cast<long long>(mEatTimer));
    out.yesNo("Is attacking", mAttacking);
    out.yesNo("Is catched", mCaught);
    out.yesNo("Is waiting for truck", mWaitingForTruck);
    out.entry("Current node", mActor ? mActor->GetPathPosition() : 0.0f);
    // Drawn afresh at every raid and meal: without them a reload would move the next one.
    out.entry("Attack interval", mAttackInterval);
    out.entry("Eat delay", mEatDelay);
    // The speed drawn for the next meal, and the meal in progress: how fast and how far.
    out.exactEntry("Eat speed", mEatSpeed);
    out.yesNo("Is eating", mEating);
    if (mEating) {
        out.exactEntry("Meal speed", mMealSpeed);
        out.exactEntry("Meal key frame", mActor ? mActor->GetKeyFrame() : 0.0f);
    }
}

int Boar::load(const zelc::file::TCfgFile::Section& section, int first)
{
    if (first < 0)
        return -1;
    EntryReader reader(section, static_cast<size_t>(first));
    int attackTimer = reader.nextInt();
    int eatTimer = reader.nextInt();
    bool attacking = reader.nextYes();
    bool caught = reader.nextYes();
    bool waiting = reader.nextYes();
    float pathPosition = reader.nextFloat();
    if (reader.failed())
        return -1;
    // Older saves end the block here and keep the intervals the load has drawn.
    if (reader.nextKeyIs("Attack interval"))
        mAttackInterval = reader.nextInt();
    if (reader.nextKeyIs("Eat delay"))
        mEatDelay = reader.nextInt();
    if (reader.nextKeyIs("Eat speed"))
        mEatSpeed = reader.nextFloat();
    // Without these a meal in progress starts again.
    bool eating = reader.nextKeyIs("Is eating") && reader.nextYes();
    float mealSpeed = mEatSpeed;
    float mealFrame = 0.0f;
    if (reader.nextKeyIs("Meal speed"))
        mealSpeed = reader.nextFloat();
    if (reader.nextKeyIs("Meal key frame"))
        mealFrame = reader.nextFloat();

    mAttackTimer = attackTimer;
    mEatTimer = eatTimer;
    mAttacking = false;
    if (attacking)
        startAttack();
    mCaught = caught;
    mWaitingForTruck = waiting;
    if (mCaught || mWaitingForTruck)
        catchBoar();
    if (mActor)
        mActor->SetPathPosition(pathPosition);
    // The meal goes on where it stood, without the sound of its start.
    if (eating && mAttacking) {
        mEatTimer = 0;
        mMealSpeed = mealSpeed;
        playMeal();
        if (mActor)
            mActor->SetKeyFrame(mealFrame);
        mEating = true;
    }
    return static_cast<int>(reader.position());
}

} // namespace game
