/*
 * Converts between texture pixels and screen percent for one sprite, using the actual screen size
 * and scale held by gScreen2D, which must exist before a texture is loaded or a size is asked for.
 * A frame's update turns the fade into the colour that draw then passes on. Hit tests recompute
 * the size when called, so they follow later changes of scale.
 */
#include "framework/sprite.h"

#include "framework/debug_log.h"
#include "framework/screen2d.h"
#include "platform/engine/tv_texture_factory.h"

#include <cmath>

namespace zelc::tv3du {

bool TSprite::loadTexture(const std::string& path, int x, int y, int width, int height)
{
    TDebugLog::instance()->fileRead(path);
    mTexture = gScreen2D->mTextureFactory->LoadTexture(path, nullptr, -1, -1, TV_COLORKEY_NONE, true);
    if (mTexture == 0)
        return false;
    mTextureX = static_cast<float>(x);
    mTextureY = static_cast<float>(y);
    mTextureWidth = static_cast<float>(width);
    mTextureHeight = static_cast<float>(height);
    mLoadedWidth = mTextureWidth;
    mLoadedHeight = mTextureHeight;

    // For example, 192 pixels on a 1920-pixel screen are 10 percent, or 5 with a screen scale of
    // 0.5.
    mWidth = mTextureWidth * 100.0f / gScreen2D->mActualWidth;
    mHeight = mTextureHeight * 100.0f / gScreen2D->mActualHeight;
    if (gScreen2D->mScaling) {
        mWidth *= gScreen2D->mScaleX;
        mHeight *= gScreen2D->mScaleY;
    }
    return true;
}

void TSprite::update(float seconds)
{
    mAlpha += mFadeSpeed * static_cast<float>(mFadeDirection) * seconds;
    if (mAlpha >= mMaxAlpha) {
        mAlpha = mMaxAlpha;
        // Direction 0 marks the fade as finished; fadeIn and fadeOut test it to choose their
        // starting alpha.
        mFadeDirection = 0;
    } else if (mAlpha <= 0.0f) {
        mAlpha = 0.0f;
        mFadeDirection = 0;
    }
    // The fraction is cut off: alpha 127.5 gives 0x7FFFFFFF.
    mColor = (static_cast<uint32_t>(static_cast<int>(mAlpha)) << 24) | 0xFFFFFFu;

    if (mBobbing) {
        mBobSpeed += seconds * mBobAcceleration * mBobDirection;
        mY += mBobSpeed;
        if (std::fabs(mBobSpeed) >= mBobMaxSpeed)
            mBobDirection = -mBobDirection;
    }
}

void TSprite::draw()
{
    gScreen2D->drawTexture(mTexture, mColor, mX, mY, mTextureX, mTextureY, mTextureWidth, mTextureHeight,
                           mScaleX, mScaleY, mAngle, mPivot);
}

float TSprite::getWidth()
{
    mWidth = mTextureWidth * mScaleX * 100.0f / gScreen2D->mActualWidth;
    mHeight = mTextureHeight * mScaleY * 100.0f / gScreen2D->mActualHeight;
    if (gScreen2D->mScaling) {
        mWidth *= gScreen2D->mScaleX;
        mHeight *= gScreen2D->mScaleY;
    }
    return mWidth;
}

float TSprite::getHeight()
{
    // Called for its side effect of refreshing mHeight.
    getWidth();
    return mHeight;
}

bool TSprite::contains(float x, float y, float lowerBy)
{
    // With mY 20, height 10 and lowerBy 2, y from 22 to 32 is inside.
    return mX <= x && x <= mX + getWidth() && mY + lowerBy <= y && y <= mY + getHeight() + lowerBy;
}

void TSprite::fadeIn()
{
    if (mFadeDirection == 0)
        mAlpha = 0.0f;
    mFadeDirection = 1;
}

void TSprite::fadeOut()
{
    if (mFadeDirection == 0)
        mAlpha = mMaxAlpha;
    mFadeDirection = -1;
}

} // namespace zelc::tv3du
