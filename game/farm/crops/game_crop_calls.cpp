/*
 * Carries out crop operations on behalf of callers that hold only a crop pointer, mostly by
 * passing the call to the crop itself. The class adds no state, so everything a call changes lives
 * in the crop. Apart from deletion, the calls use the pointer untested and need a live crop.
 */
#include "game/farm/crops/game_crop_calls.h"

#include "game/farm/crops/animal_crop.h"
#include "game/farm/crops/crop.h"
#include "game/farm/crops/plant_crop.h"
#include "platform/engine/engine.h"

#include <new>

namespace game {

bool GameCropCalls::isAvailable(Crop* crop)
{
    return crop->isAvailable();
}

bool GameCropCalls::hasProcessingMachine(Crop* crop)
{
    return crop->hasProcessingMachine();
}

bool GameCropCalls::hasSeedlings(Crop* crop)
{
    return crop->hasSeedlings();
}

Magazine* GameCropCalls::getMagazine(Crop* crop)
{
    return crop->getMagazine();
}

bool GameCropCalls::boarWaitingForTruck(Crop* crop)
{
    return crop->mBoar.mWaitingForTruck;
}

// Does nothing unless the boar is waiting, and clears that flag, so a repeated call has no effect.
// The boar's state is reset even when it has no actor or box, and boarRaiding() is false
// afterwards.
void GameCropCalls::takeBoar(Crop* crop)
{
    Boar& boar = crop->mBoar;
    if (!boar.mWaitingForTruck)
        return;
    if (boar.mActor) {
        boar.mActor->SetPath(boar.mPath.get(), true);
        boar.mActor->StopAnimation();
        boar.mActor->Enable(false);
    }
    boar.mCaught = false;
    boar.mAttacking = false;
    boar.mEating = false;
    boar.mWaitingForTruck = false;
    if (boar.mBox)
        boar.mBox->Enable(false);
    boar.mAttackTimer = 0;
    boar.mEatTimer = 0;
}

Crop* GameCropCalls::create(int type, int kind, CTVScene* scene)
{
    // The nothrow form turns lack of memory into null instead of an exception. The type is cast
    // unchecked, so it must already be a valid CropType.
    if (kind == +CropKind::Plant)
        return new (std::nothrow) PlantCrop(static_cast<CropType>(type), CropKind::Plant, scene);
    if (kind == +CropKind::Animal)
        return new (std::nothrow) AnimalCrop(static_cast<CropType>(type), CropKind::Animal, scene);
    return nullptr;
}

bool GameCropCalls::load(Crop* crop, zelc::file::TCfgFile& save, SoundPlayer* soundPlayer)
{
    return crop->load(save, soundPlayer);
}

std::string GameCropCalls::sectionText(Crop* crop)
{
    std::string text;
    crop->save(text);
    return text;
}

void GameCropCalls::update(Crop* crop, float dt, int ms)
{
    crop->update(dt, ms);
}

float GameCropCalls::getThirst(Crop* crop)
{
    return crop->getThirst();
}

bool GameCropCalls::boarRaiding(Crop* crop)
{
    return crop->mBoar.mAttacking || crop->mBoar.mEating;
}

void GameCropCalls::pauseAnimations(Crop* crop)
{
    crop->pauseAnimations();
}

void GameCropCalls::resumeAnimations(Crop* crop)
{
    crop->resumeAnimations();
}

void GameCropCalls::setSelected(Crop* crop, bool selected)
{
    crop->setSelected(selected);
}

void GameCropCalls::release(Crop* crop)
{
    crop->release();
}

// Does not call release(); Farm::unload() shows the order, release first and delete second.
void GameCropCalls::destroy(Crop* crop)
{
    delete crop;
}

} // namespace game
