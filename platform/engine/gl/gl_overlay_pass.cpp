/*
 * Turns 2D commands into one list of coloured vertices plus a list of batches, then uploads the
 * vertices and issues one draw call per batch. append() expands a command into triangles or line
 * pairs, addBatch() joins it to the previous batch when their state matches, and flush() sets the
 * GL state, draws in order and empties both lists. The full-screen fade takes the same route with
 * a single hand-made batch. create() must have succeeded before anything is drawn, since it builds
 * the program and the vertex layout.
 */
#include "platform/engine/gl/gl_overlay_pass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace tv::gl {
namespace {

const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScale;
out vec2 vUv;
out vec4 vColor;
void main()
{
    // Logical pixels, origin top left, to clip space.
    gl_Position = vec4(aPosition.x * uScale.x - 1.0, 1.0 - aPosition.y * uScale.y, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

// The comparison is strict, so a pixel whose alpha equals the cutoff is kept. A negative cutoff
// discards nothing, which is how batches without an alpha test pass through the same shader.
const char* kFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform bool uTextured;
uniform float uAlphaCutoff;
out vec4 fragColor;
void main()
{
    vec4 color = vColor;
    if (uTextured)
        color *= texture(uTexture, vUv);
    if (color.a < uAlphaCutoff)
        discard;
    fragColor = color;
}
)";

glm::vec4 fromArgb(uint32_t argb)
{
    // Alpha sits in the top byte: 0x80FF0000 becomes red 1, green 0, blue 0 and alpha 128/255,
    // about 0.5.
    return glm::vec4(static_cast<float>((argb >> 16) & 0xFF), static_cast<float>((argb >> 8) & 0xFF),
                     static_cast<float>(argb & 0xFF), static_cast<float>(argb >> 24)) /
           255.0f;
}

// Lines run through pixel centres, so a line along a whole coordinate lights that pixel row.
constexpr glm::vec2 kPixelCentre{0.5f, 0.5f};

} // namespace

GlOverlayPass::~GlOverlayPass()
{
    glDeleteVertexArrays(1, &mVao);
    glDeleteBuffers(1, &mBuffer);
}

bool GlOverlayPass::create(std::string& error)
{
    if (!mProgram.build(kVertexShader, kFragmentShader, error))
        return false;
    mScale = mProgram.uniform("uScale");
    mTextured = mProgram.uniform("uTextured");
    mAlphaCutoff = mProgram.uniform("uAlphaCutoff");
    glUseProgram(mProgram.id());
    // glUniform acts on the program in use, hence the bind around it. Unit 0 is the one flush()
    // activates and binds its textures to.
    glUniform1i(mProgram.uniform("uTexture"), 0);
    glUseProgram(0);

    glGenVertexArrays(1, &mVao);
    glGenBuffers(1, &mBuffer);
    glBindVertexArray(mVao);
    glBindBuffer(GL_ARRAY_BUFFER, mBuffer);
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    // The attribute pointer captures the buffer bound at this moment. flush() later refills that
    // same buffer object, so the layout needs setting up only once.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
    return true;
}

void GlOverlayPass::addBatch(const Batch& key, GLsizei count)
{
    // Only the latest batch is a candidate for joining; reaching further back would change the
    // order in which overlapping commands are painted.
    if (!mBatches.empty()) {
        Batch& last = mBatches.back();
        if (last.mode == key.mode && last.texture == key.texture && last.filter == key.filter &&
            last.blend == key.blend && last.cutoff == key.cutoff) {
            last.count += count;
            return;
        }
    }
    Batch batch = key;
    // The caller has already pushed its vertices, so the batch starts `count` before the end. A
    // line after one quad finds 8 vertices in the list and gets first = 8 - 2 = 6.
    batch.first = static_cast<GLint>(mVertices.size()) - count;
    batch.count = count;
    mBatches.push_back(batch);
}

void GlOverlayPass::append(const core::Draw2D& command, GlTextureCache& textures)
{
    using Kind = core::Draw2D::Kind;
    Batch key;
    key.blend = command.alphaBlending;
    key.filter = command.textureFilter;
    // Without the alpha test the key keeps its default cutoff of -1. With it, a reference of 128
    // becomes 128/255, the same scale as the shader's alpha.
    if (command.alphaTest)
        key.cutoff = static_cast<float>(std::clamp(command.alphaReference, 0, 255)) / 255.0f;

    switch (command.kind) {
    case Kind::Texture:
    case Kind::FilledBox: {
        // A texture command without an image keeps texture 0 and so comes out as a plain box in
        // its corner colours.
        if (command.kind == Kind::Texture && command.image)
            key.texture = textures.texture(*command.image);
        Vertex corner[4];
        for (int i = 0; i < 4; ++i)
            corner[i] = {command.corners[i], command.uv[i], fromArgb(command.colors[i])};
        // Corners come top-left, top-right, bottom-left, bottom-right.
        for (int i : {0, 1, 2, 2, 1, 3})
            mVertices.push_back(corner[i]);
        addBatch(key, 6);
        break;
    }
    case Kind::Line:
        key.mode = GL_LINES;
        mVertices.push_back({command.corners[0] + kPixelCentre, {}, fromArgb(command.colors[0])});
        mVertices.push_back({command.corners[1] + kPixelCentre, {}, fromArgb(command.colors[1])});
        addBatch(key, 2);
        break;
    case Kind::Circle: {
        key.mode = GL_LINES;
        // Fewer than 3 segments cannot enclose an area, so such values select 32; the upper bound
        // limits the vertices one command can add. A request for 2 gives 32, one for 5000 gives
        // 1024.
        const int segments = command.segments >= 3 ? std::min(command.segments, 1024) : 32;
        const glm::vec2 centre = command.corners[0] + kPixelCentre;
        const glm::vec4 color = fromArgb(command.colors[0]);
        auto point = [&](int i) {
            const float angle =
                2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
            return centre + command.radius * glm::vec2(std::cos(angle), std::sin(angle));
        };
        // Separate pairs rather than a line strip, so circles can share a GL_LINES batch with
        // neighbouring lines and circles. The last pair ends at a full turn, back at the first
        // point, which closes the outline.
        for (int i = 0; i < segments; ++i) {
            mVertices.push_back({point(i), {}, color});
            mVertices.push_back({point(i + 1), {}, color});
        }
        addBatch(key, segments * 2);
        break;
    }
    }
}

void GlOverlayPass::flush(int width, int height, GlTextureCache* textures)
{
    if (mVertices.empty() || width <= 0 || height <= 0)
        return;
    glUseProgram(mProgram.id());
    // Together with the shader's offsets this maps the logical size onto clip space. At width 800
    // the factor is 0.0025, so x = 0, 400 and 800 land on -1, 0 and 1; y is flipped so that 0 is
    // the top.
    glUniform2f(mScale, 2.0f / static_cast<float>(width), 2.0f / static_cast<float>(height));
    glBindVertexArray(mVao);
    glBindBuffer(GL_ARRAY_BUFFER, mBuffer);
    // A fresh store each time, so the driver need not wait for the last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mVertices.size() * sizeof(Vertex)),
                 mVertices.data(), GL_STREAM_DRAW);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);

    // Matches neither 0 nor 1, so the first batch sets blending explicitly whatever state the
    // previous pass left.
    int blend = -1;
    for (const Batch& batch : mBatches) {
        if (static_cast<int>(batch.blend) != blend) {
            blend = batch.blend ? 1 : 0;
            if (batch.blend)
                glEnable(GL_BLEND);
            else
                glDisable(GL_BLEND);
        }
        glBindTexture(GL_TEXTURE_2D, batch.texture);
        // drawFade() has no texture cache to pass; its batch is untextured, so the sampler does
        // not matter there.
        if (textures)
            glBindSampler(0, textures->sampler(batch.filter, GlTextureCache::Wrap::Clamp));
        glUniform1i(mTextured, batch.texture ? 1 : 0);
        glUniform1f(mAlphaCutoff, batch.cutoff);
        glDrawArrays(batch.mode, batch.first, batch.count);
    }
    glDisable(GL_BLEND);
    // A bound sampler object overrides the texture's own parameters, so unit 0 is given back for
    // later users.
    glBindSampler(0, 0);
    glBindVertexArray(0);
    mVertices.clear();
    mBatches.clear();
}

void GlOverlayPass::draw(const std::vector<core::Draw2D>& commands, int width, int height,
                         GlTextureCache& textures)
{
    mVertices.clear();
    mBatches.clear();
    // Textures are looked up while the batches are being built, before flush() sets up any of its
    // draw state.
    for (const core::Draw2D& command : commands)
        append(command, textures);
    flush(width, height, &textures);
}

void GlOverlayPass::drawFade(float blackness, int width, int height)
{
    // Written as a negation so that NaN also returns here, along with zero and negative values.
    if (!(blackness > 0.0f))
        return;
    mVertices.clear();
    mBatches.clear();
    const glm::vec4 black(0.0f, 0.0f, 0.0f, std::min(blackness, 1.0f));
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    for (glm::vec2 p : {glm::vec2(0, 0), glm::vec2(w, 0), glm::vec2(0, h), glm::vec2(0, h), glm::vec2(w, 0),
                        glm::vec2(w, h)})
        mVertices.push_back({p, {}, black});
    // The defaults are what a fade needs: triangles, no texture, blending on and no alpha cutoff.
    Batch key;
    addBatch(key, 6);
    flush(width, height, nullptr);
}

} // namespace tv::gl
