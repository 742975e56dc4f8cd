// The GL renderer on an SDL window that the caller already has, with the few extras that
// the window layer and the end-to-end tests need. The game reaches it only through gl_backend.h.
#pragma once

#include "platform/engine/core/render_backend.h"
#include "platform/engine/gl/letterbox.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace tv::gl {

// How the logical frame lies in the window; `scaled` false when it fills the window 1:1.
struct ClientMapping {
    int logicalWidth = 0;
    int logicalHeight = 0;
    ScreenRect frame;
    bool scaled = false;
};
using ClientMappingSink = std::function<void(const ClientMapping&)>;

// Pixels read back from the GPU, RGBA top row first.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

class GlBackend : public core::RenderBackend {
public:
    // The samples that antialiasing uses now (the mode's, clamped to what the driver has).
    virtual int antialiasingSamples() const = 0;
    // True when presents are paced here because the driver's swap does not wait for vsync.
    virtual bool pacingPresents() const = 0;
    // The logical frame as last presented; no pixels when it was drawn straight into the window
    // and not kept (frameSwitches().keepPresentedFrame).
    virtual Picture presentedFrame() = 0;
    // When on, every present keeps a copy of the whole window as it was shown.
    virtual void captureWindow(bool on) = 0;
    virtual const Picture& windowCapture() const = 0;
    virtual ClientMapping clientMapping() const = 0;
};

// Null (with the reason in `error`) when no GL 3.3 core context can be made on the window.
// `onMapping` hears where the frame lies in the window whenever that changes.
std::unique_ptr<GlBackend> createGlBackendOnWindow(SDL_Window* window, const core::BackendMode& mode,
                                                   ClientMappingSink onMapping, std::string& error);

} // namespace tv::gl
