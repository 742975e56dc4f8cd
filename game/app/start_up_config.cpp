/*
 * Reads the starting video mode from the configuration file, completing the file with defaults and
 * reading it again if the first attempt fails. Both successful paths end in the repair of unusable
 * values. The desktop rule belongs after loading, since the repair leaves a width of 0 alone.
 */
#include "game/app/start_up_config.h"

#include "framework/cfg_file.h"
#include "game/app/video_mode_values.h"

using zelc::TVideoMode;
using zelc::file::TCfgFile;

namespace game {

namespace {

// Appended after whatever the file holds: the reload finds each key in the first section that
// has it, so values already present win and these fill the gaps.
void appendDefaultSections(TCfgFile& file)
{
    // A file with only a width of 1024 keeps it on reload, and takes its height of 600 from this
    // section.
    file.mSections.push_back({"Video mode",
                              {{"Resolution width", "800"},
                               {"Resolution height", "600"},
                               {"Colors depth", "32"},
                               {"Fullscreen", "1"},
                               {"VSync", "1"},
                               {"Antialiasing", "0"},
                               {"Texture filter", "1"},
                               {"Gamma", "1.0"}}});
    file.mSections.push_back({"Audio", {{"Music", "0.8"}, {"Effect", "0.8"}}});
}

} // namespace

const wchar_t* loadStartUpVideoMode(const std::wstring& configPath, TVideoMode& mode)
{
    mode = TVideoMode{640, 480, 32, false, true, 0, 1.0f, 0};
    if (mode.loadFromConfigFile(configPath)) {
        repairVideoModeValues(configPath, mode);
        return nullptr;
    }

    TCfgFile file;
    if (!file.load(configPath, true, ""))
        return L"Can't create config file";
    appendDefaultSections(file);
    if (!file.save(configPath, ""))
        return L"Can't save config file";
    if (!mode.loadFromConfigFile(configPath))
        return L"Can't load config file";
    repairVideoModeValues(configPath, mode);
    return nullptr;
}

void applyDesktopRule(TVideoMode& mode, TVideoMode& desktopMode, int desktopWidth, int desktopHeight)
{
    // Any other width leaves both records untouched. For 0 on a 1920 x 1080 desktop, both become
    // 1920 x 1080, whatever height was loaded.
    if (mode.mWidth != 0)
        return;
    desktopMode = TVideoMode{desktopWidth, desktopHeight, 32, false, false, 0, 1.0f, 0};
    mode = desktopMode;
}

} // namespace game
