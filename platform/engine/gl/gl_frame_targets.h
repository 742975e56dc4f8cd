// The frame's own framebuffers at the mode's size: one to draw into (multisampled when
// antialiasing is on, so it can change at run time) and the resolved, presented copy that is
// scaled into the window and read back for screenshots.
#pragma once

#include "platform/engine/gl/letterbox.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tv::gl {

class GlFrameTargets {
public:
    GlFrameTargets() = default;
    ~GlFrameTargets();
    GlFrameTargets(const GlFrameTargets&) = delete;
    GlFrameTargets& operator=(const GlFrameTargets&) = delete;

    // (Re)makes the framebuffers; false with the reason when the driver refuses them.
    bool resize(int width, int height, int samples, std::string& error);
    int width() const { return mWidth; }
    int height() const { return mHeight; }
    int samples() const { return mSamples; }

    void bindForDrawing();
    // Resolves the drawn frame into the presented copy.
    void resolve();
    // Copies the presented frame into the window's back buffer at `where`, black around it.
    void present(const ScreenRect& where, int windowWidth, int windowHeight);
    // The presented frame, RGBA top row first.
    void readPresented(std::vector<uint8_t>& rgba);

private:
    void destroy();

    int mWidth = 0;
    int mHeight = 0;
    int mSamples = 0;
    GLuint mDrawFramebuffer = 0;
    GLuint mDrawColor = 0;
    GLuint mDrawDepth = 0;
    GLuint mPresentedFramebuffer = 0;
    GLuint mPresentedColor = 0;
};

// The current read framebuffer's pixels, RGBA top row first.
void readPixelsTopDown(int width, int height, std::vector<uint8_t>& rgba);

} // namespace tv::gl
