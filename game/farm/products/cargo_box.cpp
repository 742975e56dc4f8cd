/*
 * Keeps a copy of one product and lets the box's actor show whether it is filled. putProduct
 * resets the copy's state and plays the animation, and clear resets the copy and rewinds the
 * actor. Both work without an actor, as the null checks allow.
 */
#include "game/farm/products/cargo_box.h"

#include "game/farm/support/engine_values.h"

namespace game {

CargoBox::CargoBox() : mProduct(-1, 1, nullptr, -1, true) {}

void CargoBox::putProduct(const Product& product)
{
    // A filled box ignores the call without telling the caller, so CargoPalette::putProduct looks
    // at mEmpty first.
    if (!mEmpty)
        return;
    mEmpty = false;
    mProduct = product;

    mProduct.mElapsed = 0;
    mProduct.mSprite.mAlpha = 255.0f;
    mProduct.mSprite.mFadeDirection = 0;
    mProduct.mSprite.mColor = 0xFFFFFFFFu;
    mProduct.mCellNumber = -1;
    mProduct.mSprite.mBobbing = false;
    mProduct.mFading = false;
    mProduct.mDragged = false;
    // Marked gone, the copy neither ages nor starts to fade in Product::update, and
    // CargoPalette::drawProducts passes over it.
    mProduct.mGone = true;

    if (mActor) {
        Box3 bounds = actorBoundingBox(mActor);
        mActor->PlayAnimation(mAnimationSpeed);
        glm::vec3 box = actorPosition(mActor);
        glm::vec3 size = bounds.max - bounds.min;
        mProduct.mPosition = {box.x - size.x * 0.5f, box.y + bounds.max.y, box.z - size.z * 0.5f};
    }

    // The box's animation shows it filled; the stored product itself is not seen.
    mProduct.mSprite.mAlpha = 0.0f;
    mProduct.mSprite.mColor = 0x00FFFFFFu;
}

void CargoBox::clear()
{
    mEmpty = true;
    mProduct.mElapsed = 0;
    mProduct.mSprite.mAlpha = 0.0f;
    mProduct.mSprite.mFadeDirection = 0;
    mProduct.mSprite.mBobbing = false;
    mProduct.mCellNumber = -1;
    mProduct.mFading = false;
    mProduct.mDragged = false;
    mProduct.mSprite.mColor = 0x00FFFFFFu;
    if (mActor) {
        // Playing again and updating once applies the start of the animation to the actor, and the
        // second stop holds it there.
        mActor->StopAnimation();
        mActor->PlayAnimation(mAnimationSpeed);
        mActor->Update();
        mActor->StopAnimation();
    }
}

} // namespace game
