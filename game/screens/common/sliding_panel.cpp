/*
 * Unfolds a column of sprites from the top down and folds it from the bottom up, one sprite
 * settling at a time. show() and hide() only start a slide; update() moves it and sets mHidden, 0
 * for unfolded and 1 for folded, when the slide ends. Until then further calls to either are
 * ignored.
 */
#include "game/screens/common/sliding_panel.h"

namespace game {

float SlidingPanel::unfoldedY(size_t i)
{
    if (i == 0)
        return mY;
    // Needs the sprite above to be in place already, hence the ascending order in setPosition().
    // With that one at 10 and 20 high, an overlap of 0.25 and an own height of 8, the result is
    // 28.
    return mSprites[i - 1].mY + mSprites[i - 1].getHeight() - mOverlap * mSprites[i].getHeight();
}

void SlidingPanel::setPosition(float x, float y)
{
    mX = x;
    mY = y;
    for (size_t i = 0; i < mSprites.size(); ++i) {
        mSprites[i].mX = mX;
        mSprites[i].mY = mHidden == 1 ? mY - mSprites[i].getHeight() : unfoldedY(i);
    }
}

void SlidingPanel::show()
{
    if (mSprites.empty() || mHidden == 0 || mShowing || mHiding)
        return;
    mIdle = false;
    mCurrent = 0;
    mShowing = true;
}

void SlidingPanel::hide()
{
    if (mSprites.empty() || mHidden == 1 || mShowing || mHiding)
        return;
    mHiding = true;
    mIdle = false;
    mCurrent = static_cast<int>(mSprites.size()) - 1;
}

void SlidingPanel::unfoldStep(float dt)
{
    // Reached on the update after the last sprite has settled.
    if (mCurrent >= static_cast<int>(mSprites.size())) {
        mShowing = false;
        mIdle = true;
        mHidden = 0;
        return;
    }
    // The sprites still to come travel along with the current one.
    for (size_t i = static_cast<size_t>(mCurrent); i < mSprites.size(); ++i)
        mSprites[i].mY += mSpeed * dt;
    size_t current = static_cast<size_t>(mCurrent);
    float target = unfoldedY(current);
    // A long frame can overshoot, so the sprite is set back exactly on its target.
    if (target <= mSprites[current].mY) {
        mSprites[current].mX = mX;
        mSprites[current].mY = target;
        ++mCurrent;
    }
}

void SlidingPanel::foldStep(float dt)
{
    // With no sprites left this gives -1, which ends the fold just below.
    if (mCurrent >= static_cast<int>(mSprites.size()))
        mCurrent = static_cast<int>(mSprites.size()) - 1; // sprites taken away while folding
    if (mCurrent < 0) {
        mHiding = false;
        mIdle = true;
        mHidden = 1;
        return;
    }
    // Sprites already folded move too, staying tucked under the current one.
    for (size_t i = static_cast<size_t>(mCurrent); i < mSprites.size(); ++i)
        mSprites[i].mY -= mSpeed * dt;
    size_t current = static_cast<size_t>(mCurrent);
    // Each sprite slides up under the one above it; the header rises above the anchor line.
    float target = current == 0 ? mY - mSprites[0].getHeight() : mSprites[current - 1].mY;
    if (mSprites[current].mY <= target - 0.1f) {
        mSprites[current].mX = mX;
        mSprites[current].mY = target;
        --mCurrent;
    }
}

void SlidingPanel::update(float dt)
{
    if (mShowing)
        unfoldStep(dt);
    else if (mHiding)
        foldStep(dt);
    for (zelc::tv3du::TSprite& sprite : mSprites)
        sprite.update(dt);
}

void SlidingPanel::draw()
{
    // Last to first, so that each sprite covers the ones sliding out from under it.
    for (size_t i = mSprites.size(); i-- > 0;)
        mSprites[i].draw();
}

} // namespace game
