/*
 * The display modes are copied once, at construction, and later answered from that list, while
 * antialiasing support is asked of the current engine's renderer on each call.
 */
#include "platform/engine/tv_device_info.h"

#include "platform/engine/core/engine_core.h"

CTVDeviceInfo::CTVDeviceInfo()
{
    tv::core::EngineCore* engine = tv::core::EngineCore::current();
    std::vector<tv::core::DisplayMode> modes;
    if (engine && engine->backend()) {
        modes = engine->backend()->displayModes();
    } else {
        // Without a renderer the list comes from a temporary headless backend, so callers still
        // get its modes.
        tv::core::NullBackend headless;
        modes = headless.displayModes();
    }
    // A depth of 16 is kept and any other, such as 24, is reported as 32.
    for (const tv::core::DisplayMode& mode : modes)
        mModes.push_back({mode.width, mode.height, mode.depth == 16 ? 16 : 32});
}

int CTVDeviceInfo::GetDisplayModeCount()
{
    return static_cast<int>(mModes.size());
}

TV_DISPLAYMODE CTVDeviceInfo::GetDisplayMode(int index)
{
    if (index < 0 || index >= GetDisplayModeCount())
        return {0, 0, 0};
    return mModes[static_cast<size_t>(index)];
}

bool CTVDeviceInfo::IsAntialiasingSupported(int samples, bool)
{
    tv::core::EngineCore* engine = tv::core::EngineCore::current();
    return engine && engine->backend() && samples > 0 && engine->backend()->isAntialiasingSupported(samples);
}
