/*
 * Turns image files into entries of the current engine's texture table. LoadTexture takes its
 * image from the first source that has it: one already shared under the same source key, one
 * decoded ahead, and then the file itself, whose decoding may be put off to the first draw.
 * DecodeAhead fills the second source, so it helps only when called before the loads. Textures can
 * share an image, which is why deletion releases whatever image the table hands back and not the
 * texture index.
 */
#include "platform/engine/tv_texture_factory.h"

#include "platform/engine/core/engine_core.h"
#include "platform/engine/core/image_decoder.h"
#include "platform/engine/core/source_key.h"
#include "platform/paths/paths.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <unordered_set>

namespace {

using tv::core::sourceKey;

// A PNG read and its header checked now, its pixels decoded on its first draw; other formats
// decoded now.
int loadDeferred(tv::core::EngineCore& engine, std::string_view path, const char* name, std::string source)
{
    std::string bytes;
    std::string refusal;
    std::string error;
    std::shared_ptr<tv::core::Image> image;
    const bool read = platform::readWholeFile(path, bytes, &refusal);
    const bool png = read && tv::core::isPng(bytes);
    // An empty refusal means that the file is missing or that reading broke off after it was
    // opened.
    if (!read)
        error = refusal.empty() ? "cannot be read" : "refused: " + refusal;
    else if (png)
        image = tv::core::probePng(bytes, error);
    else
        image =
            tv::core::decodeImage(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), error);
    if (!image) {
        engine.log.write("Texture \"" + std::string(path) + "\" FAILED: " + error);
        return 0;
    }
    // The file's bytes move into the table with the PNG, ready for the later decode. Other formats
    // already have their pixels and are prepared at once.
    if (png)
        engine.textures.defer(*image, std::string(path), std::move(bytes));
    else
        engine.prepareImage(*image);
    return engine.textures.add(std::move(image), name ? name : "", std::move(source));
}

} // namespace

int CTVTextureFactory::LoadTexture(std::string_view path, const char* name, int, int, uint32_t, bool)
{
    tv::core::EngineCore* engine = tv::core::EngineCore::current();
    if (!engine)
        return 0;
    std::string source = sourceKey(path);
    std::shared_ptr<tv::core::Image> image;
    // Without a key the image can be neither shared nor found among those decoded ahead, so the
    // file is loaded by itself.
    if (!source.empty()) {
        image = engine->textures.shared(source);
        if (!image)
            image = engine->textures.takeAhead(source);
    }
    // Only a miss is deferred: an image found above goes on to prepareImage even when the engine
    // defers.
    if (!image && engine->defersImages())
        return loadDeferred(*engine, path, name, std::move(source));
    if (!image) {
        std::string error;
        // The clock lives only in this block, so loads served by a shared or ahead image are not
        // tallied.
        tv::core::TallyClock clock(engine->loads.images, engine->loads.imageMs);
        image = tv::core::loadImageFile(path, error);
        if (!image) {
            engine->log.write("Texture \"" + std::string(path) + "\" FAILED: " + error);
            return 0;
        }
    }
    engine->prepareImage(*image);
    return engine->textures.add(std::move(image), name ? name : "", std::move(source));
}

void CTVTextureFactory::DecodeAhead(const std::vector<std::string>& paths)
{
    tv::core::EngineCore* engine = tv::core::EngineCore::current();
    // Files decoded on their first draw are only read at load.
    if (!engine || engine->defersImages())
        return;
    struct Work {
        std::string source;
        std::string path;
        std::shared_ptr<tv::core::Image> image;
    };
    std::vector<Work> work;
    std::unordered_set<std::string> seen;
    for (const std::string& path : paths) {
        std::string source = sourceKey(path);
        // The insert comes last and fails for a key already listed, so two spellings with one key
        // make a single work item.
        if (source.empty() || engine->textures.shared(source) || engine->textures.hasAhead(source) ||
            !seen.insert(source).second)
            continue;
        work.push_back({std::move(source), path, nullptr});
    }
    if (work.size() < 2)
        return; // one file decodes as fast in its own load
    tv::core::TallyClock clock(engine->loads.decodedAhead, engine->loads.aheadMs);
    // Each fetch of the counter gives a different index, so no two threads touch the same item and
    // the list needs no lock. The list must not grow while they run.
    std::atomic<size_t> next{0};
    auto decode = [&] {
        for (size_t i = next++; i < work.size(); i = next++) {
            std::string error;
            work[i].image = tv::core::loadImageFile(work[i].path, error);
        }
    };
    // hardware_concurrency may return 0, hence the floor of 1. With 8 cores, 10 files get 4
    // threads and 3 files get 3; the calling thread is one of them.
    const size_t threads =
        std::min<size_t>({std::max(1u, std::thread::hardware_concurrency()), 4, work.size()});
    std::vector<std::thread> helpers;
    for (size_t i = 1; i < threads; ++i)
        helpers.emplace_back(decode);
    decode();
    for (std::thread& helper : helpers)
        helper.join();
    // The table is filled here, after the joins, so only the calling thread touches it. A failed
    // file passes on a null image.
    for (Work& item : work)
        engine->textures.putAhead(std::move(item.source), std::move(item.image));
}

TV_TEXTURE_INFO CTVTextureFactory::GetTextureInfo(int texture)
{
    tv::core::EngineCore* engine = tv::core::EngineCore::current();
    std::shared_ptr<const tv::core::Image> image = engine ? engine->textures.find(texture) : nullptr;
    if (!image)
        return {};
    return {texture, image->width, image->height};
}

void CTVTextureFactory::DeleteTexture(int texture)
{
    // The release goes by image id, and is skipped when remove hands back null.
    if (tv::core::EngineCore* engine = tv::core::EngineCore::current())
        if (std::shared_ptr<tv::core::Image> image = engine->textures.remove(texture))
            engine->releaseImage(image->id);
}

void CTVTextureFactory::DeleteAll(bool)
{
    if (tv::core::EngineCore* engine = tv::core::EngineCore::current())
        for (const std::shared_ptr<tv::core::Image>& image : engine->textures.removeAll())
            if (image)
                engine->releaseImage(image->id);
}
