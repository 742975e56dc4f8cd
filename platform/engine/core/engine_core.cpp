/*
 * Runs the engine's rendering life: picks a backend, steps scenes, camera and fade, gathers what
 * is to be drawn and hands it over once per frame. beginFrame moves time on, each renderScene call
 * adds a SceneFrame, and endFrame draws the gathered frames and drops them. Models are looked up
 * on the shelf, which prepareAhead can fill beforehand, and are otherwise read and uploaded at
 * once. Resources to be let go are queued by id and reach the backend in flushReleases, at the end
 * of a frame or on unload.
 */
#include "platform/engine/core/engine_core.h"

#include "platform/engine/core/image_decoder.h"
#include "platform/engine/core/model_loader.h"
#include "platform/engine/core/scene_state.h"
#include "platform/engine/core/source_key.h"
#include "platform/engine/gl/gl_backend.h"

#include <algorithm>
#include <chrono>

namespace tv::core {

// Keeps references to the caller's count and total, so both must outlive this object.
TallyClock::TallyClock(int& count, double& ms)
    : mCount(count), mMs(ms), mStart(std::chrono::steady_clock::now())
{
}

TallyClock::~TallyClock()
{
    // Runs on every way out of the scope, so a load that fails is tallied with its time too.
    ++mCount;
    mMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - mStart).count();
}

namespace {

// Live engines, newest last; the newest is the current one.
std::vector<EngineCore*> gEngines;
bool gForceHeadless = false;
// This and the sharing mode hold for all engines and go into the shelf's key, so models read under
// different settings are kept apart.
ModelSpace gModelSpace = ModelSpace::RightHanded;
VertexSharing gVertexSharing = VertexSharing::Welded;

} // namespace

EngineCore::EngineCore()
{
    gEngines.push_back(this);
}

EngineCore::~EngineCore()
{
    // A scene may outlive its engine, so its back pointer is cleared here.
    for (SceneState* scene : mScenes)
        scene->engine = nullptr;
    mFrames.clear();
    mFrameModels.clear();
    mShelf.clear();
    mBackend.reset();
    // Comes last, so current() can still find this engine while its frames, models and shelf are
    // emptied.
    std::erase(gEngines, this);
}

EngineCore* EngineCore::current()
{
    // With engines A and then B alive this gives B; once B is destroyed, A is current again.
    return gEngines.empty() ? nullptr : gEngines.back();
}

void EngineCore::forceHeadless(bool headless)
{
    gForceHeadless = headless;
}

void EngineCore::takeModelsIn(ModelSpace space)
{
    gModelSpace = space;
}

void EngineCore::shareVertices(VertexSharing sharing)
{
    gVertexSharing = sharing;
}

bool EngineCore::start(HWND window, const BackendMode& mode)
{
    // A running engine given the same window, or none, keeps its backend and its uploaded
    // resources and just changes mode.
    if (mBackend && (window == mWindow || !window))
        return switchMode(mode);
    mMode = mode;
    mWindow = window;
    std::string error;
    if (window && !gForceHeadless) {
        mBackend = tv::gl::createGlBackend(window, mode, error);
        if (!mBackend)
            log.write("Device: no OpenGL renderer (" + error + "); running headless, nothing is drawn");
    }
    // The null backend stands in when there is no window, headless is forced or OpenGL fails, so
    // start still returns true and later calls find a backend.
    if (!mBackend) {
        mBackend = std::make_unique<NullBackend>();
        if (!window || gForceHeadless)
            log.write("Device: headless, no window; nothing is drawn");
    } else {
        log.write("Device: OpenGL renderer on the game window");
    }
    log.write("Driver: " + mBackend->description());
    for (const DisplayMode& display : mBackend->displayModes())
        log.write("Display mode: " + std::to_string(display.width) + "x" + std::to_string(display.height) +
                  "x" + std::to_string(display.depth));
    logMode("Mode");
    return true;
}

bool EngineCore::switchMode(const BackendMode& mode)
{
    // Before start there is nothing to switch; the mode is kept and already serves aspect().
    if (!mBackend) {
        mMode = mode;
        return true;
    }
    if (!mBackend->setMode(mode)) {
        log.write("Mode switch to " + std::to_string(mode.width) + "x" + std::to_string(mode.height) +
                  " FAILED");
        return false;
    }
    // Stored after the backend has accepted it, so a refused switch leaves aspect() on the old
    // size.
    mMode = mode;
    logMode("Mode switch");
    return true;
}

