// A headless engine with gScreen2D made for a given screen size, as the window would make them;
// both are torn down with the object. Textures load for real, nothing is drawn.
#pragma once

#include "framework/screen2d.h"
#include "framework/window.h"
#include "platform/engine/engine.h"
#include "platform/engine/engine_test_hooks.h"

#include <memory>
#include <string>

namespace testing_support {

inline std::string fixture(const std::string& relative)
{
    return std::string(SORVANE_FIXTURES_DIR) + "/framework/" + relative;
}

class HeadlessScreen {
public:
    HeadlessScreen(int width, int height) : mSavedMode(zelc::gWindow.mVideoMode)
    {
        mEngine = std::make_unique<CTVEngine>();
        mEngine->InitWindowed(nullptr, true);
        tv::test_hooks::setFrameSize(*mEngine, width, height);
        zelc::gWindow.mVideoMode.mWidth = width;
        zelc::gWindow.mVideoMode.mHeight = height;
        zelc::gScreen2D = new zelc::TScreen2D;
        zelc::gScreen2D->init();
    }
    ~HeadlessScreen()
    {
        if (zelc::gScreen2D)
            zelc::gScreen2D->destroy();
        mEngine.reset();
        zelc::gWindow.mVideoMode = mSavedMode;
    }
    HeadlessScreen(const HeadlessScreen&) = delete;
    HeadlessScreen& operator=(const HeadlessScreen&) = delete;

    CTVEngine& engine() { return *mEngine; }
    zelc::TScreen2D& screen() { return *zelc::gScreen2D; }

private:
    zelc::TVideoMode mSavedMode;
    std::unique_ptr<CTVEngine> mEngine;
};

} // namespace testing_support
