// The tutorial's steps: what a button release does at each step, what each frame waits for,
// and which hints are drawn.
#include "game/screens/interface/tutorial.h"

#include "game/farm/crops/crop.h"
#include "game/farm/farm.h"
#include "game/farm/logistics/town.h"
#include "game/screens/interface/player_interface.h"
#include "game/services/sound_player.h"

using zelc::tv3du::TSprite;

namespace game {

namespace {

constexpr int cueGroup = 13;
// Above the machine's input, so the hint does not hide it.
constexpr float machineHintLift = 20.0f;

} // namespace

void Tutorial::handleEvent(const zelc::Event& event)
{
    if (event.mType == zelc::EventType::MouseMove) {
        mCursorX = event.mParam1.mFloat;
        mCursorY = event.mParam2.mFloat;
    } else if (event.mType == zelc::EventType::ButtonUp) {
        releaseStep();
    }
}

void Tutorial::releaseStep()
{
    // The interface's flags of the event it last handled, as they stand.
    bool cropClicked = mPlayerInterface && mPlayerInterface->mClickedCrop >= 0;
    bool buyClicked = mPlayerInterface && mPlayerInterface->mBuyClicked;
    bool feedClicked = mPlayerInterface && mPlayerInterface->mFeedClicked;
    Crop* crop = selectedCrop();

    switch (mStep) {
    case 0:
        advanceTo(1);
        break;
    case 1:
        if (cropClicked) {
            // Straight to the marker; hint 1 is simply no longer drawn.
            showCarrotMarker(true);
            mStep = 3;
            mCuePlayed = false;
            fadeIn(3);
        } else {
            advanceTo(2);
        }
        break;
    case 2:
        if (cropClicked) {
            showCarrotMarker(true);
            advanceTo(3);
        }
        break;
    case 3:
        showCarrotMarker(false);
        advanceTo(4);
        break;
    case 4:
        if (buyClicked)
            advanceTo(5);
        break;
    case 5:
        // The drag hint waits for a product to lie on the ground.
        mStep = tutorial_step::drag;
        mDragHintHidden = true;
        fadeOut(5);
        break;
    case tutorial_step::drag:
        if (!mDragHintHidden) {
            placeTopCentre(hint(7));
            advanceTo(7);
        }
        break;
    case 7:
        advanceTo(8);
        // The boar comes at once so that step 8 can show it.
        if (crop)
            crop->mBoar.mAttackTimer = crop->mBoar.mAttackInterval * 1000;
        break;
    case 8:
        // Any boar caught ends the step: a player who clicks the boar raiding another crop
        // than the selected one has done what the hint asks.
        if (anyCrop([](const Crop& raided) { return raided.mBoar.mWaitingForTruck; }))
            advanceTo(tutorial_step::feed);
        break;
    case tutorial_step::feed:
        if (mFeedHintLeaving || !feedClicked)
            break;
        if (mFeedHintShown) {
            fadeOut(tutorial_step::feed);
            mFeedHintShown = false;
            mFeedHintLeaving = true;
        } else {
            mFeedHintShown = false;
            mFeedHintLeaving = false;
            mStep = tutorial_step::finished;
            mPreviousStep = mMachineHintShown ? tutorial_step::finished : tutorial_step::feed;
        }
        break;
    case tutorial_step::machine:
        fadeOut(tutorial_step::machine);
        mMachineHintLeaving = true;
        break;
    default:
        break;
    }
}

void Tutorial::update(float dt)
{
    if (mStep < 0)
        return;
    if (mStep >= 1 && mStep != tutorial_step::machine && mPreviousStep != tutorial_step::machine)
        advanceFade(mStep - 1, dt);
    openMachineHint();
    updateStep(dt);
}

void Tutorial::openMachineHint()
{
    Crop* crop = selectedCrop();
    if (!crop || !crop->hasProcessingMachine())
        return;
    bool fromFeed = mStep == tutorial_step::feed || mPreviousStep == tutorial_step::feed;
    if (!fromFeed || mPreviousStep == tutorial_step::machine || mStep == tutorial_step::machine)
        return;
    mPreviousStep = mStep;
    mStep = tutorial_step::machine;
    mMachineHintShown = true;
    fadeIn(tutorial_step::machine);
}

void Tutorial::updateStep(float dt)
{
    Crop* crop = selectedCrop();
    switch (mStep) {
    case 8:
        if (crop && (crop->mBoar.mAttacking || crop->mBoar.mEating)) {
            playCueOnce();
            advanceFade(8, dt);
        }
        break;
    case tutorial_step::feed:
        updateFeedHint(dt);
        break;
    case 5:
        if (mTown && !mTown->mOrders.empty()) {
            advanceFade(5, dt);
            playCueOnce();
        }
        break;
    case tutorial_step::machine:
        updateMachineHint(dt);
        break;
    case tutorial_step::drag:
        updateDragHint(dt);
        break;
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 7:
        advanceFade(mStep, dt);
        playCueOnce();
        break;
    default:
        break;
    }
}

void Tutorial::updateFeedHint(float dt)
{
    if (anyCropThirsty() || mFeedHintLeaving)
        advanceFade(tutorial_step::feed, dt);
    if (mFeedHintLeaving && fadeEnded(tutorial_step::feed)) {
        mFeedHintLeaving = false;
        mStep = tutorial_step::finished;
        mPreviousStep =
            mPreviousStep == tutorial_step::machine ? tutorial_step::finished : tutorial_step::feed;
    }
}

void Tutorial::updateMachineHint(float dt)
{
    TSprite* sprite = hint(tutorial_step::machine);
    Crop* crop = selectedCrop();
    if (crop && sprite) {
        ProcessingMachine* machine = crop->getProcessingMachine();
        machine->updateInputScreenPosition();
        sprite->mX = machine->mInputScreenPosition.x - sprite->getWidth() / 2.0f;
        sprite->mY = machine->mInputScreenPosition.y - sprite->getHeight() / 2.0f - machineHintLift;
    }
    advanceFade(tutorial_step::machine, dt);
    if (mMachineHintLeaving && fadeEnded(tutorial_step::machine)) {
        mMachineHintLeaving = false;
        mStep =
            mPreviousStep == tutorial_step::feed ? tutorial_step::feed : tutorial_step::finishedAfterMachine;
        mPreviousStep = tutorial_step::machine;
    }
}

void Tutorial::updateDragHint(float dt)
{
    Crop* crop = selectedCrop();
    Product* product = crop ? crop->getFirstProduct() : nullptr;
    TSprite* sprite = hint(tutorial_step::drag);
    if (product) {
        if (mDragHintHidden) {
            fadeIn(tutorial_step::drag);
            mDragHintHidden = false;
            if (mSoundPlayer)
                mSoundPlayer->playEffect(cueGroup, 0);
        }
        // Standing on the product.
        if (sprite) {
            sprite->mX = product->mSprite.mX - sprite->getWidth() / 2.0f;
            sprite->mY = product->mSprite.mY - sprite->getHeight();
        }
    } else if (!mDragHintHidden) {
        fadeOut(tutorial_step::drag);
        mDragHintHidden = true;
    }
    advanceFade(tutorial_step::drag, dt);
}

void Tutorial::playCueOnce()
{
    if (mCuePlayed)
        return;
    mCuePlayed = true;
    if (mSoundPlayer)
        mSoundPlayer->playEffect(cueGroup, 0);
}

void Tutorial::render()
{
    if (mStep > tutorial_step::finished || mStep < 0)
        return;
    if (mStep >= 1 && mStep != tutorial_step::machine && mPreviousStep != tutorial_step::machine)
        if (TSprite* previous = hint(mStep - 1))
            previous->draw();
    if (mStep == tutorial_step::feed) {
        // Shown only once some crop is thirsty enough to need it.
        if (anyCropThirsty() || mFeedHintLeaving) {
            if (TSprite* sprite = hint(tutorial_step::feed))
                sprite->draw();
            mFeedHintShown = true;
        }
    } else if (mStep <= 8 || mStep == tutorial_step::machine) {
        if (TSprite* sprite = hint(mStep))
            sprite->draw();
    }
}

} // namespace game