void EngineCore::logMode(const char* what)
{
    log.write(std::string(what) + ": " + std::to_string(mMode.width) + "x" + std::to_string(mMode.height) +
              " " + (mMode.fullscreen ? "full screen" : "windowed") + ", vsync " +
              (mMode.vsync ? "on" : "off") + ", antialiasing " + std::to_string(mMode.antialiasing));
}

void EngineCore::setBackend(std::unique_ptr<RenderBackend> backend)
{
    mBackend = std::move(backend);
    if (mBackend)
        mBackend->setMode(mMode);
}

void EngineCore::setFrameSize(int width, int height)
{
    // At least one pixel each way, so a 0 x 0 size becomes 1 x 1 with an aspect of 1.
    mMode.width = std::max(width, 1);
    mMode.height = std::max(height, 1);
}

float EngineCore::aspect() const
{
    return mMode.height > 0 ? static_cast<float>(mMode.width) / static_cast<float>(mMode.height) : 1.0f;
}

void EngineCore::unload()
{
    // The pending 2D commands are taken just to discard them.
    overlay.take();
    mFrames.clear();
    mFrameModels.clear();
    for (const std::shared_ptr<Image>& image : textures.removeAll())
        if (image)
            releaseImage(image->id);
    // The ids must be read before fonts.clear() below. Every atlas here is expected to have an
    // image.
    for (const std::unique_ptr<FontAtlas>& font : fonts)
        releaseImage(font->image->id);
    fonts.clear();
    mShelf.clear();
    // Must precede the reset of the backend: without one, flushReleases merely forgets the queued
    // ids.
    flushReleases();
    if (mBackend)
        log.write("Renderer released");
    mBackend.reset();
    mWindow = nullptr;
    mFramesPresented = 0;
}

void EngineCore::addScene(SceneState* scene)
{
    mScenes.push_back(scene);
}

void EngineCore::removeScene(SceneState* scene)
{
    std::erase(mScenes, scene);
}

void EngineCore::advance(float milliseconds)
{
    // Written as a negation so that NaN is turned away along with zero and negative times.
    if (!(milliseconds > 0.0f))
        return;
    for (SceneState* scene : mScenes)
        scene->advance(milliseconds);
    camera.advance(milliseconds);
    fade.advance(milliseconds);
}

void EngineCore::beginFrame()
{
    advance(clock.frameTime());
}

void EngineCore::renderScene(SceneState& scene, bool opaque, bool blended)
{
    // The view and projection are captured now, so moving the camera afterwards does not alter a
    // frame already gathered; two calls can show two views.
    SceneFrame frame;
    frame.view = camera.view();
    frame.projection = camera.projection(aspect());
    frame.cameraPosition = camera.position;
    frame.textureFilter = scene.textureFilter;
    frame.items.reserve(scene.meshes.size() + scene.actors.size());
    scene.collect(frame.items, camera.position, opaque, blended);
    // These models are held until endFrame has drawn the frames that show them.
    for (const std::vector<SceneObject*>* list : {&scene.meshes, &scene.actors})
        for (SceneObject* object : *list)
            if (object->enabled && object->model())
                mFrameModels.push_back(object->model());
    mFrames.push_back(std::move(frame));
}

void EngineCore::endFrame()
{
    // Taken even without a backend, so commands do not pile up from frame to frame.
    std::vector<Draw2D> commands = overlay.take();
    if (mBackend) {
        mBackend->beginFrame(background);
        for (const SceneFrame& frame : mFrames)
            mBackend->drawScene(frame);
        mBackend->draw2D(commands);
        // Drawn last, so the fade covers the scenes and the 2D layer alike.
        mBackend->drawFade(fade.blackness());
        mBackend->endFrame();
        ++mFramesPresented;
    }
    clock.presented();
    mFrames.clear();
    commands.clear();
    mFrameModels.clear();
    // Follows the drawing, so a resource released during the frame can still be used by that
    // frame.
    flushReleases();
}

std::shared_ptr<const Model> EngineCore::loadModelFile(std::string_view path, bool animated)
{
    if (EngineCore* engine = current())
        return engine->readModel(path, animated, true);
    // With no engine the file is read directly: no shelf, log or upload, and a failure just gives
    // null.
    return loadModel(path, animated, gModelSpace, gVertexSharing).model;
}

