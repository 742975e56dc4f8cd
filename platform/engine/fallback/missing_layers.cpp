// Stand-ins linked after the engine library, for the pieces the engine calls that are built
// in other folders: the GL renderer (gl/) and the window layer's client size (win32/). The
// linker takes the real definitions from their libraries first; these only fill the gap until
// those exist, and are weak so that the real ones win wherever both are linked.
#include "platform/engine/gl/gl_backend.h"
#include "platform/win32/sdl_bridge.h"

namespace tv::gl {

__attribute__((weak)) std::unique_ptr<core::RenderBackend> createGlBackend(HWND, const core::BackendMode&,
                                                                           std::string& error)
{
    error = "no GL renderer built";
    return nullptr;
}

} // namespace tv::gl

namespace platform::win32 {

__attribute__((weak)) void logicalClientSize(HWND, int& width, int& height)
{
    width = 0;
    height = 0;
}

} // namespace platform::win32
