// A full-screen fade. Every fade object drives the engine's one fade, drawn over everything at
// EngineEndFrame and advanced by the frame time at EngineBeginFrame.
#pragma once

class CTVGraphicEffect {
public:
    // From black to clear over `milliseconds`.
    void FadeIn(float milliseconds);
    // From clear to black over `milliseconds`; black then stays until the next FadeIn.
    void FadeOut(float milliseconds);
    // Whether the last fade has run its time (true before any fade).
    bool IsFadeFinished();
};
