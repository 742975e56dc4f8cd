// The main loop of the one game window run pass by pass at a fixed game step, and a player's
// mouse and keys sent through the X server (XTest, by xdotool), one event per frame. Frames
// that no one looks at are not rasterised: the loop, the states and the engine run the same.
#pragma once

#include "framework/event.h"
#include "framework/window.h"

#include <string>

namespace testing_support {

class ScriptedInput {
public:
    // The window is gWindow's; its size in pixels maps screen percent to the pointer. Fixes the
    // engine's frame time and the loop clock's step to `stepMs`, and puts a GL renderer on the
    // window that draws only the frames of clicks and keys, every `drawEvery`-th one and those
    // asked for: make it before anything is loaded.
    ScriptedInput(unsigned long xWindow, int width, int height, int stepMs, int drawEvery);
    // False when the window has no GL renderer of its own.
    bool ready() const { return mGlancing != nullptr; }
    // One drawn pass, then the frame as a PNG file.
    bool saveFrame(const std::string& pngPath);

    // One pass of the main loop as TWindow::run makes it: every waiting message, then the idle
    // pass with one game step. False when the loop would end.
    bool pass();
    // Passes until `count` are made or the loop ends.
    bool passes(int count);
    // Game time the passes made so far, in milliseconds.
    long long gameMs() const { return mPasses * static_cast<long long>(mStepMs); }

    // Each sends one X input, waits (up to a generous wall time, for a loaded machine) until
    // the window has queued its event, then makes one pass. False when it never arrived.
    bool moveTo(float x, float y);
    bool press();
    bool release();
    bool keyDown(const std::string& keysym);
    bool keyUp(const std::string& keysym);
    // A move, a press and a release.
    bool click(float x, float y);
    // Press at `from`, a few moves on the way, release at `to`.
    bool drag(float fromX, float fromY, float toX, float toY);

private:
    bool send(const std::string& xdotoolArguments, zelc::EventType expected);

    unsigned long mXWindow;
    int mWidth;
    int mHeight;
    int mStepMs;
    long long mPasses = 0;
    int mPointerX = -1;
    int mPointerY = -1;
    zelc::TWindow::LoopClock mClock;
    int mDrawEvery;
    bool mDrawNext = true;
    class GlancingBackend* mGlancing = nullptr;
};

} // namespace testing_support