std::shared_ptr<const Model> EngineCore::readModel(std::string_view path, bool animated, bool logged)
{
    // An empty key means the shelf names nothing; the model is then neither looked up nor kept.
    const std::string key =
        mShelf.namesAny() ? ModelShelf::keyOf(path, animated, gModelSpace, gVertexSharing) : std::string();
    if (std::shared_ptr<const Model> kept = key.empty() ? nullptr : mShelf.find(key))
        return kept;
    ModelLoadResult result;
    {
        TallyClock clock(loads.models, loads.modelMs);
        result = loadModel(path, animated, gModelSpace, gVertexSharing);
    }
    const std::string name(path);
    if (logged)
        for (const std::string& warning : result.warnings)
            log.write("Model \"" + name + "\": " + warning);
    // A failure is not shelved, so a silent one while reading ahead is tried again, and logged, by
    // the real load.
    if (!result.model) {
        if (logged)
            log.write("Model \"" + name + "\" FAILED: " + result.error);
        return nullptr;
    }
    if (mBackend && result.model->data) {
        TallyClock upload(loads.modelUploads, loads.modelUploadMs);
        mBackend->prepareModel(*result.model->data);
        // Pixels are dropped for the images the backend now holds; the others keep theirs.
        for (const std::shared_ptr<Image>& image : result.model->data->images)
            if (image)
                freeUploadedPixels(*image);
    }
    // A model that left something out is read anew by each load, so that each logs what.
    if (!key.empty() && result.warnings.empty())
        mShelf.keep(key, result.model);
    return result.model;
}

void EngineCore::queueAhead(const std::vector<std::string>& places)
{
    if (mBackend && mBackend->uploadsAtLoad())
        mShelf.queue(places);
}

void EngineCore::prepareAhead(double budgetMs)
{
    const auto start = std::chrono::steady_clock::now();
    ModelShelf::Queued next;
    while (mBackend && mShelf.takeQueued(next)) {
        if (next.kind == ModelShelf::Queued::Kind::Image)
            prepareImageAhead(next.path);
        else
            readModel(next.path, next.kind == ModelShelf::Queued::Kind::Actor, false);
        // Checked after each item, so one is prepared even with a budget of 0. With 4 ms and items
        // of 3 ms, two are done: 3 is under 4, 6 is not. The rest stay queued for the next call.
        if (std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() >=
            budgetMs)
            break;
    }
}

void EngineCore::prepareImageAhead(const std::string& path)
{
    std::string source = sourceKey(path);
    // Skips a path without a key and an image already in use or waiting, which would be decoded
    // twice.
    if (source.empty() || textures.shared(source) || textures.hasAhead(source))
        return;
    std::string error;
    std::shared_ptr<Image> image;
    {
        TallyClock clock(loads.images, loads.imageMs);
        image = loadImageFile(path, error);
    }
    if (!image)
        return;
    prepareImage(*image);
    textures.putAhead(std::move(source), std::move(image));
}

void EngineCore::releaseModel(const ModelData& model)
{
    // Ids are queued instead of the model itself, which therefore need not live until the flush.
    mReleasedModels.push_back(model.id);
    for (const std::shared_ptr<Image>& image : model.images)
        if (image)
            mReleasedImages.push_back(image->id);
}

void EngineCore::prepareImage(Image& image)
{
    TallyClock upload(loads.uploads, loads.uploadMs);
    if (mBackend)
        mBackend->prepareImage(image);
    freeUploadedPixels(image);
}

void EngineCore::decodeDeferred(int index)
{
    std::string path;
    std::string bytes;
    std::shared_ptr<Image> image = textures.takeDeferred(index, path, bytes);
    if (!image)
        return;
    std::string error;
    std::shared_ptr<Image> decoded;
    {
        TallyClock clock(loads.images, loads.imageMs);
        decoded = decodeImage(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), error);
    }
    // The image was handed out with its size before its pixels were decoded, so pixels of another
    // size are refused and it stays without them.
    if (!decoded || decoded->width != image->width || decoded->height != image->height) {
        log.write("Texture \"" + path + "\" FAILED: " + (decoded ? "its size changed" : error));
        return;
    }
    // The pixels move into the existing image, so its id and everyone holding it stay valid.
    image->rgba = std::move(decoded->rgba);
    prepareImage(*image);
}

void EngineCore::freeUploadedPixels(Image& image) const
{
    if (mBackend && mBackend->holdsImage(image.id))
        std::vector<uint8_t>().swap(image.rgba);
}

void EngineCore::releaseImage(uint64_t id)
{
    mReleasedImages.push_back(id);
}

void EngineCore::flushReleases()
{
    if (mBackend) {
        for (uint64_t id : mReleasedModels)
            mBackend->releaseModel(id);
        for (uint64_t id : mReleasedImages)
            mBackend->releaseImage(id);
    }
    // Emptied with or without a backend, so no id is released twice or carried over to a later
    // backend.
    mReleasedModels.clear();
    mReleasedImages.clear();
}

} // namespace tv::core
