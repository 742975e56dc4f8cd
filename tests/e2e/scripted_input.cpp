#include "tests/e2e/scripted_input.h"

#include "platform/engine/core/render_backend.h"
#include "platform/engine/engine.h"
#include "platform/engine/engine_test_hooks.h"
#include "platform/engine/gl/gl_backend.h"
#include "tests/e2e/window_support.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <thread>

using zelc::EventType;
using zelc::gWindow;

namespace testing_support {

namespace {

// Long enough for an X server and a test process starved by a busy machine.
constexpr double deliverySeconds = 20.0;

bool queued(EventType type)
{
    const auto& events = gWindow.mStateManager.mEvents;
    return std::any_of(events.begin(), events.end(),
                       [type](const zelc::Event& e) { return e.mType == type; });
}

} // namespace

// The GL renderer, asked to draw only some frames: Mesa's software rasteriser is what would
// make minutes of play take minutes.
class GlancingBackend : public tv::core::RenderBackend {
public:
    explicit GlancingBackend(std::unique_ptr<tv::core::RenderBackend> real) : mReal(std::move(real)) {}
    bool setMode(const tv::core::BackendMode& mode) override { return mReal->setMode(mode); }
    bool isAntialiasingSupported(int samples) override { return mReal->isAntialiasingSupported(samples); }
    std::vector<tv::core::DisplayMode> displayModes() override { return mReal->displayModes(); }
    std::string description() override { return mReal->description(); }
    void beginFrame(uint32_t clearColor) override
    {
        mDrawing = mDraw;
        if (mDrawing)
            mReal->beginFrame(clearColor);
    }
    void drawScene(const tv::core::SceneFrame& frame) override
    {
        if (mDrawing)
            mReal->drawScene(frame);
    }
    void draw2D(const std::vector<tv::core::Draw2D>& commands) override
    {
        if (mDrawing)
            mReal->draw2D(commands);
    }
    void drawFade(float blackness) override
    {
        if (mDrawing)
            mReal->drawFade(blackness);
    }
    void endFrame() override
    {
        if (mDrawing)
            mReal->endFrame();
    }
    void releaseModel(uint64_t modelId) override { mReal->releaseModel(modelId); }
    void releaseImage(uint64_t imageId) override { mReal->releaseImage(imageId); }
    bool saveScreenshot(const std::string& pngPath) override { return mReal->saveScreenshot(pngPath); }

    bool mDraw = true;

private:
    std::unique_ptr<tv::core::RenderBackend> mReal;
    bool mDrawing = false;
};

ScriptedInput::ScriptedInput(unsigned long xWindow, int width, int height, int stepMs, int drawEvery)
    : mXWindow(xWindow), mWidth(width), mHeight(height), mStepMs(stepMs), mDrawEvery(std::max(drawEvery, 1))
{
    tv::test_hooks::fixFrameTime(*gWindow.mEngine, static_cast<float>(stepMs));
    std::string error;
    tv::core::BackendMode mode{width, height, false, false, 0};
    std::unique_ptr<tv::core::RenderBackend> real = tv::gl::createGlBackend(gWindow.mHwnd, mode, error);
    if (!real)
        return;
    auto glancing = std::make_unique<GlancingBackend>(std::move(real));
    mGlancing = glancing.get();
    // Replaces the engine's own renderer, which closes its context.
    tv::test_hooks::installBackend(*gWindow.mEngine, std::move(glancing));
}

bool ScriptedInput::saveFrame(const std::string& pngPath)
{
    mDrawNext = true;
    return pass() && tv::test_hooks::saveScreenshot(*gWindow.mEngine, pngPath);
}

bool ScriptedInput::pass()
{
    while (gWindow.messagePass()) {
    }
    // The loop hands the states the time between its last two passes: here always one step, so
    // the level clock, the town and the farm run on game time like the engine.
    mClock.mCurrent = mClock.mPrevious + static_cast<DWORD>(mStepMs);
    if (mGlancing)
        mGlancing->mDraw = mDrawNext || mPasses % mDrawEvery == 0;
    mDrawNext = false;
    ++mPasses;
    return gWindow.idlePass(mClock);
}

bool ScriptedInput::passes(int count)
{
    for (int i = 0; i < count; ++i)
        if (!pass())
            return false;
    return true;
}

bool ScriptedInput::send(const std::string& arguments, EventType expected)
{
    bool ok = false;
    runCommand("xdotool " + arguments, &ok);
    if (!ok)
        return false;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(deliverySeconds);
    for (;;) {
        while (gWindow.messagePass()) {
        }
        if (queued(expected))
            break;
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // One event per pass, so each has a frame of its own. The frame a press, a release or a key
    // acts on is drawn.
    mDrawNext = expected != EventType::MouseMove;
    return pass();
}

bool ScriptedInput::moveTo(float x, float y)
{
    int px =
        std::clamp(static_cast<int>(std::lround(x * static_cast<float>(mWidth) / 100.0f)), 0, mWidth - 1);
    int py =
        std::clamp(static_cast<int>(std::lround(y * static_cast<float>(mHeight) / 100.0f)), 0, mHeight - 1);
    // No motion, no event: a hand that is already there moves one pixel instead.
    if (px == mPointerX && py == mPointerY)
        px += px + 1 < mWidth ? 1 : -1;
    mPointerX = px;
    mPointerY = py;
    return send("mousemove --window " + std::to_string(mXWindow) + " " + std::to_string(px) + " " +
                    std::to_string(py),
                EventType::MouseMove);
}

bool ScriptedInput::press()
{
    return send("mousedown 1", EventType::ButtonDown);
}

bool ScriptedInput::release()
{
    return send("mouseup 1", EventType::ButtonUp);
}

bool ScriptedInput::keyDown(const std::string& keysym)
{
    return send("keydown " + keysym, EventType::KeyDown);
}

bool ScriptedInput::keyUp(const std::string& keysym)
{
    return send("keyup " + keysym, EventType::KeyUp);
}

bool ScriptedInput::click(float x, float y)
{
    return moveTo(x, y) && press() && release();
}

bool ScriptedInput::drag(float fromX, float fromY, float toX, float toY)
{
    if (!moveTo(fromX, fromY) || !press())
        return false;
    constexpr int steps = 4;
    for (int i = 1; i <= steps; ++i) {
        float t = static_cast<float>(i) / steps;
        if (!moveTo(fromX + (toX - fromX) * t, fromY + (toY - fromY) * t))
            return false;
    }
    return release();
}

} // namespace testing_support
