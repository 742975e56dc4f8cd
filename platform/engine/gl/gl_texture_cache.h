// GPU copies of the engine's images, uploaded on first use and again when an image's version
// grows, plus one sampler per texture filter and wrap mode.
#pragma once

#include "platform/engine/core/render_data.h"

#include <epoxy/gl.h>

#include <unordered_map>

namespace tv::gl {

class GlTextureCache {
public:
    enum class Wrap { Repeat, Clamp };

    GlTextureCache() = default;
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // Makes the samplers; anisotropic filtering falls back to trilinear where it is missing.
    void create();
    // The texture of an image, uploaded now if it is new or changed; 0 for an empty image that
    // was never uploaded (the core frees an image's pixels once its texture is made).
    GLuint texture(const core::Image& image);
    // Filter 0 point, 1 bilinear, 2 trilinear, 3 anisotropic (others count as bilinear).
    GLuint sampler(int filter, Wrap wrap) const;
    void release(uint64_t imageId);
    // Whether the image's pixels are uploaded: a texture once made needs them no more.
    bool holds(uint64_t imageId) const { return mTextures.count(imageId) > 0; }
    size_t size() const { return mTextures.size(); }

private:
    struct Entry {
        GLuint texture = 0;
        uint32_t version = 0;
        int width = 0;
        int height = 0;
    };

    std::unordered_map<uint64_t, Entry> mTextures;
    GLuint mSamplers[4][2]{};
};

} // namespace tv::gl
