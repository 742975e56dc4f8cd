// What the display and the renderer offer: the display's modes and antialiasing support.
// Constructed after the engine has started (CTVDeviceInfo::CTVDeviceInfo); reads that engine.
#pragma once

#include "platform/engine/tv_types.h"

#include <vector>

class CTVDeviceInfo {
public:
    CTVDeviceInfo();

    int GetDisplayModeCount();
    // The mode at `index` in the display's own order; all 0 outside the list.
    TV_DISPLAYMODE GetDisplayMode(int index);
    // Whether the renderer can draw with that many samples (2, 4, 8, 16).
    bool IsAntialiasingSupported(int samples, bool windowed);

private:
    std::vector<TV_DISPLAYMODE> mModes;
};
