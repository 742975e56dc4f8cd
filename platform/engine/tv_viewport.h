// The engine's one viewport: the frame's size and its background colour.
// Obtained from CTVEngine::GetViewport; owned by the engine.
#pragma once

#include <cstdint>

namespace tv::core {
class EngineCore;
}

class CTVViewport {
public:
    explicit CTVViewport(tv::core::EngineCore& engine) : mEngine(engine) {}

    // The viewport always follows the mode's size; the flag is kept for the game's call.
    void SetAutoResize(bool enable);
    // The colour the frame is cleared to, ARGB.
    void SetBackgroundColor(uint32_t color);
    int GetWidth();
    int GetHeight();

private:
    tv::core::EngineCore& mEngine;
};
