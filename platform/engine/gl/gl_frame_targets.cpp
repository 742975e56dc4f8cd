/*
 * Owns the framebuffers a frame is drawn into and carries the frame to the window. resize must
 * succeed first; then each frame runs beginFrame, drawing, present and, if wanted, readPresented.
 * beginFrame decides between the window and the off-screen buffer, and present and readPresented
 * follow that decision through the shared placement and flags. All of it needs the GL context
 * current, the destructor included.
 */
#include "platform/engine/gl/gl_frame_targets.h"

#include <cstring>

namespace tv::gl {
namespace {

std::string statusText(GLenum status)
{
    switch (status) {
    case GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT:
        return "incomplete attachment";
    case GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT:
        return "missing attachment";
    case GL_FRAMEBUFFER_INCOMPLETE_MULTISAMPLE:
        return "incomplete multisample";
    case GL_FRAMEBUFFER_UNSUPPORTED:
        return "unsupported";
    default:
        return "status " + std::to_string(status);
    }
}

} // namespace

GlFrameTargets::~GlFrameTargets()
{
    destroy();
}

void GlFrameTargets::destroy()
{
    // GL ignores the name 0 when deleting, so this also works on a half-built set after a failed
    // resize. Zeroing everything afterwards makes a second call harmless.
    glDeleteFramebuffers(1, &mDrawFramebuffer);
    glDeleteFramebuffers(1, &mResolvedFramebuffer);
    glDeleteFramebuffers(1, &mKeptFramebuffer);
    GLuint buffers[] = {mDrawColor, mDrawDepth, mResolvedColor, mKeptColor};
    glDeleteRenderbuffers(4, buffers);
    mDrawFramebuffer = mResolvedFramebuffer = mKeptFramebuffer = 0;
    mDrawColor = mDrawDepth = mResolvedColor = mKeptColor = 0;
    mWidth = mHeight = mSamples = 0;
    mDirect = mKept = false;
}

bool GlFrameTargets::resize(int width, int height, int samples, std::string& error)
{
    // The framebuffer test matters before the first success: all sizes are 0 then, and a request
    // for 0x0 would otherwise pass as already done.
    if (width == mWidth && height == mHeight && samples == mSamples && mDrawFramebuffer)
        return true;
    destroy();
    if (width <= 0 || height <= 0) {
        error = "frame size " + std::to_string(width) + "x" + std::to_string(height);
        return false;
    }

    glGenRenderbuffers(1, &mDrawColor);
    glBindRenderbuffer(GL_RENDERBUFFER, mDrawColor);
    // With 0 samples this makes ordinary single-sample storage, so one path serves both cases.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &mDrawDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, mDrawDepth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &mDrawFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, mDrawFramebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, mDrawColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, mDrawDepth);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        error = "frame buffer with " + std::to_string(samples) + " samples: " + statusText(status);
        destroy();
        return false;
    }
    // New storage has undefined contents; black makes a frame presented before any drawing
    // predictable. The clear colour set here also serves the resolved buffer below.
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);

    if (samples > 0) {
        glGenRenderbuffers(1, &mResolvedColor);
        glBindRenderbuffer(GL_RENDERBUFFER, mResolvedColor);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glGenFramebuffers(1, &mResolvedFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, mResolvedFramebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, mResolvedColor);
        status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        if (status != GL_FRAMEBUFFER_COMPLETE) {
            error = "resolved frame buffer: " + statusText(status);
            destroy();
            return false;
        }
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    // Sizes are recorded only once every buffer is complete, so after a failure they stay 0 and
    // the next call tries again.
    mWidth = width;
    mHeight = height;
    mSamples = samples;
    // Until beginFrame says otherwise, the frame is taken to fill a window of its own size.
    mWhere = ScreenRect{0, 0, width, height};
    mWindowWidth = width;
    mWindowHeight = height;
    bindForDrawing();
    return true;
}

void GlFrameTargets::beginFrame(const ScreenRect& where, int windowWidth, int windowHeight)
{
    mWhere = where;
    mWindowWidth = windowWidth;
    mWindowHeight = windowHeight;
    // Every condition must hold: a 640x480 frame in a 1280x960 window, or one with any samples,
    // goes off-screen.
    mDirect = mDirectAllowed && mSamples == 0 && where.x == 0 && where.y == 0 && where.width == mWidth &&
              where.height == mHeight && windowWidth == mWidth && windowHeight == mHeight;
    bindForDrawing();
}

void GlFrameTargets::bindForDrawing()
{
    glBindFramebuffer(GL_FRAMEBUFFER, mDirect ? 0 : mDrawFramebuffer);
    glViewport(0, 0, mWidth, mHeight);
}

