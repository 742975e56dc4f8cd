/*
 * Keeps one GL texture per image id and a fixed table of samplers, one for each pairing of filter
 * and wrap mode. A call to texture() returns the stored name while the image's version matches and
 * otherwise uploads the pixels first, so a draw may trigger an upload. Filtering and wrapping live
 * in the samplers, not the textures, so create() has to run before sampler() returns usable names.
 * All of it, the destructor included, needs the GL context that owns these objects to be current.
 */
#include "platform/engine/gl/gl_texture_cache.h"

#include <algorithm>

namespace tv::gl {

GlTextureCache::~GlTextureCache()
{
    for (auto& [id, entry] : mTextures)
        glDeleteTextures(1, &entry.texture);
    for (auto& byFilter : mSamplers)
        glDeleteSamplers(2, byFilter);
}

void GlTextureCache::create()
{
    float maxAnisotropy = 1.0f;
    // Either extension name will do, as both use the same enum values. Without one of them the
    // enums are unknown to GL and using them would raise an error, so the query and the sampler
    // setting below both depend on this flag.
    const bool anisotropic = epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
                             epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic");
    if (anisotropic)
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &maxAnisotropy);

    for (int filter = 0; filter < 4; ++filter) {
        glGenSamplers(2, mSamplers[filter]);
        // Column 0 repeats and column 1 clamps; sampler() indexes by the same order.
        for (int wrap = 0; wrap < 2; ++wrap) {
            GLuint s = mSamplers[filter][wrap];
            const GLint mode = wrap == 0 ? GL_REPEAT : GL_CLAMP_TO_EDGE;
            glSamplerParameteri(s, GL_TEXTURE_WRAP_S, mode);
            glSamplerParameteri(s, GL_TEXTURE_WRAP_T, mode);
            switch (filter) {
            case 0:
                glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
                glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
                break;
            case 1:
                glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
                glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
                break;
            default:
                glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
                glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
                // The driver's limit caps the value: a limit of 8 gives 8, a limit of 32 gives 16.
                if (filter == 3 && anisotropic)
                    glSamplerParameterf(s, GL_TEXTURE_MAX_ANISOTROPY_EXT, std::min(16.0f, maxAnisotropy));
                break;
            }
        }
    }
}

GLuint GlTextureCache::texture(const core::Image& image)
{
    auto found = mTextures.find(image.id);
    if (found != mTextures.end() && found->second.version == image.version)
        return found->second.texture;
    // Widening to size_t before multiplying avoids int overflow, and a negative side counts as 0.
    // A 256 x 128 image needs 131072 bytes.
    const size_t bytes = static_cast<size_t>(std::max(image.width, 0)) * std::max(image.height, 0) * 4;
    // Tested before the map is touched, so a rejected new image leaves no entry and holds() stays
    // false for it.
    if (bytes == 0 || image.rgba.size() < bytes)
        return 0;

    // A new entry starts at size 0 x 0, which no image reaching this point has, so its first
    // upload takes the glTexImage2D branch that allocates storage.
    Entry& entry = mTextures[image.id];
    if (!entry.texture)
        glGenTextures(1, &entry.texture);
    glBindTexture(GL_TEXTURE_2D, entry.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows go up top row first, so v = 0 is the image's top edge, as the models' UVs expect.
    if (entry.width == image.width && entry.height == image.height) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE,
                        image.rgba.data());
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image.rgba.data());
    }
    // The smaller levels derive from level 0, so they are rebuilt after every upload; filters 1 to
    // 3 read them when minifying.
    glGenerateMipmap(GL_TEXTURE_2D);
    entry.version = image.version;
    entry.width = image.width;
    entry.height = image.height;
    return entry.texture;
}

GLuint GlTextureCache::sampler(int filter, Wrap wrap) const
{
    // Keeps the index inside the table's four rows.
    if (filter < 0 || filter > 3)
        filter = 1;
    return mSamplers[filter][wrap == Wrap::Repeat ? 0 : 1];
}

// An unknown id is ignored. After a release, texture() can bring the image back only if its pixels
// are still in memory.
void GlTextureCache::release(uint64_t imageId)
{
    auto found = mTextures.find(imageId);
    if (found == mTextures.end())
        return;
    glDeleteTextures(1, &found->second.texture);
    mTextures.erase(found);
}

} // namespace tv::gl
