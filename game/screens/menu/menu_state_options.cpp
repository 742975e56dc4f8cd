// The menu's options: the resolutions and quality choices it offers, applying a video mode and
// saving it to "Config.dat", and the volume buttons.
#include "game/screens/menu/menu_state.h"

#include "framework/screen2d.h"
#include "framework/window.h"
#include "game/services/sound_player.h"

#include <cmath>
#include <cstdlib>

using zelc::gScreen2D;

namespace game {

std::vector<ResolutionEntry> resolutionsOf(const std::vector<zelc::TVideoMode>& displayModes)
{
    std::vector<ResolutionEntry> entries;
    for (const zelc::TVideoMode& mode : displayModes)
        for (const zelc::ScaleModeRow& row : zelc::scaleModeTable)
            if (mode.mWidth == row.mWidth && mode.mHeight == row.mHeight && mode.mColorsDepth == 32)
                entries.push_back({mode.mWidth, mode.mHeight, mode.mColorsDepth,
                                   std::to_wstring(mode.mWidth) + L"x" + std::to_wstring(mode.mHeight) +
                                       L"x" + std::to_wstring(mode.mColorsDepth)});
    return entries;
}

std::vector<AntialiasingEntry> antialiasingChoicesOf(int maxAntialiasing)
{
    std::vector<AntialiasingEntry> choices{{L"1", 1, 0}};
    if (maxAntialiasing == 0) {
        choices.push_back({L"2", 2, 0});
        choices.push_back({L"3", 3, 0});
    } else if (maxAntialiasing == 2) {
        choices.push_back({L"2", 2, 0});
        choices.push_back({L"3", 2, 2});
    } else {
        choices.push_back({L"2", 2, maxAntialiasing / 2});
        choices.push_back({L"3", 2, maxAntialiasing});
    }
    return choices;
}

int volumeTenths(float volume)
{
    // Truncated toward zero, past the float error of a value such as 0.7.
    return static_cast<int>(volume * 10.0f + (volume < 0.0f ? -1e-3f : 1e-3f));
}

int resolutionIndexOf(const std::vector<ResolutionEntry>& resolutions, const zelc::TVideoMode& mode)
{
    for (size_t i = 0; i < resolutions.size(); ++i)
        if (resolutions[i].mWidth == mode.mWidth && resolutions[i].mHeight == mode.mHeight)
            return static_cast<int>(i);
    return -1;
}

int antialiasingIndexOf(const std::vector<AntialiasingEntry>& choices, const zelc::TVideoMode& mode)
{
    int exact = -1;
    int nearest = 0;
    for (size_t i = 0; i < choices.size(); ++i) {
        if (choices[i].mTextureFilter == mode.mTextureFilter)
            exact = static_cast<int>(i);
        // In 64 bits: a filter read from a damaged file may lie anywhere in the int range.
        if (std::llabs(static_cast<long long>(choices[i].mTextureFilter) - mode.mTextureFilter) <=
            std::llabs(static_cast<long long>(choices[static_cast<size_t>(nearest)].mTextureFilter) -
                       mode.mTextureFilter))
            nearest = static_cast<int>(i);
    }
    return exact >= 0 ? exact : nearest;
}

void MenuState::applyResolution(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= mResolutions.size())
        return;
    const ResolutionEntry& resolution = mResolutions[static_cast<size_t>(index)];
    zelc::TVideoMode mode;
    mode.mWidth = resolution.mWidth;
    mode.mHeight = resolution.mHeight;
    mode.mColorsDepth = resolution.mColorsDepth;
    mode.mFullscreen = mFullscreen;
    mode.mVSync = mVSync;
    applyVideoMode(mode);
}

// A desktop of none of the table's sizes offers no screen size to choose, and the quality
// choice would do nothing: it applies to the mode the game runs in instead.
void MenuState::applyQualityToCurrentMode()
{
    applyVideoMode(zelc::gWindow.mVideoMode);
}

void MenuState::applyVideoMode(zelc::TVideoMode mode)
{
    if (mSelectedAntialiasing >= 0 &&
        static_cast<size_t>(mSelectedAntialiasing) < mAntialiasingChoices.size()) {
        const AntialiasingEntry& choice = mAntialiasingChoices[static_cast<size_t>(mSelectedAntialiasing)];
        mode.mAntialiasing = choice.mAntialiasing;
        mode.mTextureFilter = choice.mTextureFilter;
    }
    mode.mGamma = 1.0f;
    zelc::gWindow.setVideoMode(mode);
    mVideoModeChanged = true;
    zelc::gWindow.mVideoMode.saveToConfigFile(mConfigPath);
}

void MenuState::clickVolumes()
{
    SlidingPanel& panel = mPanels[menu_panel::volumes];
    if (panel.mSprites.size() < 2 || !mSoundPlayer)
        return;
    float radius = 2000.0f / gScreen2D->mActualWidth * gScreen2D->mScaleX;
    zelc::tv3du::TSprite& music = panel.mSprites[menu_sprite::volumes::music];
    zelc::tv3du::TSprite& effects = panel.mSprites[menu_sprite::volumes::effects];
    float musicY = music.mY + 0.58f * music.getHeight();
    float effectsY = effects.mY + 0.58f * effects.getHeight();
    SoundPlayer& sound = *mSoundPlayer;
    // Whole tenths, so that ten steps of 0.1 land on 1.0 and 0.0 exactly and not a hair off.
    auto step = [](float volume, bool up) {
        int tenths = volumeTenths(volume);
        if (up)
            return tenths < 10 ? static_cast<float>(tenths + 1) / 10.0f : volume;
        return tenths > 0 ? static_cast<float>(tenths - 1) / 10.0f : volume;
    };
    const float musicBefore = sound.mMusicVolume;
    const float effectsBefore = sound.mEffectsVolume;
    if (zelc::pointInCircle(mMouseX, mMouseY, mVolumeDownX, musicY, radius))
        sound.setMusicVolume(step(sound.mMusicVolume, false));
    else if (zelc::pointInCircle(mMouseX, mMouseY, mVolumeUpX, musicY, radius))
        sound.setMusicVolume(step(sound.mMusicVolume, true));
    else if (zelc::pointInCircle(mMouseX, mMouseY, mVolumeDownX, effectsY, radius))
        sound.setEffectsVolume(step(sound.mEffectsVolume, false));
    else if (zelc::pointInCircle(mMouseX, mMouseY, mVolumeUpX, effectsY, radius))
        sound.setEffectsVolume(step(sound.mEffectsVolume, true));
    // Kept at once, as the video mode is: a window close or Escape leaves the menu without Quit.
    if (sound.mMusicVolume != musicBefore || sound.mEffectsVolume != effectsBefore)
        sound.saveConfig();
    updateVolumeTexts();
}

} // namespace game
