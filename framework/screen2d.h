// Screen percent coordinates and the screen scale against the 1920 x 1200 design size, with the
// engine's 2D objects; gScreen2D is made by the window and read by everything that draws.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CTVScreen2DImmediate;
class CTVScreen2DText;
class CTVTextureFactory;
class CTVMathLibrary;

namespace zelc {

enum class ScaleMode : int {
    ByWidth = 0,
    ByHeight = 1,
};

struct ScaleModeRow {
    int mWidth;
    int mHeight;
    ScaleMode mMode;
};

// Screen sizes with the side that sets their scale; other sizes keep the mode they had.
inline constexpr ScaleModeRow scaleModeTable[] = {
    {800, 600, ScaleMode::ByHeight},   {1024, 768, ScaleMode::ByHeight},  {1280, 720, ScaleMode::ByHeight},
    {1280, 768, ScaleMode::ByWidth},   {1366, 768, ScaleMode::ByHeight},  {1440, 900, ScaleMode::ByWidth},
    {1600, 1200, ScaleMode::ByHeight}, {1920, 1080, ScaleMode::ByHeight}, {1920, 1200, ScaleMode::ByWidth},
};

class TScreen2D {
public:
    struct QueuedText {
        std::string mText;
        float mX = 0.0f;
        float mY = 0.0f;
        uint32_t mColor = 0;
    };

    // Takes the actual size from the window's video mode.
    TScreen2D();
    // Creates the engine's 2D objects once the engine runs; the result is not looked at.
    bool init();
    // Sets the mode and scale from the table when the actual size is listed.
    void pickScaleMode();
    void setActualResolution(int width, int height);
    // Starts the frame's 2D batch, with the scale taken again from the video mode's size.
    void beginFrame();
    // Draws a rectangle cut from a texture at a screen-percent position; sizes in texture pixels.
    void drawTexture(int texture, uint32_t color, float x, float y, float sourceX, float sourceY,
                     float sourceWidth, float sourceHeight, float scaleX, float scaleY, float angle,
                     float pivot);
    // Plain texts drawn by the next flush, in queueing order.
    void queueText(const std::string& text, float x, float y, uint32_t color);
    void flushTexts();
    // Releases every texture and the engine's 2D objects, frees this object, empties gScreen2D.
    void destroy();

    CTVScreen2DImmediate* mScreen2D = nullptr;
    CTVScreen2DText* mScreen2DText = nullptr;
    CTVTextureFactory* mTextureFactory = nullptr;
    CTVMathLibrary* mMathLibrary = nullptr;
    float mBaseWidth = 1920.0f;
    float mBaseHeight = 1200.0f;
    float mActualWidth = 0.0f;
    float mActualHeight = 0.0f;
    float mScaleX = 1.0f;
    float mScaleY = 1.0f;
    bool mScaling = true;
    ScaleMode mScaleMode = ScaleMode::ByWidth;
    std::vector<QueuedText> mTexts;
    int mTextCount = 0;

private:
    ~TScreen2D();
};

extern TScreen2D* gScreen2D;

// True when the point lies in or on the circle (screen percent).
bool pointInCircle(float px, float py, float cx, float cy, float radius);
// True when x <= right and top <= y <= bottom; callers test the left edge themselves.
bool inBounds(float x, float y, float top, float right, float bottom);

} // namespace zelc
