// One screen configuration, copied whole; kept by the window and stored in the "Video mode"
// section of "Config.dat" (read by key name, written back by position).
#pragma once

#include <string>

namespace zelc {

struct TVideoMode {
    int mWidth = 640;
    int mHeight = 480;
    int mColorsDepth = 32;
    bool mFullscreen = false;
    bool mVSync = true;
    int mAntialiasing = 0;
    float mGamma = 1.0f;
    int mTextureFilter = 0;

    // Fills the fields from the file's "Video mode" keys; false when the file cannot be read
    // (no message) or a key is missing (logged, the fields read before it keep their values).
    bool loadFromConfigFile(const std::wstring& path);
    // Writes the fields over the first "Video mode" section's eight entries, by position.
    bool saveToConfigFile(const std::wstring& path) const;
};

} // namespace zelc
