#include "tests/e2e/scripted_input.h"

#include "platform/engine/engine.h"
#include "platform/engine/engine_test_hooks.h"
#include "tests/e2e/window_support.h"

#include <algorithm>
#include <chrono>
#include <cmath>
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
    return std::any_of(events.begin(), events.end(), [type](const zelc::Event& e) { return e.mType == type; });
}

} // namespace

ScriptedInput::ScriptedInput(unsigned long xWindow, int width, int height, int stepMs)
    : mXWindow(xWindow), mWidth(width), mHeight(height), mStepMs(stepMs)
{
    tv::test_hooks::fixFrameTime(*gWindow.mEngine, static_cast<float>(stepMs));
}

bool ScriptedInput::pass()
{
    while (gWindow.messagePass()) {
    }
    // The loop hands the states the time between its last two passes: here always one step, so
    // the level clock, the town and the farm run on game time like the engine.
    mClock.mCurrent = mClock.mPrevious + static_cast<DWORD>(mStepMs);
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
    // The loop hands a pass's events to the state newest first: one event per pass keeps them
    // in the order the player made them.
    return pass();
}

bool ScriptedInput::moveTo(float x, float y)
{
    int px = std::clamp(static_cast<int>(std::lround(x * static_cast<float>(mWidth) / 100.0f)), 0, mWidth - 1);
    int py = std::clamp(static_cast<int>(std::lround(y * static_cast<float>(mHeight) / 100.0f)), 0, mHeight - 1);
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
