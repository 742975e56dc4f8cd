/*
 * Loads the decoration through the shared upgrade file reader and moves the field's production
 * range when it is bought or sold.
 */
#include "game/farm/machines/production_machine.h"

#include "game/farm/field/field.h"
#include "game/farm/machines/upgrade_machine_file.h"
#include "game/farm/saved/entry_reader.h"
#include "platform/engine/engine.h"

namespace game {

bool ProductionMachine::load(CTVScene* scene, CTVNode* node, const std::wstring& path)
{
    UpgradeMachineFile file;
    bool loaded = loadUpgradeMachine("ProductionMachine", scene, node, path, file);
    // After a failed load file.actor is still null, which setBought tolerates.
    mActor = file.actor;
    if (!loaded)
        return false;
    mAnimationSpeed = file.animationSpeed;
    mValue = EntryReader::toInt(file.value);
    return true;
}

void ProductionMachine::setBought(bool bought, Field& field)
{
    // Only a change of state moves the range. With a value of 5, buying turns 20 to 40 into 15 to
    // 35, and selling restores it.
    if (bought != mBought) {
        int change = bought ? -mValue : mValue;
        field.setProductionRange(field.mProductionMin + change, field.mProductionMax + change);
    }
    if (mActor)
        mActor->Enable(bought);
    mBought = bought;
}

} // namespace game