bool GlFrameTargets::onlyInWindow() const
{
    // An antialiased frame shown at its own size resolves straight into the window, so the
    // resolved buffer never receives it.
    return mDirect || (mSamples > 0 && mWhere.width == mWidth && mWhere.height == mHeight);
}

void GlFrameTargets::present()
{
    mKept = false;
    if (!mDirect) {
        const bool unscaled = mWhere.width == mWidth && mWhere.height == mHeight;
        GLuint source = mDrawFramebuffer;
        // For example, a 4-sample 640x480 frame shown at 960x720 is first resolved at 640x480,
        // then stretched from the resolved copy.
        if (mSamples > 0 && !unscaled) {
            // A multisampled frame resolves only at its own size.
            glBindFramebuffer(GL_READ_FRAMEBUFFER, mDrawFramebuffer);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, mResolvedFramebuffer);
            glBlitFramebuffer(0, 0, mWidth, mHeight, 0, 0, mWidth, mHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
            source = mResolvedFramebuffer;
        }
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glViewport(0, 0, mWindowWidth, mWindowHeight);
        const bool covers =
            mWhere.x == 0 && mWhere.y == 0 && mWhere.width == mWindowWidth && mWhere.height == mWindowHeight;
        // The bars around the frame must be cleared before the copy, or the clear would wipe the
        // frame.
        if (!covers) {
            glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
        // Window rows count from the bottom in GL.
        const int bottom = mWindowHeight - (mWhere.y + mWhere.height);
        // A frame 480 high at y = 50 in a window 600 high has its bottom at 600 - 530 = 70, so it
        // fills rows 70 to 550.
        glBlitFramebuffer(0, 0, mWidth, mHeight, mWhere.x, bottom, mWhere.x + mWhere.width,
                          bottom + mWhere.height, GL_COLOR_BUFFER_BIT, unscaled ? GL_NEAREST : GL_LINEAR);
    }
    if (mKeep && onlyInWindow()) {
        // The window's buffer is undefined after the swap: copy the frame aside first.
        if (!mKeptFramebuffer) {
            // Made on first need and reused until destroy, which runs whenever the size changes,
            // so its size always matches the frame.
            glGenRenderbuffers(1, &mKeptColor);
            glBindRenderbuffer(GL_RENDERBUFFER, mKeptColor);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, mWidth, mHeight);
            glBindRenderbuffer(GL_RENDERBUFFER, 0);
            glGenFramebuffers(1, &mKeptFramebuffer);
            glBindFramebuffer(GL_FRAMEBUFFER, mKeptFramebuffer);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, mKeptColor);
        }
        const int bottom = mWindowHeight - (mWhere.y + mWhere.height);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, mKeptFramebuffer);
        // Only unscaled frames get here, so source and target sizes agree and no filtering is
        // needed.
        glBlitFramebuffer(mWhere.x, bottom, mWhere.x + mWidth, bottom + mHeight, 0, 0, mWidth, mHeight,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        mKept = true;
    }
}

void GlFrameTargets::readPresented(std::vector<uint8_t>& rgba)
{
    GLuint source = mDrawFramebuffer;
    if (onlyInWindow())
        source = mKept ? mKeptFramebuffer : 0;
    else if (mSamples > 0)
        source = mResolvedFramebuffer;
    // Here 0 means that no copy exists; binding it would read the window instead, whose contents
    // are not dependable after a swap.
    if (!source) {
        rgba.clear();
        return;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    readPixelsTopDown(mWidth, mHeight, rgba);
}

void clearColourAndDepth(uint32_t argb)
{
    // glClear obeys the depth mask, so if the last draw had left depth writes off, the old depth
    // would survive.
    glDepthMask(GL_TRUE);
    // For example, 0xFF336699 gives red 0.2, green 0.4, blue 0.6 and alpha 1.
    glClearColor(static_cast<float>((argb >> 16) & 0xFF) / 255.0f,
                 static_cast<float>((argb >> 8) & 0xFF) / 255.0f, static_cast<float>(argb & 0xFF) / 255.0f,
                 static_cast<float>(argb >> 24) / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void readPixelsTopDown(int width, int height, std::vector<uint8_t>& rgba, int x, int y)
{
    const size_t row = static_cast<size_t>(width) * 4;
    rgba.assign(row * static_cast<size_t>(height), 0);
    // A zero width or height leaves nothing to read.
    if (rgba.empty())
        return;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    std::vector<uint8_t> swap(row);
    // GL returns the bottom row first. With 5 rows, 0 and 4 then 1 and 3 change places, and the
    // middle row stays.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* top = rgba.data() + static_cast<size_t>(y) * row;
        uint8_t* bottom = rgba.data() + static_cast<size_t>(height - 1 - y) * row;
        std::memcpy(swap.data(), top, row);
        std::memcpy(top, bottom, row);
        std::memcpy(bottom, swap.data(), row);
    }
}

} // namespace tv::gl
