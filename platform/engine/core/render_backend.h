// The interface between the engine's core and whatever draws its frames. The GL renderer
// (gl/) implements it; without a GL context the engine uses NullBackend and draws nothing.
#pragma once

#include "platform/engine/core/render_data.h"

#include <string>
#include <vector>

namespace tv::core {

struct DisplayMode {
    int width = 0;
    int height = 0;
    int depth = 32; // 16 or 32; a 24-bit desktop counts as 32
};

struct BackendMode {
    int width = 640; // the mode's size: what the game sees
    int height = 480;
    bool fullscreen = false;
    bool vsync = true;
    int antialiasing = 0; // MSAA samples, 0 off
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // Switches mode (window size, full screen letterboxed, vsync, MSAA); false when it cannot.
    virtual bool setMode(const BackendMode& mode) = 0;
    virtual bool isAntialiasingSupported(int samples) = 0;
    virtual std::vector<DisplayMode> displayModes() = 0;
    // Driver, renderer and GL version, for the engine's log.
    virtual std::string description() = 0;

    // One frame: begin (clear to the colour, ARGB), the scene, 2D on top, the fade, present.
    virtual void beginFrame(uint32_t clearColor) = 0;
    virtual void drawScene(const SceneFrame& frame) = 0;
    virtual void draw2D(const std::vector<Draw2D>& commands) = 0;
    virtual void drawFade(float blackness) = 0; // 0 clear .. 1 black, over everything
    virtual void endFrame() = 0;                // present, paced when vsync is on

    // A model or texture was loaded: upload what drawing it takes now, so that its first
    // frame does not.
    virtual void prepareModel(const ModelData&) {}
    virtual void prepareImage(const Image&) {}
    // Whether the backend holds a copy of the image's pixels of its own (uploaded), so that
    // the core's decoded copy may go.
    virtual bool holdsImage(uint64_t) const { return false; }
    // Whether textures may wait for their pixels until first drawn: the backend uploads and
    // keeps what it is handed, so pixels decoded at load would only wait in memory.
    virtual bool defersImages() const { return false; }
    // Whether models and textures are uploaded at load, so that reading them ahead of their load
    // (while another screen shows) takes that work out of the load.
    virtual bool uploadsAtLoad() const { return false; }
    // A model or image is gone: free what was uploaded for it.
    virtual void releaseModel(uint64_t modelId) = 0;
    virtual void releaseImage(uint64_t imageId) = 0;

    // The last presented frame as a PNG (end-to-end tests only); false when it cannot.
    virtual bool saveScreenshot(const std::string& pngPath) = 0;
};

// Draws nothing; display modes of a common desktop; antialiasing unsupported.
class NullBackend : public RenderBackend {
public:
    bool setMode(const BackendMode&) override { return true; }
    bool isAntialiasingSupported(int) override { return false; }
    std::vector<DisplayMode> displayModes() override;
    std::string description() override { return "headless (no GL context)"; }
    void beginFrame(uint32_t) override {}
    void drawScene(const SceneFrame&) override {}
    void draw2D(const std::vector<Draw2D>&) override {}
    void drawFade(float) override {}
    void endFrame() override {}
    void releaseModel(uint64_t) override {}
    void releaseImage(uint64_t) override {}
    bool saveScreenshot(const std::string&) override { return false; }
};

} // namespace tv::core
