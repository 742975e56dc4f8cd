// Draws one scene's items: opaque ones first, then blended ones from back to front, lit by
// one sun and ambient light, with tint, alpha test and the frame's texture filter.
#pragma once

#include "platform/engine/gl/gl_model_cache.h"
#include "platform/engine/gl/gl_program.h"
#include "platform/engine/gl/gl_texture_cache.h"

#include <string>
#include <vector>

namespace tv::gl {

class GlScenePass {
public:
    bool create(std::string& error);
    void draw(const core::SceneFrame& frame, GlModelCache& models, GlTextureCache& textures);

private:
    struct Draw {
        const core::DrawItem* item = nullptr;
        const GlModel* model = nullptr;
        const GlPrimitive* primitive = nullptr;
        const core::Material* material = nullptr;
        GLuint texture = 0;
    };

    void collect(const core::SceneFrame& frame, GlModelCache& models, GlTextureCache& textures);
    void submit(const Draw& draw, float projectionViewDeterminant);

    GlProgram mProgram;
    GLint mWorld = -1, mViewProjection = -1, mNormalMatrix = -1, mColor = -1, mTextured = -1,
          mAlphaCutoff = -1, mLighting = -1, mTwoSided = -1, mToSun = -1, mSunColor = -1, mAmbient = -1,
          mCameraPosition = -1;
    std::vector<Draw> mOpaque;
    std::vector<Draw> mBlended;
    // What is bound now, so that runs of alike draws skip redundant calls.
    GLuint mBoundVao = 0;
    GLuint mBoundTexture = 0;
    int mCull = -1; // -1 unknown, 0 off, 1 counter-clockwise fronts, 2 clockwise fronts
};

} // namespace tv::gl
