/*
 * Runs an OpenGL 3.3 core context on an SDL window the caller keeps owning, and carries each frame
 * from clear to buffer swap. After initialise has made the context, the caches and the passes,
 * setMode places the window and sizes the frame targets, which it needs before the first frame.
 * beginFrame refreshes the window mapping and clears, the draw calls hand their work to the scene
 * and overlay passes, and endFrame presents, paces and swaps. GL work goes through one set of
 * resources tied to the context, so entry points make that context current first.
 */
#include "platform/engine/gl/gl_renderer.h"

#include "platform/engine/gl/gl_frame_switches.h"

#include "platform/paths/paths.h"

#include <SDL.h>
#include <stb_image_write.h>

#include <algorithm>
#include <thread>

namespace tv::gl {
namespace {

std::string glString(GLenum name)
{
    // glGetString gives null on an error, and building a std::string from null is undefined, hence
    // the fallback word.
    const GLubyte* text = glGetString(name);
    return text ? reinterpret_cast<const char*>(text) : "unknown";
}

// Mesa's software rasterisers copy the frame to the window and never wait for the display.
bool isSoftwareRenderer(const std::string& renderer)
{
    // A substring match, because drivers add details around the name: "llvmpipe (LLVM ...)" still
    // counts. The answer decides in applyVsync whether presents are paced by the clock.
    for (const char* name : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
        if (renderer.find(name) != std::string::npos)
            return true;
    return false;
}

void appendBytes(void* context, void* data, int size)
{
    // The context is the std::string that saveScreenshot passes in. Appending keeps the result
    // right however many pieces the encoder delivers.
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

// Whether the window's own buffers can take a frame: a depth as fine as the off-screen one's.
bool windowTakesFrames()
{
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Stays 0 if the query fails, so an unanswered question counts as a window that cannot take
    // frames. A 16-bit depth buffer is refused too.
    GLint depthBits = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE,
                                          &depthBits);
    return depthBits >= 24;
}

} // namespace

FrameSwitches& frameSwitches()
{
    // One instance for the whole process, made on the first call. Callers get a reference, so a
    // switch changed through it is seen by the next read.
    static FrameSwitches switches;
    return switches;
}

std::unique_ptr<GlBackend> createGlBackendOnWindow(SDL_Window* window, const core::BackendMode& mode,
                                                   ClientMappingSink onMapping, std::string& error)
{
    if (!window) {
        error = "no window to draw in";
        return nullptr;
    }
    auto renderer = std::make_unique<GlRenderer>(window, std::move(onMapping));
    // On failure the unique_ptr destroys the half-made renderer, whose destructor releases
    // whatever initialise had got as far as making.
    if (!renderer->initialise(mode, error))
        return nullptr;
    return renderer;
}

GlRenderer::GlRenderer(SDL_Window* window, ClientMappingSink onMapping)
    : mWindow(window), mOnMapping(std::move(onMapping))
{
}

GlRenderer::~GlRenderer()
{
    // Without a context mGpu was never made either, since initialise creates it later, so there is
    // nothing to release.
    if (!mContext)
        return;
    // The window goes back to showing its client area one to one.
    if (mMappingKnown && mMapping.scaled && mOnMapping) {
        // Only the scaled flag changes; the receiver still gets the last frame rectangle and
        // logical size.
        ClientMapping identity = mMapping;
        identity.scaled = false;
        mOnMapping(identity);
    }
    // Deleting GL objects needs their context current. The explicit reset matters as well: left to
    // member destruction, mGpu would go after the context had been deleted.
    makeCurrent();
    mGpu.reset();
    SDL_GL_MakeCurrent(mWindow, nullptr);
    SDL_GL_DeleteContext(mContext);
}

bool GlRenderer::initialise(const core::BackendMode& mode, std::string& error)
{
    if (!(SDL_GetWindowFlags(mWindow) & SDL_WINDOW_OPENGL)) {
        error = "the window was not made for OpenGL";
        return false;
    }
    // Remembered now because placeWindow strips the border for fullscreen and needs to know what
    // to restore.
    mWindowedBorderless = (SDL_GetWindowFlags(mWindow) & SDL_WINDOW_BORDERLESS) != 0;
    // SDL reads these attributes when it creates the context, so they have to be set before that
    // call.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    mContext = SDL_GL_CreateContext(mWindow);
    if (!mContext) {
        error = std::string("cannot make an OpenGL 3.3 core context: ") + SDL_GetError();
        return false;
    }
    if (SDL_GL_MakeCurrent(mWindow, mContext) != 0) {
        error = std::string("cannot use the OpenGL context: ") + SDL_GetError();
        return false;
    }
    // epoxy reports major times ten plus minor, so 3.3 is 33 and 4.2 is 42. It asks the current
    // context, which is why this follows SDL_GL_MakeCurrent.
    if (epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 is needed, the driver has " + glString(GL_VERSION);
        return false;
    }

    const std::string renderer = glString(GL_RENDERER);
    mDescription = glString(GL_VENDOR) + "; " + renderer + "; OpenGL " + glString(GL_VERSION);
    mSoftwareRenderer = isSoftwareRenderer(renderer);
    glGetIntegerv(GL_MAX_SAMPLES, &mMaxSamples);
    // Queried while the new context is current, and kept; beginFrame combines it with a switch to
    // decide whether direct drawing is allowed.
    mWindowTakesFrames = windowTakesFrames();

    mGpu = std::make_unique<Resources>();
    mGpu->textures.create();
    if (!mGpu->scene.create(error) || !mGpu->overlay.create(error)) {
        error = "shaders: " + error;
        return false;
    }
    // Comes last because setMode refuses to work without mGpu and reads mMaxSamples and
    // mSoftwareRenderer, all set above.
    if (!setMode(mode)) {
        error = "cannot set the mode " + std::to_string(mode.width) + "x" + std::to_string(mode.height);
        return false;
    }
    return true;
}

void GlRenderer::makeCurrent()
{
    // Switching contexts is costly, so it happens only when another one, or none, is current on
    // this thread.
    if (SDL_GL_GetCurrentContext() != mContext)
        SDL_GL_MakeCurrent(mWindow, mContext);
}

int GlRenderer::displayIndex() const
{
    // SDL returns a negative index on failure; display 0 then stands in.
    return std::max(SDL_GetWindowDisplayIndex(mWindow), 0);
}

void GlRenderer::placeWindow(const core::BackendMode& mode)
{
    // Reads the mode being left, so setMode must not assign mMode until this function has
    // returned.
    const bool wasFullscreen = mHasMode && mMode.fullscreen;
    if (mode.fullscreen) {
        // Never the display's own mode: a borderless window over the whole desktop, with the
        // frame scaled into it.
        SDL_Rect desktop{0, 0, mode.width, mode.height};
        // If the bounds cannot be read, the rectangle keeps its initial value: the requested size
        // at the origin.
        SDL_GetDisplayBounds(displayIndex(), &desktop);
        SDL_SetWindowBordered(mWindow, SDL_FALSE);
        SDL_SetWindowPosition(mWindow, desktop.x, desktop.y);
        SDL_SetWindowSize(mWindow, desktop.w, desktop.h);
        SDL_RaiseWindow(mWindow);
        return;
    }
    // Windowed: the frame the window was made with.
    SDL_SetWindowBordered(mWindow, mWindowedBorderless ? SDL_FALSE : SDL_TRUE);
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(mWindow, &width, &height);
    if (width != mode.width || height != mode.height)
        SDL_SetWindowSize(mWindow, mode.width, mode.height);
    // Only a return from fullscreen centres the window. A change between two windowed modes leaves
    // it where the user put it.
    if (wasFullscreen) {
        const int display = displayIndex();
        SDL_SetWindowPosition(mWindow, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                              SDL_WINDOWPOS_CENTERED_DISPLAY(display));
    }
}

void GlRenderer::applyVsync(bool vsync)
{
    // SDL returns 0 when the driver accepts the interval. The answer is kept because a refusal is
    // one of the two reasons for pacing by the clock.
    const bool accepted = SDL_GL_SetSwapInterval(vsync ? 1 : 0) == 0;
    SDL_DisplayMode display{};
    int refresh = 60;
    // SDL reports a refresh rate of 0 when it is unspecified. Keeping 60 then also avoids dividing
    // by zero below.
    if (SDL_GetCurrentDisplayMode(displayIndex(), &display) == 0 && display.refresh_rate > 0)
        refresh = display.refresh_rate;
    mVsync = vsync;
    // Converted to clock ticks before dividing: one whole second divided by 60 in integer seconds
    // would be zero, whereas this gives about 16.67 ms.
    const auto period =
        std::chrono::duration_cast<FramePacer::Clock::duration>(std::chrono::seconds(1)) / refresh;
    // The flag asks for pacing when vsync is wanted but the swap will not wait, either because the
    // driver refused the interval or because a software renderer ignores the display.
    mPacer.reset(period, vsync && (!accepted || mSoftwareRenderer));
}

bool GlRenderer::setMode(const core::BackendMode& mode)
{
    if (!mGpu || mode.width <= 0 || mode.height <= 0)
        return false;
    makeCurrent();
    int oldWidth = 0;
    int oldHeight = 0;
    // The drawable size is in pixels, which on high-density displays differs from the window size.
    // It is taken before and after placeWindow to see whether the buffers changed.
    SDL_GL_GetDrawableSize(mWindow, &oldWidth, &oldHeight);
    placeWindow(mode);
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GL_GetDrawableSize(mWindow, &windowWidth, &windowHeight);
    if (windowWidth != oldWidth || windowHeight != oldHeight) {
        // A black present while the window changes. Mesa's software driver also sizes the
        // window's buffers anew only after a swap, so the next frame fills the new window.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, windowWidth, windowHeight);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        SDL_GL_SwapWindow(mWindow);
    }

    // Ends as 0 or at least 2. A request for 8 with a limit of 4 gives 4, and a request for 1
    // gives 0, plain drawing.
    int samples = 0;
    if (mode.antialiasing >= 2 && mMaxSamples >= 2)
        samples = std::min(mode.antialiasing, mMaxSamples);
    std::string error;
    if (!mGpu->targets.resize(mode.width, mode.height, samples, error)) {
        // Without antialiasing rather than without a frame.
        if (samples == 0 || !mGpu->targets.resize(mode.width, mode.height, 0, error))
            return false;
    }
    applyVsync(mode.vsync);
    mMode = mode;
    mHasMode = true;
    // Needs the targets already resized, as the mapping takes its logical size from them.
    updateMapping(windowWidth, windowHeight);
    return true;
}

ScreenRect GlRenderer::updateMapping(int windowWidth, int windowHeight)
{
    // Maps the frame onto the window. An 800x600 frame in a 1600x1200 window is scaled; in an
    // 800x600 window it is not.
    ClientMapping mapping;
    mapping.logicalWidth = mGpu->targets.width();
    mapping.logicalHeight = mGpu->targets.height();
    mapping.frame = fitFrame(mapping.logicalWidth, mapping.logicalHeight, windowWidth, windowHeight);
    mapping.scaled = !(mapping.logicalWidth == windowWidth && mapping.logicalHeight == windowHeight);
    const bool changed = !mMappingKnown || mapping.frame != mMapping.frame ||
                         mapping.logicalWidth != mMapping.logicalWidth ||
                         mapping.logicalHeight != mMapping.logicalHeight || mapping.scaled != mMapping.scaled;
    // beginFrame comes here for each frame with a visible window, so the callback runs only when
    // something differs from the last report, or on the first one.
    if (changed) {
        mMapping = mapping;
        mMappingKnown = true;
        if (mOnMapping)
            mOnMapping(mapping);
    }
    return mapping.frame;
}

bool GlRenderer::isAntialiasingSupported(int samples)
{
    // 0 and 1 both mean no multisampling and are supported whatever the driver offers; negative
    // counts are not.
    if (samples <= 1)
        return samples >= 0;
    return samples <= mMaxSamples;
}

int GlRenderer::antialiasingSamples() const
{
    // The count the targets really use, which can be lower than the mode asked for after clamping
    // or the fallback in setMode.
    return mGpu ? mGpu->targets.samples() : 0;
}

std::vector<core::DisplayMode> GlRenderer::displayModes()
{
    std::vector<core::DisplayMode> modes;
    auto add = [&](const SDL_DisplayMode& m) {
        const int bits = static_cast<int>(SDL_BITSPERPIXEL(m.format));
        if (m.w <= 0 || m.h <= 0 || bits < 15)
            return;
        // Depths collapse to 16 or 32: a 15-bit format is listed as 16 and a 24-bit one as 32.
        // Modes that differ only in refresh rate therefore become one entry.
        core::DisplayMode mode{m.w, m.h, bits <= 16 ? 16 : 32};
        const bool known = std::any_of(modes.begin(), modes.end(), [&](const core::DisplayMode& k) {
            return k.width == mode.width && k.height == mode.height && k.depth == mode.depth;
        });
        if (!known)
            modes.push_back(mode);
    };
    const int display = displayIndex();
    const int count = SDL_GetNumDisplayModes(display);
    // A failed count is negative, so the loop does not run and the desktop mode below fills the
    // list.
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode m{};
        if (SDL_GetDisplayMode(display, i, &m) == 0)
            add(m);
    }
    if (modes.empty()) {
        SDL_DisplayMode desktop{};
        if (SDL_GetDesktopDisplayMode(display, &desktop) == 0)
            add(desktop);
    }
    return modes;
}

void GlRenderer::beginFrame(uint32_t clearColor)
{
    makeCurrent();
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GL_GetDrawableSize(mWindow, &windowWidth, &windowHeight);
    // Used when the window has no area, as when minimised: drawing goes on at the frame's own size
    // and the last reported mapping stays.
    ScreenRect where{0, 0, mGpu->targets.width(), mGpu->targets.height()};
    if (windowWidth > 0 && windowHeight > 0)
        where = updateMapping(windowWidth, windowHeight);
    mGpu->targets.allowDirect(mWindowTakesFrames && frameSwitches().drawDirect);
    mGpu->targets.beginFrame(where, windowWidth, windowHeight);
    clearColourAndDepth(clearColor);
}

void GlRenderer::drawScene(const core::SceneFrame& frame)
{
    makeCurrent();
    mGpu->targets.bindForDrawing();
    // Kept so that prepareModel can warm up with the filter the scenes really use.
    mTextureFilter = frame.textureFilter;
    mGpu->scene.draw(frame, mGpu->models, mGpu->textures);
}

void GlRenderer::draw2D(const std::vector<core::Draw2D>& commands)
{
    makeCurrent();
    mGpu->targets.bindForDrawing();
    mGpu->overlay.draw(commands, mGpu->targets.width(), mGpu->targets.height(), mGpu->textures);
}

void GlRenderer::drawFade(float blackness)
{
    makeCurrent();
    mGpu->targets.bindForDrawing();
    mGpu->overlay.drawFade(blackness, mGpu->targets.width(), mGpu->targets.height());
}

void GlRenderer::endFrame()
{
    makeCurrent();
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GL_GetDrawableSize(mWindow, &windowWidth, &windowHeight);
    // A window without area gets no present and no swap, but the pacing sleep still applies, so
    // the caller's loop is held to the display's rate.
    const bool visible = windowWidth > 0 && windowHeight > 0;
    if (visible) {
        mGpu->targets.keepPresented(frameSwitches().keepPresentedFrame);
        mGpu->targets.present();
        // Read before the swap, because the back buffer's contents are undefined afterwards.
        if (mCaptureWindow) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
            mWindowCapture.width = windowWidth;
            mWindowCapture.height = windowHeight;
            readPixelsTopDown(windowWidth, windowHeight, mWindowCapture.rgba);
        }
    }
    // Sleeping right before the swap puts the wait after the frame's drawing, so the time spent
    // drawing counts towards the period.
    if (mVsync && mPacer.active())
        std::this_thread::sleep_until(mPacer.presentTime(FramePacer::Clock::now()));
    if (visible)
        SDL_GL_SwapWindow(mWindow);
    // Swap times are reported only while the clock is not pacing; otherwise they would just
    // reflect the sleep above.
    if (mVsync && !mPacer.active())
        mPacer.observeSwap(FramePacer::Clock::now());
    mGpu->targets.bindForDrawing();
}

