/*
 * Opens a window with a GL backend on it in stages, each recording what it started, so that the
 * destructor can undo a partly finished open.
 */
#include "platform/engine/gl/gl_standalone_window.h"

#include <SDL.h>

namespace tv::gl {

std::unique_ptr<StandaloneGlWindow> StandaloneGlWindow::open(const core::BackendMode& mode,
                                                             std::string& error, const char* videoDriver)
{
    std::unique_ptr<StandaloneGlWindow> self(new StandaloneGlWindow);
    if (videoDriver)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, videoDriver);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no video: ") + SDL_GetError();
        return nullptr;
    }
    self->mVideoStarted = true;
    // SDL reads this when it creates the window, so it has to be set before.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    self->mWindow = SDL_CreateWindow("Sorvane", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, mode.width,
                                     mode.height, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (!self->mWindow) {
        error = std::string("no window: ") + SDL_GetError();
        return nullptr;
    }
    // The callback holds the object's address, which stays the same when the owning pointer is
    // returned to the caller.
    StandaloneGlWindow* raw = self.get();
    self->mBackend = createGlBackendOnWindow(
        self->mWindow, mode, [raw](const ClientMapping& mapping) { raw->mMappings.push_back(mapping); },
        error);
    if (!self->mBackend)
        return nullptr;
    return self;
}

std::string StandaloneGlWindow::videoDriver() const
{
    const char* name = SDL_GetCurrentVideoDriver();
    return name ? name : "";
}

StandaloneGlWindow::~StandaloneGlWindow()
{
    // The backend goes first, while the window it draws on still exists.
    mBackend.reset();
    if (mWindow)
        SDL_DestroyWindow(mWindow);
    if (mVideoStarted)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace tv::gl
