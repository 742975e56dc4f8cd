/*
 * Runs a product's life as a chain of waits on its sprite: aging starts once no fade is running, a
 * lifetime that has run starts the fade-out, and the first update after that fade marks the
 * product gone.
 */
#include "game/farm/products/product.h"

#include "game/farm/view/screen_projection.h"

#include <climits>

namespace game {

Product::Product(int type, int lifetime, const zelc::tv3du::TSprite* spriteTemplate, int cellNumber,
                 bool fadeIn)
    : mType(type), mProcessed(isProcessedType(type)), mLifetime(lifetime), mElapsed(0), mFading(false),
      mDragged(false), mCellNumber(cellNumber), mGone(false)
{
    if (spriteTemplate)
        mSprite = *spriteTemplate;
    if (fadeIn)
        mSprite.fadeIn();
    mSprite.mBobbing = true;
}

bool Product::isProcessedType(int type)
{
    return type >= 1 && type <= 17 && type % 2 == 1;
}

void Product::update(float dt, int ms)
{
    if (mSprite.mFadeDirection == 0) {
        if (mFading) {
            mGone = true;
            mFading = false;
        } else if (!mGone && !mDragged) {
            // Multiplied as long long, since a lifetime above 2147483 seconds would overflow an
            // int in milliseconds.
            if (mElapsed < mLifetime * 1000LL) {
                mElapsed += ms;
            } else {
                mSprite.fadeOut();
                mFading = true;
                mElapsed = 0;
            }
        }
    }
    // A dragged sprite is neither moved nor updated here, so its position is left to whoever drags
    // it.
    if (mDragged)
        return;

    glm::vec2 screen = projectToScreenPercent(mPosition);
    // Centres the sprite sideways on the projected point: at 50 with a width of 4, mX is 48.
    mSprite.mX = screen.x - mSprite.getWidth() * 0.5f;
    mSprite.mY = screen.y;
    mSprite.update(dt);
}

int savedElapsed(const Product& product)
{
    if (!product.mFading)
        return product.mElapsed;
    long long ran = product.mLifetime * 1000LL;
    return ran > INT_MAX ? INT_MAX : static_cast<int>(ran);
}

} // namespace game
