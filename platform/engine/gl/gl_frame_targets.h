// Where the frame is drawn: straight into the window when it fills the window one to one
// without antialiasing, else into framebuffers of the mode's size (multisampled when
// antialiasing is on) copied into the window once, twice only for a scaled antialiased frame.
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
    // Whether the window's own buffers may take the frame (their depth is as fine as ours).
    void allowDirect(bool allowed) { mDirectAllowed = allowed; }
    // Whether a frame that only the window holds is also copied aside for readPresented.
    void keepPresented(bool keep) { mKeep = keep; }

    // Chooses where this frame goes, from where it lies in the window; binds it.
    void beginFrame(const ScreenRect& where, int windowWidth, int windowHeight);
    // The frame is drawn straight into the window's back buffer.
    bool direct() const { return mDirect; }
    void bindForDrawing();
    // Puts the drawn frame into the window's back buffer at the frame's place, black around it.
    void present();
    // The presented frame, RGBA top row first (after the window's swap too); empty when
    // only the window held it and it was not kept.
    void readPresented(std::vector<uint8_t>& rgba);

private:
    void destroy();
    // The window holds the only copy of the frame: drawn there, or resolved there.
    bool onlyInWindow() const;

    int mWidth = 0;
    int mHeight = 0;
    int mSamples = 0;
    bool mDirectAllowed = false;
    bool mDirect = false;
    bool mKeep = false;
    ScreenRect mWhere;
    int mWindowWidth = 0;
    int mWindowHeight = 0;
    GLuint mDrawFramebuffer = 0;
    GLuint mDrawColor = 0;
    GLuint mDrawDepth = 0;
    // Only for antialiased frames scaled into the window: resolved here, then scaled.
    GLuint mResolvedFramebuffer = 0;
    GLuint mResolvedColor = 0;
    // A copy of a frame only the window holds, made when asked for.
    GLuint mKeptFramebuffer = 0;
    GLuint mKeptColor = 0;
    bool mKept = false;
};

// Clears the bound framebuffer's colour to an ARGB colour and its depth to the far plane.
void clearColourAndDepth(uint32_t argb);

// The current read framebuffer's pixels from (x, y) counted from the bottom, RGBA top row first.
void readPixelsTopDown(int width, int height, std::vector<uint8_t>& rgba, int x = 0, int y = 0);

} // namespace tv::gl
