// Everything the engine keeps on the CPU between frames: the renderer, the log, the clock, the
// scenes, the main camera, textures, fonts, the fade and the frame's draw lists.
#pragma once

#include "platform/engine/core/camera_state.h"
#include "platform/engine/core/engine_log.h"
#include "platform/engine/core/fade.h"
#include "platform/engine/core/font_atlas.h"
#include "platform/engine/core/frame_clock.h"
#include "platform/engine/core/model.h"
#include "platform/engine/core/model_loader.h"
#include "platform/engine/core/model_shelf.h"
#include "platform/engine/core/overlay_2d.h"
#include "platform/engine/core/render_backend.h"
#include "platform/engine/core/texture_store.h"
#include "platform/win32/handles.h"

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tv::core {

class SceneState;

// What loading took since the engine started: images decoded, model files read, fonts
// rasterised (for the start-up benchmark's trace).
struct LoadTally {
    int images = 0;
    double imageMs = 0.0;
    int models = 0;
    double modelMs = 0.0;
    int fonts = 0;
    double fontMs = 0.0;
    int uploads = 0; // images handed to the renderer at load
    double uploadMs = 0.0;
    int modelUploads = 0; // models handed to the renderer at load (their images too)
    double modelUploadMs = 0.0;
    int decodedAhead = 0; // batches of images decoded on helper threads
    double aheadMs = 0.0;
};

// Adds the milliseconds from its making to its end to a tally's figure.
class TallyClock {
public:
    TallyClock(int& count, double& ms);
    ~TallyClock();
    TallyClock(const TallyClock&) = delete;
    TallyClock& operator=(const TallyClock&) = delete;

private:
    int& mCount;
    double& mMs;
    std::chrono::steady_clock::time_point mStart;
};

class EngineCore {
public:
    EngineCore();
    ~EngineCore();
    EngineCore(const EngineCore&) = delete;
    EngineCore& operator=(const EngineCore&) = delete;

    // The engine the other engine objects work with: the newest one alive (the game has one).
    // The game's engine objects are made without a handle to the engine, as its interface has it.
    static EngineCore* current();
    // Tests: engines run headless from now on, windows or not.
    static void forceHeadless(bool headless);
    // Tests: model files loaded from now on are taken in this space.
    static void takeModelsIn(ModelSpace space);
    // How models loaded from now on share their vertices (for the whole process).
    static void shareVertices(VertexSharing sharing);

    EngineLog log;
    FrameClock clock;
    CameraState camera;
    TextureStore textures;
    Fade fade;
    Overlay2D overlay;
    std::vector<std::unique_ptr<FontAtlas>> fonts;
    uint32_t background = 0xFF000000u;
    LoadTally loads;

    // Starts the renderer in `window` (null: headless) at `mode`, or switches a running one.
    bool start(HWND window, const BackendMode& mode);
    bool switchMode(const BackendMode& mode);
    bool started() const { return mBackend != nullptr; }
    const BackendMode& mode() const { return mMode; }
    HWND window() const { return mWindow; }
    RenderBackend* backend() { return mBackend.get(); }
    void setBackend(std::unique_ptr<RenderBackend> backend);
    // The frame's size in pixels (the mode's size), also before the renderer starts.
    int width() const { return mMode.width; }
    int height() const { return mMode.height; }
    void setFrameSize(int width, int height);
    float aspect() const;
    // Releases the renderer and every texture and font.
    void unload();

    void addScene(SceneState* scene);
    void removeScene(SceneState* scene);

    // Every scene, the camera's flight and the fade by `milliseconds`.
    void advance(float milliseconds);
    void beginFrame();
    // Adds a scene's draw list to the frame, seen by the main camera.
    void renderScene(SceneState& scene, bool opaque, bool blended);
    void endFrame();

    // Loads a model file, logging a failure (and what was left out) with the file's path in the
    // current engine's log; null when it fails.
    static std::shared_ptr<const Model> loadModelFile(std::string_view path, bool animated);

    // With a renderer that uploads at load: every model and image file in `places` (folders or files) is to
    // be read and uploaded a slice at a time by `prepareAhead`, so that a later load finds it
    // ready (images: once; models: kept for every later load).
    void queueAhead(const std::vector<std::string>& places);
    // Reads and uploads queued files until `budgetMs` is spent (at least one file). A file that
    // fails is left alone: its load reads it again and logs why.
    void prepareAhead(double budgetMs);

    // A model or image is gone: the renderer forgets it once the frame in hand is drawn.
    void releaseModel(const ModelData& model);
    void releaseImage(uint64_t id);
    // A texture was loaded: the renderer uploads it now rather than on its first draw, and
    // its decoded pixels go once the renderer holds its own copy.
    void prepareImage(Image& image);
    // Whether a texture's file waits to be decoded until its first draw (see RenderBackend):
    // only before the first frame, while start-up loads every screen and the first needs few
    // of their images; a screen loaded later is about to be shown, and decodes at load.
    bool defersImages() const { return mFramesPresented == 0 && mBackend && mBackend->defersImages(); }
    // A texture that waits for its pixels gets them now, and the renderer its copy; a file that
    // cannot be decoded is logged once and draws nothing.
    void decodeDeferred(int index);
    // Whether an image has pixels to draw, here or in the renderer (not a file whose first draw
    // failed to decode it).
    bool hasPixels(const Image& image) const
    {
        return !image.rgba.empty() || (mBackend && mBackend->holdsImage(image.id));
    }

private:
    void logMode(const char* what);
    void flushReleases();
    // Frees the image's decoded pixels when the renderer holds them: nothing reads them again
    // (no image's pixels change after its load), and llvmpipe keeps its own copy in memory.
    void freeUploadedPixels(Image& image) const;
    // A model file read and uploaded, or taken from the shelf; `logged`: its warnings and its
    // failure go to the log.
    std::shared_ptr<const Model> readModel(std::string_view path, bool animated, bool logged);
    // An image file decoded and uploaded for a later load to take (nothing logged: that load
    // reads a file that fails again, and logs why).
    void prepareImageAhead(const std::string& path);

    std::unique_ptr<RenderBackend> mBackend;
    BackendMode mMode;
    HWND mWindow = nullptr;
    std::vector<SceneState*> mScenes;
    std::vector<SceneFrame> mFrames;
    std::vector<std::shared_ptr<const Model>> mFrameModels; // alive until the frame is drawn
    std::vector<uint64_t> mReleasedModels;
    std::vector<uint64_t> mReleasedImages;
    int mFramesPresented = 0;
    ModelShelf mShelf; // empty unless the renderer uploads at load
};

} // namespace tv::core