void GlRenderer::prepareModel(const core::ModelData& model)
{
    if (!frameSwitches().prepareAtLoad)
        return;
    makeCurrent();
    // Called for its effect: the lookup puts the model in the cache now rather than on the first
    // draw. The texture lookups below do the same.
    mGpu->models.model(model);
    for (const std::shared_ptr<core::Image>& image : model.images)
        if (image)
            mGpu->textures.texture(*image);
    // The software renderer builds its shaders for each set of states on their first draw:
    // every mesh drawn once now, shrunk to a point, into the buffer the next frame clears.
    core::SceneFrame warmUp;
    warmUp.textureFilter = mTextureFilter;
    // All zero but the last element, so each position (x, y, z, 1) becomes (0, 0, 0, 1) and the
    // triangles have no area.
    glm::mat4 point(0.0f);
    point[3][3] = 1.0f;
    for (size_t mesh = 0; mesh < model.meshes.size(); ++mesh) {
        core::DrawItem item;
        item.model = &model;
        item.mesh = static_cast<int>(mesh);
        item.world = point;
        warmUp.items.push_back(item);
    }
    mGpu->scene.draw(warmUp, mGpu->models, mGpu->textures);
}

void GlRenderer::prepareImage(const core::Image& image)
{
    if (!frameSwitches().prepareAtLoad)
        return;
    makeCurrent();
    mGpu->textures.texture(image);
}

