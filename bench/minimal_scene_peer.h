// The frame benchmark's yardstick: a scene's draw list drawn by the plainest GL program we can
// write (the scene's shaders, one instanced draw per run of alike items, straight to the window).
#pragma once

#include "platform/engine/gl/gl_model_cache.h"
#include "platform/engine/gl/gl_program.h"
#include "platform/engine/gl/gl_scene_pass.h"
#include "platform/engine/gl/gl_texture_cache.h"

#include <string>
#include <unordered_set>
#include <vector>

namespace bench {

class MinimalScenePeer {
public:
    MinimalScenePeer() = default;
    ~MinimalScenePeer();
    MinimalScenePeer(const MinimalScenePeer&) = delete;
    MinimalScenePeer& operator=(const MinimalScenePeer&) = delete;

    // In the current context; false with the driver's reason.
    bool create(std::string& error);
    // Sorts the frames' items into instanced runs once (the list is the same every frame),
    // leaving out those outside the view when the engine does.
    void prepare(const std::vector<tv::core::SceneFrame>& frames);
    // Clears the window, draws every run with the engine's states and leaves the present to the caller.
    void draw(int width, int height, uint32_t clearColor);

private:
    struct Run {
        const tv::gl::GlModel* model = nullptr;
        const tv::gl::GlPrimitive* primitive = nullptr;
        const tv::core::Material* material = nullptr;
        GLuint texture = 0;
        int cull = 0;
        bool blended = false;
        unsigned features = 0;
        GLsizei instances = 0;
        size_t firstInstance = 0;
    };
    struct Pass {
        const tv::core::SceneFrame* frame = nullptr;
        std::vector<Run> runs;
    };

    tv::gl::GlProgram mPrograms[tv::gl::kSceneShaderVariants];
    tv::gl::GlModelCache mModels;
    tv::gl::GlTextureCache mTextures;
    GLuint mInstanceBuffer = 0;
    std::vector<tv::gl::SceneInstance> mInstances;
    bool mBaseInstance = false;
    std::unordered_set<GLuint> mPointedVaos; // per-instance attributes pointed, from a base instance
    std::vector<Pass> mPasses;
};

} // namespace bench
