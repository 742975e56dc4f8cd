// Hooks for tests only (never reached from the game): drive the engine's clock by hand, run it
// headless, look at what it logged and handed to the renderer, and save a screenshot.
#pragma once

#include "platform/engine/core/engine_core.h"
#include "platform/engine/core/render_backend.h"

#include <memory>
#include <string>
#include <vector>

class CTVEngine;

namespace tv::test_hooks {

// Advances every scene, the camera's flight and the fade by `milliseconds`, without a frame.
void advance(CTVEngine& engine, float milliseconds);
// From now on GetFrameTime returns `milliseconds`; a negative value goes back to measuring.
void fixFrameTime(CTVEngine& engine, float milliseconds);
// Engines started from now on run headless even with a window (for the whole process).
void forceHeadless(bool headless);
// Model files loaded from now on are taken in the engine's own left-handed space, as they were
// before the loader mirrored glTF's right-handed one: for comparing frames with files written
// that way (false: glTF's space again; for the whole process).
void takeModelsInEngineSpace(bool engineSpace);
// Model files loaded from now on weld the vertices of flat-shaded models (the default), or keep
// three vertices a triangle as their files have them (false): for comparing the two frames.
void weldModels(bool weld);
// The frame size of a headless engine (640 x 480 unless set); also sets the viewport.
void setFrameSize(CTVEngine& engine, int width, int height);
// Replaces the renderer, e.g. by one that records the frames it is handed.
void installBackend(CTVEngine& engine, std::unique_ptr<tv::core::RenderBackend> backend);
// Every line the engine has logged so far.
std::vector<std::string> logLines(CTVEngine& engine);
// What the engine's loads took so far.
tv::core::LoadTally loadTally(CTVEngine& engine);
// The last presented frame as a PNG file; false when the renderer cannot (headless).
bool saveScreenshot(CTVEngine& engine, const std::string& pngPath);

} // namespace tv::test_hooks
