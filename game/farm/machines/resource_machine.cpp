/*
 * Loads the decoration through the shared upgrade file reader, and on purchase lowers the field's
 * thirst speed and runs the animation.
 */
#include "game/farm/machines/resource_machine.h"

#include "game/farm/field/field.h"
#include "game/farm/machines/upgrade_machine_file.h"
#include "platform/engine/engine.h"

#include <cstdlib>

namespace game {

bool ResourceMachine::load(CTVScene* scene, CTVNode* node, const std::wstring& path)
{
    UpgradeMachineFile file;
    bool loaded = loadUpgradeMachine("ResourceMachine", scene, node, path, file);
    mActor = file.actor;
    if (!loaded)
        return false;
    mAnimationSpeed = file.animationSpeed;
    // atof gives 0 for text that is not a number, and the purchase then leaves the thirst speed
    // unchanged.
    mValue = static_cast<float>(std::atof(file.value.c_str()));
    return true;
}

void ResourceMachine::setBought(bool bought, Field& field)
{
    // Compared with the old mBought, so repeating a state cannot apply the value twice; mBought
    // must therefore be updated after this.
    if (bought != mBought)
        field.mThirstSpeed += bought ? -mValue : mValue;
    if (mActor) {
        mActor->Enable(bought);
        if (bought)
            mActor->PlayAnimation(mAnimationSpeed);
        else
            mActor->StopAnimation();
    }
    mBought = bought;
}

} // namespace game
