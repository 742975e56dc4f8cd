// The engine object: starts the renderer on a window (or headless without one), measures the
// frame time, advances every scene once per frame and hands each finished frame to the renderer.
#pragma once

#include "platform/win32/handles.h"

#include <memory>
#include <string>
#include <vector>

class CTVViewport;

namespace tv::core {
class EngineCore;
}

// There is one engine per process: the newest CTVEngine is the one every other engine object
// (scenes, cameras, texture factory, 2D, fades) works with. Constructing it is
// EngineInterfaceConstruct (`new (std::nothrow) CTVEngine`); deleting it shuts it down.
class CTVEngine {
public:
    CTVEngine();
    ~CTVEngine();
    CTVEngine(const CTVEngine&) = delete;
    CTVEngine& operator=(const CTVEngine&) = delete;

    // Where the engine's log goes: to the file named by SetDebugFile when toFile is set. There
    // is no debugger output here; the other flags are accepted and have no effect.
    void SetDebugMode(bool toFile, bool toDebugger, bool verbose = false, bool extended = false);
    // Names the engine's log file ("renderer_debug.log"); lines logged earlier are written to it.
    void SetDebugFile(const char* fileName);

    // Starts the renderer in the window at its client size. Without a window (null) or when no
    // GL context can be made, the engine runs headless: everything but drawing works the same.
    // Called again on a running engine, it switches the renderer back to windowed.
    bool InitWindowed(HWND window, bool hardwareVertexProcessing = true);
    // Starts the renderer full screen at the mode's size (a borderless window over the desktop).
    bool InitFullscreen(int width, int height, int depth, bool hardwareVertexProcessing, bool vsync,
                        int depthBuffer, float gamma, HWND window);
    bool SwitchFullscreen(int width, int height, int depth, int depthBuffer, HWND window);
    // Back to windowed at the window's current client size.
    bool SwitchWindowed();
    void SetVSync(bool enable);
    void SetAntialiasing(bool enable, int samples);
    // Only radians (0) are supported; another unit is logged and ignored.
    void SetAngleUnit(int unit);
    // Smooths the frame time over the last `frames` frames when enabled.
    void SetTimeSmoothing(bool enable, int frames);
    // Milliseconds between the last two presents (smoothed); 0 before the second frame.
    float GetFrameTime();
    CTVViewport* GetViewport();

    // Starts a frame: every scene, the camera's flight and the fade advance by the frame time.
    // The renderer always clears colour, depth and stencil; the game passes false.
    void BeginFrame(bool depthOnly = false);
    // Draws what the frame collected (scenes, then 2D, then the fade) and presents it.
    void EndFrame();

    // The frame-rate text and the profiler: the game only turns them off; nothing is drawn.
    void ShowFrameRate(bool enable, int corner = 0);
    // The model and image files in `places` (folders or files) are read and uploaded a slice at
    // a time by each PrepareAhead while a screen shows, so that the next screen's loads find them
    // ready (renderer only).
    void QueueAhead(const std::vector<std::string>& places);
    void PrepareAhead(double budgetMs);
    void EnableProfiler(bool enable, int corner = 0);

    // Releases the renderer and every texture; the engine can be started again.
    void Unload();

    // The state behind the engine, for the other engine objects and the test hooks.
    tv::core::EngineCore& core() { return *mCore; }

private:
    std::unique_ptr<tv::core::EngineCore> mCore;
    std::unique_ptr<CTVViewport> mViewport;
};
