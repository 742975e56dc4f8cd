// A window of its own with the GL renderer on it, for the end-to-end tests and benchmarks
// that draw without the window layer. The game never uses it.
#pragma once

#include "platform/engine/gl/gl_window_backend.h"

#include <memory>
#include <string>
#include <vector>

namespace tv::gl {

class StandaloneGlWindow {
public:
    // Starts SDL's video (the named driver, or SDL's own choice when null), opens a window of
    // the mode's size and the renderer on it; null with the reason in `error`.
    static std::unique_ptr<StandaloneGlWindow> open(const core::BackendMode& mode, std::string& error,
                                                    const char* videoDriver = nullptr);
    ~StandaloneGlWindow();
    StandaloneGlWindow(const StandaloneGlWindow&) = delete;
    StandaloneGlWindow& operator=(const StandaloneGlWindow&) = delete;

    GlBackend& backend() { return *mBackend; }
    SDL_Window* window() const { return mWindow; }
    // SDL's video driver in use ("x11", "offscreen", ...).
    std::string videoDriver() const;
    // Every mapping the renderer announced, oldest first.
    const std::vector<ClientMapping>& mappings() const { return mMappings; }

private:
    StandaloneGlWindow() = default;

    SDL_Window* mWindow = nullptr;
    bool mVideoStarted = false;
    std::unique_ptr<GlBackend> mBackend;
    std::vector<ClientMapping> mMappings;
};

} // namespace tv::gl
