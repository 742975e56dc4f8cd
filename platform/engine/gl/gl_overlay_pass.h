// Draws the 2D layer in logical pixels (origin top left) over the scene: textured quads with
// per-corner colours, filled boxes, lines and circles in call order; and the full-screen fade.
#pragma once

#include "platform/engine/gl/gl_program.h"
#include "platform/engine/gl/gl_texture_cache.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace tv::gl {

class GlOverlayPass {
public:
    GlOverlayPass() = default;
    ~GlOverlayPass();
    GlOverlayPass(const GlOverlayPass&) = delete;
    GlOverlayPass& operator=(const GlOverlayPass&) = delete;

    bool create(std::string& error);
    void draw(const std::vector<core::Draw2D>& commands, int width, int height, GlTextureCache& textures);
    // Black over the whole frame at the given opacity (0 clear .. 1 black).
    void drawFade(float blackness, int width, int height);

private:
    struct Vertex {
        glm::vec2 position;
        glm::vec2 uv;
        glm::vec4 color;
    };
    // A run of commands that share their state and so go out in one draw call.
    struct Batch {
        GLenum mode = GL_TRIANGLES;
        GLint first = 0;
        GLsizei count = 0;
        GLuint texture = 0;
        int filter = 1;
        bool blend = true;
        float cutoff = -1.0f;
    };

    void append(const core::Draw2D& command, GlTextureCache& textures);
    void addBatch(const Batch& key, GLsizei count);
    void flush(int width, int height, GlTextureCache* textures);

    GlProgram mProgram;
    GLint mScale = -1, mTextured = -1, mAlphaCutoff = -1;
    GLuint mVao = 0;
    GLuint mBuffer = 0;
    std::vector<Vertex> mVertices;
    std::vector<Batch> mBatches;
};

} // namespace tv::gl
