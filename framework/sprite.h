// One textured screen rectangle cut from a texture, placed and sized in screen percent, with an
// alpha fade and an optional vertical bobbing. The texture belongs to the texture factory.
#pragma once

#include <cstdint>
#include <string>

namespace zelc::tv3du {

class TSprite {
public:
    virtual ~TSprite() = default;

    // Loads the texture and cuts the source rectangle (texture pixels) from it; false when the
    // texture cannot be loaded.
    bool loadTexture(const std::string& path, int x, int y, int width, int height);
    // Advances the fade and the bobbing; the colour becomes white with the current alpha.
    void update(float seconds);
    void draw();
    // Size in screen percent with the sprite and screen scales applied (both recompute both).
    float getWidth();
    float getHeight();
    // Whether the point (screen percent) lies on the sprite, edges included; `lowerBy` moves the
    // area down, for buttons that react a little below where they are drawn.
    bool contains(float x, float y, float lowerBy = 0.0f);
    // Starts a fade, or reverses a running one from its current alpha.
    void fadeIn();
    void fadeOut();

    int mTexture = 0;
    float mX = 0.0f;
    float mY = 0.0f;
    float mWidth = 0.0f;
    float mHeight = 0.0f;
    float mTextureX = 0.0f;
    float mTextureY = 0.0f;
    float mTextureWidth = 0.0f;
    float mLoadedWidth = 0.0f;
    float mTextureHeight = 0.0f;
    float mLoadedHeight = 0.0f;
    float mScaleX = 1.0f;
    float mScaleY = 1.0f;
    float mAngle = 0.0f;
    float mPivot = 0.0f;
    uint32_t mColor = 0xFFFFFFFFu;
    float mAlpha = 255.0f;
    float mMaxAlpha = 255.0f;
    int mFadeDirection = 0;
    float mFadeSpeed = 800.0f;
    bool mBobbing = false;
    float mBobMaxSpeed = 0.3f;
    float mBobAcceleration = 0.7f;
    float mBobSpeed = 0.0f;
    float mBobDirection = 1.0f;
};

} // namespace zelc::tv3du
