/*
 * Forwards the engine's public calls to one EngineCore, which holds the mode, log, clock and
 * window. Calls that change the display copy the core's current mode, alter only their own fields
 * and hand the whole mode back through start() or switchMode(), so settings made earlier, such as
 * antialiasing, carry over. Several parameters are unnamed and have no effect.
 */
#include "platform/engine/tv_engine.h"

#include "platform/engine/core/engine_core.h"
#include "platform/engine/tv_viewport.h"
#include "platform/win32/sdl_bridge.h"

namespace {

// The mode of a window: its logical client size, as the window layer reports it.
void windowSize(HWND window, tv::core::BackendMode& mode)
{
    if (!window)
        return;
    // Starting from 0 means that a lookup which leaves these untouched counts as no size, and the
    // mode keeps the one it had.
    int width = 0, height = 0;
    platform::win32::logicalClientSize(window, width, height);
    if (width > 0 && height > 0) {
        mode.width = width;
        mode.height = height;
    }
}

} // namespace

// The viewport is built from *mCore, so mCore must be declared before mViewport in the class.
CTVEngine::CTVEngine()
    : mCore(std::make_unique<tv::core::EngineCore>()), mViewport(std::make_unique<CTVViewport>(*mCore))
{
}

// Defaulted here because the owning pointers need the complete EngineCore and CTVViewport types to
// delete them.
CTVEngine::~CTVEngine() = default;

void CTVEngine::SetDebugMode(bool toFile, bool, bool, bool)
{
    mCore->log.setToFile(toFile);
}

void CTVEngine::SetDebugFile(const char* fileName)
{
    // A null name leaves the log's file as it is.
    if (fileName && !mCore->log.setFile(fileName))
        mCore->log.write(std::string("Cannot open the log file \"") + fileName + "\"");
}

bool CTVEngine::InitWindowed(HWND window, bool)
{
    tv::core::BackendMode mode = mCore->mode();
    mode.fullscreen = false;
    windowSize(window, mode);
    return mCore->start(window, mode);
}

bool CTVEngine::InitFullscreen(int width, int height, int depth, bool, bool vsync, int, float, HWND window)
{
    tv::core::BackendMode mode = mCore->mode();
    // Both sides must be positive to count: 1920 x 0 keeps the current width and height together.
    if (width > 0 && height > 0) {
        mode.width = width;
        mode.height = height;
    }
    mode.fullscreen = true;
    mode.vsync = vsync;
    // The depth is only reported and never reaches the mode: asking for 24 logs a line and the
    // start goes on.
    if (depth != 16 && depth != 32)
        mCore->log.write("Colour depth " + std::to_string(depth) + " asked; drawing at 32");
    return mCore->start(window, mode);
}

bool CTVEngine::SwitchFullscreen(int width, int height, int, int, HWND window)
{
    tv::core::BackendMode mode = mCore->mode();
    if (width > 0 && height > 0) {
        mode.width = width;
        mode.height = height;
    }
    mode.fullscreen = true;
    // Before the first start there is nothing to switch, so this call starts the engine on the
    // given window. Once started, the window argument is ignored.
    if (!mCore->started())
        return mCore->start(window, mode);
    return mCore->switchMode(mode);
}

bool CTVEngine::SwitchWindowed()
{
    tv::core::BackendMode mode = mCore->mode();
    mode.fullscreen = false;
    // Replaces the fullscreen size in the mode with the window's logical client size; without a
    // window the size stays.
    windowSize(mCore->window(), mode);
    return mCore->switchMode(mode);
}

void CTVEngine::QueueAhead(const std::vector<std::string>& places)
{
    mCore->queueAhead(places);
}

void CTVEngine::PrepareAhead(double budgetMs)
{
    mCore->prepareAhead(budgetMs);
}

void CTVEngine::SetVSync(bool enable)
{
    tv::core::BackendMode mode = mCore->mode();
    mode.vsync = enable;
    mCore->switchMode(mode);
}

void CTVEngine::SetAntialiasing(bool enable, int samples)
{
    tv::core::BackendMode mode = mCore->mode();
    // 0 stands for off: (true, 4) gives 4, while (false, 4) and (true, -1) both give 0.
    mode.antialiasing = enable && samples > 0 ? samples : 0;
    mCore->switchMode(mode);
}

void CTVEngine::SetAngleUnit(int unit)
{
    // Unit 0 is accepted silently; other values are logged and change nothing.
    if (unit != 0)
        mCore->log.write("Angle unit " + std::to_string(unit) + " is not supported; angles stay in radians");
}

void CTVEngine::SetTimeSmoothing(bool enable, int frames)
{
    mCore->clock.setSmoothing(enable, frames);
}

float CTVEngine::GetFrameTime()
{
    return mCore->clock.frameTime();
}

// The engine keeps ownership, so the pointer is valid only as long as the engine lives.
CTVViewport* CTVEngine::GetViewport()
{
    return mViewport.get();
}

void CTVEngine::BeginFrame(bool)
{
    mCore->beginFrame();
}

void CTVEngine::EndFrame()
{
    mCore->endFrame();
}

void CTVEngine::ShowFrameRate(bool, int) {}

void CTVEngine::EnableProfiler(bool, int) {}

void CTVEngine::Unload()
{
    mCore->unload();
}
