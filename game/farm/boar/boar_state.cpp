// Boar: its block in the crop's section of the saved game.
#include "game/farm/boar/boar.h"

#include "game/farm/saved/entry_reader.h"
#include "game/farm/saved/entry_writer.h"
#include "game/farm/support/engine_values.h"

namespace game {

namespace {

} // namespace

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
    return static_cast<int>(reader.position());
}

} // namespace game
