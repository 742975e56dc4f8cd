/*
 * Turns percent positions and design-size lengths into pixels and passes them to the engine's 2D
 * objects. init() must run before anything can be drawn; until then drawTexture() returns without
 * effect. beginFrame() refreshes the size and scale that the frame's drawing uses, while texts
 * wait in a queue until flushTexts() draws them.
 */
#include "framework/screen2d.h"

#include "framework/debug_log.h"
#include "framework/window.h"
#include "platform/engine/engine.h"

#include <cmath>
#include <new>

namespace zelc {

TScreen2D* gScreen2D = nullptr;

TScreen2D::TScreen2D()
{
    mActualWidth = static_cast<float>(gWindow.mVideoMode.mWidth);
    mActualHeight = static_cast<float>(gWindow.mVideoMode.mHeight);
    // The height sets the scale until init() consults the table: 1080 lines give 1080 / 1200 =
    // 0.9.
    mScaleX = mScaleY = mActualHeight / mBaseHeight;
    mTexts.reserve(16);
}

TScreen2D::~TScreen2D() = default;

bool TScreen2D::init()
{
    mScreen2D = new (std::nothrow) CTVScreen2DImmediate;
    mScreen2DText = new (std::nothrow) CTVScreen2DText;
    mTextureFactory = new (std::nothrow) CTVTextureFactory;
    mMathLibrary = new (std::nothrow) CTVMathLibrary;
    // The nothrow form of new returns null on failure, which this test relies on. Objects already
    // made stay in their members for destroy() to free.
    if (!mScreen2D || !mScreen2DText || !mTextureFactory || !mMathLibrary)
        return false;

    mScreen2D->SetAlphaBlending(true, 1);
    mScreen2D->SetAlphaTest(false, 128);
    mActualWidth = static_cast<float>(gWindow.mVideoMode.mWidth);
    mActualHeight = static_cast<float>(gWindow.mVideoMode.mHeight);
    pickScaleMode();
    // The font for queued texts: the first one made, index 0.
    mScreen2DText->CreateFont("", "Arial", 38, false, false, false);
    return true;
}

// Exact float comparison works because both sides come from whole numbers small enough to be held
// exactly. 1280 x 720 goes by height, 720 / 1200 = 0.6, but 1280 x 768 by width, 1280 / 1920 =
// 0.667. A size that is not listed changes neither mode nor scale.
void TScreen2D::pickScaleMode()
{
    for (const ScaleModeRow& row : scaleModeTable) {
        if (static_cast<float>(row.mWidth) == mActualWidth &&
            static_cast<float>(row.mHeight) == mActualHeight) {
            mScaleMode = row.mMode;
            mScaleX = mScaleY =
                row.mMode == ScaleMode::ByWidth ? mActualWidth / mBaseWidth : mActualHeight / mBaseHeight;
            return;
        }
    }
}

void TScreen2D::setActualResolution(int width, int height)
{
    mActualWidth = static_cast<float>(width);
    mActualHeight = static_cast<float>(height);
    // This width-based scale stands when the table lacks the size. The next beginFrame() computes
    // size and scale afresh from the window's video mode and mScaleMode.
    mScaleX = mScaleY = mActualWidth / mBaseWidth;
    pickScaleMode();
    TDebugLog::instance()->write("<TScreen2D: setActualResolution()> Changing resolution to %f x %f",
                                 static_cast<double>(mActualWidth), static_cast<double>(mActualHeight));
}

void TScreen2D::beginFrame()
{
    mActualWidth = static_cast<float>(gWindow.mVideoMode.mWidth);
    mActualHeight = static_cast<float>(gWindow.mVideoMode.mHeight);
    mScaleX = mScaleY =
        mScaleMode == ScaleMode::ByWidth ? mActualWidth / mBaseWidth : mActualHeight / mBaseHeight;
    if (mScreen2D)
        mScreen2D->Begin();
}

void TScreen2D::drawTexture(int texture, uint32_t color, float x, float y, float sourceX, float sourceY,
                            float sourceWidth, float sourceHeight, float scaleX, float scaleY, float angle,
                            float pivot)
{
    if (!mScreen2D || !mTextureFactory)
        return;
    TV_TEXTURE_INFO info = mTextureFactory->GetTextureInfo(texture);
    // An unknown texture has no size to cut from, and the engine would draw nothing for it.
    if (info.width <= 0 || info.height <= 0)
        return;
    const auto textureWidth = static_cast<float>(info.width);
    const auto textureHeight = static_cast<float>(info.height);
    // The engine takes texture coordinates as fractions: 64 pixels cut at 128 from a texture 256
    // wide run from 0.5 to 0.75.
    float left = sourceX / textureWidth;
    float top = sourceY / textureHeight;
    float right = (sourceX + sourceWidth) / textureWidth;
    float bottom = (sourceY + sourceHeight) / textureHeight;

    // Positions follow each screen side separately, so x = 50 on a 1920-wide screen is pixel 960.
    // Lengths use the common scale instead, which keeps the picture's proportions.
    float pixelX = x * 0.01f * mActualWidth;
    float pixelY = y * 0.01f * mActualHeight;
    float width = sourceWidth * scaleX;
    float height = sourceHeight * scaleY;
    if (mScaling) {
        width *= mScaleX;
        height *= mScaleY;
    }
    // The rotation centre scales with the screen whether scaling is on or not.
    float centerX = sourceWidth * mScaleX * scaleX * pivot;
    // One pivot fraction serves both axes: 0.5 with a source height of 200, a screen scale of 0.9
    // and a sprite scale of 1 gives 90 pixels.
    float centerY = sourceHeight * mScaleY * scaleY * pivot;
    mScreen2D->DrawTexture(texture, pixelX, pixelY, width, height, angle, centerX, centerY, color, color,
                           color, color, left, top, right, bottom);
}

void TScreen2D::queueText(const std::string& text, float x, float y, uint32_t color)
{
    mTextCount += 1;
    // The vector grows but never shrinks; mTextCount, not its size, says how many entries are
    // live, so slots are reused from frame to frame.
    if (mTexts.size() < static_cast<size_t>(mTextCount))
        mTexts.resize(static_cast<size_t>(mTextCount));
    QueuedText& queued = mTexts[static_cast<size_t>(mTextCount - 1)];
    queued.mText = text;
    queued.mX = x;
    queued.mY = y;
    queued.mColor = color;
}

void TScreen2D::flushTexts()
{
    for (int i = 0; i < mTextCount; ++i) {
        const QueuedText& queued = mTexts[static_cast<size_t>(i)];
        if (mScreen2DText)
            mScreen2DText->NormalFont_DrawText(queued.mText.c_str(), queued.mX * 0.01f * mActualWidth,
                                               queued.mY * 0.01f * mActualHeight, queued.mColor, 0);
    }
    // Resetting the count empties the queue even when there was no text object to draw with.
    mTextCount = 0;
}

// The object must come from new, as it deletes itself; the caller must not touch it afterwards.
// Textures are released while their factory still exists, and deleting null members is harmless
// after a failed init().
void TScreen2D::destroy()
{
    if (mTextureFactory)
        mTextureFactory->DeleteAll(true);
    delete mTextureFactory;
    delete mScreen2DText;
    delete mScreen2D;
    delete mMathLibrary;
    if (gScreen2D == this)
        gScreen2D = nullptr;
    delete this;
}

// Distances are in percent of different sides, so on 1920 x 1080 a radius of 10 reaches 192 pixels
// across but 108 down.
bool pointInCircle(float px, float py, float cx, float cy, float radius)
{
    float dx = px - cx;
    float dy = py - cy;
    return std::sqrt(dx * dx + dy * dy) <= radius;
}

bool inBounds(float x, float y, float top, float right, float bottom)
{
    return x <= right && top <= y && y <= bottom;
}

} // namespace zelc
