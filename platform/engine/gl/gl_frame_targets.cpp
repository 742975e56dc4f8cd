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
    glDeleteFramebuffers(1, &mDrawFramebuffer);
    glDeleteFramebuffers(1, &mPresentedFramebuffer);
    GLuint buffers[] = {mDrawColor, mDrawDepth, mPresentedColor};
    glDeleteRenderbuffers(3, buffers);
    mDrawFramebuffer = mPresentedFramebuffer = mDrawColor = mDrawDepth = mPresentedColor = 0;
    mWidth = mHeight = mSamples = 0;
}

bool GlFrameTargets::resize(int width, int height, int samples, std::string& error)
{
    if (width == mWidth && height == mHeight && samples == mSamples && mDrawFramebuffer)
        return true;
    destroy();
    if (width <= 0 || height <= 0) {
        error = "frame size " + std::to_string(width) + "x" + std::to_string(height);
        return false;
    }

    glGenRenderbuffers(1, &mDrawColor);
    glBindRenderbuffer(GL_RENDERBUFFER, mDrawColor);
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

    glGenRenderbuffers(1, &mPresentedColor);
    glBindRenderbuffer(GL_RENDERBUFFER, mPresentedColor);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenFramebuffers(1, &mPresentedFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, mPresentedFramebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, mPresentedColor);
    status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        error = "presented frame buffer: " + statusText(status);
        destroy();
        return false;
    }
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    mWidth = width;
    mHeight = height;
    mSamples = samples;
    bindForDrawing();
    return true;
}

void GlFrameTargets::bindForDrawing()
{
    glBindFramebuffer(GL_FRAMEBUFFER, mDrawFramebuffer);
    glViewport(0, 0, mWidth, mHeight);
}

void GlFrameTargets::resolve()
{
    glBindFramebuffer(GL_READ_FRAMEBUFFER, mDrawFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, mPresentedFramebuffer);
    glBlitFramebuffer(0, 0, mWidth, mHeight, 0, 0, mWidth, mHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void GlFrameTargets::present(const ScreenRect& where, int windowWidth, int windowHeight)
{
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, windowWidth, windowHeight);
    const bool covers =
        where.x == 0 && where.y == 0 && where.width == windowWidth && where.height == windowHeight;
    if (!covers) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, mPresentedFramebuffer);
    // Window rows count from the bottom in GL.
    const int bottom = windowHeight - (where.y + where.height);
    const bool unscaled = where.width == mWidth && where.height == mHeight;
    glBlitFramebuffer(0, 0, mWidth, mHeight, where.x, bottom, where.x + where.width, bottom + where.height,
                      GL_COLOR_BUFFER_BIT, unscaled ? GL_NEAREST : GL_LINEAR);
}

void GlFrameTargets::readPresented(std::vector<uint8_t>& rgba)
{
    glBindFramebuffer(GL_READ_FRAMEBUFFER, mPresentedFramebuffer);
    readPixelsTopDown(mWidth, mHeight, rgba);
}

void readPixelsTopDown(int width, int height, std::vector<uint8_t>& rgba)
{
    const size_t row = static_cast<size_t>(width) * 4;
    rgba.assign(row * static_cast<size_t>(height), 0);
    if (rgba.empty())
        return;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    std::vector<uint8_t> swap(row);
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* top = rgba.data() + static_cast<size_t>(y) * row;
        uint8_t* bottom = rgba.data() + static_cast<size_t>(height - 1 - y) * row;
        std::memcpy(swap.data(), top, row);
        std::memcpy(top, bottom, row);
        std::memcpy(bottom, swap.data(), row);
    }
}

} // namespace tv::gl
