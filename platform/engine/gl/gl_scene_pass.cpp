#include "platform/engine/gl/gl_scene_pass.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>

namespace tv::gl {
namespace {

const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uWorld;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main()
{
    vec4 world = uWorld * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

const char* kFragmentShader = R"(#version 330 core
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform bool uTextured;
uniform vec4 uColor;
uniform float uAlphaCutoff;
uniform bool uLighting;
uniform bool uTwoSided;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
out vec4 fragColor;
void main()
{
    vec4 color = uColor * vColor;
    if (uTextured)
        color *= texture(uTexture, vUv);
    if (color.a < uAlphaCutoff)
        discard;
    vec3 n = vNormal;
    float len = length(n);
    n = len > 1e-6 ? n / len : vec3(0.0, 1.0, 0.0);
    // A two-sided surface seen from behind is lit on the side that faces the camera.
    if (uTwoSided && dot(n, uCameraPosition - vWorldPosition) < 0.0)
        n = -n;
    float facing = dot(n, uToSun);
    vec3 light;
    if (uLighting)
        light = uAmbient + uSunColor * max(facing, 0.0);
    else
        // Unlit objects keep their own colours, with just enough shading to show their shape.
        light = vec3(0.82 + 0.18 * (0.5 + 0.5 * facing));
    fragColor = vec4(color.rgb * light, color.a);
}
)";

bool isBlended(const core::DrawItem& item, const core::Material& material)
{
    return item.blendMode == 1 || material.blended;
}

const core::Material kDefaultMaterial{};

} // namespace

bool GlScenePass::create(std::string& error)
{
    if (!mProgram.build(kVertexShader, kFragmentShader, error))
        return false;
    mWorld = mProgram.uniform("uWorld");
    mViewProjection = mProgram.uniform("uViewProjection");
    mNormalMatrix = mProgram.uniform("uNormalMatrix");
    mColor = mProgram.uniform("uColor");
    mTextured = mProgram.uniform("uTextured");
    mAlphaCutoff = mProgram.uniform("uAlphaCutoff");
    mLighting = mProgram.uniform("uLighting");
    mTwoSided = mProgram.uniform("uTwoSided");
    mToSun = mProgram.uniform("uToSun");
    mSunColor = mProgram.uniform("uSunColor");
    mAmbient = mProgram.uniform("uAmbient");
    mCameraPosition = mProgram.uniform("uCameraPosition");
    glUseProgram(mProgram.id());
    glUniform1i(mProgram.uniform("uTexture"), 0);
    glUseProgram(0);
    return true;
}

void GlScenePass::collect(const core::SceneFrame& frame, GlModelCache& models, GlTextureCache& textures)
{
    mOpaque.clear();
    mBlended.clear();
    for (const core::DrawItem& item : frame.items) {
        if (!item.model || item.mesh < 0 || static_cast<size_t>(item.mesh) >= item.model->meshes.size())
            continue;
        const GlModel& model = models.model(*item.model);
        for (const GlPrimitive& primitive : model.meshes[static_cast<size_t>(item.mesh)]) {
            Draw draw{&item, &model, &primitive, &kDefaultMaterial, 0};
            const auto& materials = item.model->materials;
            if (primitive.material >= 0 && static_cast<size_t>(primitive.material) < materials.size())
                draw.material = &materials[static_cast<size_t>(primitive.material)];
            const int image = draw.material->image;
            const auto& images = item.model->images;
            if (image >= 0 && static_cast<size_t>(image) < images.size() &&
                images[static_cast<size_t>(image)])
                draw.texture = textures.texture(*images[static_cast<size_t>(image)]);
            (isBlended(item, *draw.material) ? mBlended : mOpaque).push_back(draw);
        }
    }
    // Opaque draws grouped by buffers and texture; blended ones far to near.
    std::stable_sort(mOpaque.begin(), mOpaque.end(), [](const Draw& a, const Draw& b) {
        return a.model->vao != b.model->vao ? a.model->vao < b.model->vao : a.texture < b.texture;
    });
    std::stable_sort(mBlended.begin(), mBlended.end(),
                     [](const Draw& a, const Draw& b) { return a.item->viewDepth > b.item->viewDepth; });
}

void GlScenePass::draw(const core::SceneFrame& frame, GlModelCache& models, GlTextureCache& textures)
{
    collect(frame, models, textures);
    if (mOpaque.empty() && mBlended.empty())
        return;

    const glm::mat4 viewProjection = frame.projection * frame.view;
    glm::vec3 toSun = -frame.sunDirection;
    toSun = glm::length(toSun) > 1e-6f ? glm::normalize(toSun) : glm::vec3(0.0f, 1.0f, 0.0f);

    glUseProgram(mProgram.id());
    glUniformMatrix4fv(mViewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(mToSun, 1, glm::value_ptr(toSun));
    glUniform3fv(mSunColor, 1, glm::value_ptr(frame.sunColor));
    glUniform3fv(mAmbient, 1, glm::value_ptr(frame.ambientColor));
    glUniform3fv(mCameraPosition, 1, glm::value_ptr(frame.cameraPosition));
    glActiveTexture(GL_TEXTURE0);
    glBindSampler(0, textures.sampler(frame.textureFilter, GlTextureCache::Wrap::Repeat));
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    mBoundVao = 0;
    mBoundTexture = 0;
    mCull = -1;
    glBindTexture(GL_TEXTURE_2D, 0);

    const float determinant = glm::determinant(viewProjection);
    for (const Draw& draw : mOpaque)
        submit(draw, determinant);
    if (!mBlended.empty()) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        for (const Draw& draw : mBlended)
            submit(draw, determinant);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
    glBindSampler(0, 0);
}

void GlScenePass::submit(const Draw& draw, float projectionViewDeterminant)
{
    const core::DrawItem& item = *draw.item;
    const core::Material& material = *draw.material;

    if (draw.model->vao != mBoundVao) {
        glBindVertexArray(draw.model->vao);
        mBoundVao = draw.model->vao;
    }
    if (draw.texture && draw.texture != mBoundTexture) {
        glBindTexture(GL_TEXTURE_2D, draw.texture);
        mBoundTexture = draw.texture;
    }

    // The sign of the whole transform's determinant says whether it mirrors, which flips
    // the winding that fronts have on screen (left-handed views, negative scales).
    int cull = 0;
    if (!material.doubleSided && draw.primitive->winding != 0) {
        const bool mirrored = projectionViewDeterminant * glm::determinant(item.world) > 0.0f;
        const bool frontCounterClockwise = (draw.primitive->winding > 0) != mirrored;
        cull = frontCounterClockwise ? 1 : 2;
    }
    if (cull != mCull) {
        if (cull == 0) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
            glFrontFace(cull == 1 ? GL_CCW : GL_CW);
        }
        mCull = cull;
    }

    float cutoff = -1.0f;
    if (item.alphaTest)
        cutoff = static_cast<float>(std::clamp(item.alphaReference, 0, 255)) / 255.0f;
    if (material.alphaMasked)
        cutoff = std::max(cutoff, material.alphaCutoff);

    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.world)));
    const glm::vec4 color = material.baseColor * item.tint;
    glUniformMatrix4fv(mWorld, 1, GL_FALSE, glm::value_ptr(item.world));
    glUniformMatrix3fv(mNormalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform4fv(mColor, 1, glm::value_ptr(color));
    glUniform1i(mTextured, draw.texture ? 1 : 0);
    glUniform1f(mAlphaCutoff, cutoff);
    glUniform1i(mLighting, item.lighting ? 1 : 0);
    glUniform1i(mTwoSided, material.doubleSided ? 1 : 0);
    glDrawElementsBaseVertex(GL_TRIANGLES, draw.primitive->indexCount, GL_UNSIGNED_INT,
                             reinterpret_cast<void*>(draw.primitive->indexOffset),
                             draw.primitive->baseVertex);
}

} // namespace tv::gl
