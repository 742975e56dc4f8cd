// Boar: its block in the crop's section of the saved game.
#include "game/farm/boar/boar.h"

#include "game/farm/saved/entry_reader.h"
#include "game/farm/support/engine_values.h"

#include <locale>
#include <sstream>

namespace game {

namespace {

const char* yesNo(bool value)
{
    return value ? "yes\n" : "no\n";
}

} // namespace

void Boar::save(std::string& text) const
{
    std::ostringstream stream;
    stream.imbue(std::locale::classic());
    stream << "Attack time elapsed=" << mAttackTimer << "\n";
    // A meal in progress is kept as an eat delay that has run out.
    stream << "Eat time elapsed=" << (mEating ? mEatDelay * 1000LL : static_cast<long long>(mEatTimer))
           << "\n";
    stream << "Is attacking=" << yesNo(mAttacking);
    stream << "Is catched=" << yesNo(mCaught);
    stream << "Is waiting for truck=" << yesNo(mWaitingForTruck);
    stream << "Current node=" << (mActor ? mActor->GetPathPosition() : 0.0f) << "\n";
    text += stream.str();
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
