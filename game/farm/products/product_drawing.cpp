/*
 * Passes sprites and debug boxes to the global screen object; while that object is missing both
 * calls draw nothing, so callers need no check of their own.
 */
#include "game/farm/products/product_drawing.h"

#include "framework/screen2d.h"
#include "game/farm/support/engine_values.h"

namespace game {

void drawProductSprite(const zelc::tv3du::TSprite& sprite)
{
    if (!zelc::gScreen2D)
        return;
    zelc::gScreen2D->drawTexture(sprite.mTexture, sprite.mColor, sprite.mX, sprite.mY, sprite.mTextureX,
                                 sprite.mTextureY, sprite.mTextureWidth, sprite.mTextureHeight,
                                 sprite.mScaleX, sprite.mScaleY, sprite.mAngle, sprite.mPivot);
}

void drawDebugBox(const glm::vec3& min, const glm::vec3& max, uint32_t color)
{
    // Boxes also need the inner immediate-2D object, so both pointers are tested.
    if (zelc::gScreen2D && zelc::gScreen2D->mScreen2D)
        zelc::gScreen2D->mScreen2D->DrawBox3D(toTV(min), toTV(max), color);
}

} // namespace game
