// The OpenGL 3.3 core renderer: creates a GL context on the window's SDL window.
#pragma once

#include "platform/engine/core/render_backend.h"
#include "platform/win32/handles.h"

#include <memory>
#include <string>

namespace tv::gl {

// Null (with the reason in `error`) when no GL 3.3 core context can be made on the window.
std::unique_ptr<core::RenderBackend> createGlBackend(HWND window, const core::BackendMode& mode,
                                                     std::string& error);

} // namespace tv::gl
