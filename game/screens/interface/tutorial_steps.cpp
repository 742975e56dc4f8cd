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

using namespace tutorial_step;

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
    case welcome:
        advanceTo(menuButton);
        break;
    case menuButton:
        if (cropClicked) {
            // Straight to the marker; the menu button's hint is simply no longer drawn.
            showCarrotMarker(true);
            mStep = carrotBeds;
            mCuePlayed = false;
            fadeIn(carrotBeds);
        } else {
            advanceTo(cropIcons);
        }
        break;
    case cropIcons:
        if (cropClicked) {
            showCarrotMarker(true);
            advanceTo(carrotBeds);
        }
        break;
    case carrotBeds:
        showCarrotMarker(false);
        advanceTo(buy);
        break;
    case buy:
        if (buyClicked)
            advanceTo(order);
        break;
    case order:
        // The drag hint waits for a product to lie on the ground.
        mStep = drag;
        mDragHintHidden = true;
        fadeOut(order);
        break;
    case drag:
        if (!mDragHintHidden) {
            placeTopCentre(hint(fillOrder));
            advanceTo(fillOrder);
        }
        break;
    case fillOrder:
        advanceTo(boar);
        // The boar comes at once so that its step can show it.
        if (crop)
            crop->mBoar.attackNow();
        break;
    case boar:
        // Any boar caught ends the step: a player who clicks the boar raiding another crop
        // than the selected one has done what the hint asks.
        if (anyCrop([](const Crop& raided) { return raided.mBoar.mWaitingForTruck; }))
            advanceTo(feed);
        break;
    case feed:
        if (mFeedHintLeaving || !feedClicked)
            break;
        if (mFeedHintShown) {
            fadeOut(feed);
            mFeedHintShown = false;
            mFeedHintLeaving = true;
        } else {
            mFeedHintShown = false;
            mFeedHintLeaving = false;
            mStep = finished;
            mPreviousStep = mMachineHintShown ? finished : feed;
        }
        break;
    case machine:
        fadeOut(machine);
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
    if (mStep >= menuButton && mStep != machine && mPreviousStep != machine)
        advanceFade(mStep - 1, dt);
    openMachineHint();
    updateStep(dt);
}

void Tutorial::openMachineHint()
{
    Crop* crop = selectedCrop();
    if (!crop || !crop->hasProcessingMachine())
        return;
    bool fromFeed = mStep == feed || mPreviousStep == feed;
    if (!fromFeed || mPreviousStep == machine || mStep == machine)
        return;
    mPreviousStep = mStep;
    mStep = machine;
    mMachineHintShown = true;
    fadeIn(machine);
}

void Tutorial::updateStep(float dt)
{
    Crop* crop = selectedCrop();
    switch (mStep) {
    case boar:
        if (crop && (crop->mBoar.mAttacking || crop->mBoar.mEating)) {
            playCueOnce();
            advanceFade(boar, dt);
        }
        break;
    case feed:
        updateFeedHint(dt);
        break;
    case order:
        if (mTown && !mTown->mOrders.empty()) {
            advanceFade(order, dt);
            playCueOnce();
        }
        break;
    case machine:
        updateMachineHint(dt);
        break;
    case drag:
        updateDragHint(dt);
        break;
    case welcome:
    case menuButton:
    case cropIcons:
    case carrotBeds:
    case buy:
    case fillOrder:
        advanceFade(mStep, dt);
        playCueOnce();
        break;
    default:
        break;
    }
}

void Tutorial::updateFeedHint(float dt)
{
    // Shown once some crop is thirsty enough to need it; render only draws it.
    if (anyCropThirsty() || mFeedHintLeaving) {
        advanceFade(feed, dt);
        mFeedHintShown = true;
    }
    if (mFeedHintLeaving && fadeEnded(feed)) {
        mFeedHintLeaving = false;
        mStep = finished;
        mPreviousStep =
            mPreviousStep == machine ? finished : feed;
    }
}

void Tutorial::updateMachineHint(float dt)
{
    TSprite* sprite = hint(machine);
    Crop* crop = selectedCrop();
    if (crop && sprite) {
        ProcessingMachine* machine = crop->getProcessingMachine();
        machine->updateInputScreenPosition();
        sprite->mX = machine->mInputScreenPosition.x - sprite->getWidth() / 2.0f;
        sprite->mY = machine->mInputScreenPosition.y - sprite->getHeight() / 2.0f - machineHintLift;
    }
    advanceFade(machine, dt);
    if (mMachineHintLeaving && fadeEnded(machine)) {
        mMachineHintLeaving = false;
        mStep =
            mPreviousStep == feed ? feed : finishedAfterMachine;
        mPreviousStep = machine;
    }
}

void Tutorial::updateDragHint(float dt)
{
    Crop* crop = selectedCrop();
    Product* product = crop ? crop->getFirstProduct() : nullptr;
    TSprite* sprite = hint(drag);
    if (product) {
        if (mDragHintHidden) {
            fadeIn(drag);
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
        fadeOut(drag);
        mDragHintHidden = true;
    }
    advanceFade(drag, dt);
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
    if (mStep > finished || mStep < 0)
        return;
    if (mStep >= menuButton && mStep != machine && mPreviousStep != machine)
        if (TSprite* previous = hint(mStep - 1))
            previous->draw();
    if (mStep == feed) {
        // Drawn while some crop is thirsty enough to need it.
        if (anyCropThirsty() || mFeedHintLeaving)
            if (TSprite* sprite = hint(feed))
                sprite->draw();
    } else if (mStep <= boar || mStep == machine) {
        if (TSprite* sprite = hint(mStep))
            sprite->draw();
    }
}

} // namespace game
