// The OpenGL 3.3 core renderer on an SDL window: its context, the mode (window placement,
// letterboxing, vsync and its pacing, antialiasing) and the frame from clear to present.
#pragma once

#include "platform/engine/gl/frame_pacer.h"
#include "platform/engine/gl/gl_frame_targets.h"
#include "platform/engine/gl/gl_model_cache.h"
#include "platform/engine/gl/gl_overlay_pass.h"
#include "platform/engine/gl/gl_scene_pass.h"
#include "platform/engine/gl/gl_texture_cache.h"
#include "platform/engine/gl/gl_window_backend.h"

#include <memory>

namespace tv::gl {

class GlRenderer final : public GlBackend {
public:
    GlRenderer(SDL_Window* window, ClientMappingSink onMapping);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Makes the context and everything drawn with it; false with the reason in `error`.
    bool initialise(const core::BackendMode& mode, std::string& error);

    bool setMode(const core::BackendMode& mode) override;
    bool isAntialiasingSupported(int samples) override;
    std::vector<core::DisplayMode> displayModes() override;
    std::string description() override { return mDescription; }

    void beginFrame(uint32_t clearColor) override;
    void drawScene(const core::SceneFrame& frame) override;
    void draw2D(const std::vector<core::Draw2D>& commands) override;
    void drawFade(float blackness) override;
    void endFrame() override;

    void prepareModel(const core::ModelData& model) override;
    void prepareImage(const core::Image& image) override;
    void releaseModel(uint64_t modelId) override;
    void releaseImage(uint64_t imageId) override;
    bool holdsImage(uint64_t imageId) const override;
    bool defersImages() const override;
    bool uploadsAtLoad() const override;
    bool saveScreenshot(const std::string& pngPath) override;

    int antialiasingSamples() const override;
    bool pacingPresents() const override { return mVsync && mPacer.active(); }
    Picture presentedFrame() override;
    void captureWindow(bool on) override { mCaptureWindow = on; }
    const Picture& windowCapture() const override { return mWindowCapture; }
    ClientMapping clientMapping() const override { return mMapping; }

private:
    // Everything that lives in the context, released before the context goes.
    struct Resources {
        GlFrameTargets targets;
        GlTextureCache textures;
        GlModelCache models;
        GlScenePass scene;
        GlOverlayPass overlay;
    };

    void makeCurrent();
    int displayIndex() const;
    void placeWindow(const core::BackendMode& mode);
    void applyVsync(bool vsync);
    ScreenRect updateMapping(int windowWidth, int windowHeight);

    SDL_Window* mWindow = nullptr;
    void* mContext = nullptr;
    std::unique_ptr<Resources> mGpu;
    ClientMappingSink mOnMapping;
    core::BackendMode mMode;
    bool mHasMode = false;
    bool mWindowedBorderless = false;
    std::string mDescription;
    bool mSoftwareRenderer = false;
    int mMaxSamples = 0;
    bool mWindowTakesFrames = false;
    int mTextureFilter = 1; // the last scene's, for shaders prepared at load
    bool mVsync = false;
    FramePacer mPacer;
    ClientMapping mMapping;
    bool mMappingKnown = false;
    bool mCaptureWindow = false;
    Picture mWindowCapture;
};

} // namespace tv::gl
