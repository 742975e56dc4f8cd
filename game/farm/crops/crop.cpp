/*
 * Holds the state of one pen and answers for its parts: seedlings, products, thirst and prices
 * come from mField, while the machines, the magazine and the boar are switched from here. Two
 * flags steer it: mAvailable says whether the crop is bought, and mSelected whether its contents
 * are shown. setSelected acts on the contents only of an available crop, so setAvailable has to
 * come first.
 */
#include "game/farm/crops/crop.h"

#include "game/farm/support/engine_values.h"
#include "game/farm/support/whole_number.h"
#include "game/services/sound_player.h"
#include "platform/paths/paths.h"

#include <cmath>

namespace game {

Crop::Crop(CropType type, CropKind kind, CTVScene* scene) : mScene(scene), mType(+type)
{
    // The field holds the only copy of the kind, which getKind and plantSeedlings read back; the
    // type is kept in both places.
    mField.mType = +type;
    mField.mKind = +kind;
}

Crop::~Crop() = default;

std::string Crop::name() const
{
    if (mType < 0 || mType >= cropCount)
        return std::string();
    return platform::narrow(cropNames[static_cast<size_t>(mType)]);
}

void Crop::playEffect(int index) const
{
    if (mSoundPlayer)
        mSoundPlayer->playEffect(mType, index);
}

void Crop::release() {}

glm::vec3 Crop::getPosition()
{
    // The model's position is added to its node's: a mesh at (1, 0, 2) under a node at (10, 0, 5)
    // gives (11, 0, 7). A missing mesh or node adds nothing.
    glm::vec3 position = mMesh ? toVec3(mMesh->GetPosition()) : glm::vec3(0.0f);
    if (mNode)
        position += nodePositionOf(mNode);
    return position;
}

glm::vec3 Crop::getRotation()
{
    return mNode ? toVec3(mNode->GetRotation()) : glm::vec3(0.0f);
}

CropType Crop::getType() const
{
    return static_cast<CropType>(mType);
}

CropKind Crop::getKind() const
{
    return static_cast<CropKind>(mField.mKind);
}

void Crop::showMachineWhenIdle()
{
    // A machine that is not installed is shown only where its file asks for it and the crop is bought.
    mProcessingMachine.mInstalled = false;
    if (mProcessingMachine.mActor)
        mProcessingMachine.mActor->Enable(mProcessingMachine.mShown && mAvailable);
}

void Crop::setAvailable(bool available, bool showIndicator)
{
    mAvailable = available;
    if (mMesh)
        mMesh->Enable(true);
    // This clears mInstalled even when the crop is being made available, so
    // setProcessingMachine(true, ...) must come after setAvailable, not before it.
    showMachineWhenIdle();
    // The first cargo palette comes with the crop. Making the crop unavailable does not take it
    // back.
    if (available)
        mMagazine.mPalettes[0].setAvailable(true);
    if (showIndicator)
        mShowIndicator = true;
}

bool Crop::isAvailable() const
{
    return mAvailable;
}

void Crop::setSelected(bool selected)
{
    // A crop that is not bought only remembers the flag; its contents and its boar's timer stay as
    // they are.
    if (!mAvailable) {
        mSelected = selected;
        return;
    }
    if (selected != mSelected) {
        // The pen (soil, fence, pond) stays: plants and fish are never hidden, and they must not
        // stand on bare grass where the crop beside the selected one is still in view.
        mField.setVisible(selected);
        if (mResourceMachine.mBought && mResourceMachine.mActor)
            mResourceMachine.mActor->Enable(selected);
        if (mProductionMachine.mBought && mProductionMachine.mActor)
            mProductionMachine.mActor->Enable(selected);
        mMagazine.setVisible(selected);
    }
    mSelected = selected;
    // Also on a repeated selection, so that a crop selected from the start keeps its boar away.
    mBoar.mTimerOn = !selected;
}

bool Crop::isSelected() const
{
    return mSelected;
}

void Crop::setProcessingMachine(bool installed, bool showIndicator)
{
    if (installed) {
        mProcessingMachine.start();
        if (showIndicator)
            mShowIndicator = true;
    } else {
        showMachineWhenIdle();
    }
    mMagazine.mProcessedPalette.setAvailable(installed);
}

bool Crop::hasProcessingMachine() const
{
    return mProcessingMachine.mInstalled;
}

ProcessingMachine* Crop::getProcessingMachine()
{
    return &mProcessingMachine;
}

bool Crop::plantSeedlings()
{
    if (mField.mKind == +CropKind::Plant)
        return mField.plantPlants();
    if (mField.mKind == +CropKind::Animal)
        return mField.plantAnimals();
    return false;
}

bool Crop::hasSeedlings() const
{
    return mField.hasSeedlings();
}

bool Crop::hasProducts() const
{
    // Products dropped on a palette or into the machine stay in the list marked mGone, so a list
    // that is not empty proves nothing.
    for (const Product& product : mField.mProducts)
        if (!product.mGone)
            return true;
    return false;
}

Product* Crop::getFirstProduct()
{
    return mField.getFirstProduct();
}

int Crop::getSeedlingPrice() const
{
    return mField.mSeedlingPrice;
}

float Crop::getThirst() const
{
    return mField.mThirst;
}

bool Crop::feed()
{
    // A thirst of 0.9 rounds down to 0 and is refused, 1.0 is accepted. The price is not charged
    // here.
    if (truncateToInt(std::floor(static_cast<double>(mField.mThirst))) < 1)
        return false;
    mField.mThirst = 0.0f;
    mField.mThirstElapsed = 0;
    return true;
}

int Crop::getFeedPrice() const
{
    return mField.mFeedPrice;
}

Magazine* Crop::getMagazine()
{
    return &mMagazine;
}

} // namespace game