void GlRenderer::releaseModel(uint64_t modelId)
{
    makeCurrent();
    mGpu->models.release(modelId);
    // The scene pass keeps mesh bounds under the same id, so they have to go along with the
    // buffers.
    mGpu->scene.forgetModel(modelId);
}

void GlRenderer::releaseImage(uint64_t imageId)
{
    makeCurrent();
    mGpu->textures.release(imageId);
}

bool GlRenderer::holdsImage(uint64_t imageId) const
{
    // Answers false while freeUploadedPixels is off, even if the texture is cached.
    return frameSwitches().freeUploadedPixels && mGpu && mGpu->textures.holds(imageId);
}

bool GlRenderer::uploadsAtLoad() const
{
    return frameSwitches().prepareAtLoad;
}

bool GlRenderer::defersImages() const
{
    const FrameSwitches& switches = frameSwitches();
    // All three switches are needed: deferring depends on uploads at load and on freeing pixels
    // afterwards, not just on decoding late.
    return switches.decodeImagesWhenDrawn && switches.prepareAtLoad && switches.freeUploadedPixels;
}

Picture GlRenderer::presentedFrame()
{
    makeCurrent();
    Picture picture;
    picture.width = mGpu->targets.width();
    picture.height = mGpu->targets.height();
    mGpu->targets.readPresented(picture.rgba);
    // Reading changes the framebuffer binding, so the drawing target is bound again before
    // returning.
    mGpu->targets.bindForDrawing();
    return picture;
}

bool GlRenderer::saveScreenshot(const std::string& pngPath)
{
    Picture picture = presentedFrame();
    // Empty pixels are how a failed read shows itself; without this check the loop would index
    // past the vector's end.
    if (picture.rgba.empty())
        return false;
    // Opaque RGB: the frame's alpha is only what blending left behind.
    std::vector<uint8_t> rgb(static_cast<size_t>(picture.width) * picture.height * 3);
    // The two indices advance together, four bytes in and three out: the third pixel is read from
    // byte 8 and written to byte 6.
    for (size_t i = 0, j = 0; j < rgb.size(); i += 4, j += 3) {
        rgb[j] = picture.rgba[i];
        rgb[j + 1] = picture.rgba[i + 1];
        rgb[j + 2] = picture.rgba[i + 2];
    }
    std::string png;
    // Rows are packed without padding, so the stride is three bytes per pixel: 1920 for a width of
    // 640. Encoding into memory first means a failed encode never touches the file.
    if (!stbi_write_png_to_func(appendBytes, &png, picture.width, picture.height, 3, rgb.data(),
                                picture.width * 3))
        return false;
    return platform::writeFileReplacing(pngPath, png);
}

} // namespace tv::gl
