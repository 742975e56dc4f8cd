#include "game/app/video_mode_values.h"

#include "framework/cfg_file.h"
#include "framework/debug_log.h"
#include "platform/paths/paths.h"

#include <cmath>
#include <string>
#include <vector>

using zelc::TDebugLog;
using zelc::TVideoMode;
using zelc::file::TCfgFile;

namespace game {

namespace {

// Below this a window is too small to show the menu's buttons; above it no display exists.
constexpr int smallestWidth = 640;
constexpr int smallestHeight = 480;
constexpr int largestSide = 16384;
constexpr float smallestGamma = 0.1f;
constexpr float largestGamma = 10.0f;

struct Fix {
    const char* mKey;
    const char* mValue;
};

bool isSampleCount(int samples)
{
    return samples == 0 || samples == 2 || samples == 4 || samples == 8 || samples == 16;
}

// Each unusable field back to the default start-up writes, with the key and the text used.
std::vector<Fix> fixValues(TVideoMode& mode)
{
    std::vector<Fix> fixes;
    // Width 0 asks for the desktop's size.
    if (mode.mWidth != 0 && (mode.mWidth < smallestWidth || mode.mWidth > largestSide)) {
        mode.mWidth = 800;
        fixes.push_back({"Resolution width", "800"});
    }
    if (mode.mHeight < smallestHeight || mode.mHeight > largestSide) {
        mode.mHeight = 600;
        fixes.push_back({"Resolution height", "600"});
    }
    if (mode.mColorsDepth != 16 && mode.mColorsDepth != 32) {
        mode.mColorsDepth = 32;
        fixes.push_back({"Colors depth", "32"});
    }
    if (!isSampleCount(mode.mAntialiasing)) {
        mode.mAntialiasing = 0;
        fixes.push_back({"Antialiasing", "0"});
    }
    if (mode.mTextureFilter < 0 || mode.mTextureFilter > 2) {
        mode.mTextureFilter = 1;
        fixes.push_back({"Texture filter", "1"});
    }
    if (!std::isfinite(mode.mGamma) || mode.mGamma < smallestGamma || mode.mGamma > largestGamma) {
        mode.mGamma = 1.0f;
        fixes.push_back({"Gamma", "1.0"});
    }
    return fixes;
}

} // namespace

void repairVideoModeValues(const std::wstring& configPath, TVideoMode& mode)
{
    std::vector<Fix> fixes = fixValues(mode);
    if (fixes.empty())
        return;
    std::string path = platform::narrow(configPath);
    TCfgFile file;
    bool loaded = file.load(configPath, false, "");
    for (const Fix& fix : fixes) {
        // The entry the mode was read from: the first "Video mode" section that has the key.
        TCfgFile::Entry* entry = loaded ? file.getEntry("Video mode", fix.mKey) : nullptr;
        TDebugLog::instance()->write("<Game: WinMain()> Config file %s: \"%s\"=\"%s\" cannot be used, %s instead",
                                     path.c_str(), fix.mKey, entry ? entry->mValue.c_str() : "", fix.mValue);
        if (entry)
            entry->mValue = fix.mValue;
    }
    if (!loaded || !file.save(configPath, ""))
        TDebugLog::instance()->write("<Game: WinMain()> Config file %s could not be rewritten", path.c_str());
}

} // namespace game
