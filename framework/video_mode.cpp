/*
 * Moves a screen configuration between its fields and one section of a config file. Loading finds
 * each value by key name, while saving overwrites the first eight entries by position, so both
 * depend on the one key order in kKeys. Saving reads the existing file first and changes only this
 * section's entries before writing the whole back.
 */
#include "framework/video_mode.h"

#include "framework/cfg_file.h"
#include "framework/debug_log.h"
#include "platform/paths/paths.h"

#include <cstdio>
#include <cstdlib>

namespace zelc {

namespace {

const char* const kSection = "Video mode";

// Keys in the order of the section's entries.
const char* const kKeys[8] = {"Resolution width", "Resolution height", "Colors depth", "Fullscreen", "VSync",
                              "Antialiasing",     "Texture filter",    "Gamma"};

} // namespace

bool TVideoMode::loadFromConfigFile(const std::wstring& path)
{
    file::TCfgFile config;
    if (!config.load(path, false, ""))
        return false;

    // The index ties three places together: kKeys, the cases below and the value list in
    // saveToConfigFile. A new or moved key has to change in all of them.
    for (int i = 0; i < 8; ++i) {
        file::TCfgFile::Entry* entry = config.getEntry(kSection, kKeys[i]);
        if (!entry) {
            TDebugLog::instance()->write("TVideoMode: loadFromConfigFile(): Error loading config file: %s",
                                         platform::narrow(path).c_str());
            return false;
        }
        const char* value = entry->mValue.c_str();
        switch (i) {
        // atoi takes the leading number and gives 0 for text without one, so "800" becomes 800 and
        // an empty value 0.
        case 0:
            mWidth = std::atoi(value);
            break;
        case 1:
            mHeight = std::atoi(value);
            break;
        case 2:
            mColorsDepth = std::atoi(value);
            break;
        // Any nonzero number counts as on; saving writes just 1 or 0.
        case 3:
            mFullscreen = std::atoi(value) != 0;
            break;
        case 4:
            mVSync = std::atoi(value) != 0;
            break;
        case 5:
            mAntialiasing = std::atoi(value);
            break;
        case 6:
            mTextureFilter = std::atoi(value);
            break;
        case 7:
            mGamma = static_cast<float>(std::atof(value));
            break;
        }
    }
    return true;
}

bool TVideoMode::saveToConfigFile(const std::wstring& path) const
{
    file::TCfgFile config;
    if (!config.load(path, true, ""))
        return false;

    file::TCfgFile::Section* section = config.getSection(kSection);
    if (!section) {
        // Adding one would shift the sections that are read by position.
        TDebugLog::instance()->write("TVideoMode: saveToConfigFile(): No \"%s\" section in config file: %s",
                                     kSection, platform::narrow(path).c_str());
        return false;
    }
    // A short section is completed with the missing keys, so the mode reads back.
    for (size_t i = section->mEntries.size(); i < 8; ++i)
        section->mEntries.push_back({kKeys[i], ""});

    char gamma[32];
    // %g drops trailing zeros, so 1.0 is stored as "1" and 1.25 as "1.25", with at most six
    // significant digits.
    std::snprintf(gamma, sizeof gamma, "%g", static_cast<double>(mGamma));
    const std::string values[8] = {std::to_string(mWidth),
                                   std::to_string(mHeight),
                                   std::to_string(mColorsDepth),
                                   mFullscreen ? "1" : "0",
                                   mVSync ? "1" : "0",
                                   std::to_string(mAntialiasing),
                                   std::to_string(mTextureFilter),
                                   gamma};
    // At least eight entries exist by now: a section of five has just received "Antialiasing",
    // "Texture filter" and "Gamma". Only values are replaced; keys already there and entries past
    // the eighth stay.
    for (int i = 0; i < 8; ++i)
        section->mEntries[static_cast<size_t>(i)].mValue = values[i];

    return config.save(L"", "");
}

} // namespace zelc
