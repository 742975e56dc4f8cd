/*
 * Resolves the window handle to its SDL window and creates the renderer on that, with a callback
 * that passes the frame's placement back to the window layer.
 */
#include "platform/engine/gl/gl_backend.h"

#include "platform/engine/gl/gl_window_backend.h"
#include "platform/win32/sdl_bridge.h"

namespace tv::gl {

std::unique_ptr<core::RenderBackend> createGlBackend(HWND window, const core::BackendMode& mode,
                                                     std::string& error)
{
    SDL_Window* sdlWindow = platform::win32::sdlWindowOf(window);
    if (!sdlWindow) {
        error = "the window handle has no SDL window";
        return nullptr;
    }
    // The window layer maps mouse positions back to the mode's size through this.
    auto onMapping = [window](const ClientMapping& mapping) {
        // An unscaled frame clears the mapping, so one set for an earlier scaled frame does not
        // linger.
        if (mapping.scaled)
            platform::win32::setClientMapping(window, mapping.logicalWidth, mapping.logicalHeight,
                                              mapping.frame.x, mapping.frame.y, mapping.frame.width,
                                              mapping.frame.height);
        else
            platform::win32::clearClientMapping(window);
    };
    // The callback holds its own copy of the handle, so it stays usable after this function
    // returns.
    return createGlBackendOnWindow(sdlWindow, mode, onMapping, error);
}

} // namespace tv::gl
