#include "platform/engine/tv_texture_factory.h"

#include "platform/engine/core/engine_core.h"
#include "platform/engine/core/image_decoder.h"

int CTVTextureFactory::LoadTexture(std::string_view path, const char* name, int, int, uint32_t, bool)
{
    tv::core::EngineCore* engine = tv::core::EngineCore::current();
    if (!engine)
        return 0;
    std::string error;
    std::shared_ptr<tv::core::Image> image = tv::core::loadImageFile(path, error);
    if (!image) {
        engine->log.write("Texture \"" + std::string(path) + "\" FAILED: " + error);
        return 0;
    }
    engine->prepareImage(*image);
    return engine->textures.add(std::move(image), name ? name : "");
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
