// The engine's one full-screen fade: from black to clear (in) or clear to black (out) over a
// time; black stays after a fade-out until the next fade-in.
#pragma once

namespace tv::core {

class Fade {
public:
    void fadeIn(float milliseconds) { start(1.0f, 0.0f, milliseconds); }
    void fadeOut(float milliseconds) { start(0.0f, 1.0f, milliseconds); }
    void advance(float milliseconds);
    bool finished() const { return mElapsed >= mDuration; }
    // 0 clear .. 1 black.
    float blackness() const;

private:
    void start(float from, float to, float milliseconds);

    float mFrom = 0.0f;
    float mTo = 0.0f;
    float mDuration = 0.0f;
    float mElapsed = 0.0f;
};

} // namespace tv::core
